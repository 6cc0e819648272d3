#include "toolkit/ribbon/CXTPRibbonMarkupTheme.h"

#include <iterator>

#include "platform/classlib/CDC.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/ribbon/CXTPRibbonMarkupThemePartGroup.h"
#include "toolkit/ribbon/CXTPRibbonMarkupThemePartSystemMenu.h"

IMPLEMENT_DYNAMIC(CXTPRibbonMarkupTheme, CXTPCmdTarget)

namespace {

const LPCWSTR kPartNames[CXTPRibbonMarkupTheme::xtpPartCount] = {
    L"RibbonFrameCaptionActive.xaml",
    L"RibbonFrameCaptionInactive.xaml",
    L"RibbonFrameSystemButtonNormal.xaml",
    L"RibbonFrameSystemButtonPopuped.xaml",
    L"RibbonFrameSystemButtonSelected.xaml",
    L"RibbonGroupControlEntry.xaml",
    L"RibbonGroupControlEntryLeft.xaml",
    L"RibbonGroupControlEntryLeftRight.xaml",
    L"RibbonGroupControlEntryRight.xaml",
    L"RibbonGroupRect.xaml",
    L"RibbonScrollButtonLeft.xaml",
    L"RibbonScrollButtonRight.xaml",
    L"RibbonTabHighlighted.xaml",
    L"RibbonTabSelected.xaml",
    L"RibbonTabSelectedFocused.xaml",
    L"RibbonTabSelectedHighlighted.xaml",
    L"RibbonContextTabBlue.xaml",
    L"RibbonContextTabCyan.xaml",
    L"RibbonContextTabGreen.xaml",
    L"RibbonContextTabOrange.xaml",
    L"RibbonContextTabPurple.xaml",
    L"RibbonContextTabRed.xaml",
    L"RibbonContextTabYellow.xaml",
    L"RibbonTabSelectedBlue.xaml",
    L"RibbonTabSelectedFocusedBlue.xaml",
    L"RibbonTabSelectedHighlightedBlue.xaml",
    L"RibbonTabSelectedCyan.xaml",
    L"RibbonTabSelectedFocusedCyan.xaml",
    L"RibbonTabSelectedHighlightedCyan.xaml",
    L"RibbonTabSelectedGreen.xaml",
    L"RibbonTabSelectedFocusedGreen.xaml",
    L"RibbonTabSelectedHighlightedGreen.xaml",
    L"RibbonTabSelectedOrange.xaml",
    L"RibbonTabSelectedFocusedOrange.xaml",
    L"RibbonTabSelectedHighlightedOrange.xaml",
    L"RibbonTabSelectedPurple.xaml",
    L"RibbonTabSelectedFocusedPurple.xaml",
    L"RibbonTabSelectedHighlightedPurple.xaml",
    L"RibbonTabSelectedRed.xaml",
    L"RibbonTabSelectedFocusedRed.xaml",
    L"RibbonTabSelectedHighlightedRed.xaml",
    L"RibbonTabSelectedYellow.xaml",
    L"RibbonTabSelectedFocusedYellow.xaml",
    L"RibbonTabSelectedHighlightedYellow.xaml",
    L"RibbonFrameCaptionBackstageLeft.xaml",
    L"RibbonFrameCaptionBackstageRight.xaml",
    L"SystemPopupBarEntry.xaml",
    L"SystemPopupBarButtonNormal.xaml",
    L"SystemPopupBarButtonSelected.xaml",
};

const LPCWSTR kSystemMenuPartNames[CXTPRibbonMarkupTheme::xtpSystemMenuCount] = {
    L"RibbonFrameSystemMenuNormal.xaml",
    L"RibbonFrameSystemMenuSelected.xaml",
    L"RibbonFrameSystemMenuPopuped.xaml",
};

const LPCWSTR kGroupPartNames[CXTPRibbonMarkupTheme::xtpGroupCount] = {
    L"RibbonGroupNormal.xaml",
    L"RibbonGroupHighlighted.xaml",
    L"RibbonGroupPopupNormal.xaml",
    L"RibbonGroupPopupPopuped.xaml",
    L"RibbonGroupPopupSelected.xaml",
    L"RibbonGroupPopupToolBar.xaml",
};

// Per context colour code 1 to 7 (blue, yellow, green, red, purple, cyan,
// orange): the context-tab part and the selected, selected focused and
// selected highlighted parts.
struct ContextParts
{
    int nContextTab;
    int nSelected;
};
const ContextParts kContextParts[] = {
    {CXTPRibbonMarkupTheme::xtpPartContextTabBlue, CXTPRibbonMarkupTheme::xtpPartTabSelectedBlue},
    {CXTPRibbonMarkupTheme::xtpPartContextTabYellow, CXTPRibbonMarkupTheme::xtpPartTabSelectedYellow},
    {CXTPRibbonMarkupTheme::xtpPartContextTabGreen, CXTPRibbonMarkupTheme::xtpPartTabSelectedGreen},
    {CXTPRibbonMarkupTheme::xtpPartContextTabRed, CXTPRibbonMarkupTheme::xtpPartTabSelectedRed},
    {CXTPRibbonMarkupTheme::xtpPartContextTabPurple, CXTPRibbonMarkupTheme::xtpPartTabSelectedPurple},
    {CXTPRibbonMarkupTheme::xtpPartContextTabCyan, CXTPRibbonMarkupTheme::xtpPartTabSelectedCyan},
    {CXTPRibbonMarkupTheme::xtpPartContextTabOrange, CXTPRibbonMarkupTheme::xtpPartTabSelectedOrange},
};

const ContextParts* FindContextParts(int nColor)
{
    return nColor >= 1 && nColor <= static_cast<int>(std::size(kContextParts)) ? &kContextParts[nColor - 1] : nullptr;
}

} // namespace

