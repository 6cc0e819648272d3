/*
 * Runs the modal colour sheet around one value, m_clrNew, which SetNewColor changes and spreads to
 * the swatch, the hex box and, on request, the pages. Creation goes in steps: the constructor adds
 * the pages, OnCreate makes the optional controls without a size, and WM_INITDIALOG lets the
 * standard sheet set itself up before Layout moves everything. The swatches are no windows; their
 * rectangles are derived from the Cancel button and painted on the sheet itself.
 */
#include "toolkit/propertygrid/CXTPColorDialog.h"

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/CTabCtrl.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/propertygrid/CXTPColorHex.h"
#include "toolkit/propertygrid/CXTPColorPageCustom.h"
#include "toolkit/propertygrid/CXTPColorPageStandard.h"
#include "resources/Resource.h"

IMPLEMENT_DYNAMIC(CXTPColorDialog, CPropertySheet)

BEGIN_MESSAGE_MAP(CXTPColorDialog, CPropertySheet)
    ON_WM_CREATE()
    ON_MESSAGE(WM_INITDIALOG, OnInitDialogMessage)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(CXTPEyeDropper::kMsgDragging, OnEyeDropperDragging)
    ON_MESSAGE(CXTPEyeDropper::kMsgPicked, OnEyeDropperPicked)
END_MESSAGE_MAP()

namespace {

// The page gets its template from the resource manager when it has one.
void UseTemplate(CPropertyPage* pPage, UINT nID)
{
    // PSP_DLGINDIRECT makes the sheet read pResource, which shares its storage with pszTemplate,
    // so flag and pointer have to change together. Without a template from the manager the page
    // stays as it was constructed.
    if (LPCDLGTEMPLATE pTemplate = DAVGetResourceManager()->LoadDialogTemplate(nID)) {
        pPage->m_psp.dwFlags |= PSP_DLGINDIRECT;
        pPage->m_psp.pResource = pTemplate;
    }
}

} // namespace

