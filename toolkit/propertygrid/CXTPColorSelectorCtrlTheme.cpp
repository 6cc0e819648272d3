/*
 * Measures, builds and draws the base look of the colour selector from the control's margins,
 * columns, style and colour lists. CalcSize gives the size the cells need; the Add... methods then
 * create them band by band while y runs downwards, and the two have to agree on the height of each
 * band. With a caller's table CalcSize also switches on the extended style that AddBuiltInCells
 * reads, so it has to run first. Drawing reads the cells back from the control and uses the title
 * rectangles left by the last build.
 */
#include "toolkit/propertygrid/CXTPColorSelectorCtrlTheme.h"

#include <cwchar>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/DAVGetControlFonts.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrl.h"
#include "resources/Resource.h"

namespace {

// Rounds up, so a part-filled last row counts: 10 colours in 8 columns give (10 + 7) / 8 = 2 rows.
// Without a positive column count it gives one row per colour, as AddTableCells does when it falls
// back to one column.
int RowsOf(int nCount, int nColumns)
{
    return nColumns > 0 ? (nCount + nColumns - 1) / nColumns : nCount;
}

int Sx(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int Sy(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

void FrameRectColor(CDC* pDC, const CRect& rc, COLORREF clr)
{
    pDC->Draw3dRect(rc, clr, clr);
}

} // namespace

CXTPColorSelectorCtrlTheme::CXTPColorSelectorCtrlTheme()
    : m_nButtonHeight(Sy(22)), m_nTitleHeight(Sy(22)), m_nGap(Sx(4)), m_szCell(Sx(18), Sy(18))
{
    m_nThemeId = xtpControlThemeDefault;
}

// The pressed, highlighted and checked backgrounds and the pressed text colour are not set here.
// Left at COLORREF(-1), they make DrawCell skip the fill, dither a checked cell and use the normal
// text colour.
void CXTPColorSelectorCtrlTheme::RefreshMetrics()
{
    CXTPColorManager* pColors = DAVGetColorManager();
    m_clrBack = pColors->GetColor(15);
    m_clrBorder = pColors->GetColor(16);
    m_clrBorderHighlight = pColors->GetColor(20);
    m_clrBorderPressed = pColors->GetColor(16);
    m_clrText = pColors->GetColor(18);
    m_clrPopupBorder = pColors->GetColor(43);
}

void CXTPColorSelectorCtrlTheme::DrawBackground(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(rcClient, m_clrBack);
}

CSize CXTPColorSelectorCtrlTheme::GetCellSize() const
{
    return m_szCell;
}

// Counts the same bands the Add... methods lay out, so a height changed there has to change here
// too. Unscaled and without margins, 8 columns with Automatic, the titled 16 colours and More
// Colors give 144 by 22 + (2 * 18 + 22) + (4 + 22) = 106 pixels.
CSize CXTPColorSelectorCtrlTheme::CalcSize(CXTPColorSelectorCtrl* pCtrl)
{
    const CSize szCell = GetCellSize();
    const CRect& rcMargins = pCtrl->m_rcMargins;
    const int nColumns = pCtrl->m_nColumns;
    DWORD dwStyle = pCtrl->GetSelectorStyle();
    CSize size(szCell.cx * nColumns + rcMargins.left + rcMargins.right, rcMargins.top + rcMargins.bottom);
    if (!(dwStyle & CXTPColorSelectorCtrl::xtpSelectorNoAutomatic))
        size.cy += m_nButtonHeight;

    auto addSection = [&](int nCount, BOOL bBand) {
        size.cy += RowsOf(nCount, nColumns) * szCell.cy + (bBand ? m_nTitleHeight : m_nGap);
    };
    const int nTheme = static_cast<int>(pCtrl->m_arrThemeColors.size());
    const int nStandard = static_cast<int>(pCtrl->m_arrStandardColors.size());
    if (nTheme > 0) {
        addSection(nTheme, pCtrl->m_bShowTitles);
        if (nStandard > 0)
            addSection(nStandard, pCtrl->m_bShowTitles);
    } else if (nStandard > 0) {
        addSection(nStandard, pCtrl->m_bShowTitles);
    } else {
        // AddBuiltInCells looks at the caller's table only under the extended bit, so the bit is
        // set on the control itself. The local copy of the style is stale after that and has to be
        // read again.
        if (pCtrl->m_pUserColors != nullptr) {
            pCtrl->ModifySelectorStyle(0, CXTPColorSelectorCtrl::xtpSelectorExtended);
            dwStyle = pCtrl->GetSelectorStyle();
        }
        if (dwStyle & CXTPColorSelectorCtrl::xtpSelectorExtended) {
            int nCount = 0;
            if (pCtrl->m_pUserColors != nullptr)
                nCount = pCtrl->m_nUserColorCount;
            else
                CXTPColorSelectorCtrl::GetBuiltInTable(TRUE, nCount);
            addSection(nCount, pCtrl->m_bShowTitles && !pCtrl->m_strUserColorsTitle.IsEmpty());
        } else {
            int nCount = 0;
            CXTPColorSelectorCtrl::GetBuiltInTable(FALSE, nCount);
            addSection(nCount, pCtrl->m_bShowTitles);
        }
    }
    // The recent row needs both bits and takes no space, not even a gap, while the list is empty.
    // AddRecentCells and DrawTitles test the same condition.
    const DWORD dwRecent = CXTPColorSelectorCtrl::xtpSelectorMoreColors | CXTPColorSelectorCtrl::xtpSelectorRecent;
    if ((dwStyle & dwRecent) == dwRecent && !CXTPColorSelectorCtrl::GetRecentColors().empty())
        size.cy += szCell.cy + (pCtrl->m_bShowTitles ? m_nTitleHeight : m_nGap);
    if (dwStyle & CXTPColorSelectorCtrl::xtpSelectorMoreColors)
        size.cy += m_nGap + m_nButtonHeight;
    return size;
}

void CXTPColorSelectorCtrlTheme::AddAutomaticCell(CXTPColorSelectorCtrl* pCtrl, int& y)
{
    const DWORD dwStyle = pCtrl->GetSelectorStyle();
    if (dwStyle & CXTPColorSelectorCtrl::xtpSelectorNoAutomatic)
        return;
    y += pCtrl->m_rcMargins.top;
    const BOOL bNoFill = (dwStyle & CXTPColorSelectorCtrl::xtpSelectorNoFill) != 0;
    const UINT nID = bNoFill ? XTP_IDS_CLR_NOFILL : XTP_IDS_CLR_AUTOMATIC;
    CString strText;
    DAVGetResourceManager()->LoadString(strText, nID);
    CString strCaption = strText, strTip = strText;
    // The resource text may hold caption and tooltip in one string, split at the first line break.
    // Without a break both use the whole text.
    const int nBreak = strText.Find(L'\n');
    if (nBreak >= 0) {
        strCaption = strText.Left(nBreak);
        strTip = strText.Mid(nBreak + 1);
    }
    // The whole style becomes the cell's kind, which lets IsNoFillCell tell the two forms apart
    // later. No Fill counts as chosen when the current colour is COLORREF(-1), Automatic when it
    // equals the default colour.
    AddButtonCell(pCtrl, y, nID, dwStyle, strCaption, strTip, pCtrl->m_clrDefault,
                  bNoFill ? pCtrl->m_clrCurrent == COLORREF(-1) : pCtrl->m_clrCurrent == pCtrl->m_clrDefault);
    y += m_nButtonHeight;
}

void CXTPColorSelectorCtrlTheme::AddButtonCell(CXTPColorSelectorCtrl* pCtrl, int y, UINT nID, DWORD dwKind,
                                               const CString& strCaption, const CString& strTip, COLORREF clr,
                                               BOOL bChecked)
{
    CRect rcClient;
    pCtrl->GetClientRect(&rcClient);
    auto* pCell = new CXTPColorSelectorCtrl::COLOR_CELL;
    pCell->nID = nID;
    pCell->rect.SetRect(rcClient.left + pCtrl->m_rcMargins.left, y, rcClient.right - pCtrl->m_rcMargins.right,
                        y + m_nButtonHeight);
    pCell->dwKind = dwKind;
    // At most 256 characters go into a zero-filled array of 257, so the caption stays terminated
    // even when it is cut.
    wcsncpy(pCell->szCaption, strCaption, 256);
    pCell->clr = clr;
    pCell->bChecked = bChecked;
    pCtrl->AddCell(pCell, strTip);
}

void CXTPColorSelectorCtrlTheme::AddColorCells(CXTPColorSelectorCtrl* pCtrl, int& y)
{
    if (!pCtrl->m_arrThemeColors.empty() || !pCtrl->m_arrStandardColors.empty())
        AddListCells(pCtrl, y);
    else
        AddBuiltInCells(pCtrl, y);
}

// Moves y by the title height or by the gap, the same two amounts that CalcSize adds for a
// section. Without a band the rectangle is emptied so that none from an earlier layout is left
// behind.
void CXTPColorSelectorCtrlTheme::AddTitle(CXTPColorSelectorCtrl* pCtrl, int& y, CRect& rcTitle, BOOL bBand, int nIndent)
{
    if (!bBand) {
        rcTitle.SetRectEmpty();
        y += m_nGap;
        return;
    }
    CRect rcClient;
    pCtrl->GetClientRect(&rcClient);
    rcTitle.SetRect(rcClient.left + pCtrl->m_rcMargins.left + nIndent, y, rcClient.right - pCtrl->m_rcMargins.right,
                    y + m_nTitleHeight);
    y += m_nTitleHeight;
}

// Zero keeps the full row step that CalcSize counts on. An override that returns more must also
// lower the total in its CalcSize.
int CXTPColorSelectorCtrlTheme::GetRowRise(BOOL /*bThemeList*/, int /*nStartIndex*/) const
{
    return 0;
}

// y enters as the top of the first row and leaves as the bottom of the last. It steps down when a
// new row begins and once more after the loop: 10 cells of 18 pixels in 8 columns step at i = 8
// and at the end, 36 pixels in all. A null or empty table leaves y untouched.
void CXTPColorSelectorCtrlTheme::AddTableCells(CXTPColorSelectorCtrl* pCtrl, int& y, const DAV_PICK_BUTTON* pTable,
                                               int nCount, BOOL bThemeList, BOOL bNameTips)
{
    if (pTable == nullptr || nCount <= 0)
        return;
    CRect rcClient;
    pCtrl->GetClientRect(&rcClient);
    const CSize szCell = GetCellSize();
    const int nColumns = pCtrl->m_nColumns > 0 ? pCtrl->m_nColumns : 1;
    const int x0 = rcClient.left + pCtrl->m_rcMargins.left;
    for (int i = 0; i < nCount; i++) {
        if (i > 0 && i % nColumns == 0)
            y += szCell.cy - GetRowRise(bThemeList, i);
        auto* pCell = new CXTPColorSelectorCtrl::COLOR_CELL;
        const int x = x0 + (i % nColumns) * szCell.cx;
        pCell->rect.SetRect(x, y, x + szCell.cx, y + szCell.cy);
        pCell->dwKind = CXTPColorSelectorCtrl::xtpCellColor;
        pCell->nID = pTable[i].nIDName;
        pCell->clr = pTable[i].clr;
        SetCellBorders(pCell, bThemeList, i);
        CString strTip;
        // The tip comes from the string resource of the id unless the caller asks for names. The
        // entry's own name also serves when there is no id or the resource gives no text.
        if (pCell->nID != 0 && !bNameTips)
            DAVGetResourceManager()->LoadString(strTip, pCell->nID);
        if (strTip.IsEmpty()) {
            WCHAR szName[257] = {};
            wcsncpy(szName, pTable[i].szName, 256);
            strTip = szName;
        }
        pCtrl->AddCell(pCell, strTip.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strTip));
    }
    y += szCell.cy;
}

void CXTPColorSelectorCtrlTheme::SetCellBorders(CXTPColorSelectorCtrl::COLOR_CELL* /*pCell*/, BOOL /*bThemeList*/,
                                                int /*nIndex*/)
{}

// The choice of table and title band has to match the one in CalcSize. Extended colours get a band
// only when the user colours title is set, and it goes into the standard title rectangle, where
// DrawTitles looks for it.
void CXTPColorSelectorCtrlTheme::AddBuiltInCells(CXTPColorSelectorCtrl* pCtrl, int& y)
{
    const DWORD dwStyle = pCtrl->GetSelectorStyle();
    const DAV_PICK_BUTTON* pTable = nullptr;
    int nCount = 0;
    BOOL bBand = FALSE;
    if (dwStyle & CXTPColorSelectorCtrl::xtpSelectorExtended) {
        if (pCtrl->m_pUserColors != nullptr) {
            pTable = pCtrl->m_pUserColors;
            nCount = pCtrl->m_nUserColorCount;
        } else {
            pTable = CXTPColorSelectorCtrl::GetBuiltInTable(TRUE, nCount);
        }
        bBand = pCtrl->m_bShowTitles && !pCtrl->m_strUserColorsTitle.IsEmpty();
    } else {
        pTable = CXTPColorSelectorCtrl::GetBuiltInTable(FALSE, nCount);
        bBand = pCtrl->m_bShowTitles;
    }
    AddTitle(pCtrl, y, m_rcStandardTitle, bBand, GetTitleIndent());
    AddTableCells(pCtrl, y, pTable, nCount, FALSE, FALSE);
}

void CXTPColorSelectorCtrlTheme::AddListCells(CXTPColorSelectorCtrl* pCtrl, int& y)
{
    if (!pCtrl->m_arrThemeColors.empty()) {
        AddTitle(pCtrl, y, m_rcListTitle, pCtrl->m_bShowTitles, GetTitleIndent());
        AddTableCells(pCtrl, y, pCtrl->m_arrThemeColors.data(), static_cast<int>(pCtrl->m_arrThemeColors.size()), TRUE,
                      TRUE);
    }
    if (!pCtrl->m_arrStandardColors.empty()) {
        AddTitle(pCtrl, y, m_rcStandardTitle, pCtrl->m_bShowTitles, GetTitleIndent());
        AddTableCells(pCtrl, y, pCtrl->m_arrStandardColors.data(), static_cast<int>(pCtrl->m_arrStandardColors.size()),
                      FALSE, TRUE);
    }
}

void CXTPColorSelectorCtrlTheme::AddRecentCells(CXTPColorSelectorCtrl* pCtrl, int& y)
{
    const DWORD dwRecent = CXTPColorSelectorCtrl::xtpSelectorMoreColors | CXTPColorSelectorCtrl::xtpSelectorRecent;
    const std::vector<COLORREF>& arrRecent = CXTPColorSelectorCtrl::GetRecentColors();
    if ((pCtrl->GetSelectorStyle() & dwRecent) != dwRecent || arrRecent.empty())
        return;
    AddTitle(pCtrl, y, m_rcRecentTitle, pCtrl->m_bShowTitles, GetTitleIndent());
    // A temporary table lets AddTableCells lay these colours out like any others; the cells copy
    // colour and id from it.
    std::vector<DAV_PICK_BUTTON> arrEntries(arrRecent.size());
    for (size_t i = 0; i < arrRecent.size(); i++) {
        DAV_PICK_BUTTON& entry = arrEntries[i];
        entry.clr = arrRecent[i];
        entry.nIDName = 0;
        // COLORREF(-1) would otherwise read as R:255, G:255, B:255, the same as white.
        if (entry.clr == COLORREF(-1))
            wcscpy(entry.szName, L"Null");
        else
            swprintf(entry.szName, 257, L"R:%d, G:%d, B:%d", GetRValue(entry.clr), GetGValue(entry.clr),
                     GetBValue(entry.clr));
    }
    AddTableCells(pCtrl, y, arrEntries.data(), static_cast<int>(arrEntries.size()), FALSE, TRUE);
}

// Has to run after the other builders: the button is checked when there is a current colour and no
// cell has been found to show it. It carries the current colour, which the drawing then shows as a
// swatch.
void CXTPColorSelectorCtrlTheme::AddMoreColorsCell(CXTPColorSelectorCtrl* pCtrl, int& y)
{
    if (!(pCtrl->GetSelectorStyle() & CXTPColorSelectorCtrl::xtpSelectorMoreColors))
        return;
    y += m_nGap;
    CString strText;
    DAVGetResourceManager()->LoadString(strText, XTP_IDS_CLR_MORE);
    AddButtonCell(pCtrl, y, XTP_IDS_CLR_MORE, CXTPColorSelectorCtrl::xtpCellMoreColors, strText, strText,
                  pCtrl->m_clrCurrent, pCtrl->m_clrCurrent != COLORREF(-1) && !pCtrl->IsCheckedFound());
}

int CXTPColorSelectorCtrlTheme::GetTitleIndent() const
{
    return 0;
}

// Drawing.

void CXTPColorSelectorCtrlTheme::DrawTitle(CDC* pDC, CXTPColorSelectorCtrl* /*pCtrl*/, const CRect& rc,
                                           const CString& strTitle)
{
    CRect rcText = rc;
    pDC->DrawText(strTitle, rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Repeats the case split of the layout, because a title rectangle only means something for a band
// that was built. Extended colours without a user title draw nothing, since AddTitle left just a
// gap for them.
void CXTPColorSelectorCtrlTheme::DrawTitles(CDC* pDC, CXTPColorSelectorCtrl* pCtrl)
{
    if (!pCtrl->m_bShowTitles)
        return;
    const BOOL bTheme = !pCtrl->m_arrThemeColors.empty();
    const BOOL bStandard = !pCtrl->m_arrStandardColors.empty();
    if (bTheme)
        DrawTitle(pDC, pCtrl, m_rcListTitle, pCtrl->m_strThemeColorsTitle);
    if (bStandard)
        DrawTitle(pDC, pCtrl, m_rcStandardTitle, pCtrl->m_strStandardColorsTitle);
    if (!bTheme && !bStandard) {
        if (!pCtrl->m_strUserColorsTitle.IsEmpty())
            DrawTitle(pDC, pCtrl, m_rcStandardTitle, pCtrl->m_strUserColorsTitle);
        else if (!(pCtrl->GetSelectorStyle() & CXTPColorSelectorCtrl::xtpSelectorExtended))
            DrawTitle(pDC, pCtrl, m_rcStandardTitle, pCtrl->m_strStandardColorsTitle);
    }
    const DWORD dwRecent = CXTPColorSelectorCtrl::xtpSelectorMoreColors | CXTPColorSelectorCtrl::xtpSelectorRecent;
    if ((pCtrl->GetSelectorStyle() & dwRecent) == dwRecent && !CXTPColorSelectorCtrl::GetRecentColors().empty())
        DrawTitle(pDC, pCtrl, m_rcRecentTitle, CXTPColorSelectorCtrl::GetRecentTitle());
}

void CXTPColorSelectorCtrlTheme::Draw(CDC* pDC, CXTPColorSelectorCtrl* pCtrl)
{
    pDC->SetBkMode(TRANSPARENT);
    CXTPFontDC font(pDC, DAVGetControlFonts()->Regular());
    DrawTitles(pDC, pCtrl);
    DrawCells(pDC, pCtrl);
}

// While a cell is held down it alone keeps the highlight, and it looks pressed only while it is
// also the hot cell. With cell 3 pressed and cell 5 hot, 3 is highlighted but not pressed and 5 is
// plain; with nothing pressed, 5 is highlighted.
void CXTPColorSelectorCtrlTheme::DrawCells(CDC* pDC, CXTPColorSelectorCtrl* pCtrl)
{
    const int nHot = pCtrl->m_nHotCell, nPressed = pCtrl->m_nPressedCell;
    for (int i = 0; i < pCtrl->GetCellCount(); i++) {
        const BOOL bHighlighted = (i == nHot && nPressed == -1) || i == nPressed;
        const BOOL bPressed = i == nPressed && i == nHot;
        DrawCell(pDC, pCtrl, i, bHighlighted, bPressed);
    }
}

void CXTPColorSelectorCtrlTheme::DrawCaption(CDC* pDC, CRect rc, const CString& strCaption, UINT nAlign)
{
    const UINT nFormat = nAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (pDC->GetTextExtent(strCaption).cx <= rc.Width()) {
        pDC->DrawText(strCaption, rc, nFormat);
        return;
    }
    // The caption's own dots go first: that may already make it fit, and if not, the ellipsis
    // added by DrawText is not doubled.
    CString strShort = strCaption;
    strShort.Replace(L"...", L"");
    pDC->DrawText(strShort, rc, nFormat | DT_END_ELLIPSIS);
}

// A button cell may carry the style word as its kind. No style bit has the value of xtpCellColor,
// so that bit separates colour cells from buttons before the No Fill bit is read.
BOOL CXTPColorSelectorCtrlTheme::IsNoFillCell(const CXTPColorSelectorCtrl::COLOR_CELL* pCell)
{
    return pCell->dwKind != CXTPColorSelectorCtrl::xtpCellMoreColors &&
           !(pCell->dwKind & CXTPColorSelectorCtrl::xtpCellColor) &&
           (pCell->dwKind & CXTPColorSelectorCtrl::xtpSelectorNoFill) != 0;
}

void CXTPColorSelectorCtrlTheme::DrawCell(CDC* pDC, CXTPColorSelectorCtrl* pCtrl, int nIndex, BOOL bHighlighted,
                                          BOOL bPressed)
{
    const CXTPColorSelectorCtrl::COLOR_CELL* pCell = pCtrl->FindCell(nIndex);
    if (pCell == nullptr)
        return;
    CRect rc = pCell->rect;
    const BOOL bChecked = pCell->bChecked;

    // At most one background is painted. A missing pressed or highlight colour leaves what is
    // already there, while a checked cell in neither state falls back to dithering.
    if (bPressed && m_clrBackPressed != COLORREF(-1)) {
        pDC->FillSolidRect(rc, m_clrBackPressed);
    } else if (bHighlighted && !bPressed && m_clrBackHighlight != COLORREF(-1)) {
        pDC->FillSolidRect(rc, m_clrBackHighlight);
    } else if (bChecked && !bHighlighted && !bPressed) {
        if (m_clrBackChecked != COLORREF(-1))
            pDC->FillSolidRect(rc, m_clrBackChecked);
        else
            CXTPDrawHelpers::FillDitheredRect(pDC, rc);
    }
    // Swapping the two colours turns the edge: raised for a cell that is only highlighted, sunken
    // for a pressed or checked one.
    if (bChecked || bHighlighted || bPressed) {
        if (bHighlighted && !bPressed && !bChecked)
            pDC->Draw3dRect(rc, m_clrBorderHighlight, m_clrBorderPressed);
        else
            pDC->Draw3dRect(rc, m_clrBorderPressed, m_clrBorderHighlight);
    }

    const BOOL bNoFill = IsNoFillCell(pCell);
    const COLORREF clrFill = pCell->clr == COLORREF(-1) ? m_clrBack : pCell->clr;
    const COLORREF clrFrame =
        pCtrl->IsPopup() && !bNoFill ? CXTPDrawHelpers::AdjustBrightness(clrFill, -25) : m_clrBorder;
    CRect rcCaption = rc;
    UINT nAlign = DT_CENTER;

    if (pCell->dwKind == CXTPColorSelectorCtrl::xtpCellMoreColors) {
        if (bChecked) {
            CRect rcSwatch = rc;
            rcSwatch.DeflateRect(Sx(5), Sy(6));
            rcSwatch.left = rcSwatch.right - Sx(12);
            pDC->FillSolidRect(rcSwatch, clrFill);
            FrameRectColor(pDC, rcSwatch, clrFrame);
        }
    } else if (pCell->dwKind & CXTPColorSelectorCtrl::xtpCellColor) {
        CRect rcSwatch = rc;
        rcSwatch.DeflateRect(Sx(3), Sy(3));
        pDC->FillSolidRect(rcSwatch, clrFill);
        FrameRectColor(pDC, rcSwatch, clrFrame);
        return;
    } else if (!bNoFill) {
        CRect rcInner = rc;
        rcInner.DeflateRect(Sx(6), Sy(6));
        const int cx = Sx(11), cy = Sy(11);
        const int yTop = rcInner.top + (rcInner.Height() - cy) / 2;
        const CRect rcSwatch(rcInner.left + Sx(1), yTop, rcInner.left + Sx(1) + cx, yTop + cy);
        pDC->FillSolidRect(rcSwatch, clrFill);
        FrameRectColor(pDC, rcSwatch, clrFrame);
        const int nTextWidth = pDC->GetTextExtent(CString(pCell->szCaption)).cx;
        // A centred caption clears the swatch only if the same width is free on both sides. In a
        // button 144 wide with the swatch ending 18 from the left, text up to 144 - 36 = 108 stays
        // centred; wider text is left-aligned after the swatch.
        if (rc.Width() < nTextWidth + 2 * (rcSwatch.right - rc.left)) {
            rcCaption.left = rcSwatch.right + Sx(3);
            nAlign = DT_LEFT;
        }
    }
    rcCaption.DeflateRect(Sx(5), 0);
    const COLORREF clrText = bPressed && m_clrTextPressed != COLORREF(-1) ? m_clrTextPressed : m_clrText;
    pDC->SetTextColor(clrText);
    DrawCaption(pDC, rcCaption, pCell->szCaption, nAlign);
}