CXTPRibbonMarkupTheme::CXTPRibbonMarkupTheme(CXTPPaintManager* pPaintManager)
    : CXTPRibbonPaintManager(pPaintManager), m_pMarkupContext(DAVMarkupCreateContext(nullptr, FALSE))
{}

CXTPRibbonMarkupTheme::~CXTPRibbonMarkupTheme()
{
    // The parts' elements belong to the context: they go first.
    for (CXTPRibbonMarkupThemePartSystemMenu*& pPart : m_arrSystemMenuParts) {
        delete pPart;
        pPart = nullptr;
    }
    for (CXTPRibbonMarkupThemePartGroup*& pPart : m_arrGroupParts) {
        delete pPart;
        pPart = nullptr;
    }
    for (int i = xtpPartCount - 1; i >= 0; i--)
        m_arrParts[i].ReleaseElement();
    DAVMarkupReleaseContext(&m_pMarkupContext);
}

LPCWSTR CXTPRibbonMarkupTheme::GetPartName(int nPart)
{
    return nPart >= 0 && nPart < xtpPartCount ? kPartNames[nPart] : nullptr;
}

LPCWSTR CXTPRibbonMarkupTheme::GetSystemMenuPartName(int nPart)
{
    return nPart >= 0 && nPart < xtpSystemMenuCount ? kSystemMenuPartNames[nPart] : nullptr;
}

LPCWSTR CXTPRibbonMarkupTheme::GetGroupPartName(int nPart)
{
    return nPart >= 0 && nPart < xtpGroupCount ? kGroupPartNames[nPart] : nullptr;
}

CXTPMarkupThemePart* CXTPRibbonMarkupTheme::GetPart(int nPart)
{
    return nPart >= 0 && nPart < xtpPartCount ? &m_arrParts[nPart] : nullptr;
}

