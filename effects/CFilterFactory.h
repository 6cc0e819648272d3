#pragma once
#include <initializer_list>
#include <memory>

#include "platform/classlib/classlib.h"

// One named parameter of a filter: the label beside its slider, the value
// loaded when the filter is chosen and the colour of the slider's bar.
struct FilterParam
{
    CString name;
    int value = 0;
    COLORREF color = 0;
};

// One filter of the table.
struct FilterDef
{
    int id = 0;
    CString name;
    int count = 0;
    FilterParam params[8];
};

// The per-pixel filter engine behind Bitmap Color Tweak: a fixed table of
// named filters with up to eight integer parameters each. It keeps its own
// copy of the picture and every rule reads only that copy, so Apply can run
// again with other values; alpha is never written.
class CFilterFactory : public CObject
{
public:
    static constexpr int kMaxFilters = 32;
    static constexpr int kSlots = 8;

    CFilterFactory();
    ~CFilterFactory() override;

    // A negative id takes the next one after the highest stored so far.
    void AddFilter(int id, LPCTSTR name, int count, std::initializer_list<FilterParam> params);
    CString GetFilterName(int id) const;
    void SelectFilter(int id);
    int GetParamCount() const { return m_currentCount; }
    int GetParamValue(int i) const;
    void SetParamValue(int i, int value);
    CString GetParamName(int i) const;
    COLORREF GetParamColor(int i) const;

    // Borrows the pixels (B, G, R, A rows) and copies them as the source.
    void SetImage(BYTE* pixels, int width, int height);
    void Apply();

    // The source copy's reads, as the rules see them.
    int GetLuminance(int x, int y) const;
    int GetClampedPixel(int x, int y, int k) const;
    int Convolve3x3(int k, int a, int b, int c, int d, int e, int f, int g, int h, int i, int divisor) const;
    void PutChannel(int k, int value);

private:
    bool IsValidId(int id) const { return id >= 0 && id < kMaxFilters; }
    int PixelCount() const;
    const BYTE* Source(int x, int y) const { return m_source.get() + (static_cast<size_t>(y) * m_width + x) * 4; }
    void RunRule();

    // Colour filters.
    void Boost();
    void Saturation();
    void Balance();
    void Contrast();
    void Sharpen();
    void Antialias();
    void Colorize();
    void Shift();
    void Solarize();
    void Quantize();
    // Effect, art and mosaic filters.
    void Embossed();
    void OilEmboss();
    void AgedPhoto();
    void PastelPop();
    void PosterArt();
    void Colored();
    void Melter();
    void PopColors();
    void ThreeColors();
    void UrbanArt();
    void NeonArt();
    void GlowingEdge();
    void Oceanic();
    void GradientPoster();
    void Mosaic3();
    void MosaicSoft();
    void MosaicHard();
    void PutSample(int u, int v);

    int m_highestId = 0;
    int m_scratch[256] = {};
    FilterDef m_table[kMaxFilters];
    BYTE* m_destination = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<BYTE[]> m_source;
    int m_currentFilter = 0;
    int m_currentValues[kSlots] = {};
    CString m_currentNames[kSlots];
    int m_currentCount = 0;
    COLORREF m_currentColors[kSlots];
    COLORREF m_grey = 0x404040;
    COLORREF m_white = 0xFFFFFF;
    COLORREF m_blue = 0xFF0000;
    COLORREF m_green = 0x00FF00;
    COLORREF m_red = 0x0000FF;
    int m_x = 0;
    int m_y = 0;
    // The values the running rule reads: the current ones kept to 0..255.
    int m_p[kSlots] = {};
};
