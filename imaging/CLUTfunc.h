#pragma once
#include "platform/classlib/classlib.h"

// Four 256-entry tone tables and the colour operations built on them.
// Table 0 is red and the master table of the single-table operations,
// 1 green, 2 blue; table 3 holds the largest-channel histogram. Builders
// store values already in 0..255. 32-bit pixels are B, G, R, A and their
// fourth byte is never touched; 24-bit pixels hold R, G, B.
class CLUTfunc : public CObject
{
public:
    CLUTfunc();
    ~CLUTfunc() override;

    void Reset();

    // brightness -255..255, contrast -127..127; into table 0.
    void SetBrightnessContrast(int brightness, int contrast);
    // Into table 0, 1 or 2. Gamma 0 applies no gamma.
    void SetLevels(int inLow, int inHigh, int outLow, int outHigh, double gamma);
    void SetLevelsG(int inLow, int inHigh, int outLow, int outHigh, double gamma);
    void SetLevelsB(int inLow, int inHigh, int outLow, int outHigh, double gamma);
    // Power curves per channel into tables 0..2; above 1 lightens.
    void SetChannelCurves(double kR, double kG, double kB);

    void ApplyToRGB24(BYTE* pixels, int width, int height) const;
    void ApplyChannelsToRGB24(BYTE* pixels, int width, int height) const;
    void ApplyToBGRA(BYTE* pixels, int width, int height) const;
    void ApplyChannelsToBGRA(BYTE* pixels, int width, int height) const;

    void Histogram24(const BYTE* pixels, int width, int height);
    void Histogram32(const BYTE* pixels, int width, int height);
    int GetPeak0() const { return Peak(m_pTable[0]); }
    int GetPeak1() const { return Peak(m_pTable[1]); }
    int GetPeak2() const { return Peak(m_pTable[2]); }
    int GetPeak3() const { return Peak(m_pTable[3]); }

    // Gamma other than 0 also boosts saturation (32-bit variant only). A
    // channel of one value keeps it.
    void AutoLevels(BYTE* pixels, int width, int height, double gamma);
    void AutoLevels24(BYTE* pixels, int width, int height, double gamma);

    void HueSaturation(BYTE* pixels, int width, int height, int hueDegrees, int lightnessPercent, int saturationPercent,
                       int colorize);
    void Saturate24(BYTE* pixels, int width, int height, int amount);
    void Desaturate24(BYTE* pixels, int width, int height);
    void Desaturate32(BYTE* pixels, int width, int height);
    void Invert32(BYTE* pixels, int width, int height);

    const int* GetTable(int index) const { return m_pTable[index]; }

    static int HueToChannel(double m1, double m2, double h);

protected:
    static int Peak(const int* table);
    static int TableValue(double v);
    static void BuildLevels(int* table, int inLow, int inHigh, int outLow, int outHigh, double gamma);
    static void FindRange(const int* histogram, int& low, int& high);
    static void BuildAutoLevels(int* table, int low, int high, double gamma);

    int* m_pTable[4];

private:
    CLUTfunc(const CLUTfunc&) = delete;
    void Histogram(const BYTE* pixels, int width, int height, int step);
};
