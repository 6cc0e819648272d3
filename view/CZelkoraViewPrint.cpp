// The canvas view's printing: Print, Print Preview and Enhanced Print, and
// the printing draw that places the picture on the page.
#include <vector>

#include "core/CLibraryFolders.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CMemoryGuard.h"
#include "platform/imagelib/ImgSource.h"
#include "toolkit/docking/CXTPTabClientWnd.h"
#include "view/CPrintHost.h"
#include "view/CViewHost.h"
#include "view/CZelkoraView.h"

namespace {

// The document over white as 24-bit pixels, top row first, 3 x width bytes a row.
bool RenderCanvasRGB(CZelkoraDoc& document, std::vector<BYTE>& rgb, int& width, int& height)
{
    width = document.CanvasWidth;
    height = document.CanvasHeight;
    if (width <= 0 || height <= 0)
        return false;
    CDIBSection picture;
    document.RenderDocument(picture, FALSE, RGB(255, 255, 255), nullptr, FALSE, FALSE, FALSE);
    // The copy below steps through rows of width * 4 bytes, so a picture of another size would be
    // read out of bounds.
    if (picture.IsEmpty() || picture.m_nWidth != width || picture.m_nHeight != height)
        return false;
    // The buffer can be large; a failed allocation is turned into false here instead of leaving
    // the function as an exception.
    if (!CMemoryGuard::Run(false, [&] {
            rgb.assign(static_cast<size_t>(width) * 3 * height, 0);
            return true;
        }))
        return false;
    const BYTE* bits = picture.GetBits();
    for (int y = 0; y < height; ++y) {
        // The bitmap is bottom-up, blue first.
        const BYTE* source = bits + static_cast<size_t>(height - 1 - y) * width * 4;
        BYTE* target = rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x, source += 4, target += 3) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
        }
    }
    return true;
}

} // namespace

// OnEnhancedPrint has its page written to this path and PrintCanvas loads it from there, so both
// must ask here.
CString CZelkoraView::GetPrintFilePath()
{
    return CLibraryFolders::GetFilePath(11, L"print.png", FALSE);
}

// Each print command runs this first. PrintCanvas draws nothing outside editing mode, so the mode
// has to be entered before printing starts.
void CZelkoraView::PrepareForPrinting()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    if (!document->EditingMode)
        document->EnterEditingMode();
    UpdateZoomSizes();
    SetZoomScale(1.0f);
}

void CZelkoraView::OnPrintCommand()
{
    PrepareForPrinting();
    OnFilePrint();
}

void CZelkoraView::OnPrintPreviewCommand()
{
    PrepareForPrinting();
    // The preview covers the frame; the tabs would stay on top of it.
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (frame != nullptr && frame->m_hWndMDIClient != nullptr) {
        // FromHandlePermanent finds only a window that already has its own object and makes no
        // temporary wrapper, so a plain client window gives null and is left alone.
        auto* tabs = dynamic_cast<CXTPTabClientWnd*>(CWnd::FromHandlePermanent(frame->m_hWndMDIClient));
        if (tabs != nullptr && tabs->IsAttached() && tabs->Detach()) {
            // Recorded only after a successful Detach, so ReattachTabs attaches nothing that was
            // not taken off.
            m_detachedTabs = tabs;
            m_detachedTabsFrame = frame;
        }
    }
    OnFilePrintPreview();
    // No preview came up (no printer): the tabs come back at once.
    if (m_pPrintPreview == nullptr)
        ReattachTabs();
}

// Both pointers are cleared in any case, which makes a second call harmless; a frame window that
// is already gone is skipped.
void CZelkoraView::ReattachTabs()
{
    if (m_detachedTabs != nullptr && m_detachedTabsFrame != nullptr && ::IsWindow(m_detachedTabsFrame->m_hWnd)) {
        m_detachedTabs->Attach(m_detachedTabsFrame);
        m_detachedTabs->SetFlags(3);
    }
    m_detachedTabs = nullptr;
    m_detachedTabsFrame = nullptr;
}

