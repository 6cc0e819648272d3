#pragma once
#include <windows.h>

#include "toolkit/markup/CXTPMarkupGdiImage.h"
#include "toolkit/markup/CXTPMarkupGdiPlus.h"

class CXTPMarkupContext;
struct DAV_URL_LOCATOR;

// The image a GDI+ device draws: a GDI+ image with its pixel size, or the
// image-manager icon when there is none. An image of several frames with
// frame delays animates itself through a thread timer of the loading
// thread. The site's context supplies the colour that is transparent in
// images without alpha.
class CXTPMarkupGdiPlusImage : public CXTPMarkupGdiImage
{
public:
    using GpImage = CXTPMarkupGdiPlus::GpImage;

    CXTPMarkupGdiPlusImage(CXTPMarkupGdiPlus* pBinding, IXTPMarkupDeviceDependentImageSite* pSite);
    ~CXTPMarkupGdiPlusImage() override;

    BOOL Load(LPCWSTR lpszSource, int nWidth) override;

    CXTPMarkupContext* GetMarkupContext() const;
    GpImage* GetImage() const { return m_pImage; }
    UINT GetWidth() const { return static_cast<UINT>(m_szImage.cx); }
    UINT GetHeight() const { return static_cast<UINT>(m_szImage.cy); }
    // Takes over pImage (null drops the current one) and reads its size.
    void SetImage(GpImage* pImage);

    UINT GetFrameCount() const { return m_nFrameCount; }
    // The frame shown next.
    UINT GetCurrentFrame() const { return m_nCurrentFrame; }
    // The pending timer, 0 when the picture stands still.
    UINT_PTR GetTimerId() const { return m_nTimerId; }
    // The period of the pending timer in milliseconds.
    UINT GetTimerDelay() const { return m_nTimerDelay; }

    // Selects the current frame, tells the site and times the next one.
    void ShowNextFrame();
    // The delay of a frame in hundredths of a second from a frame-delay
    // item; 0 for a frame the item holds no value for.
    static UINT GetFrameDelay(const CXTPMarkupGdiPlus::GpPropertyItem* pItem, UINT nFrame);

private:
    void ReleaseAll();
    void StopAnimation();
    // Reads the frames and their delays and shows the first frame.
    void PrepareAnimation();
    // The picture from a file or resource stream; TRUE when it loaded.
    BOOL LoadStream(DAV_URL_LOCATOR& locator);

    CXTPMarkupGdiPlus* m_pBinding;
    GpImage* m_pImage = nullptr;
    UINT m_nFrameCount = 0;
    UINT m_nCurrentFrame = 0;
    CXTPMarkupGdiPlus::GpPropertyItem* m_pFrameDelays = nullptr;
    UINT_PTR m_nTimerId = 0;
    UINT m_nTimerDelay = 0;
};
