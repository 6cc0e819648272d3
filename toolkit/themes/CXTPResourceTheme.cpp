/*
 * Paints command bars from the style set that DAVGetResourceImages returns. The constructor
 * replaces several of the base's painters with ones that follow the style, while the frame and
 * ribbon painters are made on first request. SetImageHandle loads a style and runs RefreshMetrics,
 * which takes the base metrics first and goes on to the style's colours and sizes if the set is
 * valid. Painting reads the colours stored then, so a new style shows in them only after another
 * refresh, whereas images are looked up by name at the time of drawing.
 */
#include "toolkit/themes/CXTPResourceTheme.h"

#include "platform/classlib/CDC.h"
#include "platform/classlib/CRgn.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControlGalleryResourceTheme.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/themes/CXTPMessageBarThemeResource.h"
#include "toolkit/themes/CXTPProgressResourceTheme.h"
#include "toolkit/themes/CXTPRibbonOffice2007FrameTheme.h"
#include "toolkit/themes/CXTPScrollBarThemeResource.h"
#include "toolkit/themes/CXTPSliderResourceTheme.h"
#include "toolkit/themes/CXTPStatusBarThemeResource.h"
#include "toolkit/themes/DAVThemeHelpers.h"

using namespace DAVThemeHelpers;

IMPLEMENT_DYNAMIC(CXTPResourceTheme, CXTPCommandBarsOffice2003Theme)

namespace {

// One factory serves all theme objects. It is consulted while a theme has no ribbon painter yet,
// so registering it later does not replace a painter that already exists.
void* (*g_pfnCreateRibbonPainter)(CXTPPaintManager* pOwner) = nullptr;

// The default handed to colour lookups, so a key the style leaves out can be told from a real
// colour. RGB() leaves the high byte zero and therefore cannot produce this value.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

bool IsColor(COLORREF clr)
{
    return clr != kNone;
}

} // namespace

void CXTPResourceTheme::RegisterRibbonPainter(void* (*pfnCreate)(CXTPPaintManager* pOwner))
{
    g_pfnCreateRibbonPainter = pfnCreate;
}

CXTPResourceTheme::CXTPResourceTheme() : m_pResourceImages(DAVGetResourceImages())
{
    if (m_pShadowManager != nullptr)
        m_pShadowManager->SetFlags(CXTPShadowManager::xtpShadowAlwaysShow | CXTPShadowManager::xtpShadowExcludeRect);
    m_nSystemTheme = 0;
    m_bThemedStatusBar = TRUE;
    m_bTextLayoutVariant = TRUE;

    // Galleries follow the theme's own look.
    delete m_pGalleryPaintManager;
    // The member is null while the new painter is being built, so a constructor that throws, or
    // that looks at the theme it is given, does not meet a pointer to the deleted one. The same
    // order is kept for the other painters deleted directly.
    m_pGalleryPaintManager = nullptr;
    m_pGalleryPaintManager = new CXTPControlGalleryResourceTheme(this);
    // Progress bars, scroll bars, sliders, status bars and message bars are
    // drawn from the style too.
    delete m_pProgressPaintManager;
    m_pProgressPaintManager = nullptr;
    m_pProgressPaintManager = new CXTPProgressResourceTheme(this);
    delete m_pScrollBarPaintManager;
    m_pScrollBarPaintManager = nullptr;
    m_pScrollBarPaintManager = new CXTPScrollBarThemeResource();
    DeletePainter(xtpPainterSlider, m_pSliderPaintManager);
    // Stored as its CXTPSliderPaintManager base, so that the pointer kept has that type's address.
    // The status bar painter below is treated the same way.
    m_pSliderPaintManager = static_cast<CXTPSliderPaintManager*>(new CXTPSliderResourceTheme(this));
    DeletePainter(xtpPainterStatusBar, m_pStatusBarPaintManager);
    m_pStatusBarPaintManager = static_cast<CXTPStatusBarPaintManager*>(new CXTPStatusBarThemeResource(this));
    delete m_pMessageBarPaintManager;
    m_pMessageBarPaintManager = nullptr;
    m_pMessageBarPaintManager = new CXTPMessageBarThemeResource(this);
}

CXTPResourceTheme::~CXTPResourceTheme()
{
    // The set is emptied but not deleted, because the theme obtained it from DAVGetResourceImages
    // and did not create it.
    if (m_pResourceImages != nullptr)
        m_pResourceImages->RemoveAllImages();
}

