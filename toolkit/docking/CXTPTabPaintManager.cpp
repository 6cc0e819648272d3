#include "toolkit/docking/CXTPTabPaintManager.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CColorSetWinNative.h"
#include "toolkit/docking/CXTPTabColorSetDefault.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabThemeOffice2000.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"

CXTPTabPaintManager::CXTPTabPaintManager()
{
    SetAppearance(0);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_rcContentMargin.SetRect(pDpi->ScaleX(6), 0, pDpi->ScaleX(6), 0);
    m_szIcon = CSize(pDpi->ScaleX(16), pDpi->ScaleY(16));
    RefreshMetrics();
}

CXTPTabPaintManager::~CXTPTabPaintManager()
{
    delete m_pAppearanceSet;
    delete m_pColorSet;
}

CXTPTabPaintManagerColorSet* CXTPTabPaintManager::SetColor(int nColorId)
{
    m_nColor = nColorId;
    CXTPTabPaintManagerColorSet* pColorSet = nullptr;
    if (nColorId == davTabColorWinNative)
        pColorSet = new CColorSetWinNative;
    else
        pColorSet = new CXTPTabColorSetDefault;
    return SetColorSet(pColorSet);
}

CXTPTabPaintManagerColorSet* CXTPTabPaintManager::SetColorSet(CXTPTabPaintManagerColorSet* pColorSet)
{
    if (pColorSet != nullptr) {
        delete m_pColorSet;
        m_pColorSet = pColorSet;
        pColorSet->SetPaintManager(this);
        pColorSet->ReloadMetrics();
    }
    OnPropertyChanged();
    return m_pColorSet;
}

CXTPTabPaintManagerTheme* CXTPTabPaintManager::SetAppearance(int nAppearanceId)
{
    m_nAppearance = nAppearanceId;
    return SetAppearanceSet(new CXTPTabThemeOffice2000);
}

CXTPTabPaintManagerTheme* CXTPTabPaintManager::SetAppearanceSet(CXTPTabPaintManagerTheme* pAppearanceSet)
{
    if (pAppearanceSet != nullptr) {
        delete m_pAppearanceSet;
        m_pAppearanceSet = pAppearanceSet;
        pAppearanceSet->SetPaintManager(this);
        if (m_fntNormal.GetSafeHandle() != nullptr)
            pAppearanceSet->RefreshMetrics();
        SetColor(pAppearanceSet->GetDefaultColorSet());
    }
    OnPropertyChanged();
    return m_pAppearanceSet;
}

BOOL CXTPTabPaintManager::IsLunaColorsDisabled() const
{
    return m_bDisableLunaColors || DAVGetColorManager()->IsThemeColorsDisabled();
}

void CXTPTabPaintManager::AddObserver(CXTPTabManagerAtom* pObserver)
{
    for (INT_PTR i = 0; i < m_arrObservers.GetSize(); i++) {
        if (m_arrObservers[i] == pObserver)
            return;
    }
    m_arrObservers.Add(pObserver);
}

void CXTPTabPaintManager::RemoveObserver(CXTPTabManagerAtom* pObserver)
{
    for (INT_PTR i = 0; i < m_arrObservers.GetSize(); i++) {
        if (m_arrObservers[i] == pObserver) {
            m_arrObservers.RemoveAt(i);
            return;
        }
    }
}

void CXTPTabPaintManager::OnPropertyChanged()
{
    for (INT_PTR i = 0; i < m_arrObservers.GetSize(); i++)
        m_arrObservers[i]->OnPropertyChanged();
}

void CXTPTabPaintManager::SetFontIndirect(const LOGFONT* pLogFont, BOOL bUseStandardFont)
{
    m_bUseStandardFont = bUseStandardFont;
    if (pLogFont == nullptr)
        return;
    LOGFONT lf = *pLogFont;
    m_fntNormal.DeleteObject();
    m_fntBold.DeleteObject();
    lf.lfWeight = m_bBoldCaptions ? FW_BOLD : FW_NORMAL;
    m_fntNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntBold.CreateFontIndirect(&lf);
    if (m_pAppearanceSet != nullptr)
        m_pAppearanceSet->RefreshMetrics();
    OnPropertyChanged();
}