CXTPColorDialog::CXTPColorDialog(COLORREF clrNew, COLORREF clrCurrent, DWORD dwOptions, CWnd* pParentWnd)
    : CPropertySheet(L"", pParentWnd), m_dwOptions(dwOptions), m_clrNew(clrNew), m_clrCurrent(clrCurrent)
{
    CString strCaption;
    DAVGetResourceManager()->LoadString(strCaption, XTP_IDS_CLR_CAPTION);
    m_strCaption = strCaption;
    m_pPageStandard = new CXTPColorPageStandard(this);
    m_pPageCustom = new CXTPColorPageCustom(this);
    UseTemplate(m_pPageStandard, XTP_IDD_COLORSTANDARD);
    UseTemplate(m_pPageCustom, XTP_IDD_COLORCUSTOM);
    // The order of adding gives the page index; SetActivePage(0) relies on the Standard page being
    // first.
    AddPage(m_pPageStandard);
    AddPage(m_pPageCustom);
    m_psh.dwFlags &= ~PSH_HASHELP;
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

CXTPColorDialog::~CXTPColorDialog()
{
    // The window goes first, while the page objects behind its child windows still exist. The
    // sheet owns both pages.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    delete m_pPageStandard;
    delete m_pPageCustom;
}

INT_PTR CXTPColorDialog::DoModal()
{
    // Cleared for each run, so that an earlier double click can't turn a later Cancel into IDOK.
    // Cancel doesn't restore m_clrNew, so the caller must check the result before using GetColor.
    m_bEndWithOK = FALSE;
    const INT_PTR nResult = CPropertySheet::DoModal();
    return m_bEndWithOK ? IDOK : nResult;
}

void CXTPColorDialog::EndWithOK()
{
    m_bEndWithOK = TRUE;
    m_nModalResult = IDOK;
    // Closes the sheet through its Cancel button, which is why DoModal replaces the result by IDOK
    // when m_bEndWithOK is set. Posting lets the handler that called this return before the sheet
    // closes.
    PostMessage(PSM_PRESSBUTTON, PSBTN_CANCEL);
}

CString CXTPColorDialog::FormatHex(COLORREF clr)
{
    CString str;
    // A COLORREF holds red in its low byte, so the parts are taken out one by one: RGB(0, 122,
    // 204) gives "#007ACC".
    str.Format(L"#%02X%02X%02X", GetRValue(clr), GetGValue(clr), GetBValue(clr));
    return str;
}

void CXTPColorDialog::SetNewColor(COLORREF clr, BOOL bNotify)
{
    m_clrNew = clr;
    // Painted at once rather than by invalidating. The rectangle is empty until the sheet has been
    // laid out, and OnPaint fills in the colour later in that case.
    if (m_hWnd != nullptr && IsWindowVisible() && !m_rcNewColor.IsRectEmpty()) {
        CClientDC dc(this);
        dc.FillSolidRect(m_rcNewColor, clr);
    }
    if ((m_dwOptions & xtpColorDlgHexEdit) && m_wndHexEdit.GetSafeHwnd() != nullptr)
        m_wndHexEdit.SetWindowText(FormatHex(clr));
    if (bNotify && m_hWnd != nullptr && GetTabControl() != nullptr) {
        // Only pages that already have a window can be told. The lParam is the sheet's handle,
        // which sets this message apart from the same one sent by a control.
        for (int i = 0; i < GetPageCount(); i++) {
            CPropertyPage* pPage = GetPage(i);
            if (pPage != nullptr && ::IsWindow(pPage->GetSafeHwnd()))
                pPage->SendMessage(kMsgColorChanged, static_cast<WPARAM>(clr), reinterpret_cast<LPARAM>(m_hWnd));
        }
    }
}

int CXTPColorDialog::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPropertySheet::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_dwOptions & xtpColorDlgHexEdit) {
        // Created with an empty rectangle; Layout gives it place and size. Returning -1 makes the
        // creation of the sheet fail.
        if (!m_wndHexEdit.CreateEx(WS_EX_STATICEDGE, L"EDIT", FormatHex(m_clrNew),
                                   WS_CHILD | WS_VISIBLE | ES_READONLY | ES_CENTER, CRect(0, 0, 0, 0), this,
                                   kHexEditId))
            return -1;
    }
    if (m_dwOptions & xtpColorDlgEyeDropper) {
        // Layout only moves the dropper and keeps the size its window has by then.
        if (!m_wndEyeDropper.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kEyeDropperId))
            return -1;
    }
    // No page window exists yet, so the chart just remembers the colour and looks up its cell when
    // it builds its cells.
    m_pPageStandard->GetChart().SetColor(m_clrNew, FALSE);
    return 0;
}

LRESULT CXTPColorDialog::OnInitDialogMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // On a mirrored sheet this comes before Default, so that child windows created from there on
    // don't inherit the right-to-left layout.
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        ModifyStyleEx(0, WS_EX_NOINHERITLAYOUT);
    // The standard sheet procedure has to finish first, because Layout measures the tab control,
    // the buttons and the page as it leaves them.
    const LRESULT lResult = Default();
    Layout();
    SetActivePage(0);
    if (m_wndHexEdit.GetSafeHwnd() != nullptr)
        m_wndHexEdit.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), TRUE);
    return lResult;
}

