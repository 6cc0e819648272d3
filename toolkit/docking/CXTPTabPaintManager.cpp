/*
 * Keeps the look of tab strips (theme, colour set, fonts and sizes) and uses it to lay out and
 * draw them. The theme places the items and draws the strip, the colour set supplies the caption
 * colours and paints the navigate buttons, and this class owns both. Installing a theme also
 * installs that theme's default colour set, so a different colour set has to be chosen afterwards.
 * Changes are reported to the registered observers. Tab contents are measured and drawn by one
 * method, DrawSingleButtonIconAndText, so the two must stay in step.
 */
#include "toolkit/docking/CXTPTabPaintManager.h"

#include <algorithm>
#include <climits>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CAppearanceSetPropertyPage2003.h"
#include "toolkit/docking/CAppearanceSetPropertyPage2007.h"
#include "toolkit/docking/CAppearanceSetPropertyPageAccess2007.h"
#include "toolkit/docking/CAppearanceSetPropertyPageFlat.h"
#include "toolkit/docking/CAppearanceSetPropertyPageSelected.h"
#include "toolkit/docking/CAppearanceSetStateButtons.h"
#include "toolkit/docking/CAppearanceSetVisio.h"
#include "toolkit/docking/CAppearanceSetVisualStudio2005.h"
#include "toolkit/docking/CColorSetVisualStudio2003.h"
#include "toolkit/docking/CColorSetVisualStudio2005.h"
#include "toolkit/docking/CColorSetWinNative.h"
#include "toolkit/docking/CXTPTabColorSetDefault.h"
#include "toolkit/docking/CXTPTabColorSetOffice2003.h"
#include "toolkit/docking/CXTPTabColorSetOffice2007.h"
#include "toolkit/docking/CXTPTabColorSetOffice2007Access.h"
#include "toolkit/docking/CXTPTabColorSetOffice2013.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2008.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2010.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2012.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2012Dark.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2015.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabStripLayout.h"
#include "toolkit/docking/CXTPTabThemeExcel2003.h"
#include "toolkit/docking/CXTPTabThemeFlat.h"
#include "toolkit/docking/CXTPTabThemeOffice2000.h"
#include "toolkit/docking/CXTPTabThemeOffice2013.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2003.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2010.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2012.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2015.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// The item's own buttons that the strip shows; their total extent along
// the text (plus 3 when there are any).
int OwnButtonsLength(CXTPTabManagerItem* pItem, BOOL bVertical)
{
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    CXTPTabManagerNavigateButtons* pButtons = pItem->GetNavigateButtons();
    int nLength = 0;
    for (INT_PTR i = 0; i < pButtons->GetSize(); i++) {
        CXTPTabManagerNavigateButton* pButton = pButtons->GetAt(i);
        if (pTabManager->IsNavigateButtonVisible(pButton)) {
            const CSize sz = pButton->GetButtonSize();
            nLength += bVertical ? sz.cy : sz.cx;
        }
    }
    // The extra 3 is the gap that drawing leaves between the outermost button and the end of the
    // tab: one button of 12 needs 15. Without a visible button there is no gap either.
    return nLength >= 1 ? nLength + 3 : 0;
}

CString WithoutMnemonics(const CString& str)
{
    CString strResult = str;
    CXTPDrawHelpers::StripMnemonics(strResult);
    return strResult;
}

} // namespace

CXTPTabPaintManager::CXTPTabPaintManager()
{
    // No font exists yet, so the theme is installed here without refreshing its metrics.
    // RefreshMetrics at the end of the constructor builds the fonts and makes up for it.
    SetAppearance(0);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_rcContentMargin.SetRect(pDpi->ScaleX(6), 0, pDpi->ScaleX(6), 0);
    m_szIcon = CSize(pDpi->ScaleX(16), pDpi->ScaleY(16));
    m_szNavigateButton = CSize(pDpi->ScaleX(12), pDpi->ScaleY(12));
    m_nFixedTabWidth = pDpi->ScaleX(70);
    m_nPosition = 0;
    m_nLayout = davTabLayoutNatural;
    RefreshMetrics();
}

CXTPTabPaintManager::~CXTPTabPaintManager()
{
    // Both sets belong to this object from the moment they are installed.
    delete m_pAppearanceSet;
    delete m_pColorSet;
}

