#pragma once
#include <windows.h>

#include "controls/CColorSelect.h"
#include "controls/CEditTip.h"
#include "controls/CSliderControl.h"
#include "controls/CSliderEx.h"
#include "fileio/CDisplayDlg.h"
#include "fileio/CExportDlgCombo.h"
#include "imaging/CLUTfunc.h"
#include "platform/classlib/CDialog.h"
#include "platform/classlib/CFile.h"
#include "resources/Resource.h"

class CZelkoraDoc;

// "Export": the still picture of a document as a JPEG, BMP, PNG (also with
// transparency) or GIF file, resized, sharpened, colour-reduced and colour
// corrected as chosen, with a live preview of the real output file. Other
// commands build one without showing it to use its writers.
class CExportDlg : public CDialog
{
public:
    enum { IDD = IDD_EXPORT_IMAGE };
    enum {
        kIdBackgroundBar = IDC_EXPORT_IMAGE_BACKGROUND_BAR,
        kIdGifTransparent = IDC_EXPORT_IMAGE_GIF_TRANSPARENT,
        kIdQuality = IDC_EXPORT_IMAGE_QUALITY,
        kIdSharpen = IDC_EXPORT_IMAGE_SHARPEN,
        kIdFormat = IDC_EXPORT_IMAGE_FORMAT,
        kIdColorCount = IDC_EXPORT_IMAGE_COLOR_COUNT,
        kIdWidthPercent = IDC_EXPORT_IMAGE_WIDTH_PERCENT,
        kIdHeightPercent = IDC_EXPORT_IMAGE_HEIGHT_PERCENT,
        kIdPreviewPlace = IDC_EXPORT_IMAGE_PREVIEW_PLACE,
        kIdLockAspect = IDC_EXPORT_IMAGE_LOCK_ASPECT,
        kIdWidth = IDC_EXPORT_IMAGE_WIDTH,
        kIdHeight = IDC_EXPORT_IMAGE_HEIGHT,
        kIdColorsN = IDC_EXPORT_IMAGE_COLORS_N,
        kIdDitherNone = IDC_EXPORT_IMAGE_DITHER_NONE,
        kIdDitherDiffusion = IDC_EXPORT_IMAGE_DITHER_DIFFUSION,
        kIdDitherFloyd = IDC_EXPORT_IMAGE_DITHER_FLOYD,
        kIdPreview = IDC_EXPORT_IMAGE_PREVIEW,
        kIdColorsLabel = IDC_EXPORT_IMAGE_COLORS_LABEL,
        kIdProgressive = IDC_EXPORT_IMAGE_PROGRESSIVE,
        kIdGrayscale = IDC_EXPORT_IMAGE_GRAYSCALE,
        kIdQualityLabel = IDC_EXPORT_IMAGE_QUALITY_LABEL,
        kIdDitherLabel = IDC_EXPORT_IMAGE_DITHER_LABEL,
        kIdColors24 = IDC_EXPORT_IMAGE_COLORS24,
        kIdColors256 = IDC_EXPORT_IMAGE_COLORS256,
        kIdStatus = IDC_EXPORT_IMAGE_STATUS,
        kIdDefineColor = IDC_EXPORT_IMAGE_DEFINE_COLOR,
        kIdResizeFilter = IDC_EXPORT_IMAGE_RESIZE_FILTER,
        kIdAlphaOnly = IDC_EXPORT_IMAGE_ALPHA_ONLY,
        kIdNegativeMask = IDC_EXPORT_IMAGE_NEGATIVE_MASK,
        kIdBackgroundText = IDC_EXPORT_IMAGE_BACKGROUND_TEXT,
        kIdSubsampling = IDC_EXPORT_IMAGE_SUBSAMPLING,
        kIdUseColor = IDC_EXPORT_IMAGE_USE_COLOR,
        kIdSetDpi = IDC_EXPORT_IMAGE_SET_DPI,
        kIdDpi = IDC_EXPORT_IMAGE_DPI,
        kIdColorGroup = IDC_EXPORT_IMAGE_COLOR_GROUP,
        kIdWidthSlider = IDC_EXPORT_IMAGE_WIDTH_SLIDER,
        kIdHeightSlider = IDC_EXPORT_IMAGE_HEIGHT_SLIDER,
    };
    // Format codes: the five the list offers, and three only callers give.
    enum {
        kJpeg = 0,
        kBmp,
        kPng,
        kPngTransparent,
        kGif,
        kFormatCount,
        kMegaRenderJpeg = 5, // a ".png" or ".psd" name chooses that file kind
        kDocumentPsd = 6,
        kEditableJpeg = 7,
        kDocumentSvg = 8
    };
    enum { kPreviewTimer = 1, kPreviewDelay = 800 };

    explicit CExportDlg(CWnd* pParent = nullptr);
    ~CExportDlg() override;

    // The Image Export command: the dialog filled from the document's export
    // settings, run, and on OK the settings copied back.
    static INT_PTR RunForDocument(CZelkoraDoc* pDocument, CWnd* pParent);

