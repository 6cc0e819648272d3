/*
 * Keeps the process's current paint manager and supplies the colours, fonts, metrics, painters and
 * drawing primitives that themes build on. SetTheme creates a theme from the registered classes,
 * and InstallPaintManager puts it behind Current and moves the old manager's references over to
 * it. RefreshMetrics reloads fonts first, then colours, then the values and painters derived from
 * them. Status bar, slider, frame and ribbon painters are opaque pointers handled through
 * g_arrPainterClasses, so their classes must be registered before the manager needs them. The
 * drawing methods mostly take colour indices, which GetColor resolves.
 */
#include "toolkit/commandbars/CXTPPaintManager.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CPen.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/commandbars/CXTPControlGalleryPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontCache.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPHookManager.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/commandbars/CXTPMessageBarPaintManager.h"
#include "toolkit/commandbars/CXTPMessageBarThemeOffice2010.h"
#include "toolkit/commandbars/CXTPProgressPaintManager.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPScrollBarThemeWindowsUx.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/foundation/CXTPWinDwmWrapper.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

IMPLEMENT_DYNAMIC(CXTPPaintManager, CXTPCmdTarget)

namespace {

// Valid theme ids run from 0 to 17; id 0 is also the fallback in ThemeClass.
constexpr int kThemeIds = 18;

// The classes registered by the higher toolkit libraries.
CXTPPaintManager::PFNCREATETHEME g_arrThemeClasses[kThemeIds] = {};
CXTPPaintManager::PAINTER_CLASS g_arrPainterClasses[CXTPPaintManager::xtpPainterKinds];
// Shared by the whole process and rewritten by CreateThemeById, even when the theme it creates is
// not installed afterwards.
BOOL g_bFrameComposition = FALSE;

int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

// The process's current paint manager, in a singleton holder whose object is
// the pointer alone; its destruction at shutdown releases the manager once.
struct CurrentPaintManager
{
    CXTPPaintManager* pCurrent = nullptr;
};

// Releases the current manager once, as DAVReleasePaintManager does, without
// going back through the holder that is being destroyed.
void DestroyCurrent(void* pObject)
{
    // Taken by reference so that the slot itself can be cleared. It is cleared only when the count
    // reached zero; with other holders left, the manager lives on.
    CXTPPaintManager*& pCurrent = static_cast<CurrentPaintManager*>(pObject)->pCurrent;
    CXTPPaintManager* pManager = pCurrent;
    if (pManager != nullptr && pManager->InternalRelease() == 0 && pCurrent == pManager)
        pCurrent = nullptr;
}

// Evaluated once, as the initializer of the static holder in Current. Function statics are
// destroyed in reverse order of their construction, which is why the calls below come before the
// holder is complete.
CXTPSingletonPointer::SERVICE_TYPE CurrentType()
{
    // The services a paint manager uses while it dies are made first, so
    // that their holders outlive this one.
    DAVGetFontCache();
    DAVGetColorManager();
    DAVGetDpiHelper();
    DAVGetSystemVersion();
    DAVGetHookManager();
    DAVGetResourceManager();
    return CXTPSingletonPointer::SERVICE_TYPE{
        sizeof(CurrentPaintManager), &CXTPSingletonPointer::CreateInPlace<CurrentPaintManager>, &DestroyCurrent};
}

CXTPPaintManager*& Current()
{
    static CXTPSingletonPointer holder(CurrentType());
    return static_cast<CurrentPaintManager*>(holder.GetInstance())->pCurrent;
}

// An id that is out of range or has no registered class falls back to class 0. The result is null
// only when class 0 is not registered either.
CXTPPaintManager::PFNCREATETHEME ThemeClass(int nThemeId)
{
    if (nThemeId >= 0 && nThemeId < kThemeIds && g_arrThemeClasses[nThemeId] != nullptr)
        return g_arrThemeClasses[nThemeId];
    return g_arrThemeClasses[0];
}

BOOL IsClearTypeOn(BOOL bClearTypeTextQuality)
{
    return bClearTypeTextQuality && DAVGetSystemVersion()->IsClearTypeTextQualitySupported();
}

CFont* FontOf(const CXTPFont& font)
{
    return static_cast<CFont*>(font.GetGdiObject());
}

} // namespace

// Adds no reference for the caller when a manager exists. The first call creates theme 0 through
// DAVPaintManagerAddRef, and the result is still null if no class is registered for it.
CXTPPaintManager* DAVGetPaintManager()
{
    CXTPPaintManager* pCurrent = Current();
    return pCurrent != nullptr ? pCurrent : DAVPaintManagerAddRef();
}

CXTPPaintManager* DAVPaintManagerAddRef()
{
    CXTPPaintManager* pCurrent = Current();
    if (pCurrent != nullptr) {
        pCurrent->InternalAddRef();
        return pCurrent;
    }
    // The reference a new manager is born with serves as this caller's, so none is added on this
    // path.
    CXTPPaintManager::SetTheme(0);
    return Current();
}

