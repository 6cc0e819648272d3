#pragma once
#include "controls/CSliderEx.h"
#include "effects/CBitmapAdjustDlg.h"
#include "imaging/CLUTfunc.h"
#include "resources/Resource.h"

// Hue, saturation and lightness of the active object's bitmap; the sliders
// show the shift around their middle positions.
class CHueSatDlg : public CBitmapAdjustDlg
{
public:
    enum { IDD = IDD_HUE_SATURATION };

    explicit CHueSatDlg(CWnd* pParent = nullptr);

    CSliderEx m_lightnessSlider;
    CSliderEx m_saturationSlider;
    CSliderEx m_hueSlider;
    CLUTfunc m_lut;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()
};