CXTPTabPaintManagerColorSet* CXTPTabPaintManager::SetColor(int nColorId)
{
    // The id is stored as given, even when it matches no case and the default colour set is used.
    m_nColor = nColorId;
    CXTPTabPaintManagerColorSet* pColorSet = nullptr;
    switch (nColorId) {
    case 2:
        pColorSet = new CColorSetVisualStudio2003;
        break;
    case 4:
        pColorSet = new CXTPTabColorSetOffice2003;
        break;
    case 8:
        pColorSet = new CColorSetWinNative;
        break;
    case 16:
        pColorSet = new CColorSetVisualStudio2005;
        break;
    case 32:
        pColorSet = new CXTPTabColorSetOffice2007;
        break;
    case 64:
        pColorSet = new CXTPTabColorSetVisualStudio2008;
        break;
    case 128:
        pColorSet = new CXTPTabColorSetOffice2007Access;
        break;
    case 256:
        pColorSet = new CXTPTabColorSetVisualStudio2010(FALSE);
        break;
    case 512:
        pColorSet = new CXTPTabColorSetVisualStudio2012;
        break;
    case 1024:
        pColorSet = new CXTPTabColorSetVisualStudio2012Dark;
        break;
    case 2048:
        pColorSet = new CXTPTabColorSetOffice2013;
        break;
    case 4096:
        pColorSet = new CXTPTabColorSetVisualStudio2015;
        break;
    default:
        pColorSet = new CXTPTabColorSetDefault;
        break;
    }
    return SetColorSet(pColorSet);
}

CXTPTabPaintManagerColorSet* CXTPTabPaintManager::SetColorSet(CXTPTabPaintManagerColorSet* pColorSet)
{
    // Takes ownership of the new set and frees the old one. Null keeps the current set but still
    // notifies the observers.
    if (pColorSet != nullptr) {
        delete m_pColorSet;
        m_pColorSet = pColorSet;
        // The back pointer is set first, so that it is in place while the metrics load.
        pColorSet->SetPaintManager(this);
        pColorSet->ReloadMetrics();
    }
    OnPropertyChanged();
    return m_pColorSet;
}

CXTPTabPaintManagerTheme* CXTPTabPaintManager::SetAppearance(int nAppearanceId)
{
    // As with colours, an unknown id is remembered although the default theme is created for it.
    m_nAppearance = nAppearanceId;
    CXTPTabPaintManagerTheme* pAppearanceSet = nullptr;
    switch (nAppearanceId) {
    case 1:
        pAppearanceSet = new CAppearanceSetPropertyPageSelected;
        break;
    case 2:
        pAppearanceSet = new CAppearanceSetPropertyPageFlat;
        break;
    case 3:
        pAppearanceSet = new CAppearanceSetPropertyPage2003;
        break;
    case 4:
        pAppearanceSet = new CAppearanceSetStateButtons;
        break;
    case 5:
        pAppearanceSet = new CXTPTabThemeVisualStudio2003;
        break;
    case 6:
        pAppearanceSet = new CXTPTabThemeFlat;
        break;
    case 7:
        pAppearanceSet = new CXTPTabThemeExcel2003;
        break;
    case 8:
        pAppearanceSet = new CAppearanceSetVisio;
        break;
    case 9:
        pAppearanceSet = new CAppearanceSetVisualStudio2005;
        break;
    case 10:
        pAppearanceSet = new CAppearanceSetPropertyPage2007;
        break;
    case 11:
        pAppearanceSet = new CAppearanceSetPropertyPageAccess2007;
        break;
    case 12:
        pAppearanceSet = new CXTPTabThemeVisualStudio2010;
        break;
    case 13:
        pAppearanceSet = new CXTPTabThemeVisualStudio2012;
        break;
    case 14:
        pAppearanceSet = new CXTPTabThemeOffice2013;
        break;
    case 15:
        pAppearanceSet = new CXTPTabThemeVisualStudio2015;
        break;
    default:
        pAppearanceSet = new CXTPTabThemeOffice2000;
        break;
    }
    return SetAppearanceSet(pAppearanceSet);
}

CXTPTabPaintManagerTheme* CXTPTabPaintManager::SetAppearanceSet(CXTPTabPaintManagerTheme* pAppearanceSet)
{
    // Takes ownership, as SetColorSet does. Null leaves theme and colours alone and only notifies.
    if (pAppearanceSet != nullptr) {
        delete m_pAppearanceSet;
        m_pAppearanceSet = pAppearanceSet;
        pAppearanceSet->SetPaintManager(this);
        // The fonts are built only once construction has set them up.
        if (m_fntNormal.GetSafeHandle() != nullptr)
            pAppearanceSet->RefreshMetrics();
        // Replaces whatever colour set was installed, including one the caller chose. The
        // observers are notified from inside this call and once more below.
        SetColor(pAppearanceSet->GetDefaultColorSet());
    }
    OnPropertyChanged();
    return m_pAppearanceSet;
}