void DAVReleasePaintManager()
{
    CXTPPaintManager*& pCurrent = Current();
    if (pCurrent == nullptr)
        return;
    CXTPPaintManager* pManager = pCurrent;
    // The manager's destructor notifies observers, and one of them could install another manager
    // meanwhile. The slot is therefore cleared only if it still holds the old address, which is
    // compared but not dereferenced.
    if (pManager->InternalRelease() == 0 && pCurrent == pManager)
        pCurrent = nullptr;
}

void CXTPPaintManager::RegisterThemeClass(int nThemeId, PFNCREATETHEME pfnCreate)
{
    if (nThemeId >= 0 && nThemeId < kThemeIds)
        g_arrThemeClasses[nThemeId] = pfnCreate;
}

// The entry is looked up again at each create, refresh and delete, so replacing a kind while
// painters of the old class exist would hand those painters to the new functions. A status bar or
// slider class registered late is not picked up by managers already constructed, because those two
// painters are made only in the constructor.
void CXTPPaintManager::RegisterPainterClass(int nKind, const PAINTER_CLASS& painterClass)
{
    if (nKind >= 0 && nKind < xtpPainterKinds)
        g_arrPainterClasses[nKind] = painterClass;
}

BOOL CXTPPaintManager::IsFrameCompositionEnabled()
{
    return g_bFrameComposition;
}

void CXTPPaintManager::SetFrameCompositionEnabled(BOOL bEnabled)
{
    g_bFrameComposition = bEnabled;
}

CXTPPaintManager* CXTPPaintManager::CreateThemeById(int nThemeId)
{
    // Read before the theme is constructed, so that its constructor already sees the current
    // desktop state.
    g_bFrameComposition = CXTPWinDwmWrapper().IsCompositionEnabled();
    PFNCREATETHEME pfnCreate = ThemeClass(nThemeId);
    if (pfnCreate == nullptr)
        return nullptr;
    CXTPPaintManager* pTheme = pfnCreate();
    if (pTheme == nullptr)
        return nullptr;
    // Tests the requested id, not the class used. For these ids the flag goes off after
    // construction, whatever the system reports.
    if (nThemeId == 5 || nThemeId == 6 || (nThemeId >= 12 && nThemeId <= 17))
        g_bFrameComposition = FALSE;
    // Holds the requested id even when ThemeClass fell back: asking for an unregistered 9 gives an
    // object of class 0 with id 9.
    pTheme->m_nThemeId = nThemeId;
    return pTheme;
}

void CXTPPaintManager::SetTheme(int nThemeId)
{
    CXTPPaintManager* pTheme = CreateThemeById(nThemeId);
    if (pTheme == nullptr)
        return;
    InstallPaintManager(pTheme);
    // InstallPaintManager has just set the id to 10, so it is written again here.
    pTheme->m_nThemeId = nThemeId;

    CString strIni = DAVGetResourceImages()->GetIniName();
    strIni.MakeUpper();
    if (strIni.Find(L"OFFICE2010") >= 0) {
        // The replacement is built before the old painter is deleted, so an exception from new
        // leaves the manager with a valid one. It also missed the refresh done during the
        // installation and needs its own below.
        CXTPMessageBarPaintManager* pMessageBar = new CXTPMessageBarThemeOffice2010(pTheme);
        delete pTheme->m_pMessageBarPaintManager;
        pTheme->m_pMessageBarPaintManager = pMessageBar;
        pMessageBar->RefreshMetrics();
    }
}

// Makes pPaintManager current and takes over the caller's reference to it. Null and the manager
// already installed are ignored.
void CXTPPaintManager::InstallPaintManager(CXTPPaintManager* pPaintManager)
{
    if (pPaintManager == nullptr)
        return;
    CXTPPaintManager*& pCurrent = Current();
    CXTPPaintManager* pOld = pCurrent;
    if (pOld == pPaintManager)
        return;
    // Set before the refresh below, so that a call to DAVGetPaintManager made during it yields the
    // new manager and not the old one.
    pCurrent = pPaintManager;

    // Custom colours of the former theme have to go before RefreshMetrics reads the colour
    // manager.
    DAVGetColorManager()->ResetCustomColors();
    // The id a manager keeps when it is installed directly and not through SetTheme.
    pPaintManager->m_nThemeId = 10;
    pPaintManager->RefreshMetrics();
    DAVRefreshSystemColors(FALSE);

    if (pOld == nullptr)
        return;
    // Every holder of the old manager now holds the new one.
    const LONG nOld = static_cast<LONG>(pOld->InternalAddRef()) - 1;
    pOld->InternalRelease();
    LONG nNew = static_cast<LONG>(pPaintManager->InternalAddRef()) - 1;
    pPaintManager->InternalRelease();
    // Example: the old manager has 3 references and the new one 1. Two are added here, and the old
    // one is then released three times, which destroys it. Each holder can later release through
    // DAVReleasePaintManager and the counts still match.
    for (; nNew < nOld; ++nNew)
        pPaintManager->InternalAddRef();
    // A new manager with more references than the old one is brought down to the same count, but
    // not below one, since it must survive as the current manager.
    for (; nNew > nOld && nNew > 1; --nNew)
        pPaintManager->InternalRelease();
    while (pOld->InternalRelease() != 0) {}
}

