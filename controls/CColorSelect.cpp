/*
 * Draws a colour chooser itself and picks colours by reading back the pixels it has put on the
 * screen, so the computed field and a loaded picture work the same way. A button press in the
 * colour area sets m_nPickMode and takes the capture, moves then pick through PickAt, and the
 * release clears the mode and posts a notification to the parent. The left strip holds the
 * swatches and the picker cell, which mostly act on release. OnPaint, the hit tests and the cursor
 * choice share the same rectangles and column limits, so these have to change together.
 */
#include "controls/CColorSelect.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "controls/CHslColor.h"
#include "controls/CMemDC2.h"
#include "controls/ControlResources.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CColorDialog.h"
#include "platform/classlib/CPaintDC.h"
#include "resources/Resource.h"
#include "toolkit/foundation/CXTPCompatibleDC.h"
#include "toolkit/foundation/DAVMake32BitInfo.h"

namespace {

const COLORREF kBackground = RGB(202, 202, 202);
const COLORREF kPickerCell = RGB(192, 192, 192);
// The colour area starts at x = 22, right of the swatches; in picture mode the last 10 columns
// belong to the arrows.
const int kAreaLeft = 22;
const int kArrowColumn = 10;

void DrawArrow(CDC* pDC, const CRect& rect, bool bUp)
{
    // Three rows of 5, 3 and 1 pixels, centred.
    const CPoint c = rect.CenterPoint();
    for (int row = 0; row < 3; ++row) {
        const int y = bUp ? c.y - 1 + row : c.y + 1 - row;
        pDC->FillSolidRect(c.x - 2 + row, y, 5 - 2 * row, 1, RGB(0, 0, 0));
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CColorSelect, CSliderCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CColorSelect::CColorSelect()
{
    // The strip is cut into images 15 pixels wide, and magenta marks their transparent parts.
    m_bGlyphsLoaded = m_glyphs.Create(IDB_PICKER_GLYPHS, 15, 1, RGB(255, 0, 255));
    m_hSwatchCursor = LoadControlCursor(IDC_CURSOR_SWATCH);
    m_hFieldCursor = LoadControlCursor(IDC_CURSOR_FIELD);
    m_hPickerCursor = LoadControlCursor(IDC_CURSOR_PICKER);
}

CColorSelect::~CColorSelect()
{
    for (HCURSOR hCursor : {m_hSwatchCursor, m_hFieldCursor, m_hPickerCursor}) {
        if (hCursor != nullptr)
            ::DestroyCursor(hCursor);
    }
    // The control owns both the picture buffer, allocated with new[] in ShowPicture, and the skin
    // bitmap, so whoever sets m_hSkin must not delete it as well.
    delete[] m_pPicture;
    if (m_hSkin != nullptr)
        ::DeleteObject(m_hSkin);
}

void CColorSelect::NotifyParent(int nCode)
{
    // The message has the form a vertical trackbar sends: the code in the low word, m_nNotifyValue
    // in the high word and the control's handle as lParam. Value 3 with TB_ENDTRACK (8) gives
    // 0x00030008. It is posted, so the parent handles it after the mouse handler has finished
    // changing the state.
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    ::PostMessageW(pParent->m_hWnd, WM_VSCROLL, (static_cast<WPARAM>(m_nNotifyValue) << 16) | (nCode & 0xFFFF),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

void CColorSelect::EnableControl(BOOL bEnable)
{
    if (m_bEnabled == bEnable)
        return;
    // This is the control's own flag and not the window's enabled state; mouse messages still
    // arrive and the handlers test the flag themselves.
    m_bEnabled = bEnable;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CColorSelect::SetSingleSwatch()
{
    CRect rc;
    GetClientRect(&rc);
    // The rectangle needs an existing window for its height: a client height of 24 gives a swatch
    // from y = 1 to 23. m_bSingleSwatch is not changed here.
    m_rcFirst.SetRect(0, 1, 20, rc.Height() - 1);
}

// Geometry.

BOOL CColorSelect::InArrowColumn(CPoint point) const
{
    CRect rc;
    GetClientRect(&rc);
    // Outside picture mode there is no arrow column, and those 10 pixels count as colour area.
    return m_bPictureMode && point.x >= rc.right - kArrowColumn;
}

BOOL CColorSelect::InColourArea(CPoint point) const
{
    return point.x >= kAreaLeft && !InArrowColumn(point);
}

// Picking.

void CColorSelect::PickAt(CPoint point)
{
    // Mouse moves come here without a button held too, and then nothing is picked.
    if (m_nPickMode <= 0)
        return;
    CRect rc;
    GetClientRect(&rc);
    // The capture lets a drag leave the control, so the point is clamped and the nearest edge goes
    // on being picked. In a control 200 wide, x = 500 reads column 198 and x = 5 reads column 23.
    const int x = std::min<int>(rc.Width() - 2, std::max<int>(kAreaLeft + 1, point.x));
    const int y = std::min<int>(rc.Height() - 1, std::max<int>(1, point.y));
    HDC hdc = ::GetDC(m_hWnd);
    const COLORREF clr = ::GetPixel(hdc, x, y);
    ::ReleaseDC(m_hWnd, hdc);
    // A pixel the screen cannot give (a hidden window) changes nothing.
    if (clr == CLR_INVALID)
        return;
    // Just the first colour can notify during a drag; a change of the second one is reported with
    // the release of the button.
    if (m_nPickMode == 1) {
        m_clrFirst = clr;
        InvalidateRect(&m_rcFirst, FALSE);
        if (m_bPickNotify)
            NotifyParent(TB_THUMBPOSITION);
    } else if (m_nPickMode == 2 && !m_bSingleSwatch) {
        m_clrSecond = clr;
        InvalidateRect(&m_rcSecond, FALSE);
    }
}

void CColorSelect::ChooseColour(COLORREF& clr, const CRect& rcSwatch)
{
    // clr refers to one of the colour members, so OK changes the control directly and Cancel
    // leaves it as it was. DoModal returns after the dialog has closed, so the caller's
    // notification follows the choice.
    CColorDialog dlg(clr, CC_FULLOPEN, this);
    if (dlg.DoModal() == IDOK)
        clr = dlg.GetColor();
    InvalidateRect(&rcSwatch, FALSE);
}

void CColorSelect::SwapColours()
{
    std::swap(m_clrFirst, m_clrSecond);
    InvalidateRect(&m_rcFirst, FALSE);
    InvalidateRect(&m_rcSecond, FALSE);
}

void CColorSelect::ShowPicture(int nIndex)
{
    const int nCount = static_cast<int>(m_arrPictures.GetSize());
    if (nCount == 0)
        return;
    // With three names, -1 shows picture 2 and 3 shows picture 0.
    if (nIndex < 0)
        nIndex = nCount - 1;
    else if (nIndex >= nCount)
        nIndex = 0;
    // The index is stored before loading. If the file fails, the old picture stays on view but the
    // next arrow click moves on from the failed entry.
    m_nPicture = nIndex;
    CISImageEx image;
    if (image.LoadFile(m_arrPictures[nIndex], CISImageEx::typePNG, 0) != 0 || image.GetRGBBits() == nullptr ||
        image.m_bpp != 24)
        return;
    // Rows follow each other without padding, 3 bytes per pixel, which is why other depths are
    // refused above and OnPaint passes width * 3 as the row length.
    const size_t nBytes = static_cast<size_t>(image.m_width) * static_cast<size_t>(image.m_height) * 3;
    // The copy is needed because image ends with this call. It is made before the old buffer is
    // deleted, so a failed allocation leaves the old picture intact.
    BYTE* pCopy = new BYTE[nBytes];
    std::memcpy(pCopy, image.GetRGBBits(), nBytes);
    delete[] m_pPicture;
    m_pPicture = pCopy;
    m_nPictureWidth = image.m_width;
    m_nPictureHeight = image.m_height;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// Cursor.

BOOL CColorSelect::SetCursorForPoint()
{
    // The test uses m_ptMouse and not a parameter, so callers have to store the position first.
    // FALSE means no zone was hit or its cursor did not load, and OnSetCursor then takes the
    // default.
    HCURSOR hCursor = nullptr;
    if (m_rcFirst.PtInRect(m_ptMouse) || (!m_bSingleSwatch && m_rcSecond.PtInRect(m_ptMouse)))
        hCursor = m_hSwatchCursor;
    else if (!m_bSingleSwatch && m_rcPicker.PtInRect(m_ptMouse))
        hCursor = m_hPickerCursor;
    else if (m_ptMouse.x >= kAreaLeft + 1 && !InArrowColumn(m_ptMouse))
        hCursor = m_hFieldCursor;
    if (hCursor == nullptr)
        return FALSE;
    ::SetCursor(hCursor);
    return TRUE;
}

BOOL CColorSelect::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    if (m_bEnabled && SetCursorForPoint())
        return TRUE;
    return static_cast<BOOL>(Default());
}

// Mouse. The native trackbar never sees the buttons, since it would move its
// own thumb and notify the parent itself; the control takes the capture and
// the focus as the trackbar would.

void CColorSelect::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!m_bEnabled)
        return;
    m_bPicked = FALSE;
    SetFocus();
    SetCapture();
    // Columns 1 to 21 belong to the swatches and the picker cell; other presses are for the arrows
    // or the colour area, and x = 0 does nothing.
    if (point.x < 1 || point.x > 21) {
        if (InArrowColumn(point)) {
            // These bands match the arrow rectangles in OnPaint: y 0 to 7 is the upper one, 9 to
            // 16 the lower one, and y = 8 hits neither.
            if (point.y >= 0 && point.y < 8)
                ShowPicture(m_nPicture - 1);
            else if (point.y >= 9 && point.y < 17)
                ShowPicture(m_nPicture + 1);
        } else if (InColourArea(point)) {
            m_nPickMode = 1;
            PickAt(point);
        }
        return;
    }
    if (m_bSingleSwatch)
        return;
    m_ptMouse = point;
    if (m_rcSecond.PtInRect(point)) {
        SetCursorForPoint();
    } else if (m_rcPicker.PtInRect(point)) {
        m_bPickerPressed = TRUE;
        SetCursorForPoint();
        InvalidateRect(&m_rcPicker, FALSE);
    }
}

void CColorSelect::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (!m_bEnabled)
        return;
    m_ptMouse = point;
    SetCursorForPoint();
    PickAt(point);
}

void CColorSelect::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    // The mode and the capture are cleared whatever m_bEnabled says, so a control disabled during
    // a drag does not keep the mouse. This also comes before the colour dialog, which needs the
    // mouse for itself.
    m_nPickMode = 0;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_bPickerPressed) {
        m_bPickerPressed = FALSE;
        InvalidateRect(&m_rcPicker, FALSE);
    }
    // The flag is set before the notification below, so the parent can read it there; the next
    // press clears it.
    if (!m_bSingleSwatch && m_rcPicker.PtInRect(point))
        m_bPicked = TRUE;
    // A disabled control opens no dialog.
    if (m_bEnabled) {
        if (m_rcFirst.PtInRect(point))
            ChooseColour(m_clrFirst, m_rcFirst);
        else if (!m_bSingleSwatch && m_rcSecond.PtInRect(point))
            ChooseColour(m_clrSecond, m_rcSecond);
    }
    // A release over the arrows posts nothing to the parent.
    if (InArrowColumn(point))
        return;
    NotifyParent(TB_ENDTRACK);
}

void CColorSelect::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!m_bEnabled)
        return;
    m_bPicked = FALSE;
    if (point.x > 21 && InColourArea(point)) {
        SetCapture();
        m_nPickMode = 2;
        PickAt(point);
    } else if (!m_bSingleSwatch && m_rcFirst.PtInRect(point)) {
        // The first swatch swaps the colours on the press, while the second swaps them on the
        // release in OnRButtonUp.
        SwapColours();
    }
}

