/*
 * Paints a combo box in layers over what the system drew: DrawCombo takes the button rectangle,
 * then runs DrawEdges, DrawButtonFace and DrawButtonArrow, each of which a derived look can
 * replace. The state helpers at the top choose the colours, and RefreshMetrics supplies them
 * together with the button width and the background brush. It therefore has to run before the
 * first drawing and again when system colours or the combo's font change.
 */
#include "toolkit/propertygrid/CXTPComboBoxTheme.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/propertygrid/CXTPComboBox.h"

// This width holds until RefreshMetrics gets a combo with a window and can measure its font.
CXTPComboBoxTheme::CXTPComboBoxTheme()
    : m_nButtonWidth(::GetSystemMetrics(SM_CXVSCROLL) + 1), m_pVisualStyle(new CXTPWinThemeWrapper(TRUE))
{}

CXTPComboBoxTheme::~CXTPComboBoxTheme()
{
    delete m_pVisualStyle;
}

BOOL CXTPComboBoxTheme::IsEnabled(CXTPComboBox* pCombo)
{
    return pCombo->IsWindowEnabled();
}

BOOL CXTPComboBoxTheme::IsDropped(CXTPComboBox* pCombo)
{
    return pCombo->GetDroppedState();
}

BOOL CXTPComboBoxTheme::IsHighlighted(CXTPComboBox* pCombo)
{
    return pCombo->IsHot() || pCombo->IsFocused();
}

COLORREF CXTPComboBoxTheme::GetFrameColor(CXTPComboBox* pCombo) const
{
    if (!IsEnabled(pCombo))
        return DAVGetColorManager()->GetColor(COLOR_BTNSHADOW);
    return IsHighlighted(pCombo) ? m_crBorderHot : m_crBorder;
}

void CXTPComboBoxTheme::FillRectangle(HDC hDC, int x, int y, int cx, int cy, HBRUSH hBrush)
{
    const RECT rc = {x, y, x + cx, y + cy};
    ::FillRect(hDC, &rc, hBrush);
}

void CXTPComboBoxTheme::FillEdgeBands(HDC hDC, const CRect& rc, int nWidth, HBRUSH hBrush)
{
    const int cx = DAVGetDpiHelper()->ScaleX(nWidth);
    const int cy = DAVGetDpiHelper()->ScaleY(nWidth);
    // The top band stops short of the right one and the left band short of the bottom one. With a
    // 100 by 20 rectangle and 3-pixel bands, the top covers x 0 to 97 and the left y 0 to 17; the
    // right and bottom bands fill the remaining corners.
    FillRectangle(hDC, rc.left, rc.top, rc.Width() - cx, cy, hBrush);
    FillRectangle(hDC, rc.left, rc.top, cx, rc.Height() - cy, hBrush);
    FillRectangle(hDC, rc.right - cx, rc.top, cx, rc.Height(), hBrush);
    FillRectangle(hDC, rc.left, rc.bottom - cy, rc.Width(), cy, hBrush);
}

CRect CXTPComboBoxTheme::GetButtonRect(CXTPComboBox* pCombo) const
{
    CRect rc;
    pCombo->GetClientRect(&rc);
    // With a client width of 100 and a button width of 16 the button spans 84 to 100, or 0 to 16
    // under WS_EX_RIGHT.
    if (pCombo->GetExStyle() & WS_EX_RIGHT)
        rc.right = rc.left + m_nButtonWidth;
    else
        rc.left = rc.right - m_nButtonWidth;
    return rc;
}

BOOL CXTPComboBoxTheme::DrawCombo(CDC* pDC, CXTPComboBox* pCombo)
{
    CRect rcButton = GetButtonRect(pCombo);
    rcButton.DeflateRect(DAVGetDpiHelper()->ScaleX(1), DAVGetDpiHelper()->ScaleY(1));
    DrawEdges(pDC, pCombo);
    DrawButtonFace(pDC, pCombo, rcButton);
    DrawButtonArrow(pDC, pCombo, rcButton);
    return TRUE;
}

void CXTPComboBoxTheme::DrawEdges(CDC* pDC, CXTPComboBox* pCombo)
{
    // Drops any clip region, which could otherwise keep the fills below from reaching the whole
    // frame and button.
    pDC->SelectClipRgn(nullptr);
    HBRUSH hBrush = pCombo->GetParentBrush(pDC);
    CRect rc;
    pCombo->GetClientRect(&rc);
    FillEdgeBands(pDC->m_hDC, rc, 3, hBrush);
    // The strip is wider than the system's button so that its border goes too: a scroll bar width
    // of 17 at 100% scaling gives 20 pixels.
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL) + DAVGetDpiHelper()->ScaleX(3);
    const int x = (pCombo->GetExStyle() & WS_EX_RIGHT) ? rc.left : rc.right - cx;
    FillRectangle(pDC->m_hDC, x, rc.top, cx, rc.Height(), hBrush);
}

