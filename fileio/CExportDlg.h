#pragma once
#include "platform/classlib/CDialog.h"
#include "platform/classlib/CFile.h"
#include "platform/classlib/classlib.h"

class CZelkoraDoc;

// The still-image Export dialog (template 160).
//
// Its image writers turn one buffer into one file; rows are top-down and
// tightly packed: RGB or RGBA bytes, or one palette index a byte with a
// 256-entry B, G, R, reserved palette. Each answers 1 when the file was
// written, 0 otherwise, and shows nothing: the caller decides what to say.
// Commands that only want a JPEG or a PNG construct the dialog without
// showing it; the writers then read the constructor's settings.
//
// An editable JPEG is the JPEG of the picture followed by the document's
// project: [JPEG][block]["STANDALONE"][block length, 32-bit LE]. The block is
// an archived "CMPCD", the raw project length R, the packed length P (0:
// stored) and the P zlib bytes or the R raw ones. The project is written
// without its preview picture: the JPEG is the preview.
class CExportDlg : public CDialog
{
public:
    enum { IDD = 160 };

    explicit CExportDlg(CWnd* pParent = nullptr);
    ~CExportDlg() override;

    // ---- image writers
    // 24-bit, or 8/4-bit indices with colorCount palette entries; 4 bits are
    // packed two a byte, the first pixel in the high nibble.
    int WriteBMP(LPCTSTR path, const BYTE* pixels, int width, int height, int is24Bit, int bits, int colorCount,
                 const RGBQUAD* palette);
    int WritePNG8(LPCTSTR path, const BYTE* pixels, int width, int height, const RGBQUAD* palette);
    int WritePNG24(LPCTSTR path, const BYTE* pixels, int width, int height);
    int WritePNG32(LPCTSTR path, const BYTE* pixels, int width, int height);
    int WriteJPEG(LPCTSTR path, const BYTE* pixels, int width, int height, int quality, int grayscale, int progressive);
    // transparentIndex -1 writes a GIF87a without transparency.
    int WriteGIF(LPCTSTR path, const BYTE* pixels, int width, int height, int background, int transparentIndex,
                 const RGBQUAD* palette);

    // ---- JPEG with an embedded project
    // Appends the document's project to the finished JPEG at path; failures
    // are shown as messages and leave a plain JPEG.
    void MakeEditableJpeg(LPCTSTR path);
    // 1 when path holds an embedded project and it was loaded into the
    // document; 0 otherwise (the caller opens the file as a picture).
    int OpenEditableJpeg(LPCTSTR path);
    // store: packs `length` raw project bytes into a block and appends it
    // with its trailer to `file`; 1 when written. load: `file` is unused and
    // data/length are a block; unpacks it into the document; 1 when loaded.
    int SerializeProjectBlock(CFile* file, int store, const BYTE* data, UINT length);

    // Packed lengths above this are refused when reading.
    static constexpr UINT kMaxPackedLength = 10000000;

    CZelkoraDoc* m_pDoc = nullptr;
    int m_bSubsampling = 1;
    int m_bSetDPI = 0;
    int m_nDPI = 300;

private:
    // The resolution handed to the PNG writer: 72 dpi, or the Set DPI value.
    double PngPixelsPerMetre() const;
    int UnpackProjectBlock(const BYTE* data, UINT length);
    int LoadProject(const BYTE* raw, UINT length);
};
