/*
 * Draws a flat window frame from markup parts, one for each side and each caption button. The
 * constructor makes them empty, and RefreshMetrics fills them from the style archive and reads
 * colours, sizes and the caption font again on each call. At drawing time a part is picked by
 * border kind or button id and given the colours of the wanted state. A part serves all its
 * states, so its colours hold only until it is picked again.
 */
#include "toolkit/themes/CXTPFrameThemeModernUI.h"

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"
#include "toolkit/themes/CXTPCommandBarsModernUITheme.h"
#include "toolkit/themes/CXTPModernUIFrameBorder.h"
#include "toolkit/themes/CXTPModernUIFrameCaptionButton.h"
#include "toolkit/themes/CXTPResource.h"

// The parts exist from here on, so the getters have an object to return even before a style is
// loaded, or if loading fails.
CXTPFrameThemeModernUI::CXTPFrameThemeModernUI(CXTPPaintManager* pPaintManager)
    : CXTPRibbonMarkupFrameTheme(pPaintManager), m_pBorderLeft(new CXTPModernUIFrameBorder),
      m_pBorderTop(new CXTPModernUIFrameBorder), m_pBorderRight(new CXTPModernUIFrameBorder),
      m_pBorderBottom(new CXTPModernUIFrameBorder), m_pButtonMinimize(new CXTPModernUIFrameCaptionButton),
      m_pButtonMaximize(new CXTPModernUIFrameCaptionButton), m_pButtonRestore(new CXTPModernUIFrameCaptionButton),
      m_pButtonClose(new CXTPModernUIFrameCaptionButton)
{}

CXTPFrameThemeModernUI::~CXTPFrameThemeModernUI()
{
    delete m_pBorderLeft;
    delete m_pBorderTop;
    delete m_pBorderRight;
    delete m_pBorderBottom;
    delete m_pButtonMinimize;
    delete m_pButtonMaximize;
    delete m_pButtonRestore;
    delete m_pButtonClose;
}

CRect CXTPFrameThemeModernUI::CalcFrameBorder(CXTPCommandBarsFrameHook* pHook)
{
    if (pHook == nullptr || pHook->GetSiteHwnd() == nullptr)
        return CRect(0, 0, 0, 0);
    const DWORD dwStyle = pHook->GetFrameStyle();
    // A maximised window reaches past the monitor's edges by its system border, so the thin frame
    // below does not fit it. It gets the measured border of the base class, as does a frame under
    // DWM.
    if ((dwStyle & WS_MAXIMIZE) || pHook->IsDwmEnabled())
        return CXTPFramePaintManager::CalcFrameBorder(pHook);
    if (pHook->GetFrameExStyle() & WS_EX_MDICHILD) {
        const int cxFrame = ::GetSystemMetrics(SM_CXFRAME);
        const int cyFrame = ::GetSystemMetrics(SM_CYFRAME);
        // An MDI child with either caption bit needs only a thin line at the top; without them the
        // top is as thick as the bottom.
        const int nTop = (dwStyle & (WS_BORDER | WS_DLGFRAME)) ? DAVGetDpiHelper()->ScaleY(1) : cyFrame;
        return CRect(cxFrame, nTop, cxFrame, cyFrame);
    }
    // One pixel at any DPI, unlike the scaled top line of an MDI child.
    return CRect(1, 1, 1, 1);
}

HRGN CXTPFrameThemeModernUI::CreateFrameRegion(CXTPCommandBarsFrameHook* /*pHook*/, CSize sz)
{
    // The handle is not kept here; the caller has to delete it or give it to the window.
    return ::CreateRectRgn(0, 0, sz.cx, sz.cy);
}

void CXTPFrameThemeModernUI::DrawFrame(CDC* pDC, CXTPCommandBarsFrameHook* pHook)
{
    CXTPRibbonMarkupFrameTheme::DrawFrame(pDC, pHook);
}

CXTPModernUIFrameCaptionButton* CXTPFrameThemeModernUI::GetCaptionButtonPart(int nId) const
{
    switch (nId) {
    case SC_MINIMIZE:
        return m_pButtonMinimize;
    case SC_MAXIMIZE:
        return m_pButtonMaximize;
    case SC_CLOSE:
        return m_pButtonClose;
    case SC_RESTORE:
        return m_pButtonRestore;
    // For any other id DrawCaptionButton draws nothing.
    default:
        return nullptr;
    }
}

