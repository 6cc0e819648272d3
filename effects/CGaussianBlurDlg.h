#pragma once
#include "controls/CSliderEx.h"
#include "effects/CBitmapAdjustDlg.h"
#include "resources/Resource.h"

// Gaussian blur (mode 0) or unsharp mask (mode 1) of the active object's
// bitmap, previewed on the canvas; the three settings of each mode live in
// the user's profile and are written only by OK.
class CGaussianBlurDlg : public CBitmapAdjustDlg
{
public:
    enum { IDD = IDD_GAUSSIAN_BLUR };
    enum { ModeBlur = 0, ModeSharpen = 1 };

    explicit CGaussianBlurDlg(CWnd* pParent = nullptr);

    // Starts from the backup every time; alpha is never changed. Radius is
    // taken up to 10, amount up to 1 (blur) or 2 (sharpen).
    static void ApplyGaussian(int mode, const BYTE* backup, BYTE* pixels, int width, int height, double radius,
                              double amount, int threshold);

    CSliderEx m_thresholdSlider;
    CSliderEx m_amountSlider;
    CSliderEx m_radiusSlider;
    double m_dAmount = 1.0;
    double m_dRadius = 1.0;
    int m_nThreshold = 0;
    int m_nMode = ModeBlur;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    LPCTSTR Section() const;
    void Preview();
};