    // ---- what the format and colours choice make (save dialog and writer)
    struct OutputKind
    {
        LPCTSTR title;
        LPCTSTR filter;
        LPCTSTR pattern; // also the save dialog's default extension text
        LPCTSTR extension;
        int bits; // 24 or 32 true colour, 8 or 4 with a palette
        int colors; // palette size asked of the quantiser, 0 without
    };
    static OutputKind DescribeOutput(int format, int colorsChoice, int colorCount);
    // The quantiser's count: 0 is 1, anything above 256 (negatives included,
    // read as unsigned) is 256.
    static int QuantizerColors(int count);
    // The save dialog's first name and folder for a pattern and extension.
    CString InitialSaveName(LPCTSTR pattern, LPCTSTR extension) const;
    CString InitialSaveFolder() const;
    // The preview file, "export.tmp" of the per-user "exporttemp" folder.
    static CString PreviewPath();

    // ---- background colour text
    static CString HexDigitText(int value);
    // "A" to "F" (upper case only) are 10 to 15; anything else its decimal
    // value, 0 for a non-digit or an empty text.
    static int HexDigitValue(const CString& digit);
    static CString ColorToHexText(COLORREF color);
    static COLORREF ParseHexColor(const CString& text);
    // At most six characters, each not 0-9 or A-F made "F".
    static CString SanitizeHexText(const CString& text);

    // ---- the pipeline (CExportDlgPipeline.cpp)
    void PrepareSource();
    void ExportOrPreview(BOOL bSave);
    void SharpenOutput(BYTE* buffer, int width, int height);

    // ---- image writers; rows top-down and tightly packed: RGB or RGBA
    // bytes, or one palette index a byte with a 256-entry B, G, R, reserved
    // palette. 1 when the file was written, 0 otherwise; no message.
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

    // ---- JPEG with an embedded project: [JPEG][block]["STANDALONE"][block
    // length, 32-bit LE]. The block is an archived "CMPCD", the raw project
    // length R, the packed length P (0: stored) and the P zlib bytes or the R
    // raw ones. The project is written without its preview picture: the JPEG
    // is the preview.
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

    // ---- handlers
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnExportButton();
    void OnFormatChange();
    void OnPreview();
    void OnColorsRadio();
    void EnableDitherRadios();
    void OnLockAspect();
    void OnWidthChange();
    void OnHeightChange();
    void OnWidthPercentChange();
    void OnHeightPercentChange();
    void ApplyPercentChange(bool widthSide);
    void OnAlphaMaskOnly();
    void OnNegativeMask();
    void OnBackgroundTextChange();
    void OnApplyBackground();
    void OnUseColorCorrection();
    void OnDefineColorCorrection();
    void OnSetDPI();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();

    // The preview's delay after size edits; a test replaces the clock.
    virtual void RestartPreviewTimer();
    virtual void StopPreviewTimer();

    // ---- members
    CString m_strLastExportPath;
    double m_dRed = 1.0;
    double m_dGreen = 1.0;
    double m_dBlue = 1.0;
    int m_nSharpenAmount = 0;
    int m_bResized = 0;
    int m_bInitialising = 0;
    COLORREF m_clrBackground = RGB(255, 255, 255);
    CZelkoraDoc* m_pDoc = nullptr;
    CLUTfunc m_lut;
    CExportDlgCombo m_formatCombo;
    CSliderEx m_qualitySlider;
    CSliderEx m_sharpenSlider;
    CEditTip m_widthPercentEdit;
    CEditTip m_heightPercentEdit;
    CSliderControl m_widthSlider;
    CSliderControl m_heightSlider;
    CColorSelect m_backgroundBar;
    int m_nFormat = -1;
    int m_nColors = 0;
    int m_nDither = 2;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bLockAspect = 1;
    int m_bProgressive = 0;
    int m_bGrayscale = 0;
    int m_nColorCount = 64;
    int m_nResizeFilter = 0;
    int m_bAlphaOnly = 0;
    int m_bNegativeMask = 0;
    CString m_strBackground;
    int m_bSubsampling = 1;
    int m_bUseColor = 0;
    double m_dWidthPercent = 100.0;
    double m_dHeightPercent = 100.0;
    int m_bSetDPI = 0;
    int m_nDPI = 300;
    int m_bGifTransparent = 0;
    int m_nQuality = 75;
    // Layered PSD: 0 the PhotoShop 6 writer, else the one that keeps the
    // layer names; shadows merged with their objects or layers of their own.
    int m_nPsdFormat = 1;
    int m_bMergeShadows = 0;
    BYTE* m_pSourceRGB = nullptr;
    BYTE* m_pSourceAlpha = nullptr;
    int m_nSourceWidth = 0;
    int m_nSourceHeight = 0;
    COLORREF m_clrSavedBackground = RGB(255, 255, 255);
    BYTE m_bTransparentMode = 0;
    CDisplayDlg m_preview;

protected:
    // Values into the controls without their change handlers answering.
    void ShowValues();
    void SetPercentColors();
    void ShowItem(int id, BOOL show);
    void EnableItem(int id, BOOL enable);
    // The save dialog of an output kind: false when cancelled.
    bool AskSavePath(const OutputKind& kind, CString& path);
    void FreeSource();

    int m_bShowingValues = 0;

private:
    // The resolution handed to the PNG writer: 72 dpi, or the Set DPI value.
    double PngPixelsPerMetre() const;
    int UnpackProjectBlock(const BYTE* data, UINT length);
    int LoadProject(const BYTE* raw, UINT length);

    DECLARE_MESSAGE_MAP()
};
