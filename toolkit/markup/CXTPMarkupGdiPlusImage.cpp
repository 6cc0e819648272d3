#include "toolkit/markup/CXTPMarkupGdiPlusImage.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "toolkit/foundation/DAVUrlLocator.h"
#include "toolkit/markup/CMarkupImageTimerMaps.h"
#include "toolkit/markup/IXTPMarkupDeviceDependentImageSite.h"

namespace {

// GDI+'s frame dimension of animated pictures.
const GUID kFrameDimensionTime = {0x6AEDBD6D, 0x3FB5, 0x418A, {0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72}};
const ULONG kPropertyTagFrameDelay = 0x5100;
const WORD kPropertyTagTypeLong = 4;

BOOL IsDigits(LPCWSTR lpszText)
{
    // An empty text is not a number; without this test the loop would accept it and Load would ask
    // for icon 0.
    if (*lpszText == L'\0')
        return FALSE;
    for (; *lpszText != L'\0'; ++lpszText) {
        if (*lpszText < L'0' || *lpszText > L'9')
            return FALSE;
    }
    return TRUE;
}

} // namespace

CXTPMarkupGdiPlusImage::CXTPMarkupGdiPlusImage(CXTPMarkupGdiPlus* pBinding, IXTPMarkupDeviceDependentImageSite* pSite)
    : CXTPMarkupGdiImage(pSite), m_pBinding(pBinding)
{}

CXTPMarkupGdiPlusImage::~CXTPMarkupGdiPlusImage()
{
    ReleaseAll();
}

CXTPMarkupContext* CXTPMarkupGdiPlusImage::GetMarkupContext() const
{
    return m_pSite != nullptr ? m_pSite->GetMarkupContext() : nullptr;
}

void CXTPMarkupGdiPlusImage::SetImage(GpImage* pImage)
{
    // Passing the image already held only reads its size again; disposing it here would leave
    // m_pImage dangling.
    if (m_pImage != nullptr && m_pImage != pImage)
        m_pBinding->GdipDisposeImage(m_pImage);
    m_pImage = pImage;
    // The size stays 0 by 0 unless both queries succeed, which LoadStream takes as a failed load.
    m_szImage = SIZE{0, 0};
    UINT nWidth = 0, nHeight = 0;
    if (m_pImage != nullptr && m_pBinding->GdipGetImageWidth(m_pImage, &nWidth) == CXTPMarkupGdiPlus::statusOk &&
        m_pBinding->GdipGetImageHeight(m_pImage, &nHeight) == CXTPMarkupGdiPlus::statusOk)
        m_szImage = SIZE{static_cast<LONG>(nWidth), static_cast<LONG>(nHeight)};
}

void CXTPMarkupGdiPlusImage::ReleaseAll()
{
    // The timer goes first, because its map entry points to this image.
    StopAnimation();
    std::free(m_pFrameDelays);
    m_pFrameDelays = nullptr;
    m_nFrameCount = 0;
    m_nCurrentFrame = 0;
    SetImage(nullptr);
    ReleaseIcon();
}

BOOL CXTPMarkupGdiPlusImage::Load(LPCWSTR lpszSource, int nWidth)
{
    ReleaseAll();
    if (lpszSource == nullptr)
        return FALSE;
    if (IsDigits(lpszSource))
        return LoadManagerIcon(static_cast<UINT>(std::wcstoul(lpszSource, nullptr, 10)), nWidth);
    DAV_URL_LOCATOR locator = {};
    if (FAILED(ParseUrl(lpszSource, &locator, nullptr)))
        return FALSE;
    if (LoadStream(locator))
        return TRUE;
    // A resource GDI+ cannot read may still be a bitmap or an icon.
    if (std::wcsncmp(lpszSource, L"res://", 6) != 0)
        return FALSE;
    return LoadResourceIcon(locator.lpszName, nWidth);
}

BOOL CXTPMarkupGdiPlusImage::LoadStream(DAV_URL_LOCATOR& locator)
{
    IStream* pStream = nullptr;
    if (FAILED(OpenStream(&locator, &pStream)) || pStream == nullptr)
        return FALSE;
    GpImage* pImage = nullptr;
    const int nStatus = m_pBinding->GdipLoadImageFromStream(pStream, &pImage);
    // GDI+ keeps its own reference to the stream while the image needs it, so this one can go.
    pStream->Release();
    if (nStatus != CXTPMarkupGdiPlus::statusOk || pImage == nullptr)
        return FALSE;
    SetImage(pImage);
    if (m_szImage.cx == 0 && m_szImage.cy == 0) {
        SetImage(nullptr);
        return FALSE;
    }
    PrepareAnimation();
    return TRUE;
}

