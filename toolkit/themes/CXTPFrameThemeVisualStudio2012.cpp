/*
 * Adjusts the flat base frame with fixed button sizes, its own icon margins and a shadow whose
 * colour follows activation. CreateFrameShadow sets the shadow up in the active colour and
 * OnFrameActivate recolours it later. Caption backgrounds can come from a derived constructor or
 * from the style; both write the same two slots, so the later call decides.
 */
#include "toolkit/themes/CXTPFrameThemeVisualStudio2012.h"

#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFrameShadow.h"
#include "toolkit/foundation/CXTPFrameShadowManager.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {

constexpr COLORREF kDefaultCaption = RGB(239, 239, 242);
constexpr COLORREF kShadowActive = RGB(0, 122, 204);
constexpr COLORREF kShadowInactive = RGB(48, 48, 48);
constexpr BYTE kShadowOpacity = 128;

} // namespace

CXTPFrameThemeVisualStudio2012::CXTPFrameThemeVisualStudio2012(CXTPPaintManager* pPaintManager)
    : CXTPFrameThemeModernUI(pPaintManager)
{
    // The left and right margins are scaled once, here: 12 becomes 18 at 150%.
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_rcIconMargin = CRect(pDpi->ScaleX(12), 0, pDpi->ScaleX(12), 0);
}

CRect CXTPFrameThemeVisualStudio2012::CalcFrameBorder(CXTPCommandBarsFrameHook* pHook)
{
    CRect rcBorder = CXTPFrameThemeModernUI::CalcFrameBorder(pHook);
    // A maximised MDI child gives up 4 scaled pixels at the top, which is 6 at 150%.
    if (pHook != nullptr && pHook->IsMDIMaximizedChild())
        rcBorder.top -= DAVGetDpiHelper()->ScaleY(4);
    return rcBorder;
}

CSize CXTPFrameThemeVisualStudio2012::GetCaptionButtonSize(int /*nId*/, HWND /*hwndFrame*/)
{
    return GetCaptionButtonSizeDefault();
}

CSize CXTPFrameThemeVisualStudio2012::GetCaptionButtonSizeDefault()
{
    // At 150% this gives 51 by 39.
    return DAVGetDpiHelper()->ScaleSize(CSize(34, 26));
}

CXTPFrameShadow* CXTPFrameThemeVisualStudio2012::CreateFrameShadow(HWND hwndFrame)
{
    CWnd* pFrame = CWnd::FromHandle(hwndFrame);
    if (pFrame == nullptr)
        return nullptr;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nSize = pDpi->ScaleY(5);
    const int nCorner = pDpi->ScaleY(3);
    CXTPFrameShadowManager* pManager = DAVGetFrameShadowManager();
    // A shadow the window already has is kept and reset to the same values that EnableShadow gets
    // below, so a change to one branch belongs in the other too.
    if (CXTPFrameShadow* pShadow = pManager->GetShadow(pFrame)) {
        pShadow->SetColor(kShadowActive);
        pShadow->SetSize(nSize);
        pShadow->SetInset(nCorner);
        pShadow->SetOffset(CPoint(0, 0));
        pShadow->SetTransparency(kShadowOpacity);
        return pShadow;
    }
    return pManager->EnableShadow(pFrame, kShadowActive, nSize, nCorner, CPoint(0, 0), kShadowOpacity);
}

void CXTPFrameThemeVisualStudio2012::OnFrameActivate(BOOL bActive, HWND /*hwndFrame*/, CXTPFrameShadow* pShadow)
{
    if (pShadow != nullptr)
        pShadow->SetColor(bActive ? kShadowActive : kShadowInactive);
}

void CXTPFrameThemeVisualStudio2012::RefreshCaptionColors()
{
    m_clrFrameCaption[0].SetCustomValue(DAVIniColor(L"Frame.Active", L"CaptionColor", kDefaultCaption));
    m_clrFrameCaption[1].SetCustomValue(DAVIniColor(L"Frame.Inactive", L"CaptionColor", kDefaultCaption));
}

// Both slots get one colour, so the caption background does not change with activation.
void CXTPFrameThemeVisualStudio2012::SetCaptionBackground(COLORREF clr)
{
    m_clrFrameCaption[0].SetCustomValue(clr);
    m_clrFrameCaption[1].SetCustomValue(clr);
}
