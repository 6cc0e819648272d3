/*
 * A button that shows a colour swatch and opens a colour popup. A click or key leads to
 * RequestPopup, which posts kMsgOpenPopup, and OpenPopup then builds the popup from the stored
 * colours, titles and style. The outcome comes back as messages to OnWndMsg, which updates the
 * colour and uses Forward to tell the owner through WM_COMMAND. m_bPopupOpen is TRUE from the
 * request until kMsgPopupClosed or a failed Create, and keeps a second popup from being requested.
 */
#include "toolkit/propertygrid/CXTPColorPicker.h"

#include <new>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CDataExchange.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/propertygrid/CXTPButtonTheme.h"
#include "toolkit/propertygrid/CXTPColorPopup.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlTheme.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeOffice2003.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeOffice2013.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeOfficeXP.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeResource.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeVisualStudio2015.h"

IMPLEMENT_DYNAMIC(CXTPColorPicker, CXTPButton)

namespace {

// The selector look that goes with a button look.
CXTPColorSelectorCtrlTheme* MakeSelectorTheme(int nButtonTheme)
{
    // Button looks without a selector of their own get the base class. When memory runs out the
    // result is null, and OpenPopup passes that on to SetTheme.
    switch (nButtonTheme) {
    case CXTPControlTheme::xtpControlThemeOfficeXP:
        return new (std::nothrow) CXTPColorSelectorCtrlThemeOfficeXP;
    case CXTPControlTheme::xtpControlThemeOffice2003:
        return new (std::nothrow) CXTPColorSelectorCtrlThemeOffice2003;
    case CXTPControlTheme::xtpControlThemeResource:
        return new (std::nothrow) CXTPColorSelectorCtrlThemeResource;
    case CXTPControlTheme::xtpControlThemeOffice2013:
        return new (std::nothrow) CXTPColorSelectorCtrlThemeOffice2013;
    case CXTPControlTheme::xtpControlThemeVisualStudio2015:
        return new (std::nothrow) CXTPColorSelectorCtrlThemeVisualStudio2015;
    default:
        return new (std::nothrow) CXTPColorSelectorCtrlTheme;
    }
}

} // namespace

CXTPColorPicker::CXTPColorPicker() = default;

CXTPColorPicker::~CXTPColorPicker() = default;

void CXTPColorPicker::RedrawNow()
{
    // Before the window exists the setters just store their values. Afterwards RDW_UPDATENOW
    // paints before the call returns.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CXTPColorPicker::SetColor(COLORREF clr)
{
    // An equal colour costs no repaint. The owner is not told from here; OnWndMsg does that for
    // choices made in the popup.
    if (clr == m_clr)
        return;
    m_clr = clr;
    RedrawNow();
}

COLORREF CXTPColorPicker::GetColor() const
{
    return m_clr;
}

void CXTPColorPicker::SetCaptionShown(BOOL bShow)
{
    m_bShowText = bShow;
    RedrawNow();
}

BOOL CXTPColorPicker::IsCaptionShown() const
{
    return m_bShowText;
}

void CXTPColorPicker::SetColorAsText(BOOL bColorText)
{
    m_bColorText = bColorText;
    RedrawNow();
}

BOOL CXTPColorPicker::IsColorAsText() const
{
    return m_bColorText;
}

void CXTPColorPicker::SetAutomaticColor(COLORREF clr)
{
    // The picker's own drawing does not use this colour; OpenPopup hands it to the popup.
    m_clrDefault = clr;
    RedrawNow();
}

COLORREF CXTPColorPicker::GetAutomaticColor() const
{
    return m_clrDefault;
}

void CXTPColorPicker::ModifyPopupStyle(DWORD dwRemove, DWORD dwAdd)
{
    // Bits are removed first, so one named in both arguments ends up set: 0x6 with 0x2 removed and
    // 0x1 added gives 0x5. The style counts from the next OpenPopup on.
    m_dwPopupStyle = (m_dwPopupStyle & ~dwRemove) | dwAdd;
    RedrawNow();
}

COLORREF CXTPColorPicker::GetCaptionContrast() const
{
    const COLORREF clr = GetColor();
    // The weights add up to 1000, so the result stays within 0..255. Pure green gives 149 and
    // black text, pure red 76 and white text.
    const int nBrightness = (GetGValue(clr) * 587 + GetBValue(clr) * 114 + GetRValue(clr) * 299) / 1000;
    return nBrightness > 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

void CXTPColorPicker::RequestPopup()
{
    // Set before the message is posted, so another click or key that arrives ahead of it does not
    // request a second popup.
    m_bPopupOpen = TRUE;
    if (::GetFocus() != m_hWnd)
        SetFocus();
    // Posted rather than called, so that handling of the current click or key finishes before the
    // popup opens.
    PostMessage(kMsgOpenPopup);
}

void CXTPColorPicker::Forward(UINT nCode)
{
    // The parent stands in when there is no owner; with neither, the notification is dropped.
    // SendMessage returns only after the target has handled it.
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    if (pTarget != nullptr)
        pTarget->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), reinterpret_cast<LPARAM>(m_hWnd));
}