// Moves the buttons into a column at the right and gives the pages the room below and beside them.
// The order matters: the width is settled first, then the tab control, then what is aligned to it,
// and last the swatches, which depend on the final place of Cancel.
void CXTPColorDialog::Layout()
{
    CTabCtrl* pTab = GetTabControl();
    CWnd* pOK = GetDlgItem(IDOK);
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    if (pTab == nullptr || pOK == nullptr || pCancel == nullptr)
        return;
    {
        CClientDC dc(this);
        HGDIOBJ hOldFont = ::SelectObject(dc.m_hDC, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
        m_nTextHeight = dc.GetTextExtent(CString(L"AbCd")).cy;
        ::SelectObject(dc.m_hDC, hOldFont);
    }
    CRect rcTab, rcOK, rcCancel;
    pTab->GetWindowRect(&rcTab);
    ScreenToClient(&rcTab);
    pOK->GetWindowRect(&rcOK);
    pCancel->GetWindowRect(&rcCancel);
    // The gap left of the tab control becomes the spacing used all over the sheet.
    m_nMargin = rcTab.left;

    // The pages keep their template width: the sheet grows when the
    // button column would cover them.
    CRect rcClient;
    GetClientRect(&rcClient);
    int nPageInset = 0;
    CRect rcTemplate(0, 0, 0, 0);
    for (int i = 0; i < GetPageCount(); i++) {
        CPropertyPage* pPage = GetPage(i);
        if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
            CRect rcPage;
            pPage->GetWindowRect(&rcPage);
            ScreenToClient(&rcPage);
            nPageInset = rcPage.left - rcTab.left;
            // Dialog units depend on the page's font, so the page window itself converts them. The
            // first page with a window stands for both.
            rcTemplate.SetRect(0, 0, kPageWidthDlu, kPageHeightDlu);
            ::MapDialogRect(pPage->m_hWnd, &rcTemplate);
            break;
        }
    }
    // Three margins, two page insets, the page and the button. With a page of 250, margin 8, inset
    // 4 and button 75 this is 250 + 24 + 75 + 8 = 357; a client width of 300 makes the window 57
    // wider, and the tab control then spans 8 to 266, which is 250 plus two insets.
    const int nNeeded = rcTemplate.Width() + 2 * (m_nMargin + nPageInset) + rcOK.Width() + m_nMargin;
    if (nNeeded > rcClient.Width()) {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        SetWindowPos(nullptr, 0, 0, rcWindow.Width() + nNeeded - rcClient.Width(), rcWindow.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(&rcClient);
    }

    const int nButtonLeft = rcClient.right - rcOK.Width() - m_nMargin;
    rcTab.right = rcClient.right - rcOK.Width() - 2 * m_nMargin;
    rcTab.bottom = rcClient.bottom - m_nMargin;
    pTab->MoveWindow(rcTab);
    for (int i = 0; i < GetPageCount(); i++)
        FitPage(GetPage(i));

    int nItemHeight = 0;
    RECT rcItem = {};
    if (pTab->SendMessage(TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rcItem)))
        nItemHeight = rcItem.bottom - rcItem.top;
    // OK starts just below the tab labels, level with the page area, and takes the height of
    // Cancel.
    const int yOK = rcTab.top + nItemHeight + 1;
    pOK->MoveWindow(nButtonLeft, yOK, rcOK.Width(), rcCancel.Height());
    const int yCancel = yOK + rcCancel.Height() + m_nMargin;
    pCancel->MoveWindow(nButtonLeft, yCancel, rcCancel.Width(), rcCancel.Height());
    if (m_wndHexEdit.GetSafeHwnd() != nullptr)
        m_wndHexEdit.MoveWindow(nButtonLeft, yCancel + rcCancel.Height() + m_nMargin, rcCancel.Width(),
                                m_nTextHeight + DAVGetDpiHelper()->ScaleY(4));
    if (m_wndEyeDropper.GetSafeHwnd() != nullptr) {
        CRect rcDropper;
        m_wndEyeDropper.GetWindowRect(&rcDropper);
        const int nRight = nButtonLeft + rcOK.Width();
        m_wndEyeDropper.MoveWindow(nRight - rcDropper.Width(), rcTab.bottom - rcDropper.Height(), rcDropper.Width(),
                                   rcDropper.Height());
    }
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // The tab control ends one margin above the old client bottom, so this adds exactly one
    // margin: with a client height of 400 and margin 8 it is 392 + 16 - 400 = 8.
    SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height() + (rcTab.bottom + 2 * m_nMargin - rcClient.bottom),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CalcSwatchArea();
}

void CXTPColorDialog::FitPage(CPropertyPage* pPage)
{
    CTabCtrl* pTab = GetTabControl();
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr || pTab == nullptr)
        return;
    CRect rcDisplay;
    pTab->GetWindowRect(&rcDisplay);
    // Sheet client coordinates, because the pages are children of the sheet and not of the tab
    // control.
    ScreenToClient(&rcDisplay);
    // With FALSE the message shrinks the control's window rectangle to the display area inside it.
    pTab->SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rcDisplay));
    pPage->MoveWindow(rcDisplay);
}