void CXTPTabPaintManager::RefreshMetrics()
{
    if (m_bUseStandardFont || m_fntNormal.GetSafeHandle() == nullptr) {
        LOGFONT lf = {};
        if (CXTPDrawHelpers::GetIconLogFont(&lf))
            SetFontIndirect(&lf, TRUE);
    }
    if (m_pColorSet != nullptr)
        m_pColorSet->ReloadMetrics();
    if (m_pAppearanceSet != nullptr)
        m_pAppearanceSet->RefreshMetrics();
}

void CXTPTabPaintManager::InflateRectEx(CRect& rc, const CRect& m, int nPosition)
{
    switch (nPosition) {
    case CXTPTabManager::davTabPositionLeft:
        rc.InflateRect(m.top, m.left, m.bottom, m.right);
        break;
    case CXTPTabManager::davTabPositionBottom:
        rc.InflateRect(m.left, m.bottom, m.right, m.top);
        break;
    case CXTPTabManager::davTabPositionRight:
        rc.InflateRect(m.bottom, m.left, m.top, m.right);
        break;
    default:
        rc.InflateRect(m.left, m.top, m.right, m.bottom);
        break;
    }
}

void CXTPTabPaintManager::DeflateRectEx(CRect& rc, const CRect& m, int nPosition)
{
    InflateRectEx(rc, CRect(-m.left, -m.top, -m.right, -m.bottom), nPosition);
}

void CXTPTabPaintManager::RepositionTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl)
{
    pTabManager->m_rcHeaderRect.SetRectEmpty();
    pTabManager->m_rcControl = rcControl;
    pTabManager->m_rcClient = rcControl;
    m_pAppearanceSet->AdjustItems(pTabManager, pDC, rcControl);
    AdjustClientRect(pTabManager, pTabManager->m_rcClient);
}

void CXTPTabPaintManager::AdjustClientRect(CXTPTabManager* pTabManager, CRect& rcClient)
{
    m_pAppearanceSet->AdjustClientRect(pTabManager, rcClient);
}

void CXTPTabPaintManager::DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl)
{
    m_pAppearanceSet->DrawTabControl(pTabManager, pDC, rcControl);
}

void CXTPTabPaintManager::DrawRow(CXTPTabManager* pTabManager, CDC* pDC, CRect rcClipBox)
{
    CXTPTabManagerItem* pSelected = nullptr;
    for (int i = pTabManager->GetItemCount() - 1; i >= 0; i--) {
        CXTPTabManagerItem* pItem = pTabManager->GetItem(i);
        CRect rcDraw = m_pAppearanceSet->GetItemDrawRect(pItem);
        CRect rcTest;
        if (!pItem->IsVisible() || !rcTest.IntersectRect(&rcDraw, &rcClipBox))
            continue;
        if (pItem->IsSelected())
            pSelected = pItem;   // drawn last, over its neighbours
        else
            m_pAppearanceSet->DrawSingleButton(pDC, pItem);
    }
    if (pSelected != nullptr)
        m_pAppearanceSet->DrawSingleButton(pDC, pSelected);
}

