#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/DAVZip.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/themes/CXTPMarkupThemePart.h"

class CXTPFramePainter;
class CXTPMarkupContext;
class CXTPRibbonMarkupThemePartGroup;
class CXTPRibbonMarkupThemePartSystemMenu;
class CXTPRibbonTabContextHeader;

// A ribbon painter that draws tabs, groups, the caption, the system button
// and the system menu from markup parts of a style archive, and the rest
// (quick-access buttons, popup frames, the ribbon background) with plain GDI
// in system colours. A subclass chooses the archive and hands it to
// LoadParts; parts missing from it draw nothing.
class CXTPRibbonMarkupTheme : public CXTPRibbonPaintManager
{
    DECLARE_DYNAMIC(CXTPRibbonMarkupTheme)
public:
    // The numbered parts: the archive items of the same names (".xaml").
    enum PartIndex {
        xtpPartFrameCaptionActive,
        xtpPartFrameCaptionInactive,
        xtpPartFrameSystemButtonNormal,
        xtpPartFrameSystemButtonPopuped,
        xtpPartFrameSystemButtonSelected,
        xtpPartGroupControlEntry,
        xtpPartGroupControlEntryLeft,
        xtpPartGroupControlEntryLeftRight,
        xtpPartGroupControlEntryRight,
        xtpPartGroupRect,
        xtpPartScrollButtonLeft,
        xtpPartScrollButtonRight,
        xtpPartTabHighlighted,
        xtpPartTabSelected,
        xtpPartTabSelectedFocused,
        xtpPartTabSelectedHighlighted,
        xtpPartContextTabBlue,
        xtpPartContextTabCyan,
        xtpPartContextTabGreen,
        xtpPartContextTabOrange,
        xtpPartContextTabPurple,
        xtpPartContextTabRed,
        xtpPartContextTabYellow,
        xtpPartTabSelectedBlue,
        xtpPartTabSelectedFocusedBlue,
        xtpPartTabSelectedHighlightedBlue,
        xtpPartTabSelectedCyan,
        xtpPartTabSelectedFocusedCyan,
        xtpPartTabSelectedHighlightedCyan,
        xtpPartTabSelectedGreen,
        xtpPartTabSelectedFocusedGreen,
        xtpPartTabSelectedHighlightedGreen,
        xtpPartTabSelectedOrange,
        xtpPartTabSelectedFocusedOrange,
        xtpPartTabSelectedHighlightedOrange,
        xtpPartTabSelectedPurple,
        xtpPartTabSelectedFocusedPurple,
        xtpPartTabSelectedHighlightedPurple,
        xtpPartTabSelectedRed,
        xtpPartTabSelectedFocusedRed,
        xtpPartTabSelectedHighlightedRed,
        xtpPartTabSelectedYellow,
        xtpPartTabSelectedFocusedYellow,
        xtpPartTabSelectedHighlightedYellow,
        xtpPartFrameCaptionBackstageLeft,
        xtpPartFrameCaptionBackstageRight,
        xtpPartSystemPopupBarEntry,
        xtpPartSystemPopupBarButtonNormal,
        xtpPartSystemPopupBarButtonSelected,
        xtpPartCount
    };
    // The system-menu (file button) parts.
    enum SystemMenuPart { xtpSystemMenuNormal, xtpSystemMenuSelected, xtpSystemMenuPopuped, xtpSystemMenuCount };
    // The group parts.
    enum GroupPart {
        xtpGroupNormal,
        xtpGroupHighlighted,
        xtpGroupPopupNormal,
        xtpGroupPopupPopuped,
        xtpGroupPopupSelected,
        xtpGroupPopupToolBar,
        xtpGroupCount
    };

    explicit CXTPRibbonMarkupTheme(CXTPPaintManager* pPaintManager);
    ~CXTPRibbonMarkupTheme() override;

