#pragma once
#include <memory>
#include <vector>

#include "imaging/CPictureWork.h"
#include "imaging/PixelTarget.h"
#include "platform/classlib/classlib.h"

// The program-wide 32-bit bitmap: rows of B, G, R, A bytes, 4 x width bytes
// each without padding, bottom row first, straight (not premultiplied) alpha.
// An empty bitmap holds an 8 x 8 zero placeholder with m_bEmpty set.
// Read from an archive that has a CPictureReads attached, a picture's pixels
// unpack on a worker while the archive is read on: it waits for them before
// it hands them out through its methods (GetBits, copies, stores) or lets go
// of them. A picture read packed keeps its stream (CPictureSource), and
// copies of it share the stream, so that a snapshot may name the pixels
// while they stay as read (CSharedPictures).
class CPictureRuns;
class CPictureReads;
class CPictureSource;
class CSharedPictures;

class CDIBSection : public CObject
{
    DECLARE_DYNAMIC(CDIBSection)
public:
    CDIBSection();
    ~CDIBSection() override;

    void Serialize(CArchive& ar) override;

    void Create(int width, int height, int depth = 32);
    void MakeEmpty();

    void CopyFrom(const CDIBSection* pSource);
    CDIBSection& operator=(const CDIBSection& source);

    // System bitmaps and device contexts.
    HBITMAP CreateGDIBacked(HDC hdc, int width, int height);
    void GrabFromDC(HDC hdc, int x, int y, int width, int height);
    int FromHBITMAP(HBITMAP hBitmap, HDC hdc);

    // Plain pixel buffers; each makes a picture of width x height.
    void SetFromRGB(const BYTE* pData, int width, int height);
    void SetFromRGBA(const BYTE* pData, int width, int height);
    void CopyFromRGBA(const BYTE* pData, int width, int height);
    void SetFromBGRA(const BYTE* pData, int width, int height);

    void Draw(HDC hdc, int x, int y);
    int StretchDraw(HDC hdc, int xDest, int yDest, int cxDest, int cyDest, int xSrc, int ySrc, int cxSrc, int cySrc);

    // Compositing with the mixing modes (BlendMode.h). Bitmap positions count
    // rows upward from the bottom edge; device positions are the device's own.
    void ComposeFrom(const CDIBSection* pSource, int x, int y, int mode);
    void ComposeFastFrom(const CDIBSection* pSource, int x, int y, int mode);
    void DrawWithBlendMode(HDC hdc, int x, int y, int mode);
    // The same mix straight into a target's pixels, the top-left corner at (x, y).
    void DrawWithBlendMode(const PixelTarget& target, int x, int y, int mode) const;
    // The normal-mode mix into a target of a picture that `cover`, its
    // top-left corner at (coverX, coverY), is mixed over next in coverMode
    // (a shadow under its object): where that mode is normal, the stretches
    // of one opaque pixel in cover would replace these pixels whole, and
    // they are left out.
    void DrawUnder(const PixelTarget& target, int x, int y, const CDIBSection& cover, int coverX, int coverY,
                   int coverMode) const;
    void ScreenBlendFrom(const CDIBSection* pSource, int x, int y, double factor);
    void DrawScreen(HDC hdc, int x, int y, double factor);
    void DrawGhost(HDC hdc, int x, int y);
    void DrawHalfInRect(HDC hdc, int left, int top, int width, int height, int bitmapX, int bitmapY);

    // Pixel operations. Planes are width x height bytes; SetAlphaFromPlane
    // takes a top-down plane, the channel transfers use memory row order.
    void FillColor(COLORREF color);
    void FillOpaque(COLORREF color);
    void SetAlpha(int value);
    void SetAlphaFromPlane(const BYTE* pPlane);
    void SubtractAlphaFrom(const CDIBSection* pSource, int x, int y);
    void GetChannel(BYTE* pPlane, int index) const;
    void SetChannel(const BYTE* pPlane, int index);
    int CountPixelsOfColor(COLORREF color) const;
    void FillChecker(int columns, int rows);
    // The rectangle is in picture coordinates (y down) and is normalised in place.
    void CropFrom(const CDIBSection* pSource, CRect& rect);
    void Sharpen(int amount);
    void BoostDetail(int amount);

    // The pixels, to read or write: the runs found in them are forgotten.
    BYTE* GetBits() const
    {
        WaitForPixels();
        ForgetRuns();
        return m_pBits;
    }
    // Returns once pixels being unpacked on a worker are in place.
    void WaitForPixels() const
    {
        if (m_unpacking != nullptr)
            FinishUnpacking();
    }
    // Finds the picture's runs of one repeated pixel once it has been drawn
    // unchanged before, for the canvas to mix it through them. Not while
    // the picture is being drawn on other threads.
    void PrepareRuns() const;
    // The runs found in the pixels as they are, or null.
    const CPictureRuns* Runs() const;
    // To be called by whatever changes the pixels without a method of this class.
    void ForgetRuns() const;
    BOOL IsEmpty() const { return m_bEmpty; }
    // The packed stream the pixels were read from, while they are still as
    // it gave them; else null.
    const std::vector<BYTE>* KeptStream() const;

    BOOL m_bUsePageFile;
    BITMAPINFOHEADER* m_pHeader;
    BYTE* m_pBits;
    int m_nWidth;
    int m_nHeight;
    BOOL m_bEmpty;
    int m_nBitCount;
    HBITMAP m_hBitmap;
    HANDLE m_hMapping;
    void* m_pView;

protected:
    // Pixels left as the allocation gives them unless `clear`: for a caller
    // that writes every byte.
    void Alloc(int width, int height, bool clear = true);
    static std::vector<BYTE> ReadPixels(CArchive& ar, UINT count);
    BOOL AllocPageFile(DWORD size);
    void Free();
    BITMAPINFOHEADER* NewHeader(int width, int height);

    void StoreCompressed(CArchive& ar, int raw);
    void LoadCompressed(CArchive& ar, int width, int height);
    bool StoreShared(CArchive& ar, CSharedPictures& shared, int raw);
    void LoadShared(CArchive& ar, int width, int height);

private:
    friend class CPictureReads;
    CDIBSection(const CDIBSection&) = delete;
    void FinishUnpacking() const;

    mutable std::shared_ptr<const CPictureRuns> m_runs;
    mutable int m_drawsUnchanged = 0;
    // The unpacking of the pixels on a worker, until it is waited for.
    mutable CPictureWork::Ticket m_unpacking;
    // The packed stream the pixels were unpacked from, until they go or are
    // found changed.
    std::shared_ptr<const CPictureSource> m_source;
};