CXTPPaintManager::CXTPPaintManager()
    : m_nPopupBarTextPadding(ScaleX(4)), m_nSplitButtonDropDownWidth(ScaleY(11)),
      m_nTwoLineTextHeight((ScaleY(2) + 10) * 2), m_nSplitButtonPopupWidth(ScaleX(20)),
      m_nStatusBarMinHeight(ScaleY(20)), m_strOfficeFont(L"Tahoma")
{
    // The pointer stays null if USER32 does not export the function, so it has to be tested before
    // use.
    if (HMODULE hUser32 = ::GetModuleHandleW(L"USER32"))
        m_pfnSetLayeredWindowAttributes = reinterpret_cast<PFNSETLAYEREDWINDOWATTRIBUTES>(
            reinterpret_cast<void*>(::GetProcAddress(hUser32, "SetLayeredWindowAttributes")));
    // The destructor does not run for an object whose constructor throws, so the handler frees
    // what was built so far. This relies on the pointers being null until they are assigned. The
    // shadow manager comes last and needs no cleanup; frame and ribbon painters are created later,
    // on demand.
    try {
        m_pThemeWrapper = new CXTPWinThemeWrapper(TRUE);
        m_pThemeButton = new CXTPWinThemeWrapper(TRUE);
        m_pStatusBarPaintManager = CreatePainter(xtpPainterStatusBar);
        m_pGalleryPaintManager = new CXTPControlGalleryPaintManager(this);
        m_pProgressPaintManager = new CXTPProgressPaintManager(this);
        m_pSliderPaintManager = CreatePainter(xtpPainterSlider);
        m_pScrollBarPaintManager = new CXTPScrollBarThemeWindowsUx();
        m_pMessageBarPaintManager = new CXTPMessageBarPaintManager(this);
        m_pShadowManager = new CXTPShadowManager();
    } catch (...) {
        delete m_pGalleryPaintManager;
        delete m_pProgressPaintManager;
        delete m_pScrollBarPaintManager;
        delete m_pMessageBarPaintManager;
        DeletePainter(xtpPainterStatusBar, m_pStatusBarPaintManager);
        DeletePainter(xtpPainterSlider, m_pSliderPaintManager);
        delete m_pThemeWrapper;
        delete m_pThemeButton;
        throw;
    }
}

CXTPPaintManager::~CXTPPaintManager()
{
    delete m_pGalleryPaintManager;
    DeletePainter(xtpPainterSlider, m_pSliderPaintManager);
    delete m_pProgressPaintManager;
    DeletePainter(xtpPainterFrame, m_pFramePaintManager);
    delete m_pScrollBarPaintManager;
    DeletePainter(xtpPainterStatusBar, m_pStatusBarPaintManager);
    delete m_pMessageBarPaintManager;
    if (m_pShadowManager != nullptr)
        m_pShadowManager->InternalRelease();
    DeletePainter(xtpPainterRibbon, m_pRibbonPaintManager);
    delete m_pThemeWrapper;
    delete m_pThemeButton;

    // Observers are told last, when the painters are already gone. They may drop their pointer to
    // this manager but must not draw with it.
    NotifyObservers(&IXTPPaintManagerEvents::OnPaintManagerDestroyed);
}

// Returns null when no class is registered for the kind, so the painter getters built on it can
// return null too. nKind is not range checked and must be a valid painter kind.
void* CXTPPaintManager::CreatePainter(int nKind)
{
    const PAINTER_CLASS& painterClass = g_arrPainterClasses[nKind];
    return painterClass.pfnCreate != nullptr ? painterClass.pfnCreate(this) : nullptr;
}

void CXTPPaintManager::DeletePainter(int nKind, void*& pPainter)
{
    if (pPainter != nullptr && g_arrPainterClasses[nKind].pfnDelete != nullptr)
        g_arrPainterClasses[nKind].pfnDelete(pPainter);
    // The pointer is passed by reference and cleared, so a second call for the same member does
    // nothing.
    pPainter = nullptr;
}

void CXTPPaintManager::RefreshPainter(int nKind, void* pPainter)
{
    if (pPainter != nullptr && g_arrPainterClasses[nKind].pfnRefreshMetrics != nullptr)
        g_arrPainterClasses[nKind].pfnRefreshMetrics(pPainter);
}