CXTPRibbonMarkupThemePartSystemMenu* CXTPRibbonMarkupTheme::GetSystemMenuPart(int nPart) const
{
    return nPart >= 0 && nPart < xtpSystemMenuCount ? m_arrSystemMenuParts[nPart] : nullptr;
}

CXTPRibbonMarkupThemePartGroup* CXTPRibbonMarkupTheme::GetGroupPart(int nPart) const
{
    return nPart >= 0 && nPart < xtpGroupCount ? m_arrGroupParts[nPart] : nullptr;
}

void CXTPRibbonMarkupTheme::LoadParts(HZIP hZip, CXTPMarkupContext* pContext)
{
    if (m_bPartsLoaded)
        return;
    if (pContext == nullptr)
        pContext = m_pMarkupContext;
    for (int i = 0; i < xtpPartSystemPopupBarEntry; i++)
        m_arrParts[i].LoadPart(hZip, kPartNames[i], pContext);
    for (int i = 0; i < xtpSystemMenuCount; i++) {
        if (m_arrSystemMenuParts[i] == nullptr)
            m_arrSystemMenuParts[i] = new CXTPRibbonMarkupThemePartSystemMenu;
    }
    for (int i = 0; i < xtpGroupCount; i++) {
        if (m_arrGroupParts[i] == nullptr)
            m_arrGroupParts[i] = new CXTPRibbonMarkupThemePartGroup;
    }
    for (int i = xtpPartSystemPopupBarEntry; i < xtpPartCount; i++)
        m_arrParts[i].LoadPart(hZip, kPartNames[i], pContext);
    for (int i = 0; i < xtpSystemMenuCount; i++)
        m_arrSystemMenuParts[i]->LoadPart(hZip, kSystemMenuPartNames[i], pContext);
    for (int i = 0; i < xtpGroupCount; i++)
        m_arrGroupParts[i]->LoadPart(hZip, kGroupPartNames[i], pContext);
    m_bPartsLoaded = TRUE;
}

void CXTPRibbonMarkupTheme::RenderPart(CDC* pDC, CRect rc, int nPart)
{
    if (nPart >= 0 && nPart < xtpPartCount)
        m_arrParts[nPart].RenderPart(pDC, &rc);
}

void CXTPRibbonMarkupTheme::RenderMarkupText(CDC* pDC, CRect rc, LPCWSTR lpszMarkup)
{
    CXTPMarkupUIElement* pElement = DAVMarkupParseText(m_pMarkupContext, lpszMarkup);
    if (pElement == nullptr)
        return;
    if (pDC != nullptr)
        DAVMarkupRenderElement(pElement, pDC->GetSafeHdc(), &rc);
    DAVMarkupReleaseElement(&pElement);
}

int CXTPRibbonMarkupTheme::GetContextTabPart(int nColor, int nDefault)
{
    const ContextParts* pParts = FindContextParts(nColor);
    return pParts != nullptr ? pParts->nContextTab : nDefault;
}

int CXTPRibbonMarkupTheme::GetSelectedContextTabPart(int nKind, int nColor)
{
    if (nKind != xtpPartTabSelected && nKind != xtpPartTabSelectedFocused && nKind != xtpPartTabSelectedHighlighted)
        return nKind;
    const ContextParts* pParts = FindContextParts(nColor);
    return pParts != nullptr ? pParts->nSelected + (nKind - xtpPartTabSelected) : nKind;
}

void CXTPRibbonMarkupTheme::RefreshMetrics()
{
    CXTPRibbonPaintManager::RefreshMetrics();
}