void CXTPColorPicker::OpenPopup()
{
    CRect rcAnchor;
    GetWindowRect(&rcAnchor);
    // The popup deletes itself, so the pointer is neither kept nor deleted here and must not be
    // used after Create has failed.
    auto* pPopup = new CXTPColorPopup(CXTPColorPopup::xtpPopupSelfDelete);
    pPopup->m_bShowTitles = m_bShowTitles;
    // An empty list is not passed on, which leaves the popup with its own setup for that group.
    if (!m_arrThemeColors.empty())
        pPopup->SetThemeColors(m_arrThemeColors.data(), static_cast<int>(m_arrThemeColors.size()), m_nColumns,
                               m_strThemeColorsTitle);
    if (!m_arrStandardColors.empty())
        pPopup->SetStandardColors(m_arrStandardColors.data(), static_cast<int>(m_arrStandardColors.size()), m_nColumns,
                                  m_strStandardColorsTitle);
    // A title alone is enough, so m_pUserColors may be null when it is handed over.
    if (m_pUserColors != nullptr || !m_strUserColorsTitle.IsEmpty()) {
        pPopup->m_pUserColors = m_pUserColors;
        pPopup->m_nUserColorCount = m_nUserColorCount;
        pPopup->m_nColumns = m_nColumns;
        pPopup->m_strUserColorsTitle = m_strUserColorsTitle;
    }
    pPopup->SetTheme(MakeSelectorTheme(GetTheme() != nullptr ? GetTheme()->GetThemeId() : 0));
    if (pPopup->Create(rcAnchor, this, m_dwPopupStyle, GetColor(), GetAutomaticColor())) {
        pPopup->SetFocus();
        return;
    }
    // The popup is gone; without a window nothing told the picker.
    m_bPopupOpen = FALSE;
}

BOOL CXTPColorPicker::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Ends a message here with result 0; TRUE keeps it from the base class. Callers may pass no
    // pResult.
    auto answer = [pResult]() {
        if (pResult != nullptr)
            *pResult = 0;
        return TRUE;
    };
    switch (message) {
    case CXTPColorSelectorCtrl::kMsgSelEndSame:
        Forward(CXTPColorSelectorCtrl::kMsgSelEndSame);
        return answer();
    case CXTPColorSelectorCtrl::kMsgPopupOpened:
        Forward(CXTPColorSelectorCtrl::kMsgPopupOpened);
        return answer();
    case CXTPColorSelectorCtrl::kMsgPopupClosed:
        m_bPopupOpen = FALSE;
        // The click that opened the popup also went to the base class, so the button may still
        // hold the mouse capture.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        SetFocus();
        Invalidate(TRUE);
        Forward(CXTPColorSelectorCtrl::kMsgPopupClosed);
        return answer();
    case CXTPColorSelectorCtrl::kMsgSelEndChanged:
        // Stored before forwarding, so an owner that calls GetColor in its handler gets the new
        // colour. The owner hears kMsgPopupClosed first and the choice second; m_bPopupOpen is
        // left to the kMsgPopupClosed case.
        SetColor(static_cast<COLORREF>(wParam));
        Forward(CXTPColorSelectorCtrl::kMsgPopupClosed);
        Forward(CXTPColorSelectorCtrl::kMsgSelEndChanged);
        return answer();
    case CXTPColorSelectorCtrl::kMsgSelCancel:
        Forward(CXTPColorSelectorCtrl::kMsgPopupClosed);
        Forward(CXTPColorSelectorCtrl::kMsgSelCancel);
        return answer();
    case CXTPColorSelectorCtrl::kMsgSelNoFill:
        SetColor(static_cast<COLORREF>(wParam));
        Forward(CXTPColorSelectorCtrl::kMsgSelNoFill);
        return answer();
    case kMsgOpenPopup:
        OpenPopup();
        return answer();
    case WM_LBUTTONDOWN:
        if (!m_bPopupOpen)
            RequestPopup();
        // The click goes on to the base class for its normal button handling, whereas a key that
        // opens the popup is used up here.
        break;
    case WM_KEYDOWN:
        if (!m_bPopupOpen && (wParam == VK_RETURN || wParam == VK_SPACE || wParam == VK_DOWN)) {
            RequestPopup();
            return answer();
        }
        break;
    default:
        break;
    }
    return CXTPButton::OnWndMsg(message, wParam, lParam, pResult);
}

