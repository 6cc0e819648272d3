#include "view/CZelkoraView.h"

#include <new>

#include "objects/CDrawObject.h"
#include "view/CLiquifyHost.h"
#include "view/CLiquifyPanel.h"

// ------------------------------------------------------------ liquify window

namespace {

// The object's displacement array must have its work bitmap's size: the
// panel edits it pixel for pixel.
void FitLiquifyMapToBitmap(CDrawObject* object)
{
    const int width = object->WorkImage.m_nWidth;
    const int height = object->WorkImage.m_nHeight;
    if (width <= 0 || height <= 0 || object->LiquifyMap == nullptr)
        return;
    if (object->LiquifyWidth == width && object->LiquifyHeight == height)
        return;
    LiquifyEntry* resized = new (std::nothrow) LiquifyEntry[static_cast<size_t>(width) * height]();
    if (resized == nullptr)
        return;
    object->ResampleLiquifyMap(resized, width, height);
    delete[] object->LiquifyMap;
    object->LiquifyMap = resized;
    object->LiquifyWidth = width;
    object->LiquifyHeight = height;
}

} // namespace

// Hiding the bars resizes the client area, and the scroll view would show
// them again for the canvas: while the panel covers the view they stay off.
void CZelkoraView::ShowScrollBars(bool show)
{
    m_bInsideUpdate = show ? FALSE : TRUE;
    EnableScrollBarCtrl(SB_BOTH, show ? TRUE : FALSE);
}

CLiquifyPanel* CZelkoraView::GetLiquifyPanel() const
{
    return dynamic_cast<CLiquifyPanel*>(m_liquifyWnd);
}

void CZelkoraView::OnObjectLiquify()
{
    if (m_activeObject == nullptr)
        return;
    if (m_liquifyWnd == nullptr) {
        OpenLiquify();
        return;
    }
    // Closed by the command again: the panel's result is dropped.
    if (CLiquifyPanel* dialog = GetLiquifyPanel())
        dialog->Finish();
    if (m_liquifyWnd->m_hWnd != nullptr)
        m_liquifyWnd->DestroyWindow();
    delete m_liquifyWnd;
    m_liquifyWnd = nullptr;
    m_liquifyEditing = 0;
    m_toolMode = ToolMode::Selector;
    m_toolSubMode = 0;
    m_activeObject->RenderStub(0, nullptr, 0);
    if (m_hWnd != nullptr) {
        ShowScrollBars(true);
        Invalidate(TRUE);
    }
}

void CZelkoraView::OpenLiquify()
{
    CDrawObject* object = m_activeObject;
    if (object == nullptr || m_liquifyWnd != nullptr)
        return;
    // Without a panel to edit in, the object is left as it is.
    CLiquifyPanel* dialog = CLiquifyHost::Current().CreateLiquifyPanel();
    if (dialog == nullptr)
        return;
    if (object->IsTextPath())
        object->DetachText(TRUE);
    object->CreateLiquifyMap();
    object->RenderStub(2, nullptr, 0);
    FitLiquifyMapToBitmap(object);

    dialog->SetTarget(this, object, &object->WorkImage, object->LiquifyMap, object->LiquifyWidth, object->LiquifyHeight,
                      object->IsBitmap() ? 1 : 0);
    dialog->SetActions([this] { CloseLiquify(); }, [this] { CancelLiquify(); }, [this] { RemoveLiquify(); });
    m_toolMode = ToolMode::Liquify;
    m_toolSubMode = 0;
    CRect client(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    if (!dialog->CreateOverView(this, client)) {
        // Without a panel the view would stay blank in a mode nothing ends.
        dialog->Finish();
        delete dialog;
        m_toolMode = ToolMode::Selector;
        object->RenderStub(0, nullptr, 0);
        return;
    }
    m_liquifyWnd = dialog->GetPanelWindow();
    m_liquifyEditing = 1;
    ShowScrollBars(false);
}

void CZelkoraView::OnLiquifyEscape()
{
    if (m_liquifyWnd != nullptr)
        CancelLiquify();
    else
        AbandonToolGesture();
}

void CZelkoraView::OnLiquifyApplyCommand()
{
    CloseLiquify();
}

void CZelkoraView::CancelLiquify()
{
    if (m_liquifyWnd == nullptr)
        return;
    // The saved result puts the object's array back as it was.
    if (CLiquifyPanel* dialog = GetLiquifyPanel())
        dialog->Finish(dialog->GetResult());
    EndLiquify(false);
    if (m_hWnd != nullptr)
        SetFocus();
}

void CZelkoraView::CloseLiquify()
{
    if (m_liquifyWnd == nullptr)
        return;
    if (CLiquifyPanel* dialog = GetLiquifyPanel()) {
        dialog->CopyMeshToResult();
        dialog->Finish(dialog->GetResult());
    }
    EndLiquify(true);
}

void CZelkoraView::RemoveLiquify()
{
    if (m_liquifyWnd == nullptr)
        return;
    CLiquifyPanel* dialog = GetLiquifyPanel();
    CDrawObject* object =
        dialog != nullptr && dialog->GetEditedObject() != nullptr ? dialog->GetEditedObject() : m_activeObject;
    if (object != nullptr)
        object->RemoveLiquifyMap();
    if (dialog != nullptr)
        dialog->Finish();
    EndLiquify(false);
}

void CZelkoraView::EndLiquify(bool onlyWhileShown)
{
    CLiquifyPanel* dialog = GetLiquifyPanel();
    CDrawObject* object =
        dialog != nullptr && dialog->GetEditedObject() != nullptr ? dialog->GetEditedObject() : m_activeObject;
    if (object != nullptr)
        object->RenderStub(0, nullptr, 0);
    DestroyLiquifyPanel();
    if (m_hWnd == nullptr && onlyWhileShown)
        return;
    if (m_hWnd != nullptr)
        ShowScrollBars(true);
    if (m_toolMode == ToolMode::Liquify)
        m_toolMode = ToolMode::Selector;
    SaveStandardCheckpoint();
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CZelkoraView::DropLiquify()
{
    if (m_liquifyWnd == nullptr)
        return;
    // Nothing is rendered: the object goes. No checkpoint either, since the
    // document is in the middle of replacing its objects (an undo, a scene).
    if (CLiquifyPanel* dialog = GetLiquifyPanel())
        dialog->Finish(dialog->GetResult());
    DestroyLiquifyPanel();
    if (m_toolMode == ToolMode::Liquify)
        m_toolMode = ToolMode::Selector;
    if (m_hWnd != nullptr) {
        ShowScrollBars(true);
        Invalidate(TRUE);
    }
}

void CZelkoraView::DestroyLiquifyPanel()
{
    if (m_liquifyWnd->m_hWnd != nullptr)
        m_liquifyWnd->DestroyWindow();
    delete m_liquifyWnd;
    m_liquifyWnd = nullptr;
    m_liquifyEditing = 0;
    m_bInsideUpdate = FALSE;
}
