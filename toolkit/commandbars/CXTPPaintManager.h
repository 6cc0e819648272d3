#pragma once
#include <windows.h>

#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPFont.h"
#include "toolkit/foundation/CXTPObservable.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"
#include "toolkit/foundation/CXTPPaintManagerFont.h"
#include "toolkit/foundation/IXTPPaintManagerEvents.h"

class CDC;
class CFont;
class CWnd;
class CXTPCommandBar;
class CXTPCommandBars;
class CXTPControl;
class CXTPControlComboBox;
class CXTPControlEdit;
class CXTPControlGalleryPaintManager;
class CXTPFramePainter;
class CXTPImageManagerIcon;
class CXTPMessageBarPaintManager;
class CXTPProgressPaintManager;
class CXTPRibbonPaintManager;
class CXTPScrollBarPaintManager;
class CXTPShadowManager;
class CXTPSliderPaintManager;
class CXTPStatusBarPaintManager;
class CXTPWinThemeWrapper;

// The base of every command-bar theme: measures and draws the controls of
// menus, toolbars and popup bars, and owns the fonts, metrics, colour table
// and smaller painters they are drawn with. One paint manager is the
// process's current one (DAVGetPaintManager); SetTheme makes a theme by id
// and installs it, handing the references of the old one over to it.
//
// The command bars' controls and bars are read through their headers only
// (inline and virtual members), so this library never links against theirs.
// The theme classes and the status-bar, frame, ribbon and slider painters
// live in the toolkit libraries above this one, which register how to make
// them (RegisterThemeClass, RegisterPainterClass) at start-up.
class CXTPPaintManager : public CXTPCmdTarget, public CXTPObservable<CXTPPaintManager, IXTPPaintManagerEvents>
{
    DECLARE_DYNAMIC(CXTPPaintManager)
public:
    enum { xtpColorCount = 63 };
    // Special controls of DrawSpecialControl.
    enum { xtpButtonExpandToolbar = 0, xtpButtonExpandMenu, xtpButtonHideFloating, xtpButtonExpandFloating };
    // Kinds of AnimatePopup.
    enum { xtpAnimateUnfold = 2, xtpAnimateSlide = 3, xtpAnimateFade = 4 };
    // Painters whose classes live above this library.
    enum { xtpPainterStatusBar, xtpPainterFrame, xtpPainterRibbon, xtpPainterSlider, xtpPainterKinds };

    using PFNCREATETHEME = CXTPPaintManager* (*)();
    // How to make, refresh and free one painter of a higher library.
    // pfnSetTextColor serves the status-bar painter, pfnDrawControlEntry and
    // pfnDrawFrameOverlay the ribbon painter; they are null for the other kinds.
    struct PAINTER_CLASS
    {
        void* (*pfnCreate)(CXTPPaintManager* pOwner) = nullptr;
        void (*pfnRefreshMetrics)(void* pPainter) = nullptr;
        void (*pfnDelete)(void* pPainter) = nullptr;
        void (*pfnSetTextColor)(void* pPainter, COLORREF clr) = nullptr;
        BOOL (*pfnDrawControlEntry)(void* pPainter, CDC* pDC, CXTPControl* pControl) = nullptr;
        void (*pfnDrawFrameOverlay)(void* pPainter, CDC* pDC, CXTPCommandBar* pRibbonBar) = nullptr;
    };

    CXTPPaintManager();
    ~CXTPPaintManager() override;

    // The theme factory and the current paint manager.
    static void SetTheme(int nThemeId);
    static CXTPPaintManager* CreateThemeById(int nThemeId);
    static void InstallPaintManager(CXTPPaintManager* pPaintManager);
    // Ids 0..17; an id without a class gets the class of id 0.
    static void RegisterThemeClass(int nThemeId, PFNCREATETHEME pfnCreate);
    static void RegisterPainterClass(int nKind, const PAINTER_CLASS& painterClass);
    // Desktop composition as the factory found it; frames of themes 5, 6
    // and 12 to 17 never use it.
    static BOOL IsFrameCompositionEnabled();
    // Flat frame themes turn it off: they paint their frames themselves.
    static void SetFrameCompositionEnabled(BOOL bEnabled);

    // Colours: an index up to 62 is a table entry, a larger value a colour.
    COLORREF GetColor(int nIndex) const;
    void SetColors(int nCount, const int* pIndices, const COLORREF* pColors);
    CXTPPaintManagerColor& GetColorEntry(int nIndex) { return m_arrColors[nIndex]; }
    int GetCurrentSystemTheme() const;