void CXTPColorPicker::DrawThroughTheme(CDC* pDC)
{
    CXTPButtonTheme* pTheme = GetTheme();
    if (pTheme == nullptr)
        return;
    pTheme->DrawFace(pDC, this);
    DrawSwatch(pDC);
    if (::GetFocus() == m_hWnd)
        pTheme->DrawFocusFrame(pDC, this);
}

void CXTPColorPicker::DrawSwatch(CDC* pDC)
{
    CXTPButtonTheme* pTheme = GetTheme();
    if (pTheme == nullptr)
        return;
    // Brings back the text colour and background mode set below for whatever is drawn next.
    const int nSaved = pDC->SaveDC();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CRect rcClient;
    GetClientRect(&rcClient);
    // The wider right margin leaves room for the arrow: unscaled, a 100 by 24 client area gives a
    // swatch from 4 to 80 across and 4 to 20 down.
    CRect rcSwatch(rcClient.left + pDpi->ScaleX(4), rcClient.top + pDpi->ScaleY(4), rcClient.right - pDpi->ScaleX(20),
                   rcClient.bottom - pDpi->ScaleY(4));
    CSize szShift(0, 0);
    // A pressed or checked button shifts swatch, arrow and caption together, provided the theme
    // asks for it.
    if ((GetPressedState() != xtpPushUp || GetCheckState() != 0) &&
        (pTheme->IsPushedOffset() || pTheme->IsStyleDrawn(this)))
        szShift = CSize(pDpi->ScaleX(1), pDpi->ScaleY(1));
    rcSwatch.OffsetRect(szShift);
    const BOOL bEnabled = IsWindowEnabled();
    const COLORREF clrFore = bEnabled ? static_cast<COLORREF>(pTheme->m_crText) : ::GetSysColor(COLOR_GRAYTEXT);
    const COLORREF clr = GetColor();

    // No swatch is drawn for COLORREF(-1), or when the caption itself carries the colour. A
    // disabled picker gets just an outline.
    if (clr != COLORREF(-1) && !m_bColorText) {
        if (bEnabled) {
            HPEN hPen = ::CreatePen(PS_SOLID, 1, CXTPDrawHelpers::AdjustBrightness(clr, -25));
            HBRUSH hBrush = ::CreateSolidBrush(clr);
            // The old pen and brush must be selected back before the new ones are deleted, as GDI
            // objects should not be deleted while selected in a device context.
            HGDIOBJ hOldPen = ::SelectObject(pDC->m_hDC, hPen);
            HGDIOBJ hOldBrush = ::SelectObject(pDC->m_hDC, hBrush);
            pDC->Rectangle(rcSwatch);
            ::SelectObject(pDC->m_hDC, hOldBrush);
            ::SelectObject(pDC->m_hDC, hOldPen);
            ::DeleteObject(hBrush);
            ::DeleteObject(hPen);
        } else {
            pDC->Draw3dRect(rcSwatch, clrFore, clrFore);
        }
    }

    CRect rcArrow = rcClient;
    rcArrow.DeflateRect(GetBorderGap(), GetBorderGap());
    rcArrow.left = rcArrow.right - pDpi->ScaleX(12);
    rcArrow.OffsetRect(szShift);
    DAVGetGlyphFont()->DrawGlyph(pDC, static_cast<WCHAR>(CXTPGlyphFont::xtpGlyphTriangleDown), rcArrow, clrFore);

    CString strText;
    GetWindowText(strText);
    if (!strText.IsEmpty() && m_bShowText) {
        pDC->SetBkMode(TRANSPARENT);
        // Contrast is measured against the swatch colour. For COLORREF(-1) each component reads as
        // 255, so the caption comes out black.
        pDC->SetTextColor(m_bColorText ? clr : (bEnabled ? GetCaptionContrast() : clrFore));
        pDC->DrawText(strText, rcSwatch, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    pDC->RestoreDC(nSaved);
}

void DDX_ColorPickerColor(CDataExchange* pDX, int nIDC, COLORREF& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // Finds only windows attached to a lasting C++ object, so a control not yet subclassed as a
    // picker leaves both value and control unchanged.
    auto* pPicker = dynamic_cast<CXTPColorPicker*>(CWnd::FromHandlePermanent(hWndCtrl));
    if (pPicker == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = pPicker->GetColor();
    else
        pPicker->SetColor(value);
}