void CXTPResourceTheme::SetImageHandle(HMODULE hResource, LPCTSTR lpszIniFileName)
{
    // The handle has to be set first, since RefreshMetrics reads the colours and sizes out of the
    // set.
    m_pResourceImages->SetHandle(hResource, lpszIniFileName);
    RefreshMetrics();
}

CXTPResourceImage* CXTPResourceTheme::LoadImage(LPCTSTR lpszImageFile)
{
    return m_pResourceImages->LoadImage(lpszImageFile);
}

COLORREF CXTPResourceTheme::GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                                  BOOL bPopuped, int nBarType, int nBarPosition)
{
    // One state flag is enough to hand the item to the base: an enabled, selected menu-bar item
    // gets the base's selected colour, and so does a disabled one its disabled colour.
    if (nBarType == CXTPCommandBar::xtpBarTypeMenuBar && bEnabled && !bSelected && !bPressed && !bChecked && !bPopuped)
        return m_clrMenuBarText;
    return CXTPCommandBarsOffice2003Theme::GetRectangleTextColor(bSelected, bPressed, bEnabled, bChecked, bPopuped,
                                                                 nBarType, nBarPosition);
}

void CXTPResourceTheme::FillWorkspace(CDC* pDC, CRect rc)
{
    // An empty exclusion rectangle excludes nothing, because the longer overload then skips
    // ExcludeClipRect.
    FillWorkspace(pDC, rc, CRect(0, 0, 0, 0));
}

void CXTPResourceTheme::FillWorkspace(CDC* pDC, CRect rc, CRect rcExclude)
{
    if (pDC == nullptr || rc.IsRectEmpty() || !m_pResourceImages->IsValid())
        return;
    CXTPResourceImage* pImage = LoadImage(L"WORKSPACETOPLEFT");
    // The image is a condition for the whole fill: without it the gradient bands are not drawn
    // either.
    if (pImage == nullptr || pImage->GetWidth() <= 0 || pImage->GetHeight() <= 0)
        return;

    // The clipping set up here is combined with the caller's by RGN_AND, so painting cannot spread
    // beyond what the caller allowed. Each return after this point would need the matching
    // RestoreDC.
    const int nSaved = pDC->SaveDC();
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rc);
    pDC->SelectClipRgn(&rgn, RGN_AND);
    if (!rcExclude.IsRectEmpty())
        pDC->ExcludeClipRect(&rcExclude);

    const CRect rcSrc = pImage->GetSource(0, 1);
    const int nImageWidth = ScaleX(rcSrc.Width());
    const int nImageHeight = ScaleY(rcSrc.Height());
    // The target is never narrower than the scaled image, so a narrow workspace crops the image
    // through the clip region and does not squeeze it. With a 400 pixel image, a width of 300
    // gives a 400 pixel target cut at 300, and a width of 1000 gives a 1000 pixel target.
    const CRect rcImage(rc.left, rc.top, rc.left + (rc.Width() > nImageWidth ? rc.Width() : nImageWidth),
                        rc.top + nImageHeight);
    // The image keeps its size; its last column runs on to the right edge.
    pImage->DrawImageNineGrid(pDC, rcImage, rcSrc, CRect(rcSrc.Width() - 1, 0, 0, 0));

    if (rcImage.bottom < rc.bottom) {
        // Two thirds of the rest go to the upper band. With the image ending at 100 and rc at 400,
        // the split is 100 + 300 * 2 / 3 = 300. A rest of one pixel gives 0 for the upper band,
        // hence the empty checks below.
        const int nSplit = rcImage.bottom + (rc.bottom - rcImage.bottom) * 2 / 3;
        const CRect rcUpper(rc.left, rcImage.bottom, rc.right, nSplit);
        const CRect rcLower(rc.left, nSplit, rc.right, rc.bottom);
        CXTPDrawHelpers* pHelpers = DAVGetDrawHelpers();
        // A band needs both of its end colours; if the style lacks one, that band is left
        // unpainted. The middle colour belongs to both bands, so they meet without a step.
        if (IsColor(m_clrWorkspaceClientTop) && IsColor(m_clrWorkspaceClientMiddle) && !rcUpper.IsRectEmpty())
            pHelpers->GradientFill(pDC, &rcUpper, m_clrWorkspaceClientTop, m_clrWorkspaceClientMiddle, FALSE);
        if (IsColor(m_clrWorkspaceClientMiddle) && IsColor(m_clrWorkspaceClientBottom) && !rcLower.IsRectEmpty())
            pHelpers->GradientFill(pDC, &rcLower, m_clrWorkspaceClientMiddle, m_clrWorkspaceClientBottom, FALSE);
    }

    pDC->SelectClipRgn(nullptr);
    pDC->RestoreDC(nSaved);
}