void CXTPTabPaintManager::SetLayout(int nLayout)
{
    // Setting the same value again returns early, which spares the observers a needless
    // notification.
    if (m_nLayout == nLayout)
        return;
    m_nLayout = nLayout;
    OnPropertyChanged();
}

void CXTPTabPaintManager::SetPosition(int nPosition)
{
    if (m_nPosition == nPosition)
        return;
    m_nPosition = nPosition;
    OnPropertyChanged();
}

void CXTPTabPaintManager::DisableLunaColors(BOOL bDisable)
{
    m_bDisableLunaColors = bDisable;
    // The metrics are reloaded before the final notification, so observers that respond to it find
    // the new values.
    RefreshMetrics();
    OnPropertyChanged();
}

BOOL CXTPTabPaintManager::IsLunaColorsDisabled() const
{
    // Either switch is enough: this manager's own flag or the one in the colour manager.
    return m_bDisableLunaColors || DAVGetColorManager()->IsThemeColorsDisabled();
}

void CXTPTabPaintManager::AddObserver(CXTPTabManagerAtom* pObserver)
{
    // A second registration is ignored, so each observer is notified once per change and one
    // RemoveObserver call is enough to detach it.
    for (INT_PTR i = 0; i < m_arrObservers.GetSize(); i++) {
        if (m_arrObservers[i] == pObserver)
            return;
    }
    m_arrObservers.Add(pObserver);
}

void CXTPTabPaintManager::RemoveObserver(CXTPTabManagerAtom* pObserver)
{
    // Removing an observer that was never added does nothing.
    for (INT_PTR i = 0; i < m_arrObservers.GetSize(); i++) {
        if (m_arrObservers[i] == pObserver) {
            m_arrObservers.RemoveAt(i);
            return;
        }
    }
}

void CXTPTabPaintManager::OnPropertyChanged()
{
    // Observers are called in the order of registration. The size is read on each pass, so one
    // that is added during the loop is called too.
    for (INT_PTR i = 0; i < m_arrObservers.GetSize(); i++)
        m_arrObservers[i]->OnPropertyChanged();
}

CFont* CXTPTabPaintManager::GetFont(BOOL bVertical, BOOL bBold) const
{
    const CXTPFont& fnt =
        bVertical ? (bBold ? m_fntVerticalBold : m_fntVerticalNormal) : (bBold ? m_fntBold : m_fntNormal);
    // The font handle still belongs to this manager and SetFontIndirect deletes it, so callers
    // should fetch the font again after a font change rather than keep it.
    return CFont::FromHandle(static_cast<HFONT>(fnt.GetSafeHandle()));
}

void CXTPTabPaintManager::SetFontIndirect(const LOGFONT* pLogFont, BOOL bUseStandardFont)
{
    // The flag is stored even when no font is given. In that case the current fonts stay and
    // nobody is notified.
    m_bUseStandardFont = bUseStandardFont;
    if (pLogFont == nullptr)
        return;
    // Works on a copy, because quality, weight, face and angle are changed below for the four
    // fonts.
    LOGFONT lf = *pLogFont;
    if (m_bClearType && DAVGetSystemVersion()->IsClearTypeTextQualitySupported())
        lf.lfQuality = CLEARTYPE_QUALITY;

    m_fntNormal.DeleteObject();
    m_fntBold.DeleteObject();
    m_fntVerticalNormal.DeleteObject();
    m_fntVerticalBold.DeleteObject();

    lf.lfWeight = m_bBoldCaptions ? FW_BOLD : FW_NORMAL;
    m_fntNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntBold.CreateFontIndirect(&lf);

    // The rotated fonts use the default face instead of the caller's; size and the other
    // attributes carry over.
    const CString strFace = CXTPDrawHelpers::GetDefaultFontName(FALSE);
    ::lstrcpynW(lf.lfFaceName, strFace, LF_FACESIZE);
    lf.lfOrientation = 900;
    // Angles are in tenths of a degree, counterclockwise: 900 makes text run upward, 2700
    // downward.
    lf.lfEscapement = m_bVerticalTextClockwise ? 2700 : 900;
    // Rotated text smaller than this is unreadable.
    if (lf.lfHeight >= -10 && lf.lfHeight <= -1)
        lf.lfHeight = -11;
    // The structure still holds FW_BOLD from the horizontal bold font, so the weight has to be set
    // again here.
    lf.lfWeight = m_bBoldCaptions ? FW_BOLD : FW_NORMAL;
    m_fntVerticalNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntVerticalBold.CreateFontIndirect(&lf);

    // The new fonts must exist before the theme refreshes, and the theme must be current before
    // observers respond to the change.
    if (m_pAppearanceSet != nullptr)
        m_pAppearanceSet->RefreshMetrics();
    OnPropertyChanged();
}