void CColorSelect::OnRButtonUp(UINT /*nFlags*/, CPoint point)
{
    m_nPickMode = 0;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_bEnabled && !m_bSingleSwatch && point.x < kAreaLeft && m_rcSecond.PtInRect(point))
        SwapColours();
    NotifyParent(TB_ENDTRACK);
}

// Painting.

BOOL CColorSelect::OnEraseBkgnd(CDC* /*pDC*/)
{
    return FALSE;
}

void CColorSelect::DrawSwatch(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (m_bEnabled) {
        // With a skin the fill is inset so that the skin's border stays visible: a 20 x 15 swatch
        // gets a 16 x 13 fill.
        CRect fill(rect);
        if (m_hSkin != nullptr)
            fill.DeflateRect(2, 1);
        pDC->FillSolidRect(&fill, clr);
        if (m_hSkin == nullptr)
            pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    } else if (m_hSkin == nullptr) {
        const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
        pDC->Draw3dRect(&rect, grey, grey);
    }
}

void CColorSelect::DrawColourField(CDC* pDC, int nHeight, int nColumns)
{
    // One pixel row stays free at the top and one at the bottom.
    const int nRows = nHeight - 2;
    if (nColumns <= 0 || nRows <= 0)
        return;
    // Pixel (22 + j, i) for j = 1..columns and i = 1..rows, drawn in one go.
    std::vector<DWORD> pixels(static_cast<size_t>(nColumns) * static_cast<size_t>(nRows));
    // With 180 columns the step is 2 degrees, so hues run from 2 to 360. Lightness runs from 1 /
    // nRows in the top row to 1 in the last.
    const float fHueStep = 360.0f / static_cast<float>(nColumns);
    CHslColor hsl;
    hsl.SetSaturation(1.0f);
    for (int i = 1; i <= nRows; ++i) {
        for (int j = 1; j <= nColumns; ++j) {
            hsl.SetHue(fHueStep * static_cast<float>(j));
            hsl.SetLightness(static_cast<float>(i) / static_cast<float>(nRows));
            const COLORREF clr = hsl.GetRGB();
            // A 32-bit DIB pixel has red in the high byte of its three, whereas COLORREF has it in
            // the low one: pure red changes from 0x000000FF to 0x00FF0000.
            pixels[static_cast<size_t>(i - 1) * static_cast<size_t>(nColumns) + static_cast<size_t>(j - 1)] =
                (static_cast<DWORD>(GetRValue(clr)) << 16) | (static_cast<DWORD>(GetGValue(clr)) << 8) | GetBValue(clr);
        }
    }
    // A negative DIB height means the top row comes first, which is the order of the pixels
    // vector.
    BITMAPINFO bmi = DAVMake32BitInfo(nColumns, -nRows);
    ::SetDIBitsToDevice(pDC->m_hDC, kAreaLeft + 1, 1, static_cast<DWORD>(nColumns), static_cast<DWORD>(nRows), 0, 0, 0,
                        static_cast<UINT>(nRows), pixels.data(), &bmi, DIB_RGB_COLORS);
}