void CXTPMarkupGdiPlusImage::PrepareAnimation()
{
    UINT nDimensions = 0;
    if (m_pBinding->GdipImageGetFrameDimensionsCount(m_pImage, &nDimensions) != CXTPMarkupGdiPlus::statusOk ||
        nDimensions == 0 || nDimensions > 64)
        return;
    std::vector<GUID> dimensions(nDimensions);
    if (m_pBinding->GdipImageGetFrameDimensionsList(m_pImage, dimensions.data(), nDimensions) !=
        CXTPMarkupGdiPlus::statusOk)
        return;
    UINT nFrames = 0;
    if (m_pBinding->GdipImageGetFrameCount(m_pImage, &dimensions[0], &nFrames) != CXTPMarkupGdiPlus::statusOk)
        nFrames = 0;
    m_nFrameCount = nFrames;
    UINT nSize = 0;
    if (m_pBinding->GdipGetPropertyItemSize(m_pImage, kPropertyTagFrameDelay, &nSize) != CXTPMarkupGdiPlus::statusOk ||
        nSize < sizeof(CXTPMarkupGdiPlus::GpPropertyItem))
        return;
    // The item's value lies in the same block behind the header, so nSize covers both and one free
    // releases them.
    m_pFrameDelays = static_cast<CXTPMarkupGdiPlus::GpPropertyItem*>(std::malloc(nSize));
    if (m_pFrameDelays == nullptr)
        return;
    if (m_pBinding->GdipGetPropertyItem(m_pImage, kPropertyTagFrameDelay, nSize, m_pFrameDelays) !=
        CXTPMarkupGdiPlus::statusOk) {
        std::free(m_pFrameDelays);
        m_pFrameDelays = nullptr;
        return;
    }
    m_nCurrentFrame = 0;
    ShowNextFrame();
}

// The length counts bytes, so a length of 12 holds delays for frames 0 to 2; frame 3 gets 0, which
// ShowNextFrame turns into 100 ms.
UINT CXTPMarkupGdiPlusImage::GetFrameDelay(const CXTPMarkupGdiPlus::GpPropertyItem* pItem, UINT nFrame)
{
    // Only values inside the item count: a short item leaves the last frames without delay.
    if (pItem == nullptr || pItem->value == nullptr || pItem->type != kPropertyTagTypeLong ||
        nFrame >= pItem->length / sizeof(UINT32))
        return 0;
    UINT32 nDelay = 0;
    std::memcpy(&nDelay, static_cast<const BYTE*>(pItem->value) + static_cast<size_t>(nFrame) * sizeof(UINT32),
                sizeof(nDelay));
    return nDelay;
}

// Does nothing without a pending timer. KillTimer and the map both refer to the calling thread, so
// this has to run on the thread that set the timer.
void CXTPMarkupGdiPlusImage::StopAnimation()
{
    if (m_nTimerId == 0)
        return;
    ::KillTimer(nullptr, m_nTimerId);
    if (CMarkupImageTimerMaps::TimerMap* pMap = CMarkupImageTimerMaps::GetThreadMap())
        pMap->RemoveKey(m_nTimerId);
    m_nTimerId = 0;
    m_nTimerDelay = 0;
}

void CXTPMarkupGdiPlusImage::ShowNextFrame()
{
    // A Windows timer repeats until killed; ending it here lets each frame have its own delay.
    StopAnimation();
    if (m_pImage == nullptr)
        return;
    m_pBinding->GdipImageSelectActiveFrame(m_pImage, &kFrameDimensionTime, m_nCurrentFrame);
    if (m_pSite != nullptr)
        m_pSite->OnImageChanged();
    if (m_nFrameCount < 2)
        return;
    // Read before the index advances, so the delay belongs to the frame just selected; with 3
    // frames the index runs 0, 1, 2, 0.
    const ULONGLONG nHundredths = GetFrameDelay(m_pFrameDelays, m_nCurrentFrame);
    m_nCurrentFrame = (m_nCurrentFrame + 1) % m_nFrameCount;
    // Without a map of its own the thread could not find the image again: a still picture.
    CMarkupImageTimerMaps::TimerMap* pMap = CMarkupImageTimerMaps::GetThreadMap();
    if (pMap == nullptr)
        return;
    // Hundredths become milliseconds: 5 gives 50, and 0 gives 100. The 64-bit type keeps a large
    // delay from wrapping before it is capped.
    const ULONGLONG nMilliseconds = nHundredths == 0 ? 100 : nHundredths * 10;
    const UINT nDelay = static_cast<UINT>(nMilliseconds < USER_TIMER_MAXIMUM ? nMilliseconds : USER_TIMER_MAXIMUM);
    const UINT_PTR nTimerId = ::SetTimer(nullptr, 0, nDelay, &CMarkupImageTimerMaps::OnTimer);
    if (nTimerId == 0)
        return;
    pMap->SetAt(nTimerId, this);
    m_nTimerId = nTimerId;
    m_nTimerDelay = nDelay;
}
