#pragma once
#include <windows.h>

#include <cstdio>
#include <vector>

class CISImageEx;

// Writes an animated GIF89a file frame by frame with the program's own
// encoder: every frame is reduced to 256 colours by CNeuralQuantizer (learnt,
// then refined) and coded by CGifLzwCoder. Layout:
//   "GIF89a" (Open)
//   first frame: logical screen (flags 0xF7), its table as the global colour
//     table, the NETSCAPE2.0 loop extension when the repeat count is >= 0
//   every frame: graphic control extension (delay in 1/100 s), image
//     descriptor (flags 0x00 for the first frame, 0x87 and a 768-byte local
//     table for later ones), minimum code size 8, LZW sub-blocks, 0x00
//   0x3B (Close)
// Frames are expected at the logical screen size, which the first frame sets.
class CGifAnimEncoder
{
public:
    enum { kDefaultSampleFactor = 10 };

    CGifAnimEncoder();
    ~CGifAnimEncoder();

    BOOL Open(LPCWSTR lpszPath);
    // False when not started, for a null image, or when the frame could not
    // be converted or written. A delay of 0 takes the default delay.
    BOOL AddFrame(const CISImageEx* pImage, int nDelay);
    // One frame quantised and LZW-coded at a screen size, ready to be
    // written. CodeFrame touches no encoder, so frames can be coded on
    // several threads at once and added in order afterwards.
    struct CodedFrame
    {
        int width = 0; // the screen size it was coded at
        int height = 0;
        int pictureWidth = 0; // the size of the picture given
        int pictureHeight = 0;
        std::vector<BYTE> colorTable;
        std::vector<BYTE> indexPixels;
        bool used[256] = {};
        std::vector<BYTE> imageData; // minimum code size, sub-blocks, terminator
    };
    // Codes the frame at nWidth x nHeight (the frame's own size when either
    // is below 1); false for an image without pixels or without memory.
    static bool CodeFrame(const CISImageEx& image, int nWidth, int nHeight, int nSampleFactor, CodedFrame& frame);
    // Writes a coded frame, taking its buffers; false when not started, when
    // the frame was coded at another size than the screen, or on a write error.
    BOOL AddCodedFrame(CodedFrame& frame, int nDelay);
    bool IsSizeSet() const { return m_bSizeSet; }
    int GetSampleFactor() const { return m_nSampleFactor; }

    // Writes the trailer; false when not started or the file could not be
    // completed. The encoder can then write another file.
    BOOL Close();

    // -1 writes no loop extension, 0 loops forever, n repeats n times.
    void SetRepeat(int nRepeat) { m_nRepeat = nRepeat; }
    void SetDelay(int nDelay) { m_nDelay = nDelay; }
    void SetTransparentColor(COLORREF color);
    // -1 picks the disposal from the transparency; else its low three bits.
    void SetDisposal(int nDisposal) { m_nDisposal = nDisposal; }
    void SetSampleFactor(int nFactor) { m_nSampleFactor = nFactor; }
    // Each quantised frame is copied here as an 8-bit image with its palette.
    void SetPreviewImage(CISImageEx* pPreview) { m_pPreview = pPreview; }

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetTransparentIndex() const { return m_nTransparentIndex; }
    const std::vector<BYTE>& GetColorTable() const { return m_colorTable; }
    const std::vector<BYTE>& GetIndexPixels() const { return m_indexPixels; }

private:
    void TakeFrame(CodedFrame& frame);
    int NearestUsedColor(COLORREF color) const;
    void WriteScreenDescriptor();
    void WriteColorTable();
    void WriteLoopExtension();
    void WriteControlExtension(int nDelay);
    void WriteImageDescriptor();
    void PutByte(int value);
    void PutWord(int value);
    void Reset();

    int m_nWidth;
    int m_nHeight;
    COLORREF m_transparentColor;
    bool m_bNoTransparency;
    int m_nTransparentIndex;
    int m_nRepeat;
    int m_nDelay;
    bool m_bStarted;
    FILE* m_pFile;
    std::vector<BYTE> m_indexPixels;
    std::vector<BYTE> m_colorTable;
    bool m_used[256];
    int m_nPaletteSize;
    int m_nDisposal;
    bool m_bFirstFrame;
    bool m_bSizeSet;
    int m_nSampleFactor;
    CISImageEx* m_pPreview;

    CGifAnimEncoder(const CGifAnimEncoder&) = delete;
    CGifAnimEncoder& operator=(const CGifAnimEncoder&) = delete;
};