void CXTPResourceTheme::RefreshMetrics()
{
    // The base goes first so that a value set by both ends up as the style's. The menu-bar text
    // below is fetched by a qualified call on purpose: this class's own override would answer that
    // very combination with m_clrMenuBarText, the colour being set.
    CXTPCommandBarsOffice2003Theme::RefreshMetrics();
    // Before any style is loaded, normal menu-bar items read as they do in
    // the Office XP look.
    m_clrMenuBarText.SetStandardValue(CXTPCommandBarsOfficeXPTheme::GetRectangleTextColor(
        FALSE, FALSE, TRUE, FALSE, FALSE, CXTPCommandBar::xtpBarTypeMenuBar, CXTPCommandBar::xtpBarTop));
    // Without a style the message bar sizes and the workspace colours keep the values they already
    // had.
    if (!m_pResourceImages->IsValid())
        return;

    RefreshStyleColors();

    const int nHeight = m_pResourceImages->GetImageInt(L"MessageBar", L"MessageBarHeight", -1);
    // Only a positive height is scaled. A missing key stays exactly -1 and a zero stays zero,
    // while 24 becomes 36 at 150 percent scaling.
    m_nMessageBarHeight = nHeight > 0 ? ScaleY(nHeight) : nHeight;
    const CSize szButton = m_pResourceImages->GetImageSize(L"MessageBar", L"MessageBarDefaultButtonSize");
    m_szMessageBarDefaultButton = CSize(ScaleX(szButton.cx), ScaleY(szButton.cy));

    CreatePopupExpandImage();
}