// Needs m_nMargin and m_nTextHeight from Layout. It also refreshes both colour rectangles, which
// SetNewColor and OnLButtonDown read; without a Cancel button they keep their old values.
CRect CXTPColorDialog::CalcSwatchArea()
{
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    if (pCancel == nullptr)
        return CRect(0, 0, 0, 0);
    CRect rcCancel;
    pCancel->GetWindowRect(&rcCancel);
    ScreenToClient(&rcCancel);
    // Leaves room for the upper label between two margins, and for the hex box if there is one.
    int nTop = rcCancel.bottom + 2 * m_nMargin + m_nTextHeight;
    if (m_wndHexEdit.GetSafeHwnd() != nullptr)
        nTop += m_nMargin + m_nTextHeight;
    CRect rcArea(rcCancel.left, nTop, rcCancel.right, nTop + rcCancel.Width());
    CRect rcInner = rcArea;
    if (m_dwOptions & xtpColorDlg3DFrame)
        rcInner.DeflateRect(3, 3);
    rcInner.DeflateRect(1, 1);
    // The area is a square as wide as Cancel. At a width of 75 without the 3D frame the inside is
    // 73 high, h is 36, and the middle row belongs to neither half, since one half is measured
    // from the top and the other from the bottom.
    const int h = rcInner.Height() / 2;
    m_rcNewColor.SetRect(rcInner.left, rcInner.top, rcInner.right, rcInner.top + h);
    m_rcCurrentColor.SetRect(rcInner.left, rcInner.bottom - h, rcInner.right, rcInner.bottom);
    return rcArea;
}

void CXTPColorDialog::PaintSwatches(CDC* pDC)
{
    CXTPColorManager* pColors = DAVGetColorManager();
    const CRect rcArea = CalcSwatchArea();
    if (rcArea.IsRectEmpty())
        return;
    if (m_dwOptions & xtpColorDlg3DFrame) {
        pDC->Draw3dRect(rcArea, pColors->GetColor(20), pColors->GetColor(21));
        CRect rcInner = rcArea;
        rcInner.DeflateRect(3, 3);
        pDC->Draw3dRect(rcInner, pColors->GetColor(16), pColors->GetColor(20));
    } else {
        pDC->Draw3dRect(rcArea, pColors->GetColor(6), pColors->GetColor(6));
    }
    HGDIOBJ hOldFont = ::SelectObject(pDC->m_hDC, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(pColors->GetColor(8));
    CString strNew, strCurrent;
    DAVGetResourceManager()->LoadString(strNew, XTP_IDS_CLR_NEW);
    DAVGetResourceManager()->LoadString(strCurrent, XTP_IDS_CLR_CURRENT);
    CRect rcNewText(rcArea.left, rcArea.top - m_nMargin - m_nTextHeight, rcArea.right, rcArea.top - m_nMargin);
    pDC->DrawText(strNew, rcNewText, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    CRect rcCurrentText(rcArea.left, rcArea.bottom + m_nMargin, rcArea.right,
                        rcArea.bottom + m_nMargin + m_nTextHeight);
    pDC->DrawText(strCurrent, rcCurrentText, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SelectObject(pDC->m_hDC, hOldFont);
    // The halves lie inside the frame drawn above, so filling them leaves it intact.
    pDC->FillSolidRect(m_rcNewColor, m_clrNew);
    pDC->FillSolidRect(m_rcCurrentColor, m_clrCurrent);
}

void CXTPColorDialog::OnPaint()
{
    CPaintDC dc(this);
    PaintSwatches(&dc);
}

void CXTPColorDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A click on the current colour takes it back as the new one and moves the pages to it.
    if (m_rcCurrentColor.PtInRect(point)) {
        SetNewColor(m_clrCurrent, TRUE);
        return;
    }
    CPropertySheet::OnLButtonDown(nFlags, point);
}

LRESULT CXTPColorDialog::OnEyeDropperDragging(WPARAM wParam, LPARAM /*lParam*/)
{
    // While dragging only the swatch and the hex box follow; the pages move when the colour is
    // picked.
    SetNewColor(static_cast<COLORREF>(wParam), FALSE);
    return 0;
}

LRESULT CXTPColorDialog::OnEyeDropperPicked(WPARAM wParam, LPARAM /*lParam*/)
{
    SetNewColor(static_cast<COLORREF>(wParam), TRUE);
    return 0;
}