CXTPColorSetCaptionButton* CXTPFrameThemeModernUI::GetCaptionButtonColorSet(int /*nId*/, BOOL bHot, BOOL bPressed,
                                                                            BOOL bActive)
{
    // A button that is both hot and pressed gets the pressed set. Both states also win on an
    // inactive frame, because bActive is looked at last.
    if (bPressed)
        return &m_csFrameCaptionButtonPressed;
    if (bHot)
        return &m_csFrameCaptionButtonHot;
    return bActive ? &m_csFrameCaptionButtonActive : &m_csFrameCaptionButtonInactive;
}

void CXTPFrameThemeModernUI::DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bHot, BOOL bPressed, BOOL bActive)
{
    CXTPModernUIFrameCaptionButton* pPart = GetCaptionButtonPart(nId);
    if (pPart == nullptr || pDC == nullptr)
        return;
    const CXTPColorSetCaptionButton* pSet = GetCaptionButtonColorSet(nId, bHot, bPressed, bActive);
    // The colours have to be set before rendering, as the part may still hold those of its last
    // state.
    pPart->SetCaptionButtonColors(pSet->m_clrBackgroundColor, pSet->m_clrBorder, pSet->m_clrFillColor);
    pPart->RenderPart(pDC, &rc);
}

// Names CXTPFramePaintManager directly, so an override in CXTPRibbonMarkupFrameTheme would be
// passed over.
void CXTPFrameThemeModernUI::DrawCaptionText(CDC* pDC, CRect rc, HWND hwndFrame, BOOL bActive)
{
    // The rectangle is already a copy: the caller keeps its own.
    CXTPFramePaintManager::DrawCaptionText(pDC, rc, hwndFrame, bActive);
}

// The side borders and their caption stretches share one part. Draw the returned part before
// asking for it again with the other activation, which would recolour the same object.
CXTPMarkupThemePart* CXTPFrameThemeModernUI::GetBorderPart(int nKind, BOOL bActive)
{
    CXTPMarkupThemePart* pPart = nullptr;
    switch (nKind) {
    case xtpBorderTop:
        pPart = m_pBorderTop;
        break;
    case xtpBorderLeft:
    case xtpBorderLeftCaption:
        pPart = m_pBorderLeft;
        break;
    case xtpBorderRight:
    case xtpBorderRightCaption:
        pPart = m_pBorderRight;
        break;
    case xtpBorderBottom:
        pPart = m_pBorderBottom;
        break;
    default:
        // Returning here also keeps the null pointer away from the colour calls below.
        return nullptr;
    }
    if (bActive)
        pPart->SetBorderColors(m_clrFrameBorderActive, m_clrFrameCaption[0]);
    else
        pPart->SetBorderColors(m_clrFrameBorderInactive, m_clrFrameCaption[1]);
    return pPart;
}

void CXTPFrameThemeModernUI::LoadFrameParts(HZIP hZip, CXTPMarkupContext* pContext)
{
    if (m_bPartsLoaded)
        return;
    // Set before loading, so a part that fails is not tried again on the next refresh.
    m_bPartsLoaded = TRUE;
    const struct
    {
        CXTPMarkupThemePart* pPart;
        LPCWSTR lpszName;
    } parts[] = {
        {m_pBorderLeft, L"Frame/BorderLeft.xaml"},         {m_pBorderTop, L"Frame/BorderTop.xaml"},
        {m_pBorderRight, L"Frame/BorderRight.xaml"},       {m_pBorderBottom, L"Frame/BorderBottom.xaml"},
        {m_pButtonMinimize, L"Frame/ButtonMinimize.xaml"}, {m_pButtonMaximize, L"Frame/ButtonMaximize.xaml"},
        {m_pButtonRestore, L"Frame/ButtonRestore.xaml"},   {m_pButtonClose, L"Frame/ButtonClose.xaml"},
    };
    for (const auto& part : parts)
        part.pPart->LoadPart(hZip, part.lpszName, pContext);
}

