/*
 * Runs the commands that change the colours of selected objects and add colour swatch labels to
 * the canvas. Most of them show a dialog, apply its answer to the objects, render them and save a
 * checkpoint for undo. Dialogs that preview on the object itself need the old values kept
 * beforehand and put back on Cancel. The static seams of CColorCommands, when set, answer in place
 * of the real dialogs.
 */
#include "commands/CColorCommands.h"

#include <vector>

#include "app/CZelkoraApp.h"
#include "commands/CBitmapEffectsHost.h"
#include "commands/CShiftColor.h"
#include "commands/CTranspAdjDlg.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CColorDialog.h"
#include "view/CZelkoraView.h"

namespace {

// The seam receives the dialog itself, so it can fill in the members that the command reads
// afterwards.
INT_PTR RunDialog(CDialog& dialog)
{
    return CColorCommands::s_dialogSeam ? CColorCommands::s_dialogSeam(dialog) : dialog.DoModal();
}

bool AllOne(const double* factors)
{
    // The comparison is exact: 0.999 in one channel already counts as a correction.
    return factors[0] == 1.0 && factors[1] == 1.0 && factors[2] == 1.0;
}

// The leading "#SW#" is the mark that CClipboardCommands::SwatchTextBlock looks for and strips
// when the label is copied as text.
constexpr wchar_t kSwatchFormat[] = L"#SW#RGB( %d, %d, %d )";
constexpr int kSwatchFontHeight = 20;

// The swatch dialog of the application; a swatch point of 0 lies outside any view.
bool PickSwatch(COLORREF& color, CPoint& screen)
{
    if (CColorCommands::s_swatchDialogSeam)
        return CColorCommands::s_swatchDialogSeam(color, screen);
    CZelkoraApp* app = GetZelkoraApp();
    if (app == nullptr || !app->PickColorForSwatch(color))
        return false;
    color = app->m_nSwatchColor;
    // The point is packed with x in the low 32 bits and y in the high 32. Going through LONG keeps
    // the sign, so a low half of 0xFFFFFFFF becomes -1, as can occur on a monitor left of the
    // primary one.
    screen.x = static_cast<int>(static_cast<LONG>(app->m_nSwatchCompanion & 0xFFFFFFFFu));
    screen.y = static_cast<int>(static_cast<LONG>(app->m_nSwatchCompanion >> 32));
    return true;
}

} // namespace

void CColorCommands::ChangeColor(CZelkoraView& view)
{
    CDrawObject* active = view.m_activeObject;
    if (active == nullptr && view.m_multiSelection.IsEmpty())
        return;
    // With only a multiple selection there is no single current colour, so the dialog starts from
    // black.
    CColorDialog dialog(active != nullptr ? active->GetFillColor() : 0, CC_FULLOPEN, &view);
    const INT_PTR answer = s_colorDialogSeam ? s_colorDialogSeam(dialog) : dialog.DoModal();
    if (answer != IDOK)
        return;
    view.SetSelectionFillColor(dialog.GetColor());
}

void CColorCommands::ShiftColor(CZelkoraView& view)
{
    if (view.m_multiSelection.IsEmpty())
        return;
    CShiftColor dialog(&view);
    // Two equal colours describe no shift and are treated like Cancel, which avoids an empty undo
    // step.
    if (RunDialog(dialog) == IDOK && dialog.m_from != dialog.m_towards) {
        for (POSITION pos = view.m_multiSelection.GetHeadPosition(); pos != nullptr;) {
            CDrawObject* object = view.m_multiSelection.GetNext(pos);
            object->SetFillColor(CShiftColor::Shift(object->GetFillColor(), dialog.m_from, dialog.m_towards));
            // A swatch label spells out its own colour, so its text is brought up to date before
            // it is rendered.
            if (object->IsSwatchText())
                object->RefreshSwatchText();
            object->Render(0, nullptr, 0);
        }
        // Saved once after the loop, so that one Undo takes back the whole selection.
        view.SaveCommandCheckpoint();
    }
    if (view.m_hWnd != nullptr)
        view.Invalidate(TRUE);
}

void CColorCommands::AdjustTransparency(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    object->FitBitmapToBox(FALSE);
    const bool wheelShown = view.m_colorWheel != nullptr && view.m_colorWheelShown != 0;
    if (wheelShown)
        view.ShowColorWheel(false);
    // The dialog previews on the object: Cancel puts its transparency back,
    // OK keeps it as one step.
    const int before = object->TransparencyValue;
    CTranspAdjDlg dialog(object, &view);
    if (RunDialog(dialog) == IDOK) {
        view.SaveCommandCheckpoint();
    } else if (object->TransparencyValue != before) {
        // The value goes back before Render, which would otherwise draw the previewed transparency
        // again.
        object->TransparencyValue = before;
        object->Render(0, nullptr, 0);
        view.InvalidateObjectArea(object);
    }
    if (wheelShown)
        view.ShowColorWheel(true);
}