// FALSE tells the caller that nothing was drawn by the ribbon painter. The cheap tests come first,
// so a control outside a ribbon group does not cause a ribbon painter to be created.
BOOL CXTPPaintManager::DrawRibbonControlEntry(CDC* pDC, CXTPControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr || g_arrPainterClasses[xtpPainterRibbon].pfnDrawControlEntry == nullptr ||
        pControl->GetRibbonGroup() == nullptr)
        return FALSE;
    void* pRibbon = GetRibbonPainter();
    return pRibbon != nullptr && g_arrPainterClasses[xtpPainterRibbon].pfnDrawControlEntry(pRibbon, pDC, pControl);
}

void CXTPPaintManager::DrawRibbonFrameOverlay(CDC* pDC, CXTPCommandBar* pRibbonBar)
{
    if (pDC == nullptr || pRibbonBar == nullptr || g_arrPainterClasses[xtpPainterRibbon].pfnDrawFrameOverlay == nullptr)
        return;
    if (void* pRibbon = GetRibbonPainter())
        g_arrPainterClasses[xtpPainterRibbon].pfnDrawFrameOverlay(pRibbon, pDC, pRibbonBar);
}

// A value outside the table passes through as a colour, so callers can give an RGB value in place
// of an index: 0xFFFFFF comes back as white. Very dark values below xtpColorCount cannot be given
// this way; 0 reads entry 0, not black.
COLORREF CXTPPaintManager::GetColor(int nIndex) const
{
    if (nIndex < 0 || nIndex >= xtpColorCount)
        return static_cast<COLORREF>(nIndex);
    return m_arrColors[nIndex];
}

// Indices outside the table are skipped. The values last until the next RefreshColors, which loads
// the whole table from the colour manager again.
void CXTPPaintManager::SetColors(int nCount, const int* pIndices, const COLORREF* pColors)
{
    if (pIndices == nullptr || pColors == nullptr)
        return;
    for (int i = 0; i < nCount; ++i) {
        if (pIndices[i] >= 0 && pIndices[i] < xtpColorCount)
            m_arrColors[pIndices[i]].SetStandardValue(pColors[i]);
    }
}

int CXTPPaintManager::GetCurrentSystemTheme() const
{
    CXTPColorManager* pColors = DAVGetColorManager();
    // 7 follows the colour manager, 6 takes what it detected.
    if (m_nSystemTheme == 7)
        return pColors->IsThemeColorsDisabled() ? 0 : pColors->GetCurrentSystemTheme();
    if (m_nSystemTheme == 6)
        return pColors->GetDetectedSystemTheme();
    return m_nSystemTheme;
}

// Brings the manager in line with the system settings. The order matters: the colour members below
// are computed with GetColor and need the table that RefreshColors has just filled.
void CXTPPaintManager::RefreshMetrics()
{
    RefreshFonts();
    RefreshColors();

    if (m_pShadowManager != nullptr)
        m_pShadowManager->SetShadowColor(0);

    m_rcMessageBarMargin.SetRect(ScaleX(3), ScaleY(3), ScaleX(3), ScaleY(3));
    m_clrMessageBarText.SetStandardValue(GetColor(23));
    m_clrFloatingCaption.SetStandardValue(GetColor(16));
    m_clrFloatingCaptionText.SetStandardValue(GetColor(20));
    m_grcDisabledIcon.SetStandardValue(GetColor(15), GetColor(16), 0.5f);

    // Both handles are closed first, so that switching a themed flag off and refreshing leaves no
    // theme open.
    m_pThemeWrapper->CloseThemeData();
    m_pThemeButton->CloseThemeData();
    if (m_bThemedCheckBox)
        m_pThemeButton->OpenThemeData(nullptr, L"BUTTON");

    if (m_pScrollBarPaintManager != nullptr)
        m_pScrollBarPaintManager->RefreshMetrics();
    if (m_pGalleryPaintManager != nullptr)
        m_pGalleryPaintManager->RefreshMetrics();
    RefreshPainter(xtpPainterSlider, m_pSliderPaintManager);
    if (m_pProgressPaintManager != nullptr)
        m_pProgressPaintManager->RefreshMetrics();
    RefreshPainter(xtpPainterFrame, m_pFramePaintManager);
    RefreshPainter(xtpPainterStatusBar, m_pStatusBarPaintManager);
    if (m_pMessageBarPaintManager != nullptr)
        m_pMessageBarPaintManager->RefreshMetrics();

    // Comes after the status bar painter's own refresh so that the theme's colour is the one that
    // stays. If the theme is not ready or the lookup fails, the painter keeps the colour it had.
    if (m_bThemedStatusBar && m_pStatusBarPaintManager != nullptr) {
        m_pThemeWrapper->OpenThemeData(nullptr, L"STATUS");
        COLORREF clrText = 0;
        if (m_pThemeWrapper->IsAppThemeReady() && SUCCEEDED(m_pThemeWrapper->GetThemeColor(1, 0, 3803, &clrText)) &&
            g_arrPainterClasses[xtpPainterStatusBar].pfnSetTextColor != nullptr)
            g_arrPainterClasses[xtpPainterStatusBar].pfnSetTextColor(m_pStatusBarPaintManager, clrText);
    }

    RefreshPainter(xtpPainterRibbon, m_pRibbonPaintManager);
}

