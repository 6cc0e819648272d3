#include "toolkit/themes/CXTPFrameThemeVisualStudio2012.h"

#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/themes/CXTPModernUIFrameBorder.h"
#include "toolkit/themes/CXTPModernUIFrameCaptionButton.h"

namespace {

// Borders first (left, top, right, bottom), then the caption buttons.
const LPCWSTR kPartNames[CXTPFrameThemeVisualStudio2012::xtpPartCount] = {
    L"Frame/BorderLeft.xaml",     L"Frame/BorderTop.xaml",      L"Frame/BorderRight.xaml",   L"Frame/BorderBottom.xaml",
    L"Frame/ButtonMinimize.xaml", L"Frame/ButtonMaximize.xaml", L"Frame/ButtonRestore.xaml", L"Frame/ButtonClose.xaml",
};

constexpr int kBorderParts = 4;
constexpr COLORREF kDefaultCaption = RGB(239, 239, 242);

} // namespace

CXTPFrameThemeVisualStudio2012::CXTPFrameThemeVisualStudio2012(CXTPPaintManager* pPaintManager)
    : CXTPFrameThemeOffice2007System(pPaintManager)
{
    for (int i = 0; i < xtpPartCount; ++i) {
        if (i < kBorderParts)
            m_arrParts[i] = new CXTPModernUIFrameBorder;
        else
            m_arrParts[i] = new CXTPModernUIFrameCaptionButton;
    }
}

CXTPFrameThemeVisualStudio2012::~CXTPFrameThemeVisualStudio2012()
{
    for (CXTPMarkupThemePart* pPart : m_arrParts)
        delete pPart;
}

void CXTPFrameThemeVisualStudio2012::LoadFrameParts(HZIP hZip, CXTPMarkupContext* pContext)
{
    if (m_bPartsLoaded)
        return;
    m_bPartsLoaded = TRUE;
    for (int i = 0; i < xtpPartCount; ++i)
        m_arrParts[i]->LoadPart(hZip, kPartNames[i], pContext);
}

BOOL CXTPFrameThemeVisualStudio2012::HasFrameParts() const
{
    for (const CXTPMarkupThemePart* pPart : m_arrParts) {
        if (pPart->GetElement() != nullptr)
            return TRUE;
    }
    return FALSE;
}

void CXTPFrameThemeVisualStudio2012::RefreshCaptionColors()
{
    m_clrFrameCaption[0].SetCustomValue(DAVIniColor(L"Frame.Active", L"CaptionColor", kDefaultCaption));
    m_clrFrameCaption[1].SetCustomValue(DAVIniColor(L"Frame.Inactive", L"CaptionColor", kDefaultCaption));
}

void CXTPFrameThemeVisualStudio2012::SetCaptionBackground(COLORREF clr)
{
    m_clrFrameCaption[0].SetCustomValue(clr);
    m_clrFrameCaption[1].SetCustomValue(clr);
}