void CXTPResourceTheme::RefreshStyleColors()
{
    // A local copy of the member lets the lambdas capture the pointer by value without capturing
    // this. Each lambda is bound to one INI section and yields kNone for a missing key.
    CXTPResourceImages* p = m_pResourceImages;
    auto Toolbar = [p](LPCTSTR lpszKey) { return p->GetImageColor(L"Toolbar", lpszKey, kNone); };
    auto Window = [p](LPCTSTR lpszKey) { return p->GetImageColor(L"Window", lpszKey, kNone); };
    auto Workspace = [p](LPCTSTR lpszKey) { return p->GetImageColor(L"Workspace", lpszKey, kNone); };
    auto MessageBar = [p](LPCTSTR lpszKey) { return p->GetImageColor(L"MessageBar", lpszKey, kNone); };

    // The same key supplies both ends, which makes the dock bar a single flat colour.
    m_clrDockBar.SetStandardValue(Toolbar(L"DockBarFace"), Toolbar(L"DockBarFace"));
    m_clrCommandBar.SetStandardValue(Toolbar(L"ToolbarFaceLight"), Toolbar(L"ToolbarFaceDark"), 0.75f);
    m_clrToolbarShadow.SetStandardValue(Toolbar(L"ToolbarFaceShadow"));
    m_clrToolbarExpand.SetStandardValue(Toolbar(L"ControlToolbarExpandLight"), Toolbar(L"ControlToolbarExpandDark"),
                                        0.75f);
    m_clrPopupControl.SetStandardValue(Toolbar(L"ControlHighlightPopupedLight"),
                                       Toolbar(L"ControlHighlightPopupedDark"), 0.5f);
    // Copies the gradient set just above, so the two statements must stay in this order.
    m_clrPopupExpand.SetStandardValue(m_clrPopupControl);
    m_clrMenuGripper.SetStandardValue(Toolbar(L"MenuPopupGripperLight"), Toolbar(L"MenuPopupGripperDark"));
    m_clrMenuExpandedGripper.SetStandardValue(Toolbar(L"MenuPopupExpandedGripperLight"),
                                              Toolbar(L"MenuPopupExpandedGripperDark"));
    m_clrTearOffGripper.SetStandardValue(Toolbar(L"MenuPopupTearOffGripper"));
    m_clrMenuBarText.SetStandardValue(Toolbar(L"MenuBarText"));
    // Entries of m_arrColors are addressed by bare number, so the index and the key on a line
    // belong together and must be moved or changed as a pair.
    m_arrColors[43].SetStandardValue(Toolbar(L"MenuPopupBorder"));
    m_arrColors[38].SetStandardValue(Toolbar(L"ToolbarGripper"));
    m_arrColors[54].SetStandardValue(Window(L"WindowFrame"));
    m_clrFloatingCaption.SetStandardValue(Toolbar(L"FloatingBarGripper"));
    m_clrFloatingCaptionText.SetStandardValue(Toolbar(L"FloatingBarGripperText"));
    m_arrColors[61].SetStandardValue(Toolbar(L"FloatingBarBorder"));
    m_arrColors[12].SetStandardValue(Workspace(L"AppWorkspace"));
    m_arrColors[51].SetStandardValue(Window(L"ButtonFace"));
    m_arrColors[30].SetStandardValue(Toolbar(L"ToolbarFace"));
    m_arrColors[39].SetStandardValue(Toolbar(L"ToolbarSeparator"));
    m_arrColors[40].SetStandardValue(Toolbar(L"ControlDisabledIcon"));
    // These three may end up as kNone; FillWorkspace tests for that before it draws a band.
    m_clrWorkspaceClientTop.SetStandardValue(Workspace(L"WorkspaceClientTop"));
    m_clrWorkspaceClientMiddle.SetStandardValue(Workspace(L"WorkspaceClientMiddle"));
    m_clrWorkspaceClientBottom.SetStandardValue(Workspace(L"WorkspaceClientBottom"));
    m_arrColors[31].SetStandardValue(Window(L"HighlightSelected"));
    m_arrColors[32].SetStandardValue(Window(L"HighlightSelectedBorder"));
    m_arrColors[33].SetStandardValue(Window(L"HighlightPressed"));
    m_arrColors[50].SetStandardValue(Window(L"HighlightPressedBorder"));
    m_arrColors[36].SetStandardValue(Window(L"HighlightChecked"));
    m_arrColors[37].SetStandardValue(Window(L"HighlightCheckedBorder"));
    m_grcHot.SetStandardValue(Window(L"HighlightSelectedLight"), Window(L"HighlightSelectedDark"), 0.5f);
    m_grcChecked.SetStandardValue(Window(L"HighlightCheckedLight"), Window(L"HighlightCheckedDark"));
    m_grcPressed.SetStandardValue(Window(L"HighlightPressedLight"), Window(L"HighlightPressedDark"));
    m_arrColors[56].SetStandardValue(Toolbar(L"ControlLabel"));
    m_arrColors[53].SetStandardValue(Toolbar(L"ControlEditBorder"));
    m_grcDisabledIcon.SetStandardValue(Toolbar(L"ControlDisabledIconLight"), Toolbar(L"ControlDisabledIconDark"), 0.5f);
    m_grcMessageBar.SetStandardValue(MessageBar(L"MessageBarLight"), MessageBar(L"MessageBarDark"));
    m_clrMessageBarFrame.SetStandardValue(MessageBar(L"MessageBarFrame"));
    m_clrMessageBarText.SetStandardValue(MessageBar(L"MessageBarText"));
    m_clrMessageBar.SetStandardValue(MessageBar(L"MessageBar"));

    // From here on the values are fixed and do not depend on the style's keys, apart from entry
    // 52, which copies the toolbar shadow colour and so must come after it is set.
    if (m_pShadowManager != nullptr)
        m_pShadowManager->SetShadowColor(0);
    m_arrColors[41].SetStandardValue(RGB(246, 246, 246));
    for (int n : {44, 45, 46, 47})
        m_arrColors[n].SetStandardValue(0);
    for (int n : {35, 58, 60})
        m_arrColors[n].SetStandardValue(RGB(141, 141, 141));
    m_arrColors[52].SetStandardValue(m_clrToolbarShadow);
    m_bLunaTheme = TRUE;
}

BOOL CXTPResourceTheme::UsesResourceImages()
{
    return TRUE;
}

CXTPFramePainter* CXTPResourceTheme::GetFramePainter()
{
    if (m_pFramePaintManager == nullptr) {
        CXTPFramePainter* pFrame = new CXTPRibbonOffice2007FrameTheme(this);
        // Stored before it is refreshed, so a request for the frame painter made during the
        // refresh finds this one and does not create a second. The refresh is needed here because
        // the painter's constructor reads nothing from the style.
        m_pFramePaintManager = pFrame;
        pFrame->RefreshMetrics();
    }
    return static_cast<CXTPFramePainter*>(m_pFramePaintManager);
}

CXTPRibbonPaintManager* CXTPResourceTheme::GetRibbonPainter()
{
    if (m_pRibbonPaintManager == nullptr && g_pfnCreateRibbonPainter != nullptr) {
        // The factory's result is an untyped pointer, so it must be the address of the type that
        // the base class expects to find in this member.
        m_pRibbonPaintManager = g_pfnCreateRibbonPainter(this);
        RefreshPainter(xtpPainterRibbon, m_pRibbonPaintManager);
    }
    return CXTPCommandBarsOffice2003Theme::GetRibbonPainter();
}