void CXTPTabPaintManager::RefreshMetrics()
{
    // A font set with bUseStandardFont FALSE survives a refresh. The system icon font is read
    // again when the standard font is in use, or when there is no font at all.
    if (m_bUseStandardFont || m_fntNormal.GetSafeHandle() == nullptr) {
        LOGFONT lf = {};
        if (CXTPDrawHelpers::GetIconLogFont(&lf))
            SetFontIndirect(&lf, TRUE);
    }
    if (m_pColorSet != nullptr)
        m_pColorSet->ReloadMetrics();
    // The theme comes last, when the fonts and the colour set's metrics are already renewed.
    if (m_pAppearanceSet != nullptr)
        m_pAppearanceSet->RefreshMetrics();
}

void CXTPTabPaintManager::InflateRectEx(CRect& rc, const CRect& m, int nPosition)
{
    // The margin is written for a strip at the top and turned to the actual side. A margin of left
    // 1, top 2, right 3, bottom 4 becomes 2, 1, 4, 3 for a left strip, 1, 4, 3, 2 for a bottom
    // strip and 4, 1, 2, 3 for a right strip.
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
    // Negating the four margins makes this the exact reverse of InflateRectEx at the same
    // position.
    InflateRectEx(rc, CRect(-m.left, -m.top, -m.right, -m.bottom), nPosition);
}

void CXTPTabPaintManager::RepositionTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl)
{
    // The results of the previous layout are cleared before the theme places the items. The client
    // area starts as the whole control and is cut down last, once the items have their places.
    pTabManager->m_rcHeaderRect.SetRectEmpty();
    pTabManager->m_rcControl = rcControl;
    pTabManager->m_rcClient = rcControl;
    pTabManager->GetRows()->Reset(1);
    m_pAppearanceSet->AdjustItems(pTabManager, pDC, rcControl);
    AdjustClientRect(pTabManager, pTabManager->m_rcClient);
}

void CXTPTabPaintManager::AdjustClientRect(CXTPTabManager* pTabManager, CRect& rcClient)
{
    // The side with margin 1 follows the strip. For a strip at the top, a control of 0, 0, 200,
    // 100 leaves a client area of 2, 1, 198, 98.
    if (pTabManager->IsDrawStaticFrame())
        DeflateRectEx(rcClient, CRect(2, 1, 2, 2), pTabManager->GetPosition());
    // Without items the theme takes nothing off, so an empty strip leaves the client area its full
    // size apart from the frame.
    if (pTabManager->GetItemCount() > 0)
        m_pAppearanceSet->AdjustClientRect(pTabManager, rcClient);
}

CRect CXTPTabPaintManager::RepositionNavigateButtons(CXTPTabManager* pTabManager, CRect rc)
{
    const CRect rcHeader = m_pAppearanceSet->GetHeaderRect(rc, pTabManager);
    CRect rcShortened = rcHeader;
    // One unit is kept free at the far end, but only for the benefit of buttons; see the return
    // value.
    if (pTabManager->IsHorizontalPosition())
        rcShortened.right--;
    else
        rcShortened.bottom--;
    CRect rcRest = rcShortened;
    CXTPTabManagerNavigateButtons* pButtons = pTabManager->GetNavigateButtons();
    // Each button takes the far end of what is left, so going backwards puts the last button
    // outermost and keeps the array order on screen.
    for (INT_PTR i = pButtons->GetSize() - 1; i >= 0; i--)
        pButtons->GetAt(i)->PlaceButton(rcRest);
    // If no button took room, the spare unit is given back. With a header ending at 200, the last
    // shown button ends at 199, while a strip without shown buttons gets the full 200.
    return rcRest == rcShortened ? rcHeader : rcRest;
}

void CXTPTabPaintManager::DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl)
{
    m_pAppearanceSet->DrawTabControl(pTabManager, pDC, rcControl);
}

void CXTPTabPaintManager::DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc)
{
    m_pColorSet->PaintNavigateButton(pDC, pButton, rc);
}