void CColorSelect::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const int w = rc.Width();
    const int h = rc.Height();
    // All drawing goes to mem, and the background or skin has to come first because the later
    // steps draw on top of it.
    CMemDC2 mem(&dc, &rc);

    if (m_hSkin != nullptr) {
        CXTPCompatibleDC dcSkin(&mem, m_hSkin);
        mem.BitBlt(0, 0, m_nSkinWidth, m_nSkinHeight, &dcSkin, 0, 0, SRCCOPY);
    } else {
        mem.FillSolidRect(&rc, kBackground);
    }

    DrawSwatch(&mem, m_rcFirst, m_clrFirst);
    if (!m_bSingleSwatch) {
        DrawSwatch(&mem, m_rcSecond, m_clrSecond);
        if (m_hSkin == nullptr)
            mem.FillSolidRect(&m_rcPicker, kPickerCell);
        if (m_bPictureMode) {
            const CRect frame(kAreaLeft, 0, w - kArrowColumn, h);
            mem.Draw3dRect(&frame, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        if (m_bGlyphsLoaded) {
            // Holding wins over active when both flags are set.
            const int nGlyph = m_bGlyphHolding ? 2 : m_bGlyphActive ? 1 : 0;
            m_glyphs.Draw(&mem, nGlyph, CPoint(m_rcPicker.left + 2, m_rcPicker.top + 2), ILD_TRANSPARENT);
        }
        if (m_bPickerPressed)
            mem.Draw3dRect(&m_rcPicker, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        else
            mem.Draw3dRect(&m_rcPicker, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }

    // Picture mode without a loaded picture falls back to the field. For w = 200 the field has 176
    // columns, x 23 to 198; in picture mode it has 166, ending at 188, just inside the frame line
    // at 189.
    if (m_bEnabled) {
        if (m_bPictureMode && m_pPicture != nullptr)
            _is6_DrawRGB(mem.m_hDC, m_pPicture, static_cast<UINT32>(m_nPictureWidth),
                         static_cast<UINT32>(m_nPictureHeight), static_cast<UINT32>(m_nPictureWidth) * 3, kAreaLeft, 0,
                         nullptr);
        else
            DrawColourField(&mem, h, m_bPictureMode ? w - 34 : w - 24);
    } else if (m_hSkin == nullptr) {
        const CRect area(kAreaLeft, 0, w, h);
        const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
        mem.FillSolidRect(&area, kBackground);
        mem.Draw3dRect(&area, grey, grey);
    }

    // The arrows come last because the disabled area above is filled across their column too.
    if (m_bPictureMode) {
        DrawArrow(&mem, CRect(w - kArrowColumn, 0, w, 8), true);
        DrawArrow(&mem, CRect(w - kArrowColumn, 9, w, 17), false);
    }
}