void CXTPComboBoxTheme::DrawFramedEdges(CDC* pDC, CXTPComboBox* pCombo)
{
    // The qualified name bypasses virtual dispatch. Derived DrawEdges overrides call this method,
    // so a virtual call would recurse without end.
    CXTPComboBoxTheme::DrawEdges(pDC, pCombo);
    CRect rc;
    pCombo->GetClientRect(&rc);
    const COLORREF clrFrame = GetFrameColor(pCombo);
    pDC->Draw3dRect(rc, clrFrame, clrFrame);
}

// The base has no face, so the parent's background laid down by DrawEdges shows behind the arrow.
void CXTPComboBoxTheme::DrawButtonFace(CDC* /*pDC*/, CXTPComboBox* /*pCombo*/, CRect /*rcButton*/) {}

void CXTPComboBoxTheme::DrawButtonArrow(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton)
{
    rcButton.DeflateRect(DAVGetDpiHelper()->ScaleX(1), DAVGetDpiHelper()->ScaleY(1));
    COLORREF clrArrow = m_crArrow;
    // The order of the tests is the priority: disabled wins over dropped, and dropped over hot or
    // focused.
    if (!IsEnabled(pCombo))
        clrArrow = DAVGetColorManager()->GetColor(40);
    else if (IsDropped(pCombo))
        clrArrow = m_crArrowPushed;
    else if (IsHighlighted(pCombo))
        clrArrow = m_crArrowHot;
    DAVGetGlyphFont()->DrawGlyph(pDC, CXTPGlyphFont::xtpGlyphTriangleDown, rcButton, clrArrow);
}

void CXTPComboBoxTheme::RefreshMetrics(CXTPComboBox* pCombo)
{
    DAVRefreshSystemColors(FALSE);
    CXTPColorManager* pColors = DAVGetColorManager();
    m_crBorderDisabled.SetStandardValue(::GetSysColor(COLOR_BTNSHADOW));
    m_crBorderHot.SetStandardValue(::GetSysColor(COLOR_BTNSHADOW));
    m_crBorder.SetStandardValue(::GetSysColor(COLOR_BTNSHADOW));
    m_crButtonPushed.SetStandardValue(::GetSysColor(COLOR_BTNFACE));
    m_crButtonHot.SetStandardValue(::GetSysColor(COLOR_BTNFACE));
    m_crButton.SetStandardValue(::GetSysColor(COLOR_BTNFACE));
    m_crArrowPushed.SetStandardValue(pColors->GetColor(COLOR_BTNTEXT));
    m_crArrowHot.SetStandardValue(pColors->GetColor(COLOR_BTNTEXT));
    m_crArrow.SetStandardValue(pColors->GetColor(COLOR_BTNTEXT));
    m_crBack.SetStandardValue(pColors->GetColor(COLOR_WINDOW));
    m_crBackDisabled.SetStandardValue(pColors->GetColor(COLOR_BTNFACE));
    m_crBackHighlight.SetStandardValue(pColors->GetColor(COLOR_HIGHLIGHT));
    m_crText.SetStandardValue(pColors->GetColor(COLOR_WINDOWTEXT));
    m_crTextDisabled.SetStandardValue(pColors->GetColor(COLOR_GRAYTEXT));
    m_crTextHighlight.SetStandardValue(pColors->GetColor(COLOR_HIGHLIGHTTEXT));
    m_pVisualStyle->OpenThemeData(nullptr, L"COMBOBOX");

    if (pCombo != nullptr && pCombo->m_hWnd != nullptr) {
        HDC hDC = ::GetDC(pCombo->m_hWnd);
        HFONT hFont = reinterpret_cast<HFONT>(pCombo->SendMessage(WM_GETFONT));
        // The width has to come from the combo's own font. A null WM_GETFONT result means the
        // system font, which a fresh DC already has selected. The old font goes back before the DC
        // is released.
        HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(hDC, &tm);
        if (hOldFont != nullptr)
            ::SelectObject(hDC, hOldFont);
        ::ReleaseDC(pCombo->m_hWnd, hDC);
        CXTPDpiHelper* pDpi = DAVGetDpiHelper();
        // At 100% scaling an average character width of 6 gives max(15, 4 + 12) = 16. A width of 8
        // gives 20, which the next line caps at 18 when the scroll bar is 17 wide.
        const int nWidth = std::max(pDpi->ScaleX(15), pDpi->ScaleX(4) + 2 * static_cast<int>(tm.tmAveCharWidth));
        m_nButtonWidth = std::min(nWidth, ::GetSystemMetrics(SM_CXVSCROLL) + 1);
    }
    // Runs last because the brush is made from the m_crBack value set above.
    UpdateBrush();
}

void CXTPComboBoxTheme::UpdateBrush()
{
    // Frees the previous GDI brush, so a handle obtained earlier from GetBackBrush must not be
    // used after a refresh.
    m_brBack.DeleteObject();
    m_brBack.CreateSolidBrush(m_crBack);
}
