#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPFont.h"

class CDC;
class CXTPTabManager;
class CXTPTabManagerAtom;
class CXTPTabManagerItem;
class CXTPTabManagerNavigateButton;
class CXTPTabPaintManagerColorSet;
class CXTPTabPaintManagerTheme;

// Holds the visual settings of tab strips, owns one appearance set (tab
// shape, header margins, row height) and one colour set, builds the four
// tab fonts, lays strips out and draws them: background and frames, the
// header, every row of items with icon, caption and own buttons, the focus
// rectangle and the navigate buttons. One paint manager may serve several
// strips; they register as observers and are laid out again when a setting
// changes (OnPropertyChanged).
class CXTPTabPaintManager : public CXTPCmdTarget
{
public:
    enum { davTabFrameBorder = 0, davTabFrameSingleLine = 1, davTabFrameNone = 2 };
    enum {
        davTabLayoutNatural = 0,
        davTabLayoutShrinkToFit = 1,
        davTabLayoutFixedWidth = 2,
        davTabLayoutSelectedText = 3,
        davTabLayoutMultiRow = 4,
        davTabLayoutRotated = 5
    };
    enum { davTabToolTipNever = 0, davTabToolTipAlways = 1, davTabToolTipTruncated = 2 };
    enum { davTabColorWinNative = 8 };

    CXTPTabPaintManager();
    ~CXTPTabPaintManager() override;

    CXTPTabPaintManager(const CXTPTabPaintManager&) = delete;
    CXTPTabPaintManager& operator=(const CXTPTabPaintManager&) = delete;

    // Creates the colour set of the id (any unknown id: the default set).
    virtual CXTPTabPaintManagerColorSet* SetColor(int nColorId);
    // Null keeps the current set (and only notifies).
    virtual CXTPTabPaintManagerColorSet* SetColorSet(CXTPTabPaintManagerColorSet* pColorSet);
    // Ids 0..15; any other id gives the set of id 0.
    virtual CXTPTabPaintManagerTheme* SetAppearance(int nAppearanceId);
    // Installing an appearance also installs its default colour set.
    virtual CXTPTabPaintManagerTheme* SetAppearanceSet(CXTPTabPaintManagerTheme* pAppearanceSet);
    virtual void DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl);
    virtual void AdjustClientRect(CXTPTabManager* pTabManager, CRect& rcClient);
    virtual void RepositionTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl);
    virtual void DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc);
    // Draws the item's icon, caption and own buttons (returns 0), or with
    // bDraw FALSE returns the item's length along the strip.
    virtual int DrawSingleButtonIconAndText(CDC* pDC, CXTPTabManagerItem* pItem, CRect rcItem, BOOL bDraw);
    virtual void RefreshMetrics();
    virtual void OnPropertyChanged();
    virtual void DrawFocusRect(CDC* pDC, CXTPTabManagerItem* pItem, CRect rc);

    // Builds the four tab fonts from lf (null: nothing more than storing
    // the flag).
    void SetFontIndirect(const LOGFONT* pLogFont, BOOL bUseStandardFont = FALSE);
    void SetLayout(int nLayout);
    void SetPosition(int nPosition);
    void DisableLunaColors(BOOL bDisable);
    // Plain colours: the option, or the colour manager's theme colours off.
    BOOL IsLunaColorsDisabled() const;

    // Draws one row of items, the selected one last.
    void DrawRow(CXTPTabManager* pTabManager, CDC* pDC, CRect rcClipBox, int nRow);
    void EnsureVisible(CXTPTabManager* pTabManager, CXTPTabManagerItem* pItem);
    // Places the manager's navigate buttons at the end of the header of rc;
    // returns the header left for the items.
    CRect RepositionNavigateButtons(CXTPTabManager* pTabManager, CRect rc);
    // Margins written for the top position, turned for nPosition.
    static void InflateRectEx(CRect& rc, const CRect& rcMargins, int nPosition);
    static void DeflateRectEx(CRect& rc, const CRect& rcMargins, int nPosition);
    // Too long a text is cut in the middle ("head...tail"); a path (a text
    // with a backslash) keeps its file name.
    void DrawTextWithMiddleEllipsis(CDC* pDC, CXTPTabManager* pTabManager, const CString& strText, CRect rc,
                                    UINT nFormat);

    void AddObserver(CXTPTabManagerAtom* pObserver);
    void RemoveObserver(CXTPTabManagerAtom* pObserver);

    int GetPosition() const { return m_nPosition; }
    int GetLayout() const { return m_nLayout; }
    int GetAppearance() const { return m_nAppearance; }
    int GetColor() const { return m_nColor; }
    CXTPTabPaintManagerColorSet* GetColorSet() const { return m_pColorSet; }
    CXTPTabPaintManagerTheme* GetAppearanceSet() const { return m_pAppearanceSet; }
    // The caption font for vertical or horizontal text, bold or normal.
    CFont* GetFont(BOOL bVertical, BOOL bBold) const;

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
    BOOL m_bMiddleEllipsis = FALSE;
    BOOL m_bEndEllipsis = TRUE;
    BOOL m_bNoPrefix = TRUE;
    UINT m_nTextFormat = DT_VCENTER;
    BOOL m_bHidePrefix = FALSE;
    BOOL m_bKeepRowOrder = FALSE;
    BOOL m_bJustifyRows = TRUE;
    BOOL m_bFocusRect = TRUE;
    int m_nItemSpacing = 0;
    BOOL m_bSelectOnButtonDown = TRUE;
    BOOL m_bClearType = FALSE;
    BOOL m_bRotateIcons = FALSE;
    BOOL m_bClipHeader = TRUE;
    CSize m_szNavigateButton;
    BOOL m_bShowTabs = TRUE;
    BOOL m_bGreedyRows = TRUE;
    int m_nMinTabWidth = 0;
    int m_nMaxTabWidth = 0;
    int m_nFixedTabWidth = 70;
    int m_nToolTipMode = davTabToolTipTruncated;
    // Selecting the tab under a resting drag: 0 never, 1 at once, 2 after
    // DragOverActivationDelay milliseconds (shared by every tab drop target).
    int m_nSelectOnDragOver = 2;
    inline static UINT DragOverActivationDelay = 300;
    BOOL m_bVerticalTextClockwise = TRUE;
    BOOL m_bUseStandardFont = TRUE;
    // The next item colour index handed out (shared by the strips).
    int m_nItemColor = 0;

    CXTPFont m_fntNormal;
    CXTPFont m_fntBold;
    CXTPFont m_fntVerticalNormal;
    CXTPFont m_fntVerticalBold;

protected:
    CXTPTabPaintManagerTheme* m_pAppearanceSet = nullptr;
    CXTPTabPaintManagerColorSet* m_pColorSet = nullptr;
    CArray<CXTPTabManagerAtom*, CXTPTabManagerAtom*> m_arrObservers;
    int m_nAppearance = 0;
    int m_nColor = 1;
    int m_nPosition = 0;
    int m_nLayout = davTabLayoutNatural;
};
