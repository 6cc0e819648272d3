#include "commands/CRotateOutlineCommands.h"

#include "commands/CArrangeCommands.h"
#include "commands/CCanvasCommand.h"
#include "commands/COutlineProperties.h"
#include "commands/CRotateDlg.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CWinApp.h"
#include "view/CZelkoraView.h"

namespace {

constexpr const wchar_t* kSection = L"Settings";
constexpr const wchar_t* kAngleEntry = L"Angle";

INT_PTR RunDialog(CDialog& dialog)
{
    return CRotateOutlineCommands::s_dialogSeam ? CRotateOutlineCommands::s_dialogSeam(dialog) : dialog.DoModal();
}

int StoredAngle()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? static_cast<int>(app->GetProfileInt(kSection, kAngleEntry, 0)) : 0;
}

void StoreAngle(int angle)
{
    if (CWinApp* app = AfxGetApp(); app != nullptr)
        app->WriteProfileInt(kSection, kAngleEntry, angle);
}

} // namespace

void CRotateOutlineCommands::Rotate(CZelkoraView& view)
{
    if (view.GetDocument() == nullptr || (view.m_activeObject == nullptr && view.m_multiSelection.IsEmpty()))
        return;
    CRotateDlg dialog(&view);
    dialog.m_angle = StoredAngle();
    const CDrawObject* active = view.m_activeObject;
    // The check offers itself only for a drawn object carrying a picture of its own.
    dialog.m_layerCheckEnabled = active != nullptr && !active->IsBitmap() && !active->Image.IsEmpty() ? 1 : 0;
    if (RunDialog(dialog) != IDOK)
        return;
    const int angle = ReduceAngle(dialog.m_angle);
    StoreAngle(angle);
    CArrangeCommands::RotateQuarter(view, angle);
}

void CRotateOutlineCommands::ChangeOutline(CZelkoraView& view)
{
    if (view.GetDocument() == nullptr || (view.m_activeObject == nullptr && view.m_multiSelection.IsEmpty()))
        return;
    COutlineProperties dialog(&view);
    // The first object in the order it was picked, not document order.
    const CDrawObject* first = view.m_activeObject != nullptr ? view.m_activeObject : view.m_multiSelection.GetHead();
    if (first != nullptr) {
        dialog.m_color = first->OutlineColor1;
        dialog.m_style = first->OutlineType;
        dialog.m_width = first->OutlineWidth;
    }
    if (RunDialog(dialog) != IDOK)
        return;
    // The operands are gathered only now: walking the selection shows the
    // wait cursor, which must not stand over the dialog.
    CCanvasCommand command(view);
    for (CDrawObject* object : command.Operands()) {
        object->OutlineColor1 = dialog.m_color;
        object->OutlineType = dialog.m_style;
        object->OutlineWidth = dialog.m_width;
        object->Render(0, nullptr, 0);
    }
    command.Checkpoint();
    command.RepaintAll();
}