int CXTPTabPaintManager::DrawSingleButtonIconAndText(CDC* pDC, CXTPTabManagerItem* pItem, CRect rcItem, BOOL bDraw)
{
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    const BOOL bBold = m_bBoldSelected && pItem->IsSelected() && pTabManager->IsActive();
    const CXTPFont& fnt = bBold ? m_fntBold : m_fntNormal;
    CXTPFontDC font(pDC, CFont::FromHandle(static_cast<HFONT>(fnt.GetSafeHandle())));

    CSize szIcon = m_szIcon;
    const BOOL bHasIcon = pTabManager->DrawIcon(pDC, CPoint(0, 0), pItem, FALSE, szIcon);
    const CString strCaption = pItem->GetCaption();

    if (!bDraw) {
        CRect rcText(0, 0, 0, 0);
        m_pAppearanceSet->DrawText(pDC, pTabManager, strCaption, &rcText,
                                   DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE | (m_bNoPrefix ? DT_NOPREFIX : 0));
        int nLength = rcText.Width() + (bHasIcon ? szIcon.cx : 0) + m_rcContentMargin.left + m_rcContentMargin.right;
        nLength += m_rcItemMargin.left + m_rcItemMargin.right;
        if (m_nMinTabWidth > 0)
            nLength = std::max(nLength, m_nMinTabWidth);
        if (m_nMaxTabWidth > 0)
            nLength = std::min(nLength, m_nMaxTabWidth);
        return nLength;
    }

    m_pColorSet->ApplyCaptionColor(pDC, pItem);
    const CRect rcFocus = rcItem;
    if (pItem->GetLength() > pItem->GetNeededLength()) {
        const int nExtra = (pItem->GetLength() - pItem->GetNeededLength()) / 2;
        rcItem.DeflateRect(nExtra, 0);
    }
    rcItem.left += m_rcContentMargin.left + m_rcItemMargin.left;
    rcItem.top += m_rcItemMargin.top;
    rcItem.bottom -= m_rcItemMargin.bottom;
    if (bHasIcon && rcItem.Width() > szIcon.cx) {
        pTabManager->DrawIcon(pDC, CPoint(rcItem.left - 1, rcItem.CenterPoint().y - szIcon.cy / 2), pItem, TRUE,
                              szIcon);
        rcItem.left += szIcon.cx + 2;
    }
    rcItem.right += (bHasIcon ? 2 : 0) - m_rcContentMargin.right - m_rcItemMargin.right;
    if (rcItem.right > rcItem.left) {
        CString strText = strCaption;
        if (m_bHidePrefix)
            CXTPDrawHelpers::StripMnemonics(strText);
        m_pAppearanceSet->DrawText(pDC, pTabManager, strText, &rcItem,
                                   DT_SINGLELINE | m_nTextFormat | (m_bEndEllipsis ? DT_END_ELLIPSIS : 0) |
                                       (m_bHidePrefix || m_bNoPrefix ? DT_NOPREFIX : 0));
    }
    if (pItem->IsSelected() && pTabManager->NeedsFocusRect())
        DrawFocusRect(pDC, pItem, rcFocus);
    return 0;
}

void CXTPTabPaintManager::DrawFocusRect(CDC* pDC, CXTPTabManagerItem*, CRect rc)
{
    if (!m_bFocusRect)
        return;
    rc.DeflateRect(3, 3);
    pDC->SetBkColor(RGB(0, 0, 0));
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->DrawFocusRect(&rc);
}

void CXTPTabPaintManager::EnsureVisible(CXTPTabManager* pTabManager, CXTPTabManagerItem* pItem)
{
    const CRect& rcHeader = pTabManager->m_rcHeaderRect;
    const CRect rcItem = pItem->GetRect();
    if (rcHeader.IsRectEmpty() || rcItem.IsRectEmpty())
        return;
    const BOOL bHorizontal = pTabManager->IsHorizontalPosition();
    const int nHeaderStart = bHorizontal ? rcHeader.left : rcHeader.top;
    const int nHeaderEnd = bHorizontal ? rcHeader.right : rcHeader.bottom;
    const int nItemStart = bHorizontal ? rcItem.left : rcItem.top;
    const int nItemEnd = bHorizontal ? rcItem.right : rcItem.bottom;
    const int nOffset = pTabManager->GetScrollOffset();
    if (nItemStart < nHeaderStart)
        pTabManager->SetScrollOffset(m_pAppearanceSet->GetHeaderMargin().left + nOffset + nHeaderStart - nItemStart);
    else if (nItemEnd > nHeaderEnd)
        pTabManager->SetScrollOffset(nOffset + nHeaderEnd - 2 - nItemEnd);
}
