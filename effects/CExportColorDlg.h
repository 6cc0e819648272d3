#pragma once
#include "controls/CSliderEx.h"
#include "imaging/CLUTfunc.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

// "Color Correction": three numbers, either the exponents of the red, green
// and blue curves (RGB mode) or a hue shift, saturation and lightness (HSL
// mode, optionally colorizing), previewed on the caller's picture. The mode
// travels folded into the numbers: HSL values come and go increased by
// 1200, colorized ones by 2400.
class CExportColorDlg : public CDialog
{
public:
    enum { IDD = IDD_COLOR_CORRECTION };
    enum { ModeRGB = 0, ModeHSL = 1 };

    explicit CExportColorDlg(CWnd* pParent = nullptr);

    // Slider position (0..200) to curve exponent and back.
    static double ExponentFromPosition(int position);
    static int PositionFromExponent(double exponent);

    int m_nRGBOnly = 0;
    CString m_strTitle;
    CButton m_colorizeBox;
    CStatic m_bottomLabel;
    CStatic m_middleLabel;
    CStatic m_topLabel;
    CSliderEx m_bottomSlider;
    CSliderEx m_middleSlider;
    CSliderEx m_topSlider;
    // Red, green, blue exponents; or hue, saturation, lightness.
    double m_dTop = 1.0;
    double m_dMiddle = 1.0;
    double m_dBottom = 1.0;
    int m_nMode = ModeRGB;
    int m_nColorize = 0;
    BYTE* m_pPixels = nullptr;
    BYTE* m_pBackup = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    // Invalidated after each preview; nothing is previewed without it.
    CWnd* m_pTarget = nullptr;
    CLUTfunc m_lut;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnRemove();
    afx_msg void OnModeClicked();
    afx_msg void OnColorizeClicked();
    afx_msg void OnReset();
    DECLARE_MESSAGE_MAP()

private:
    void DecodeValues();
    void ShowMode();
    void ValuesToSliders();
    void SlidersToValues();
    void SetAllValues(double value);
    void Preview();
};