// Lets the user choose layout and texture, has the page written to a file and starts the normal
// print, which picks the file up in PrintCanvas.
void CZelkoraView::OnEnhancedPrint()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    const int width = document->CanvasWidth;
    const int height = document->CanvasHeight;
    CDIBSection picture;
    if (width > 0 && height > 0)
        document->RenderDocument(picture, FALSE, RGB(255, 255, 255), nullptr, FALSE, FALSE, FALSE);

    // The dialog starts from the last accepted values and edits a copy, so leaving it without
    // confirming keeps the stored ones.
    CPrintHost::EnhancedPrint choice{m_printLayout, m_printTexture, m_printMegaIndex, 0};
    const CString path = GetPrintFilePath();
    if (CPrintHost::Current().EditEnhancedPrint(this, picture.IsEmpty() ? nullptr : &picture, width, height, path,
                                                choice) != HostAnswer::Done)
        return;
    m_printLayout = choice.layout;
    m_printTexture = choice.texture;
    m_printMegaIndex = choice.megaIndex;
    // A failed render shows as the missing file when the page is drawn.
    if (!choice.repeatLast)
        CPrintHost::Current().RenderPrintFile(*document, path, choice.megaIndex, choice.texture);
    m_enhancedPrintPending = 1;
    PrepareForPrinting();
    OnFilePrint();
}

BOOL CZelkoraView::MakeBitmapFromRGB(const BYTE* pixels, int width, int height, CBitmap& bitmap)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return FALSE;
    HDC screen = ::GetDC(nullptr);
    HBITMAP made = _is6_RGBToHBITMAP(pixels, static_cast<UINT32>(width), static_cast<UINT32>(height),
                                     static_cast<UINT32>(width) * 3, screen, nullptr);
    ::ReleaseDC(nullptr, screen);
    if (made == nullptr)
        return FALSE;
    // The old bitmap is released only once the new one exists, so a failure leaves the caller's
    // bitmap as it was. After Attach the CBitmap owns the handle.
    bitmap.DeleteObject();
    bitmap.Attach(made);
    return TRUE;
}

BOOL CZelkoraView::MakeCanvasBitmap(CBitmap& bitmap)
{
    CZelkoraDoc* document = GetDocument();
    std::vector<BYTE> rgb;
    int width = 0, height = 0;
    if (document == nullptr || !RenderCanvasRGB(*document, rgb, width, height))
        return FALSE;
    return MakeBitmapFromRGB(rgb.data(), width, height, bitmap);
}

void CZelkoraView::StretchDrawRGB(const BYTE* pixels, int width, int height, CDC* pDC, const CRect& rect)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || !(GetRasterCaps(pDC) & RC_STRETCHDIB))
        return;
    _is6_StretchDrawRGB(pDC->GetSafeHdc(), pixels, static_cast<UINT32>(width), static_cast<UINT32>(height),
                        static_cast<UINT32>(width) * 3, rect.left, rect.top, rect.Width(), rect.Height(), nullptr);
}

void CZelkoraView::StretchDrawCanvas(CDC* pDC, const CRect& rect)
{
    CZelkoraDoc* document = GetDocument();
    std::vector<BYTE> rgb;
    int width = 0, height = 0;
    // The device is asked before the canvas is rendered, so no picture is built for a device that
    // cannot stretch it.
    if (document == nullptr || !(GetRasterCaps(pDC) & RC_STRETCHDIB) || !RenderCanvasRGB(*document, rgb, width, height))
        return;
    StretchDrawRGB(rgb.data(), width, height, pDC, rect);
}

// A set seam function answers in place of the device, so both the copy and the stretch paths
// follow it.
int CZelkoraView::GetRasterCaps(CDC* pDC)
{
    return s_rasterCapsSeam ? s_rasterCapsSeam(pDC) : pDC->GetDeviceCaps(RASTERCAPS);
}