    void SetBarFontIndirect(LOGFONT* pLogFont, BOOL bStandardFace);
    CFont* GetRegularFont() const;
    CFont* GetRegularBoldFont() const;
    CFont* GetVerticalFont() const;
    CFont* GetVerticalBoldFont() const;
    CFont* GetIconFont() { return &m_fontIconTitle; }
    CFont* GetIconBoldFont() { return &m_fontIconTitleBold; }
    CFont* GetSmCaptionFont() { return &m_fontSmCaption; }
    CFont* GetStatusFont() { return &m_fontStatus; }

    int* GetIconOptions() { return m_arrIconOptions; }
    CXTPShadowManager* GetShadowManager() const { return m_pShadowManager; }
    CXTPWinThemeWrapper* GetThemeWrapper() const { return m_pThemeWrapper; }
    CXTPWinThemeWrapper* GetButtonThemeWrapper() const { return m_pThemeButton; }

    // Measures (bDraw FALSE) or draws a control; its size.
    CSize DrawControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw);

    // Plain drawing, colours as table indices (-1 none) unless said otherwise.
    void Draw3dRect(CDC* pDC, const CRect& rc, int nTopLeft, int nBottomRight);
    void Rectangle(CDC* pDC, const CRect& rc, int nPen, int nBrush);
    static void RectangleRGB(CDC* pDC, const CRect& rc, COLORREF clrPen, COLORREF clrBrush);
    void HorizontalLine(CDC* pDC, int x0, int y, int x1, int nPen);
    void VerticalLine(CDC* pDC, int x, int y0, int y1, int nPen);
    void Line(CDC* pDC, int x0, int y0, int x1, int y1, int nPen);
    static void Line(CDC* pDC, CPoint p0, CPoint p1);
    // nCount frames shrinking by one pixel in nFrame, then one in nOuter.
    void DrawNestedFrame(CDC* pDC, CRect rc, int nCount, int nFrame, int nOuter);
    static void GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF clrFrom, COLORREF clrTo, BOOL bHorz,
                             LPCRECT lpRectClip = nullptr);
    // Fills through a 32-bit bitmap of full alpha (text and fills on glass).
    static void FillCompositeRect(CDC* pDC, const CRect& rc, COLORREF clr);
    static void FillCompositeAlpha(CDC* pDC, const CRect& rc);
    // A disc whose edge ring is blended into the background; square only.
    static void DrawBlendedCircle(CDC* pDC, const CRect& rc, COLORREF clrEdge, COLORREF clrFill);

    // The two parts of a toolbar split button, as DrawToolBarControl sizes
    // it: the arrow part is a band nSize thick at the right edge, or at the
    // bottom where the control is laid out vertically (bars docked left or
    // right). The arrow glyph is centred in a band of the split drop-down width.
    BOOL IsSplitArrowBelow(CXTPControl* pControl);
    CRect GetSplitArrowPart(CXTPControl* pControl, CRect rc, int nSize);
    CRect GetSplitCommandPart(CXTPControl* pControl, CRect rc, int nSize);
    CPoint GetSplitArrowCentre(CXTPControl* pControl, CRect rc);

    // Layout helpers of the drawing operations.
    CSize GetAutoIconSize(BOOL bLarge) const;
    CSize GetControlIconSize(CXTPControl* pControl) const;
    static CSize FitImageToSize(CXTPImageManagerIcon* pImage, CSize sz);
    static CSize ApplyFixedSize(CXTPControl* pControl, CSize sz, BOOL bVertical);
    CSize DrawCaptionText(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bDraw, BOOL bVertical, BOOL bCentered,
                          BOOL bArrow);
    void DrawTextLine(CDC* pDC, CXTPControl* pControl, const CString& strText, const CString& strTextNoPrefix, CRect rc,
                      BOOL bVertical, BOOL bCentered);
    CSize DrawTwoLineCaption(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bDraw, BOOL bVertical, BOOL bArrow);
    // Splits at the space nearest the middle; strLine2 stays empty when
    // the caption keeps one line.
    void SplitCaption(const CString& strCaption, CString& strLine1, CString& strLine2) const;
    void DrawTextComposited(CDC* pDC, const CString& strText, CRect rc, UINT nFormat, BOOL bOnGlass);

    // The virtual operations, in their fixed order.
    virtual void OnHookBeforeDraw() {}
    virtual CSize DrawPopupBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw);
    virtual CSize DrawToolBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw);
    virtual void DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc) = 0;
    virtual CSize DrawControlComboBox(CDC* pDC, CXTPControlComboBox* pComboBox, BOOL bDraw);
    virtual COLORREF GetControlEditBackColor(CXTPControl* pControl);
    virtual CSize DrawControlEdit(CDC* pDC, CXTPControlEdit* pEdit, BOOL bDraw);
    virtual CSize DrawCommandListItem(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                                      CXTPCommandBars* pCommandBars) = 0;
    virtual void FillBarBackground(CDC* pDC, CXTPCommandBar* pBar) = 0;
    virtual void DrawControlEntry(CDC* pDC, CXTPControl* pControl);
    virtual COLORREF GetControlTextColor(CXTPControl* pControl);
    virtual COLORREF GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                           int nBarType, int nBarPosition) = 0;
    virtual BOOL DrawControlEntryOverride(CDC* pDC, CXTPControl* pControl);
    virtual void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                               BOOL bPopuped, int nBarType, int nBarPosition) = 0;
    virtual void DrawRectangle(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed, BOOL bChecked,
                               int nBarType);
    virtual CSize DrawFloatingCaption(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw);
    virtual CSize DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) = 0;
    virtual void OnHookAfterGripper() {}
    virtual void GetPopupExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical) = 0;
    virtual void FillDockBar(CDC* pDC, CWnd* pWnd);
    virtual void FillWorkspace(CDC* pDC, CRect rc);
    virtual void RefreshMetrics();
    virtual void DrawExpandArrowGlyph(CDC* pDC, CXTPControl* pControl, COLORREF clr, BOOL bHorizontalBar);
    virtual void Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr);
    virtual void DrawExpandHiddenGlyph(CDC* pDC, CXTPControl* pControl, COLORREF clr, BOOL bHorizontalBar);
    virtual CSize DrawSpecialControl(CDC* pDC, int nType, CXTPControl* pControl, CXTPCommandBar* pBar, BOOL bDraw,
                                     LPVOID lpParam);
    virtual CRect GetScaledDefaultMargins(CXTPCommandBar* pBar);
    virtual CSize DrawPopupCaptionBand(CDC* pDC, CRect rc, BOOL bActive, BOOL bDraw) = 0;
    virtual void DrawResizeGripper(CDC* pDC, CRect rc, int nKind) = 0;
    // The tear-off band of a popup: its size (height), drawn hot when bSelected.
    virtual CSize DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw);
    virtual void DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bSelected,
                                  BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBar) = 0;
    virtual CSize DrawCaptionGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) = 0;
    virtual CRect GetSplitButtonCommandRect(CXTPControl* pControl);
    virtual void OnHookBeforeMarks() {}
    virtual CSize DrawCheckBoxMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nCheckState,
                                   BOOL bEnabled);
    virtual CSize DrawRadioButtonMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nCheckState,
                                      BOOL bEnabled);
    virtual void FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL bHighlighted);
    virtual int GetThemeFamily() = 0;
    virtual BOOL UsesResourceImages();
    virtual CFont* GetControlFont(CXTPControl* pControl);
    virtual CFont* GetBarFont(CXTPCommandBar* pBar);
    virtual int GetTextOrientation(CXTPControl* pControl);
    virtual void RefreshFonts();
    virtual void RefreshColors();
    virtual CSize MeasureFloatingCaption(CXTPCommandBar* pBar);
    virtual void DrawPopupBarCheckMark(CDC* pDC, CRect rc, COLORREF clr);
    virtual void DrawPopupBarRadioMark(CDC* pDC, CRect rc, COLORREF clr);
    virtual void DrawDownArrowGlyph(CDC* pDC, CRect rc, COLORREF clr);
    virtual void DrawMDIButtonCaption(CDC* pDC, CXTPControl* pControl);
    virtual void DrawDropDownArrow(CDC* pDC, CXTPControl* pControl, CPoint pt, BOOL bSelected, BOOL bPopuped,
                                   BOOL bEnabled, BOOL bVertical);
    virtual void AnimatePopup(CDC* pDestDC, CDC* pSrcDC, CRect rc, int nKind);
    virtual int AnimateExpandingRows(CXTPCommandBar* pPopupBar, CDC* pDestDC, CDC* pSrcDC, BOOL bDownwards);
    // Gives a popup bar's window its shape after it is placed; the base leaves it rectangular.
    virtual void SetCommandBarRegion(CXTPCommandBar* /*pBar*/) {}
    virtual CSize DrawButtonCaption(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bDraw, BOOL bArrow, CSize szImage,
                                    BOOL bVertical);
    virtual void OnHookAfterCaption() {}
    virtual int GetIconColumnWidth(CXTPCommandBar* pBar);
    virtual CXTPControlGalleryPaintManager* GetGalleryPainter();
    virtual CXTPScrollBarPaintManager* GetScrollBarPainter();
    virtual CXTPSliderPaintManager* GetSliderPainter();
    virtual CXTPProgressPaintManager* GetProgressPainter();
    virtual CXTPFramePainter* GetFramePainter();
    virtual CXTPStatusBarPaintManager* GetStatusBarPainter();
    virtual CXTPRibbonPaintManager* GetRibbonPainter();
    // The ribbon painter's drawing over a skinned frame that a ribbon bar captions.
    void DrawRibbonFrameOverlay(CDC* pDC, CXTPCommandBar* pRibbonBar);
    virtual CXTPMessageBarPaintManager* GetMessageBarPainter();
    virtual void DrawKeyTip(CDC* pDC, CWnd* pTip, BOOL bSkip);
    virtual int GetTwoLineTextHeight() { return m_nTwoLineTextHeight; }
    virtual int GetButtonHeightBase() { return m_nButtonHeightBase; }
    virtual int GetRowHeight() { return m_nRowHeight; }
    virtual int GetCustomFontHeight() { return m_nCustomFontHeight; }
    virtual void SetCustomFontHeight(int nHeight);
    virtual int GetPaddedRowHeight();
    virtual BOOL IsDpiToolbarIconScalingEnabled(CXTPControl* pControl);
    virtual CSize FitControlImage(CXTPImageManagerIcon* pImage, CSize sz, CXTPControl* pControl, CSize szAvailable);
    virtual BOOL IsFlatBar(CXTPCommandBar* pBar);
    virtual CSize GetIconColumnCellSize(CXTPCommandBar* pBar);
    virtual CSize DrawMenuText(CDC* pDC, const CString& strText, CRect rc, UINT nFlags, BOOL bDraw, BOOL bSelected,
                               BOOL bEnabled);
    // The separator before a control that begins a group; the size of its gap.
    virtual CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw);
    // The separator in the gap between two controls of one row of grouped controls.
    virtual void DrawGroupedControlsSeparator(CDC* pDC, CXTPControl* pPrev, CXTPControl* pControl);

    // State the themes and the command bars read and set.
    CXTPPaintManagerColor m_arrThemeColor[3];
    // Spin glyphs of edit boxes; unset (-1) draws in the text colour.
    CXTPPaintManagerColor m_clrEditGlyph;
    CXTPPaintManagerColor m_clrEditGlyphDisabled;
    // Texts of edit and combo boxes; unset (-1) takes the system colours.
    CXTPPaintManagerColor m_clrEditTextNormal;
    CXTPPaintManagerColor m_clrEditTextDisabled;
    CXTPPaintManagerColor m_clrEditTextHighlight;
    CXTPPaintManagerColor m_clrMessageBarText; // table 23
    CRect m_rcMessageBarMargin; // 3 scaled on each side
    CXTPPaintManagerColorGradient m_grcDisabledIcon; // table 15 to 16
    CXTPPaintManagerColor m_clrFloatingCaption; // table 16
    CXTPPaintManagerColor m_clrFloatingCaptionText; // table 20
    BOOL m_bBoldCheckMark = FALSE;
    BOOL m_bSelectedFullRow = FALSE; // popup items highlighted across their whole width
    BOOL m_bShowShadow = TRUE; // popup bars cast drop shadows
    BOOL m_bThemedStatusBar = FALSE;
    BOOL m_bThemedCheckBox = FALSE;
    BOOL m_bClearTypeTextQuality = FALSE;
    BOOL m_bFlatToolBar = FALSE; // bars of a kind other than 0
    BOOL m_bFlatMenuBar = FALSE; // bars of kind 0
    int m_nPopupBarTextPadding;
    int m_nReserved[2] = {};
    BOOL m_bTextLayoutVariant = FALSE;
    BOOL m_bIndentLabels = TRUE;
    BOOL m_bTwoLineCaptions = TRUE;
    CXTPPaintManagerFont m_fontSmCaption;
    CXTPPaintManagerFont m_fontIconTitle;
    CXTPPaintManagerFont m_fontIconTitleBold;
    CXTPPaintManagerFont m_fontStatus;
    int m_nSplitButtonDropDownWidth;
    int m_nTwoLineTextHeight;
    int m_nSplitButtonPopupWidth;
    BOOL m_bAutoIconSize = FALSE;
    int m_nStatusBarMinHeight; // 20 scaled; the themes may change it
    using PFNSETLAYEREDWINDOWATTRIBUTES = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
    PFNSETLAYEREDWINDOWATTRIBUTES m_pfnSetLayeredWindowAttributes = nullptr;
    CRect m_rcStatusBarBorder; // status-bar inner margins, empty
    BOOL m_bUseOfficeFont = FALSE;
    CString m_strOfficeFont;
    int m_nRowHeight = 0;
    int m_nReserved2[2] = {};
    CXTPFont m_xtpFontRegular;
    CXTPFont m_xtpFontRegularBold;
    CXTPFont m_xtpFontVert;
    CXTPFont m_xtpFontVertBold;
    int m_nButtonHeightBase = 0;
    int m_nCustomFontHeight = 0;
    BOOL m_bUseStandardFont = TRUE;
    BOOL m_bEmbossedDisabledText = TRUE;
    int m_nThemeId = 0;
    int m_arrIconOptions[4] = {}; // faded, disabled, shadow, reserved
    BOOL m_bEnableAnimation = FALSE; // bars cross-fade their redraws
    int m_nAnimationSteps = 10;
    int m_nAnimationTime = 100;
    int m_nShowKeyboardCues = -1;
    CXTPPaintManagerColor m_arrColors[xtpColorCount];
    int m_nSystemTheme = 7;
    // Set by the ribbon's backstage view while it is shown, with the width
    // of its command column; frame captions move their text beside it.
    BOOL m_bBackstageShown = FALSE;
    int m_nBackstageMenuWidth = 0;

