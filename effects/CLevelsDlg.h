#pragma once
#include "controls/CHeadStatic.h"
#include "controls/CSliderEx.h"
#include "effects/CBitmapAdjustDlg.h"
#include "imaging/CLUTfunc.h"
#include "resources/Resource.h"

// Levels of the active object's bitmap: input black and white points, a
// midtone gamma and output black and white points, through the master table.
class CLevelsDlg : public CBitmapAdjustDlg
{
public:
    enum { IDD = IDD_LEVELS };

    explicit CLevelsDlg(CWnd* pParent = nullptr);

    // Gamma slider position to gamma: 0.01 .. 1 below the middle, 1 .. 3 above.
    static double GammaFromPosition(int position);

    CSliderEx m_outHighSlider;
    CSliderEx m_outLowSlider;
    CSliderEx m_inHighSlider;
    CSliderEx m_gammaSlider;
    CSliderEx m_inLowSlider;
    CHeadStatic m_outputHeading;
    CHeadStatic m_inputHeading;
    CLUTfunc m_lut;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnReset();
    DECLARE_MESSAGE_MAP()

private:
    void SetNeutral();
    void Apply();
};