void CXTPTabPaintManager::DrawRow(CXTPTabManager* pTabManager, CDC* pDC, CRect rcClipBox, int nRow)
{
    const CXTPTabManager::ROW_ITEMS* pRow = pTabManager->GetRows()->GetRow(nRow);
    if (pRow == nullptr)
        return;
    // The row's bounds are clamped to the items that exist. With no items nLast is below zero and
    // neither loop runs.
    const int nFirst = std::max(pRow->nFirstItem, 0);
    const int nLast = std::min(pRow->nLastItem, pTabManager->GetItemCount() - 1);
    CXTPTabManagerItem* pSelected = pTabManager->GetSelectedItem();
    auto inRow = [nRow](CXTPTabManagerItem* pItem) { return pItem->GetRow() == nRow; };
    // Tests the rectangle the theme draws in, which may differ from the item's own, so a tab is
    // repainted when any part of its drawing meets the clip box.
    auto needsDrawing = [&](CXTPTabManagerItem* pItem) {
        CRect rcDraw = m_pAppearanceSet->GetItemDrawRect(pItem);
        CRect rcTest;
        return pItem->IsVisible() && rcTest.IntersectRect(&rcDraw, &rcClipBox);
    };

    int nStop = nFirst;
    // Themes that overlap left to right paint up to the selected tab first, then from the far end
    // back towards it. With items 0 to 4 and item 2 selected, the order is 0, 1, 4, 3, 2; for
    // other themes it is 4, 3, 1, 0, 2.
    if (m_pAppearanceSet->IsLeftToRight()) {
        for (int i = nFirst; i <= nLast; i++) {
            CXTPTabManagerItem* pItem = pTabManager->GetItem(i);
            if (pItem == pSelected) {
                nStop = i;
                break;
            }
            if (!inRow(pItem))
                break;
            if (needsDrawing(pItem))
                m_pAppearanceSet->DrawSingleButton(pDC, pItem);
        }
    }
    for (int i = nLast; i >= nStop; i--) {
        CXTPTabManagerItem* pItem = pTabManager->GetItem(i);
        if (!inRow(pItem))
            break;
        if (pItem == pSelected)
            continue; // drawn last, over its neighbours
        if (needsDrawing(pItem))
            m_pAppearanceSet->DrawSingleButton(pDC, pItem);
    }
    // A selected tab that lies in another row is left to the call for that row.
    if (pSelected != nullptr && inRow(pSelected) && pSelected->GetIndex() >= nFirst && pSelected->GetIndex() <= nLast &&
        needsDrawing(pSelected))
        m_pAppearanceSet->DrawSingleButton(pDC, pSelected);
}

