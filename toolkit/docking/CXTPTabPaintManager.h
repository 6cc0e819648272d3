#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPFont.h"

class CDC;
class CXTPTabManager;
class CXTPTabManagerAtom;
class CXTPTabManagerItem;
class CXTPTabPaintManagerColorSet;
class CXTPTabPaintManagerTheme;

// Holds the visual settings of tab strips, owns one appearance set (tab
// shape, margins, layout) and one colour set, builds the tab fonts, lays
// strips out and draws them. One paint manager may serve several strips;
// they register as observers and are laid out again when a setting
// changes. The appearance offered so far is the default one (id 0) with the
// default and the system-native colour sets; the strip lies at the top in
// one row. The other appearances, colour sets, positions and layouts come
// with the docking panes.
class CXTPTabPaintManager : public CXTPCmdTarget
{
public:
    enum { davTabFrameBorder = 0, davTabFrameSingleLine = 1, davTabFrameNone = 2 };
    enum { davTabLayoutNatural = 0 };
    enum { davTabColorWinNative = 8 };

    CXTPTabPaintManager();
    ~CXTPTabPaintManager() override;

    virtual CXTPTabPaintManagerColorSet* SetColor(int nColorId);
    // Null keeps the current set (and only notifies).
    virtual CXTPTabPaintManagerColorSet* SetColorSet(CXTPTabPaintManagerColorSet* pColorSet);
    virtual CXTPTabPaintManagerTheme* SetAppearance(int nAppearanceId);
    // Installing an appearance also installs its default colour set.
    virtual CXTPTabPaintManagerTheme* SetAppearanceSet(CXTPTabPaintManagerTheme* pAppearanceSet);
    virtual void DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl);
    virtual void AdjustClientRect(CXTPTabManager* pTabManager, CRect& rcClient);
    virtual void RepositionTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl);
    // Draws the item's icon and caption (returns 0), or with bDraw FALSE
    // returns the item's length.
    virtual int DrawSingleButtonIconAndText(CDC* pDC, CXTPTabManagerItem* pItem, CRect rcItem, BOOL bDraw);
    virtual void RefreshMetrics();
    virtual void OnPropertyChanged();
    virtual void DrawFocusRect(CDC* pDC, CXTPTabManagerItem* pItem, CRect rc);

    // Builds the normal and bold tab fonts from lf (null: nothing).
    void SetFontIndirect(const LOGFONT* pLogFont, BOOL bUseStandardFont = FALSE);
    void DrawRow(CXTPTabManager* pTabManager, CDC* pDC, CRect rcClipBox);
    void EnsureVisible(CXTPTabManager* pTabManager, CXTPTabManagerItem* pItem);
    // Margins written for the top position, turned for nPosition.
    static void InflateRectEx(CRect& rc, const CRect& rcMargins, int nPosition);
    static void DeflateRectEx(CRect& rc, const CRect& rcMargins, int nPosition);

    void AddObserver(CXTPTabManagerAtom* pObserver);
    void RemoveObserver(CXTPTabManagerAtom* pObserver);

    int GetPosition() const { return m_nPosition; }
    int GetLayout() const { return m_nLayout; }
    int GetAppearance() const { return m_nAppearance; }
    int GetColor() const { return m_nColor; }
    CXTPTabPaintManagerColorSet* GetColorSet() const { return m_pColorSet; }
    CXTPTabPaintManagerTheme* GetAppearanceSet() const { return m_pAppearanceSet; }
    // Plain colours: the option, or the colour manager's theme colours off.
    BOOL IsLunaColorsDisabled() const;

    BOOL m_bHotTracking = FALSE;
    BOOL m_bShowIcons = TRUE;
    BOOL m_bBoldSelected = FALSE;
    BOOL m_bBoldCaptions = FALSE;
    BOOL m_bDisableLunaColors = FALSE;
    BOOL m_bItemColors = FALSE;
    int m_nClientFrame = davTabFrameBorder;
    BOOL m_bStaticFrame = FALSE;
    CRect m_rcClientMargin;
    CRect m_rcControlMargin;
    CRect m_rcItemMargin;
    CRect m_rcContentMargin;
    BOOL m_bReverseGradient = FALSE;
    BOOL m_bFillBackground = TRUE;
    CSize m_szIcon;
    BOOL m_bEndEllipsis = TRUE;
    BOOL m_bNoPrefix = TRUE;
    UINT m_nTextFormat = DT_VCENTER;
    BOOL m_bHidePrefix = FALSE;
    BOOL m_bFocusRect = TRUE;
    int m_nItemSpacing = 0;
    BOOL m_bSelectOnButtonDown = TRUE;
    BOOL m_bClipHeader = TRUE;
    BOOL m_bShowTabs = TRUE;
    int m_nMinTabWidth = 0;
    int m_nMaxTabWidth = 0;
    BOOL m_bUseStandardFont = TRUE;
    // The next item colour index handed out (shared by the strips).
    int m_nItemColor = 0;

    CXTPFont m_fntNormal;
    CXTPFont m_fntBold;

protected:
    CXTPTabPaintManagerTheme* m_pAppearanceSet = nullptr;
    CXTPTabPaintManagerColorSet* m_pColorSet = nullptr;
    CArray<CXTPTabManagerAtom*, CXTPTabManagerAtom*> m_arrObservers;
    int m_nAppearance = 0;
    int m_nColor = 1;
    int m_nPosition = 0;
    int m_nLayout = davTabLayoutNatural;
};