void CXTPPaintManager::RefreshColors()
{
    DAVRefreshSystemColors(FALSE);
    CXTPColorManager* pColors = DAVGetColorManager();
    for (int i = 0; i < xtpColorCount; ++i)
        m_arrColors[i].SetStandardValue(pColors->GetColor(i));
}

// Rebuilds the fonts from the system's non-client metrics. The bar fonts are touched only while
// m_bUseStandardFont is set, so a font given to SetBarFontIndirect with bStandardFace FALSE
// survives a refresh.
void CXTPPaintManager::RefreshFonts()
{
    const NONCLIENTMETRICS ncm = DAVGetNonClientMetrics();
    const BYTE nCharSet = DAVGetResourceManager()->GetFontCharset();
    const BOOL bClearType = IsClearTypeOn(m_bClearTypeTextQuality);

    if (m_bUseStandardFont) {
        LOGFONT lf = {};
        lf.lfHeight = ncm.lfMenuFont.lfHeight;
        // A negative lfHeight is a character height, so this enforces a minimum of 10: -8 becomes
        // -10. The custom height is applied later and may be smaller.
        if (lf.lfHeight < 0 && lf.lfHeight > -10)
            lf.lfHeight = -10;
        lf.lfWeight = ncm.lfMenuFont.lfWeight;
        lf.lfItalic = ncm.lfMenuFont.lfItalic;
        lf.lfQuality = bClearType ? CLEARTYPE_QUALITY : ncm.lfMenuFont.lfQuality;
        lf.lfCharSet = nCharSet;
        wcsncpy(lf.lfFaceName, ncm.lfMenuFont.lfFaceName, LF_FACESIZE - 1);
        if (m_nCustomFontHeight > 0)
            lf.lfHeight = -m_nCustomFontHeight;

        const int nHeight = std::abs(static_cast<int>(lf.lfHeight));
        // With a menu font height of -12, nHeight is 12: the row height is 1320 / 96 = 13, the
        // button base 2280 / 96 = 23, and the drop-down width scales max(11, 6) = 11. The row
        // height serves only this calculation, as SetBarFontIndirect replaces it with a measured
        // one.
        m_nRowHeight = std::max(10, 110 * nHeight / 96);
        m_nButtonHeightBase = std::max(18, 190 * nHeight / 96);
        m_nSplitButtonDropDownWidth = ScaleY(std::max(11, m_nRowHeight / 2));
        m_nTwoLineTextHeight = (ScaleY(2) + nHeight) * 2;
        SetBarFontIndirect(&lf, TRUE);
    }

    // Must follow the bar font step, because SetBarFontIndirect deletes m_fontIconTitleBold and it
    // is set again here.
    LOGFONT lfIcon = {};
    if (CXTPDrawHelpers::GetIconLogFont(&lfIcon)) {
        if (bClearType)
            lfIcon.lfQuality = CLEARTYPE_QUALITY;
        lfIcon.lfCharSet = nCharSet;
        m_fontIconTitle.SetStandardFont(&lfIcon);
        lfIcon.lfWeight = FW_BOLD;
        m_fontIconTitleBold.SetStandardFont(&lfIcon);
    }

    LOGFONT lfSmCaption = ncm.lfSmCaptionFont;
    lfSmCaption.lfCharSet = nCharSet;
    LOGFONT lfStatus = ncm.lfStatusFont;
    lfStatus.lfCharSet = nCharSet;
    if (bClearType) {
        lfSmCaption.lfQuality = CLEARTYPE_QUALITY;
        lfStatus.lfQuality = CLEARTYPE_QUALITY;
    }
    m_fontSmCaption.SetStandardFont(&lfSmCaption);
    m_fontStatus.SetStandardFont(&lfStatus);
}