void CColorCommands::EditColorCorrection(CZelkoraView& view, CDrawObject* object)
{
    if (object == nullptr)
        return;
    double saved[3] = {object->ColorCorrection[0], object->ColorCorrection[1], object->ColorCorrection[2]};
    object->ColorCorrection[0] = object->ColorCorrection[1] = object->ColorCorrection[2] = 1.0;
    // The dialog previews on the uncorrected picture.
    if (!AllOne(saved))
        object->Render(0, nullptr, 0);
    CDIBSection& rendered = object->WorkImage;
    const int width = rendered.m_nWidth;
    const int height = rendered.m_nHeight;
    // This points into the object's WorkImage, so the object must not be rendered between here and
    // the end of the host call.
    BYTE* pixels = rendered.IsEmpty() ? nullptr : rendered.GetBits();
    std::vector<BYTE> copy;
    // Taken after the uncorrected rendering, at four bytes a pixel, this gives the editor an
    // unchanged source beside the pixels it previews on.
    if (pixels != nullptr)
        copy.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    double factors[3] = {saved[0], saved[1], saved[2]};
    if (CBitmapEffectsHost::Current().EditObjectColors(&view, pixels, copy.empty() ? nullptr : copy.data(), width,
                                                       height, &view, factors[0], factors[1],
                                                       factors[2]) == HostAnswer::Done) {
        for (int i = 0; i < 3; ++i)
            object->ColorCorrection[i] = factors[i];
        if (AllOne(factors))
            object->Render(0, nullptr, 0);
        view.SaveCommandCheckpoint();
    } else {
        // The old factors are restored before Render, so the picture is drawn with them again and
        // the preview disappears.
        for (int i = 0; i < 3; ++i)
            object->ColorCorrection[i] = saved[i];
        object->Render(0, nullptr, 0);
    }
    view.InvalidateObjectArea(object);
}

void CColorCommands::AddColorSwatch(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    CZelkoraApp* app = GetZelkoraApp();
    const COLORREF stored = app != nullptr ? app->m_nSwatchColor : 0;
    COLORREF color = stored;
    if (view.m_activeObject != nullptr)
        color = view.m_activeObject->GetFillColor();
    // The swatch dialog works with the application's colour, so the active object's fill is stored
    // there first. The former value is kept for Cancel.
    if (app != nullptr)
        app->m_nSwatchColor = color;
    // Cancel leaves everything as it was.
    CPoint screen(0, 0);
    if (!PickSwatch(color, screen)) {
        if (app != nullptr)
            app->m_nSwatchColor = stored;
        return;
    }

    CPoint at(0, 0);
    bool inside = false;
    if (view.m_hWnd != nullptr) {
        // The picked point is in screen coordinates. It counts only if it falls inside the view's
        // client area, and is then converted to canvas coordinates.
        CPoint client = screen;
        view.ScreenToClient(&client);
        CRect area;
        view.GetClientRect(&area);
        inside = area.PtInRect(client) != FALSE;
        if (inside)
            at = view.DeviceToLogicalPoint(client);
    }

    CDrawObject* object = document->InsertNewObject();
    NONCLIENTMETRICSW metrics{};
    // The system rejects the call unless the structure's size is set. If the call fails, the
    // object keeps the font it was created with, and only height and weight are set.
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        object->Font = metrics.lfMenuFont;
    object->Font.lfHeight = kSwatchFontHeight;
    object->Font.lfWeight = FW_NORMAL;
    object->FontSize = kSwatchFontHeight;
    object->SetFillColor(color);
    CString text;
    text.Format(kSwatchFormat, GetRValue(color), GetGValue(color), GetBValue(color));
    if (!object->CreateText(at, text, false)) {
        // No text could be laid out: nothing is left half made.
        view.RemoveObject(object);
        return;
    }

    object->Render(0, nullptr, 0);
    const CRect outer = object->GetOuterRect();
    if (inside) {
        // Moves the label left and up by half its height. An outer rectangle at (100, 80) that is
        // 30 high goes to (85, 65).
        object->MoveTo(outer.left - outer.Height() / 2, outer.top - outer.Height() / 2);
    } else {
        const CSize canvas = document->GetCanvasSize();
        // Centred across, with the lower edge on the middle line. A 200 x 30 label on an 800 x 600
        // canvas goes to (300, 270).
        object->MoveTo((canvas.cx - outer.Width()) / 2, canvas.cy / 2 - outer.Height());
    }
    // Taken once the label stands where it stays, so that Redo brings it back there.
    view.SaveCommandCheckpoint();
    view.SetSelection(object);
    view.InvalidateObjectArea(object);
}