int CXTPTabPaintManager::DrawSingleButtonIconAndText(CDC* pDC, CXTPTabManagerItem* pItem, CRect rcItem, BOOL bDraw)
{
    // With bDraw FALSE nothing is painted and the length the tab needs along the strip is
    // returned. With bDraw TRUE the tab's buttons, icon, caption and focus rectangle are drawn and
    // the result is 0.
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    const int nPosition = pTabManager->GetPosition();
    // Tells which way the text runs, not where the strip sits: the rotated layout turns it round,
    // so a strip on the left then has horizontal captions.
    BOOL bVertical = !pTabManager->IsHorizontalPosition();
    if (m_nLayout == davTabLayoutRotated)
        bVertical = !bVertical;
    // Measured, a selected caption is bold whether or not its strip is active:
    // a strip may turn active without laying its tabs out again.
    const BOOL bBold = m_bBoldSelected && pItem->IsSelected() && (pTabManager->IsActive() || !bDraw);
    CFont* pFont = GetFont(bVertical, bBold);
    CXTPFontDC font(pDC, pFont);

    CSize szIcon = m_szIcon;
    const BOOL bHasIcon = pTabManager->DrawIcon(pDC, CPoint(0, 0), pItem, FALSE, szIcon);
    const int nIconExtent = bVertical ? szIcon.cy : szIcon.cx;
    const BOOL bShowCaption = m_nLayout != davTabLayoutSelectedText || pItem->IsSelected();
    const CString strCaption = pItem->GetCaption();

    if (!bDraw) {
        // A tab that shows no caption shows no buttons either, so no room is set aside for them.
        const int nButtons = bShowCaption ? OwnButtonsLength(pItem, bVertical) : 0;
        const UINT nCalc = DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE | (m_bNoPrefix ? DT_NOPREFIX : 0);
        auto captionWidth = [&](const CString& str) {
            CXTPMarkupUIElement* pMarkup = pItem->GetMarkupElement();
            // Markup is used only for this item's own caption. Other items' captions, needed for
            // the widest one below, are measured as plain text.
            if (pMarkup != nullptr && str == strCaption) {
                DAVMarkupSetDefaultFont(pTabManager->GetMarkupContext(), static_cast<HFONT>(pFont->GetSafeHandle()),
                                        pDC->GetTextColor());
                return static_cast<int>(DAVMarkupMeasureElement(pMarkup, INT_MAX, INT_MAX).cx);
            }
            CRect rcText(0, 0, 0, 0);
            m_pAppearanceSet->DrawText(pDC, pTabManager, str, &rcText, nCalc);
            return rcText.Width();
        };
        const int nContent = m_rcContentMargin.left + m_rcContentMargin.right;
        int nLength = 0;
        if (m_nLayout == davTabLayoutFixedWidth) {
            nLength = m_nFixedTabWidth;
        } else if (m_nLayout == davTabLayoutSelectedText && !pItem->IsSelected()) {
            nLength = nIconExtent + 8;
        } else if (m_nLayout == davTabLayoutSelectedText) {
            // The selected tab gets the width of the widest caption, so the strip keeps its length
            // when the selection moves. With captions of 40, 90 and 60, icons of 16 and content
            // margins of 6 and 6, the selected tab takes 118 and the others 24 each, always 166 in
            // total.
            int nWidest = 0;
            for (int i = 0; i < pTabManager->GetItemCount(); i++)
                nWidest = std::max(nWidest, captionWidth(pTabManager->GetItem(i)->GetCaption()));
            nLength = nWidest + (bHasIcon ? nIconExtent : 0) + nContent + nButtons;
        } else {
            nLength = captionWidth(strCaption) + (bHasIcon ? nIconExtent : 0) + nContent + nButtons;
        }
        // The item margins are added in every layout, so even a fixed-width tab is longer than
        // m_nFixedTabWidth by them.
        nLength += m_rcItemMargin.left + m_rcItemMargin.right;
        // Zero means no limit. The maximum is applied last and wins if the two conflict: a length
        // of 30 with minimum 80 and maximum 60 gives 60.
        if (m_nMinTabWidth > 0)
            nLength = std::max(nLength, m_nMinTabWidth);
        if (m_nMaxTabWidth > 0)
            nLength = std::min(nLength, m_nMaxTabWidth);
        return nLength;
    }

    // The item's own buttons at the end of its rectangle.
    CXTPTabManagerNavigateButtons* pButtons = pItem->GetNavigateButtons();
    if (bShowCaption && OwnButtonsLength(pItem, bVertical) > 0) {
        m_pColorSet->ApplyCaptionColor(pDC, pItem);
        CRect rcInner = rcItem;
        rcInner.DeflateRect(&m_rcItemMargin);
        // Uses up the gap of 3 that OwnButtonsLength added when the tab was measured.
        if (bVertical)
            rcInner.bottom -= 3;
        else
            rcInner.right -= 3;
        // Buttons are placed from the far end inwards and centred across the tab. In a tab of 100
        // by 24 without item margins, a single 12 by 12 button lands at 85 to 97 along and 6 to 18
        // across, and the caption area then ends at 85.
        for (INT_PTR i = pButtons->GetSize() - 1; i >= 0; i--) {
            CXTPTabManagerNavigateButton* pButton = pButtons->GetAt(i);
            if (!pTabManager->IsNavigateButtonVisible(pButton)) {
                pButton->SetRect(CRect(0, 0, 0, 0));
                continue;
            }
            const CSize sz = pButton->GetButtonSize();
            CRect rcButton;
            if (bVertical) {
                const int x = (rcInner.left + rcInner.right - sz.cx) / 2;
                rcButton.SetRect(x, rcInner.bottom - sz.cy, x + sz.cx, rcInner.bottom);
                rcInner.bottom -= sz.cy;
            } else {
                const int y = (rcInner.top + rcInner.bottom - sz.cy) / 2;
                rcButton.SetRect(rcInner.right - sz.cx, y, rcInner.right, y + sz.cy);
                rcInner.right -= sz.cx;
            }
            pButton->SetRect(rcButton);
            pButton->Paint(pDC);
        }
        // The item margin taken off for the buttons is added back, because the caption code below
        // subtracts its margins itself.
        if (bVertical)
            rcItem.bottom = rcInner.bottom + m_rcItemMargin.bottom;
        else
            rcItem.right = rcInner.right + m_rcItemMargin.right;
    }

    // Applied again because painting the buttons may have changed the colours of the DC.
    m_pColorSet->ApplyCaptionColor(pDC, pItem);
    // Kept after the buttons are cut off but before the content is centred, so the focus rectangle
    // spans the tab without its buttons.
    const CRect rcFocus = rcItem;
    // A tab stretched beyond its needs has its content centred: with a length of 120 and 100
    // needed, 10 is taken off each end.
    if (pItem->GetLength() > pItem->GetNeededLength()) {
        const int nExtra = (pItem->GetLength() - pItem->GetNeededLength()) / 2;
        if (bVertical)
            rcItem.DeflateRect(0, nExtra);
        else
            rcItem.DeflateRect(nExtra, 0);
    }

    if (!bVertical) {
        rcItem.left += m_rcContentMargin.left + m_rcItemMargin.left;
        // For a strip at the bottom the top and bottom margins change places, as in InflateRectEx.
        const BOOL bBottom = nPosition == CXTPTabManager::davTabPositionBottom;
        rcItem.top += bBottom ? m_rcItemMargin.bottom : m_rcItemMargin.top;
        rcItem.bottom -= bBottom ? m_rcItemMargin.top : m_rcItemMargin.bottom;
        if (bHasIcon && rcItem.Width() > szIcon.cx) {
            pTabManager->DrawIcon(pDC, CPoint(rcItem.left - 1, rcItem.CenterPoint().y - szIcon.cy / 2), pItem, TRUE,
                                  szIcon);
            rcItem.left += szIcon.cx + 2;
        }
        // Returns the 2 added after the icon, which the measurement did not count. A caption of 50
        // with an icon of 16 and content margins of 6 and 6 measures 78; it is drawn from 24 to
        // 74, exactly 50 wide.
        rcItem.right += (bHasIcon ? 2 : 0) - m_rcContentMargin.right - m_rcItemMargin.right;
        if (bShowCaption && rcItem.right > rcItem.left) {
            if (CXTPMarkupUIElement* pMarkup = pItem->GetMarkupElement()) {
                DAVMarkupSetDefaultFont(pTabManager->GetMarkupContext(), static_cast<HFONT>(pFont->GetSafeHandle()),
                                        pDC->GetTextColor());
                // The element is rendered into the rectangle it is given, so vertical centring is
                // done here from its measured height.
                if ((m_nTextFormat & DT_VCENTER) != 0) {
                    const int nHeight = DAVMarkupMeasureElement(pMarkup, rcItem.Width(), INT_MAX).cy;
                    rcItem.top = (rcItem.top + rcItem.bottom - nHeight) / 2;
                    rcItem.bottom = rcItem.top + nHeight;
                }
                DAVMarkupRenderElement(pMarkup, pDC->m_hDC, &rcItem);
            } else if (m_bMiddleEllipsis) {
                DrawTextWithMiddleEllipsis(pDC, pTabManager, strCaption, rcItem,
                                           DT_SINGLELINE | m_nTextFormat | (m_bNoPrefix ? DT_NOPREFIX : 0));
            } else {
                // Once the mnemonics are stripped the text is drawn with DT_NOPREFIX, so an
                // ampersand still in it appears as a character.
                const CString strText = m_bHidePrefix ? WithoutMnemonics(strCaption) : strCaption;
                m_pAppearanceSet->DrawText(pDC, pTabManager, strText, &rcItem,
                                           DT_SINGLELINE | m_nTextFormat | (m_bEndEllipsis ? DT_END_ELLIPSIS : 0) |
                                               (m_bHidePrefix || m_bNoPrefix ? DT_NOPREFIX : 0));
            }
        }
    } else {
        const int nStart = m_rcItemMargin.left + m_rcContentMargin.left;
        rcItem.top += nStart;
        const BOOL bRight = nPosition == CXTPTabManager::davTabPositionRight;
        rcItem.left += bRight ? m_rcItemMargin.bottom : m_rcItemMargin.top;
        rcItem.right -= bRight ? m_rcItemMargin.top : m_rcItemMargin.bottom;
        if (bHasIcon && rcItem.Height() > szIcon.cy) {
            const int x = rcItem.CenterPoint().x - szIcon.cx / 2;
            // The icon sits where the text begins: at the top when the text runs down, at the
            // bottom when it runs up.
            if (m_bVerticalTextClockwise) {
                pTabManager->DrawIcon(pDC, CPoint(x, rcItem.top - 1), pItem, TRUE, szIcon);
                rcItem.top += szIcon.cy + 2;
            } else {
                pTabManager->DrawIcon(pDC, CPoint(x, rcItem.bottom - nStart - szIcon.cy + 1), pItem, TRUE, szIcon);
                // Ends the text area at the icon's upper edge. With a bottom of 100, a start
                // margin of 6 and an icon of 16, both come to 79.
                rcItem.bottom -= nStart + szIcon.cy - 1;
            }
        }
        if (bShowCaption && rcItem.top + 8 < rcItem.bottom) {
            const CSize szText = pDC->GetTextExtent(strCaption);
            // Text that runs down extends to the left of its starting edge. In a tab 24 wide with
            // text 14 high it starts at 19 and covers 5 to 19, which centres it.
            const int nLeft = rcItem.right - (rcItem.Width() - szText.cy - (bRight ? 1 : 0)) / 2;
            // The text runs along the rectangle's width from its left edge.
            rcItem.SetRect(nLeft, rcItem.top, nLeft + rcItem.Height(), rcItem.bottom);
            rcItem.bottom -= m_rcItemMargin.right + std::max(static_cast<int>(m_rcContentMargin.right) - 4, 0);
            // Text that runs up extends to the right and upwards from its start, so the rectangle
            // moves left by the text height and down by the text length. The shift is limited to
            // the available height, so a long caption starts at the bottom of its area.
            if (!m_bVerticalTextClockwise)
                rcItem.OffsetRect(-szText.cy, std::min(static_cast<int>(rcItem.Height()), static_cast<int>(szText.cx)));
            const CString strText = m_bNoPrefix ? strCaption : WithoutMnemonics(strCaption);
            // Clipping has to be off: the rectangle is not rotated, so the rotated glyphs leave
            // it.
            const UINT nFormat = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
            if (m_bMiddleEllipsis)
                DrawTextWithMiddleEllipsis(pDC, pTabManager, strText, rcItem, nFormat);
            else
                m_pAppearanceSet->DrawText(pDC, pTabManager, strText, &rcItem,
                                           nFormat | (m_bEndEllipsis ? DT_END_ELLIPSIS : 0));
        }
    }

    if (pItem->IsSelected() && pTabManager->NeedsFocusRect())
        DrawFocusRect(pDC, pItem, rcFocus);
    return 0;
}