// Builds the regular, bold and vertical bar fonts from pLogFont and measures the row height. The
// caller's structure is changed: the quality and face name may differ on return. With null only
// the m_bUseStandardFont flag is updated.
void CXTPPaintManager::SetBarFontIndirect(LOGFONT* pLogFont, BOOL bStandardFace)
{
    m_bUseStandardFont = bStandardFace;
    if (pLogFont == nullptr)
        return;
    if (IsClearTypeOn(m_bClearTypeTextQuality))
        pLogFont->lfQuality = CLEARTYPE_QUALITY;

    m_xtpFontRegular.DeleteObject();
    m_xtpFontRegularBold.DeleteObject();
    m_xtpFontVert.DeleteObject();
    m_xtpFontVertBold.DeleteObject();
    m_fontIconTitleBold.DeleteObject();

    // The comparison ignores case. Once set here, the flag stays on for later calls with other
    // faces.
    if (::lstrcmpiW(pLogFont->lfFaceName, m_strOfficeFont) == 0)
        m_bUseOfficeFont = TRUE;
    if (bStandardFace && m_bUseOfficeFont && CXTPDrawHelpers::FontExists(m_strOfficeFont))
        wcsncpy(pLogFont->lfFaceName, m_strOfficeFont, LF_FACESIZE - 1);

    m_xtpFontRegular.CreateFontIndirect(pLogFont);
    const LONG nWeight = pLogFont->lfWeight;
    // The weight is switched to bold for one font only and then put back, since the vertical fonts
    // and the caller use the same structure.
    pLogFont->lfWeight = FW_BOLD;
    m_xtpFontRegularBold.CreateFontIndirect(pLogFont);
    pLogFont->lfWeight = nWeight;

    LOGFONT lfVert = *pLogFont;
    // Angles are in tenths of a degree, counter-clockwise: 2700 is 270 degrees, so the text runs
    // downwards.
    lfVert.lfEscapement = 2700;
    lfVert.lfOrientation = 900;
    const CString strFace = CXTPDrawHelpers::GetDefaultFontName(m_bUseOfficeFont);
    wcsncpy(lfVert.lfFaceName, strFace, LF_FACESIZE - 1);
    // wcsncpy writes no terminator when the name fills the count, and lfVert is a copy that may
    // hold an old character here.
    lfVert.lfFaceName[LF_FACESIZE - 1] = 0;
    m_xtpFontVert.CreateFontIndirect(&lfVert);
    lfVert.lfWeight = FW_BOLD;
    m_xtpFontVertBold.CreateFontIndirect(&lfVert);

    CClientDC dc(nullptr);
    // Declared after dc, so it is destroyed first, while the device context it works on still
    // exists.
    CXTPFontDC font(&dc, GetRegularFont());
    // A single blank is enough, as the extent's height depends on the font and not on the text. A
    // height of 15 at 100% scaling gives 21.
    m_nRowHeight = dc.GetTextExtent(L" ", 1).cy + ScaleY(6);
}

// The font belongs to the manager. SetBarFontIndirect deletes and recreates it, so fetch it again
// after a refresh and do not keep the pointer.
CFont* CXTPPaintManager::GetRegularFont() const
{
    return FontOf(m_xtpFontRegular);
}

CFont* CXTPPaintManager::GetRegularBoldFont() const
{
    return FontOf(m_xtpFontRegularBold);
}

CFont* CXTPPaintManager::GetVerticalFont() const
{
    return FontOf(m_xtpFontVert);
}

CFont* CXTPPaintManager::GetVerticalBoldFont() const
{
    return FontOf(m_xtpFontVertBold);
}

// Takes effect only while the standard font is in use. Zero or a negative height returns to the
// menu font's height.
void CXTPPaintManager::SetCustomFontHeight(int nHeight)
{
    m_nCustomFontHeight = nHeight;
    RefreshMetrics();
}

int CXTPPaintManager::GetPaddedRowHeight()
{
    return GetRowHeight() + ScaleY(4);
}

CXTPControlGalleryPaintManager* CXTPPaintManager::GetGalleryPainter()
{
    return m_pGalleryPaintManager;
}

CXTPScrollBarPaintManager* CXTPPaintManager::GetScrollBarPainter()
{
    return m_pScrollBarPaintManager;
}

CXTPSliderPaintManager* CXTPPaintManager::GetSliderPainter()
{
    return static_cast<CXTPSliderPaintManager*>(m_pSliderPaintManager);
}

CXTPProgressPaintManager* CXTPPaintManager::GetProgressPainter()
{
    return m_pProgressPaintManager;
}

CXTPFramePainter* CXTPPaintManager::GetFramePainter()
{
    // Created on first use, so it missed earlier RefreshMetrics calls and gets its own refresh. If
    // no class is registered the member stays null and the next call tries again.
    if (m_pFramePaintManager == nullptr) {
        m_pFramePaintManager = CreatePainter(xtpPainterFrame);
        RefreshPainter(xtpPainterFrame, m_pFramePaintManager);
    }
    return static_cast<CXTPFramePainter*>(m_pFramePaintManager);
}

CXTPStatusBarPaintManager* CXTPPaintManager::GetStatusBarPainter()
{
    return static_cast<CXTPStatusBarPaintManager*>(m_pStatusBarPaintManager);
}