BOOL CXTPFrameThemeModernUI::HasFrameParts() const
{
    const CXTPMarkupThemePart* parts[] = {m_pBorderLeft,     m_pBorderTop,      m_pBorderRight,   m_pBorderBottom,
                                          m_pButtonMinimize, m_pButtonMaximize, m_pButtonRestore, m_pButtonClose};
    for (const CXTPMarkupThemePart* pPart : parts) {
        // One loaded part is enough; TRUE does not mean that the set is complete.
        if (pPart->GetElement() != nullptr)
            return TRUE;
    }
    return FALSE;
}

void CXTPFrameThemeModernUI::LoadStyleParts()
{
    // Parts load once; the owner's context holds them.
    if (m_bPartsLoaded)
        return;
    auto* pOwner = dynamic_cast<CXTPCommandBarsModernUITheme*>(m_pPaintManager);
    CXTPMarkupContext* pContext = pOwner != nullptr ? pOwner->GetMarkupContext() : nullptr;
    // This return and the one for a missing archive leave m_bPartsLoaded unset, so the next
    // RefreshMetrics tries again.
    if (pContext == nullptr)
        return;
    HZIP hZip = CXTPResource::OpenStyleArchive(CXTPResource::GetStyleModule(DAVGetResourceImages()),
                                               GetStyleResourceName());
    if (hZip == nullptr)
        return;
    LoadFrameParts(hZip, pContext);
    // Every path that opened the archive comes through here, so the handle is closed once.
    ZipClose(hZip);
}

void CXTPFrameThemeModernUI::CreateCaptionFont(int nHeight, LPCWSTR lpszFace)
{
    LOGFONT lf = DAVGetNonClientMetrics().lfCaptionFont;
    lf.lfWeight = FW_NORMAL;
    lf.lfHeight = nHeight;
    // The face field holds 31 characters; a longer style value is cut.
    lstrcpynW(lf.lfFaceName, lpszFace != nullptr ? lpszFace : L"", LF_FACESIZE);
    // This runs on each refresh, so the font of the previous style is released before the new one
    // takes its place.
    m_fontFrameCaption.DeleteObject();
    m_fontFrameCaption.CreateFontIndirect(&lf);
}

void CXTPFrameThemeModernUI::RefreshMetrics()
{
    // The base has to run first: it sets m_nCaptionHeight from its own section, and the value from
    // "Frame" read below must replace it.
    CXTPFramePaintManager::RefreshMetrics();
    LoadStyleParts();

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // Stands for a colour the style does not give.
    const COLORREF clrNone = COLORREF(-1);
    m_nCaptionHeight = pDpi->ScaleY(DAVIniInt(L"Frame", L"CaptionHeight", -1));
    m_clrFrameBorderInactive.SetStandardValue(DAVIniColor(L"Frame.Inactive", L"BorderColor", clrNone));
    m_clrFrameBorderActive.SetStandardValue(DAVIniColor(L"Frame.Active", L"BorderColor", clrNone));
    m_clrFrameCaption[3].SetCustomValue(DAVIniColor(L"Frame.Inactive", L"FontColor", clrNone));
    const COLORREF clrActiveText = DAVIniColor(L"Frame.Active", L"FontColor", clrNone);
    m_clrFrameCaption[2].SetCustomValue(clrActiveText);
    m_clrFrameCaption[4].SetCustomValue(clrActiveText);
    // Slot 4 takes both its custom and its standard colour from slot 2, so the two parts of a
    // split title match on an active frame. Slot 2 has to be set before this line.
    m_clrFrameCaption[4].SetStandardValue(m_clrFrameCaption[2].GetStandardColor());

    m_csFrameCaptionButtonInactive.ReloadMetrics(L"Frame.CaptionButton.Inactive");
    m_csFrameCaptionButtonActive.ReloadMetrics(L"Frame.CaptionButton.Active");
    m_csFrameCaptionButtonHot.ReloadMetrics(L"Frame.CaptionButton.Hot");
    m_csFrameCaptionButtonPressed.ReloadMetrics(L"Frame.CaptionButton.Pressed");

    // A negative height asks for the size of the characters, not of the whole cell: a FontSize of
    // 12 gives -12 at 96 DPI and -18 at 144.
    CreateCaptionFont(-pDpi->ScaleY(DAVIniInt(L"Frame", L"FontSize", -1)), DAVIniString(L"Frame", L"FontFace", L""));
}