void CXTPTabPaintManager::DrawTextWithMiddleEllipsis(CDC* pDC, CXTPTabManager* pTabManager, const CString& strText,
                                                     CRect rc, UINT nFormat)
{
    // Text with a backslash is treated as a path and left to DT_PATH_ELLIPSIS, which preserves the
    // part after the last backslash as far as it can.
    if (strText.Find(L'\\') >= 0) {
        m_pAppearanceSet->DrawText(pDC, pTabManager, strText, &rc, nFormat | DT_PATH_ELLIPSIS);
        return;
    }
    const CString strDots(L"...");
    // Measured as it will appear, without the ampersands that mark mnemonics.
    const CString strMeasured = (nFormat & DT_NOPREFIX) != 0 ? strText : WithoutMnemonics(strText);
    const int nWidth = rc.Width();
    const int nDots = pDC->GetTextExtent(strDots).cx;
    const int nText = pDC->GetTextExtent(strMeasured).cx;
    if (nText <= nWidth) {
        m_pAppearanceSet->DrawText(pDC, pTabManager, strText, &rc, nFormat);
        return;
    }
    // Not even one character would fit beside the dots, so they stand alone.
    if (nDots >= nWidth) {
        m_pAppearanceSet->DrawText(pDC, pTabManager, strDots, &rc, nFormat);
        return;
    }

    const int nRoom = nWidth - nDots;
    const int nLength = strMeasured.GetLength();
    // Of e characters kept, the head gets the odd one: 7 gives 4 from the start and 3 from the
    // end.
    auto headAndTail = [&](int e) { return strMeasured.Left(e - e / 2) + strMeasured.Right(e / 2); };
    auto widthOf = [&](int e) { return static_cast<int>(pDC->GetTextExtent(headAndTail(e)).cx); };
    // A first guess from the average character width, which saves measuring from zero: 20
    // characters 200 wide with room for 100 start at 10.
    int e = std::clamp(nText > 0 ? nRoom * nLength / nText : 0, 0, nLength);
    // The guess is then corrected by real widths. Growing may overshoot by one character, so the
    // shrinking loop has to come second.
    while (e < nLength && widthOf(e) < nRoom)
        e++;
    while (e > 0 && widthOf(e) > nRoom)
        e--;
    const CString strShown = strMeasured.Left(e - e / 2) + strDots + strMeasured.Right(e / 2);
    // The mnemonics are already gone, so prefix handling must be off whatever the caller asked
    // for.
    m_pAppearanceSet->DrawText(pDC, pTabManager, strShown, &rc, nFormat | DT_NOPREFIX);
}

void CXTPTabPaintManager::DrawFocusRect(CDC* pDC, CXTPTabManagerItem*, CRect rc)
{
    if (!m_bFocusRect)
        return;
    rc.DeflateRect(3, 3);
    // The focus rectangle is combined with the background by XOR and depends on the DC's colours,
    // so fixed ones replace the caption colours. They stay set in the DC afterwards.
    pDC->SetBkColor(RGB(0, 0, 0));
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->DrawFocusRect(&rc);
}

void CXTPTabPaintManager::EnsureVisible(CXTPTabManager* pTabManager, CXTPTabManagerItem* pItem)
{
    // Null is accepted and ignored, so callers can pass a selection that may be absent.
    if (pItem != nullptr)
        CXTPTabStripLayout::EnsureVisible(this, pTabManager, pItem);
}