CXTPRibbonPaintManager* CXTPPaintManager::GetRibbonPainter()
{
    if (m_pRibbonPaintManager == nullptr) {
        m_pRibbonPaintManager = CreatePainter(xtpPainterRibbon);
        RefreshPainter(xtpPainterRibbon, m_pRibbonPaintManager);
    }
    return static_cast<CXTPRibbonPaintManager*>(m_pRibbonPaintManager);
}

CXTPMessageBarPaintManager* CXTPPaintManager::GetMessageBarPainter()
{
    return m_pMessageBarPaintManager;
}

void CXTPPaintManager::Draw3dRect(CDC* pDC, const CRect& rc, int nTopLeft, int nBottomRight)
{
    if (pDC != nullptr)
        pDC->Draw3dRect(&rc, GetColor(nTopLeft), GetColor(nBottomRight));
}

// For the pen or the brush, -1 means none, so that part is not drawn.
void CXTPPaintManager::Rectangle(CDC* pDC, const CRect& rc, int nPen, int nBrush)
{
    RectangleRGB(pDC, rc, nPen == -1 ? COLORREF(-1) : GetColor(nPen), nBrush == -1 ? COLORREF(-1) : GetColor(nBrush));
}

void CXTPPaintManager::RectangleRGB(CDC* pDC, const CRect& rc, COLORREF clrPen, COLORREF clrBrush)
{
    if (pDC == nullptr)
        return;
    if (clrBrush != COLORREF(-1))
        pDC->FillSolidRect(&rc, clrBrush);
    // The fill already covers the border pixels, so an edge of the same colour is left out.
    if (clrPen != COLORREF(-1) && clrPen != clrBrush)
        pDC->Draw3dRect(&rc, clrPen, clrPen);
}

void CXTPPaintManager::HorizontalLine(CDC* pDC, int x0, int y, int x1, int nPen)
{
    // The ends may come in either order, and the higher one is excluded: from 10 to 4 fills pixels
    // 4 to 9.
    if (pDC != nullptr)
        pDC->FillSolidRect(std::min(x0, x1), y, std::abs(x1 - x0), 1, GetColor(nPen));
}

void CXTPPaintManager::VerticalLine(CDC* pDC, int x, int y0, int y1, int nPen)
{
    if (pDC != nullptr)
        pDC->FillSolidRect(x, std::min(y0, y1), 1, std::abs(y1 - y0), GetColor(nPen));
}

void CXTPPaintManager::Line(CDC* pDC, int x0, int y0, int x1, int y1, int nPen)
{
    if (pDC == nullptr)
        return;
    if (y0 == y1) {
        HorizontalLine(pDC, x0, y0, x1, nPen);
    } else if (x0 == x1) {
        VerticalLine(pDC, x0, y0, y1, nPen);
    } else {
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, GetColor(nPen));
        HGDIOBJ hOld = pDC->SelectObject(pen.GetSafeHandle());
        pDC->MoveTo(x0, y0);
        pDC->LineTo(x1, y1);
        // The old pen goes back before the local one is destroyed, because GDI does not delete a
        // pen that is still selected.
        pDC->SelectObject(hOld);
    }
}

// Draws with whatever pen the caller has selected into the device context.
void CXTPPaintManager::Line(CDC* pDC, CPoint p0, CPoint p1)
{
    if (pDC == nullptr)
        return;
    pDC->MoveTo(p0);
    pDC->LineTo(p1);
}

// Draws up to nCount one-pixel rings inwards, then nOuter over the outermost one; -1 leaves either
// out. Each ring takes 2 off both dimensions, so a 5 by 5 rectangle has room for 3 rings (5, 3, 1)
// and a larger nCount stops there.
void CXTPPaintManager::DrawNestedFrame(CDC* pDC, CRect rc, int nCount, int nFrame, int nOuter)
{
    if (pDC == nullptr)
        return;
    const CRect rcOuter = rc;
    if (nFrame != -1) {
        const COLORREF clr = GetColor(nFrame);
        for (int i = 0; i < nCount && rc.Width() > 0 && rc.Height() > 0; ++i) {
            pDC->Draw3dRect(&rc, clr, clr);
            rc.DeflateRect(1, 1);
        }
    }
    if (nOuter != -1 && nOuter != nFrame)
        pDC->Draw3dRect(&rcOuter, GetColor(nOuter), GetColor(nOuter));
}

void CXTPPaintManager::GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF clrFrom, COLORREF clrTo, BOOL bHorz,
                                    LPCRECT lpRectClip)
{
    if (pDC == nullptr || lpRect == nullptr)
        return;
    if (lpRectClip != nullptr)
        DAVGetDrawHelpers()->GradientFill(pDC, lpRect, clrFrom, clrTo, bHorz, lpRectClip);
    else
        DAVGetDrawHelpers()->GradientFill(pDC, lpRect, clrFrom, clrTo, bHorz);
}