    void RefreshMetrics() override;
    void DrawGroup(CDC* pDC, CXTPRibbonGroup* pGroup) override;
    void FillGroupsArea(CDC* pDC, CXTPRibbonTab* pTab, CRect rcGroups) override;
    CSize DrawGroupPopupButton(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    void FillRibbonBar(CDC* pDC, CXTPRibbonBar* pRibbonBar) override;
    CSize DrawGroupOptionButton(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    void DrawContextHeaders(CDC* pDC, CXTPRibbonBar* pRibbonBar, CXTPRibbonTabContextHeaders* pHeaders) override;
    void DrawRibbonTab(CDC* pDC, CXTPTabManagerItem* pItem) override;
    // Nothing: the tab row shows the ribbon background.
    void FillTabControl(CDC* pDC, CXTPRibbonBar* pRibbonBar, CRect rc) override;
    void FillGroupPopupToolBar(CDC* pDC, CXTPRibbonGroup* pGroup, CXTPCommandBar* pBar) override;
    void DrawCaptionBar(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive) override;
    void DrawFrameCaption(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive) override;
    void DrawQuickAccessCustomizeButton(CDC* pDC, CXTPControl* pControl) override;
    void DrawQuickAccessMoreButton(CDC* pDC, CXTPControl* pControl) override;
    void DrawSystemButton(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    void DrawGroupsScrollButton(CDC* pDC, CXTPControl* pControl, BOOL bLeft) override;
    void DrawMorePopupToolBarFrame(CDC* pDC, CXTPCommandBar* pBar) override;
    void FillSystemPopupBar(CDC* pDC, CXTPPopupBar* pBar) override;
    void DrawSystemPopupBarButton(CDC* pDC, CXTPControl* pControl) override;
    // Draws the run piece under the control and answers FALSE, so that the
    // control's usual background follows.
    BOOL DrawGroupedControlBackground(CDC* pDC, CXTPControl* pControl) override;
    void DrawGroupPopupToolBar(CDC* pDC, CXTPRibbonGroup* pGroup) override;
    int GetCaptionHeight(CXTPRibbonBar* pRibbonBar) override = 0;
    CSize GetOptionButtonSize() override;

    // The frame behind the quick-access toolbar; nothing here.
    virtual void DrawRibbonQuickAccessArea(CDC* pDC, CXTPRibbonBar* pRibbonBar);
    virtual BOOL GetMarkupThemeFlag();

    // Loads every part from an open style archive into pContext (the
    // theme's own context when null). Only the first call loads; items the
    // archive lacks leave their parts empty.
    void LoadParts(HZIP hZip, CXTPMarkupContext* pContext = nullptr);
    // Part n (0 to xtpPartCount - 1) into rc; nothing for other numbers.
    void RenderPart(CDC* pDC, CRect rc, int nPart);
    // Parses the markup in the theme's context and draws it into rc (only
    // parses without a device context).
    void RenderMarkupText(CDC* pDC, CRect rc, LPCWSTR lpszMarkup);
    // The context-tab part of a context colour (1 to 7), else nDefault.
    static int GetContextTabPart(int nColor, int nDefault);
    // The coloured form of a selected-tab part (13, 14 or 15) for a context
    // colour; any other kind comes back unchanged.
    static int GetSelectedContextTabPart(int nKind, int nColor);

    static LPCWSTR GetPartName(int nPart);
    static LPCWSTR GetSystemMenuPartName(int nPart);
    static LPCWSTR GetGroupPartName(int nPart);
    CXTPMarkupThemePart* GetPart(int nPart);
    CXTPRibbonMarkupThemePartSystemMenu* GetSystemMenuPart(int nPart) const;
    CXTPRibbonMarkupThemePartGroup* GetGroupPart(int nPart) const;
    CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }
    BOOL IsPartsLoaded() const { return m_bPartsLoaded; }

    COLORREF m_clrOptionGlyph = 0;
    COLORREF m_clrPartCaption = 0;
    COLORREF m_clrQuickAccessGlyph = 0;
    COLORREF m_clrQuickAccessGlyphBelow = 0;
    COLORREF m_clrHotBack = static_cast<COLORREF>(-1);
    COLORREF m_clrPressedBack = static_cast<COLORREF>(-1);

protected:
    // The owner's frame painter, or null.
    CXTPFramePainter* GetFramePainter() const;
    // Whether the bar's frame is hooked and drawn with DWM composition.
    static BOOL IsDwmFrame(CXTPRibbonBar* pRibbonBar);
    // The top thickness of the bar's frame border (0 without a hook).
    int GetFrameBorderTop(CXTPRibbonBar* pRibbonBar) const;
    // The frame painter's icon, when the bar has no round system button.
    void DrawCaptionFrameIcon(CDC* pDC, CXTPRibbonBar* pRibbonBar, CRect rcCaption);
    // The site window's text in the title rectangle.
    void DrawCaptionTitle(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive);
    // One header's text (the part behind it is drawn by the caller).
    void DrawContextHeaderText(CDC* pDC, CXTPRibbonBar* pRibbonBar, CXTPRibbonTabContextHeader* pHeader);
    // The drawing state of a tab: selected, hot and keyboard-focused.
    static void GetTabState(CXTPTabManagerItem* pItem, BOOL& bSelected, BOOL& bHot, BOOL& bFocused);
    // The part a tab shows, -1 for none.
    static int GetTabPart(CXTPTabManagerItem* pItem);
    // The grouped-run piece under a control, -1 for none.
    static int GetGroupedControlPart(CXTPControl* pControl);

    BOOL m_bPartsLoaded = FALSE;
    CXTPMarkupContext* m_pMarkupContext = nullptr;
    CXTPMarkupThemePart m_arrParts[xtpPartCount];
    CXTPRibbonMarkupThemePartSystemMenu* m_arrSystemMenuParts[xtpSystemMenuCount] = {};
    CXTPRibbonMarkupThemePartGroup* m_arrGroupParts[xtpGroupCount] = {};
};