void CXTPRibbonMarkupTheme::DrawGroup(CDC*, CXTPRibbonGroup*) {}
void CXTPRibbonMarkupTheme::FillGroupsArea(CDC*, CXTPRibbonTab*, CRect) {}
CSize CXTPRibbonMarkupTheme::DrawGroupPopupButton(CDC*, CXTPControl*, BOOL) { return CSize(0, 0); }
void CXTPRibbonMarkupTheme::FillRibbonBar(CDC*, CXTPRibbonBar*) {}
CSize CXTPRibbonMarkupTheme::DrawGroupOptionButton(CDC*, CXTPControl*, BOOL) { return CSize(0, 0); }
void CXTPRibbonMarkupTheme::DrawContextHeaders(CDC*, CXTPRibbonBar*, CXTPRibbonTabContextHeaders*) {}
void CXTPRibbonMarkupTheme::DrawRibbonTab(CDC*, CXTPTabManagerItem*) {}
void CXTPRibbonMarkupTheme::FillTabControl(CDC*, CXTPRibbonBar*, CRect) {}
void CXTPRibbonMarkupTheme::FillGroupPopupToolBar(CDC*, CXTPRibbonGroup*, CXTPCommandBar*) {}
void CXTPRibbonMarkupTheme::DrawCaptionBar(CDC*, CXTPRibbonBar*, BOOL) {}
void CXTPRibbonMarkupTheme::DrawFrameCaption(CDC*, CXTPRibbonBar*, BOOL) {}
void CXTPRibbonMarkupTheme::DrawQuickAccessCustomizeButton(CDC*, CXTPControl*) {}
void CXTPRibbonMarkupTheme::DrawQuickAccessMoreButton(CDC*, CXTPControl*) {}
void CXTPRibbonMarkupTheme::DrawSystemButton(CDC*, CXTPControl*, CRect) {}
void CXTPRibbonMarkupTheme::DrawGroupsScrollButton(CDC*, CXTPControl*, BOOL) {}
void CXTPRibbonMarkupTheme::DrawMorePopupToolBarFrame(CDC*, CXTPCommandBar*) {}
void CXTPRibbonMarkupTheme::FillSystemPopupBar(CDC*, CXTPPopupBar*) {}
void CXTPRibbonMarkupTheme::DrawSystemPopupBarButton(CDC*, CXTPControl*) {}
BOOL CXTPRibbonMarkupTheme::DrawGroupedControlBackground(CDC*, CXTPControl*) { return FALSE; }
void CXTPRibbonMarkupTheme::DrawGroupPopupToolBar(CDC* pDC, CXTPRibbonGroup* pGroup)
{
    CXTPRibbonPaintManager::DrawGroupPopupToolBar(pDC, pGroup);
}
CSize CXTPRibbonMarkupTheme::GetOptionButtonSize() { return CSize(8, 8); }
void CXTPRibbonMarkupTheme::DrawRibbonQuickAccessArea(CDC*, CXTPRibbonBar*) {}
BOOL CXTPRibbonMarkupTheme::GetMarkupThemeFlag() { return FALSE; }

CXTPFramePainter* CXTPRibbonMarkupTheme::GetFramePainter() const { return nullptr; }
BOOL CXTPRibbonMarkupTheme::IsDwmFrame(CXTPRibbonBar*) { return FALSE; }
int CXTPRibbonMarkupTheme::GetFrameBorderTop(CXTPRibbonBar*) const { return 0; }
void CXTPRibbonMarkupTheme::DrawCaptionFrameIcon(CDC*, CXTPRibbonBar*, CRect) {}
void CXTPRibbonMarkupTheme::DrawCaptionTitle(CDC*, CXTPRibbonBar*, BOOL) {}
void CXTPRibbonMarkupTheme::DrawContextHeaderText(CDC*, CXTPRibbonBar*, CXTPRibbonTabContextHeader*) {}
void CXTPRibbonMarkupTheme::GetTabState(CXTPTabManagerItem*, BOOL& bSelected, BOOL& bHot, BOOL& bFocused)
{
    bSelected = bHot = bFocused = FALSE;
}
int CXTPRibbonMarkupTheme::GetTabPart(CXTPTabManagerItem*) { return -1; }
int CXTPRibbonMarkupTheme::GetGroupedControlPart(CXTPControl*) { return -1; }