namespace {
// A 32-bit top-down section of the rectangle's size selected into a memory DC.
struct CompositeBuffer
{
    CompositeBuffer(CDC* pDC, int cx, int cy)
    {
        m_hDC = ::CreateCompatibleDC(pDC->GetSafeHdc());
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        // A negative height makes row 0 the top one. At 32 bits the rows carry no padding, so the
        // pixels can be walked as one flat array of m_nCount entries.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hBitmap = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        if (m_hBitmap != nullptr)
            m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        m_nCount = static_cast<size_t>(cx) * static_cast<size_t>(cy);
    }
    ~CompositeBuffer()
    {
        // The bitmap has to be selected out of the device context before it can be deleted.
        if (m_hOld != nullptr)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hBitmap != nullptr)
            ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    BOOL IsValid() const { return m_hBitmap != nullptr && m_pBits != nullptr; }

    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
    size_t m_nCount = 0;
};
} // namespace

// Ordinary GDI fills do not set the alpha byte, which a composited surface reads as transparent.
// The colour is therefore written as opaque pixels into a buffer and copied over.
void CXTPPaintManager::FillCompositeRect(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (pDC == nullptr || rc.Width() <= 0 || rc.Height() <= 0)
        return;
    CompositeBuffer buffer(pDC, rc.Width(), rc.Height());
    if (!buffer.IsValid())
        return;
    // COLORREF keeps red in the low byte, the bitmap keeps blue there, so the channels are
    // reordered: RGB(0x12, 0x34, 0x56), stored as 0x00563412, becomes 0xFF123456.
    const DWORD dwPixel = 0xFF000000 | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
    for (size_t i = 0; i < buffer.m_nCount; ++i)
        buffer.m_pBits[i] = dwPixel;
    ::BitBlt(pDC->GetSafeHdc(), rc.left, rc.top, rc.Width(), rc.Height(), buffer.m_hDC, 0, 0, SRCCOPY);
}

// Makes what is already drawn in rc opaque without changing its colours, so call it after the
// drawing it should cover.
void CXTPPaintManager::FillCompositeAlpha(CDC* pDC, const CRect& rc)
{
    if (pDC == nullptr || rc.Width() <= 0 || rc.Height() <= 0)
        return;
    CompositeBuffer buffer(pDC, rc.Width(), rc.Height());
    if (!buffer.IsValid())
        return;
    ::BitBlt(buffer.m_hDC, 0, 0, rc.Width(), rc.Height(), pDC->GetSafeHdc(), rc.left, rc.top, SRCCOPY);
    ::GdiFlush();
    // GDI may batch its calls, so the flush above must come before the bits are touched directly.
    // The OR sets only the alpha byte.
    for (size_t i = 0; i < buffer.m_nCount; ++i)
        buffer.m_pBits[i] |= 0xFF000000;
    ::BitBlt(pDC->GetSafeHdc(), rc.left, rc.top, rc.Width(), rc.Height(), buffer.m_hDC, 0, 0, SRCCOPY);
}

// Draws an antialiased disc pixel by pixel; a rectangle that is not square is ignored. The
// background must be painted beforehand, because the outer rim is mixed with the pixels found
// there.
void CXTPPaintManager::DrawBlendedCircle(CDC* pDC, const CRect& rc, COLORREF clrEdge, COLORREF clrFill)
{
    if (pDC == nullptr || rc.Width() != rc.Height() || rc.Width() <= 0)
        return;
    // For a width of 11, r is 4.75 and the centre lies 5 pixels from the left. Distances under
    // 3.75 get the plain fill, those up to 5.75 are blended, and pixels farther out stay
    // untouched.
    const double r = (rc.Width() - 1) / 2.0 - 0.25;
    const double cx = (rc.left + rc.right - 1) / 2.0;
    const double cy = (rc.top + rc.bottom - 1) / 2.0;
    auto blend = [](int nEdge, int nOther, double dFactor) {
        return static_cast<BYTE>(DAVRoundToInt(nEdge + (nOther - nEdge) * dFactor));
    };
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d < r - 1) {
                pDC->SetPixel(x, y, clrFill);
            } else if (d <= r + 1) {
                // Outside r the edge fades into the background, inside into the fill. With r at
                // 4.75, a pixel at distance 5 gets factor 0.25, three quarters edge and one
                // quarter background; at distance 4 the factor is 0.75, mostly fill. The factor
                // stays within 0 and 1, so the blended channels cannot overflow a byte.
                const COLORREF clrOther = d > r ? pDC->GetPixel(x, y) : clrFill;
                const double dFactor = std::fabs(d - r);
                pDC->SetPixel(x, y,
                              RGB(blend(GetRValue(clrEdge), GetRValue(clrOther), dFactor),
                                  blend(GetGValue(clrEdge), GetGValue(clrOther), dFactor),
                                  blend(GetBValue(clrEdge), GetBValue(clrOther), dFactor)));
            }
        }
    }
}