void CZelkoraView::PrintCanvas(CDC* pDC)
{
    CZelkoraDoc* document = GetDocument();
    if (pDC == nullptr || document == nullptr || !document->EditingMode)
        return;
    const int pending = m_enhancedPrintPending;
    // Cleared before anything can fail, so an error does not turn the next plain print into an
    // enhanced one.
    m_enhancedPrintPending = 0;

    CBitmap bitmap;
    CISImageEx loaded;
    int width = 0, height = 0;
    PrintLayout layout{};
    if (pending) {
        if (loaded.LoadFile(GetPrintFilePath(), CISImageEx::typePNG, 0) != 0) {
            CUserPrompt::Ask(L"Can't open temporary file...not enough disk space?");
            return;
        }
        const BYTE* rgb = loaded.GetRGBBits();
        if (rgb == nullptr || loaded.GetSize().cx <= 0 || loaded.GetSize().cy <= 0) {
            CUserPrompt::Ask(L"Can't open temporary file...not enough disk space?(2)");
            return;
        }
        width = loaded.GetSize().cx;
        height = loaded.GetSize().cy;
        if (!MakeBitmapFromRGB(rgb, width, height, bitmap)) {
            CUserPrompt::Ask(L"Can't allocate enough memory for printing.");
            return;
        }
        layout = m_printLayout;
    } else {
        width = document->CanvasWidth;
        height = document->CanvasHeight;
        if (!MakeCanvasBitmap(bitmap)) {
            CUserPrompt::Ask(L"Can't allocate enough memory for printing.");
            return;
        }
        layout = CViewHost::Current().GetPrintLayout();
    }
    const int mode = layout.mode, dpi = layout.dpi;
    const double sizeW = layout.width, sizeH = layout.height;
    if (width <= 0 || height <= 0 || dpi <= 0)
        return;

    const int resX = pDC->GetDeviceCaps(HORZRES), resY = pDC->GetDeviceCaps(VERTRES);
    const int ppiX = pDC->GetDeviceCaps(LOGPIXELSX), ppiY = pDC->GetDeviceCaps(LOGPIXELSY);
    // The extent is the number of canvas pixels that make up one inch on paper, because the
    // viewport below is one inch of device pixels. The dpi value applies when neither branch below
    // does.
    CSize extent(dpi, dpi);
    if (mode == 0 && resX > 0 && resY > 0 && ppiX > 0 && ppiY > 0) {
        // Fits the canvas to the page: 4800 x 6600 dots at 600 per inch are 8 x 11 inches, so a
        // canvas of 1600 x 1100 gives extents of 200 and 100.
        extent.cx = static_cast<int>(width / (static_cast<double>(resX) / ppiX));
        extent.cy = static_cast<int>(height / (static_cast<double>(resY) / ppiY));
    } else if (mode == 2 && sizeW > 0.0 && sizeH > 0.0) {
        // A canvas 1000 pixels wide with a layout width of 5 gives 200 pixels per inch, and so
        // prints 5 inches wide.
        extent.cx = static_cast<int>(width / sizeW);
        extent.cy = static_cast<int>(height / sizeH);
    }
    // An extent of 0 would leave the mapping undefined: nothing is printed.
    if (extent.cx <= 0 || extent.cy <= 0 || ppiX <= 0 || ppiY <= 0)
        return;
    // The isotropic mode uses the smaller of the two scales, so the picture keeps its proportions:
    // extents of 200 and 100 at 600 dots per inch allow factors 3 and 6, and 3 is used. In this
    // mode the window extent must be set before the viewport extent.
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowExt(extent);
    pDC->SetViewportExt(ppiX, ppiY);

    const CRect target(0, 0, width, height);
    const int caps = GetRasterCaps(pDC);
    bool copied = false;
    if ((caps & RC_BITBLT) && (caps & RC_BITMAP64)) {
        CDC memory;
        if (memory.CreateCompatibleDC(pDC)) {
            CBitmap* old = memory.SelectObject(&bitmap);
            if (old != nullptr) {
                HPALETTE previous =
                    ::SelectPalette(pDC->GetSafeHdc(), static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), FALSE);
                if (previous != nullptr)
                    ::RealizePalette(pDC->GetSafeHdc());
                copied = pDC->BitBlt(0, 0, width, height, &memory, 0, 0, SRCCOPY) != FALSE;
                if (previous != nullptr)
                    ::SelectPalette(pDC->GetSafeHdc(), previous, FALSE);
                // The bitmap has to leave the memory DC before it is deleted below, since a
                // selected bitmap cannot be deleted.
                memory.SelectObject(old);
                copied = true;
            }
        }
    }
    // Reached when the device lacks the copy capabilities or the memory DC could not be set up. An
    // enhanced print still has its pixels in the loaded image; a plain one renders the canvas
    // again.
    if (!copied) {
        if (pending)
            StretchDrawRGB(loaded.GetRGBBits(), width, height, pDC, target);
        else
            StretchDrawCanvas(pDC, target);
    }
    bitmap.DeleteObject();
}