protected:
    // The drop-down arrow glyph for a control on the given bar.
    static WCHAR DropDownGlyph(const CXTPCommandBar* pBar, BOOL bVertical);
    void DeletePainter(int nKind, void*& pPainter);
    void RefreshPainter(int nKind, void* pPainter);
    void* CreatePainter(int nKind);
    CSize DrawEditLabel(CDC* pDC, CXTPControl* pControl, BOOL bDraw, BOOL bComboBox);
    // The text part of a combo or edit box: where its text and edit icon go.
    CRect GetEditFieldRect(CXTPControl* pControl, BOOL bComboBox);
    // The combo's text or the edit box's icon over a field a theme has filled.
    void DrawEditField(CDC* pDC, CXTPControl* pControl, BOOL bComboBox);
    BOOL IsKeyboardCuesShown(CXTPCommandBar* pBar) const;
    BOOL IsThemedButtonReady() const;
    // The ribbon painter's background of a ribbon control; TRUE when it drew.
    BOOL DrawRibbonControlEntry(CDC* pDC, CXTPControl* pControl);
    void DrawButtonMark(CDC* pDC, CRect rc, int nPart, UINT nClassicType, BOOL bSelected, BOOL bPressed,
                        int nCheckState, BOOL bEnabled);
    void DrawControlIcon(CDC* pDC, CXTPControl* pControl, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage);

    CXTPWinThemeWrapper* m_pThemeWrapper = nullptr;
    CXTPWinThemeWrapper* m_pThemeButton = nullptr;
    CXTPShadowManager* m_pShadowManager = nullptr;
    void* m_pFramePaintManager = nullptr;
    void* m_pStatusBarPaintManager = nullptr;
    void* m_pRibbonPaintManager = nullptr;
    void* m_pSliderPaintManager = nullptr;
    CXTPControlGalleryPaintManager* m_pGalleryPaintManager = nullptr;
    CXTPProgressPaintManager* m_pProgressPaintManager = nullptr;
    CXTPScrollBarPaintManager* m_pScrollBarPaintManager = nullptr;
    CXTPMessageBarPaintManager* m_pMessageBarPaintManager = nullptr;
    CXTPFont m_fontMarlett;
};

// The current paint manager; theme 0 is made when there is none.
CXTPPaintManager* DAVGetPaintManager();
// One more reference on the current paint manager (made when missing).
CXTPPaintManager* DAVPaintManagerAddRef();
// Releases the current paint manager once; it is forgotten when it goes.
void DAVReleasePaintManager();
