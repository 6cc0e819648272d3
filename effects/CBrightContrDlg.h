#pragma once
#include "effects/CBitmapAdjustDlg.h"
#include "imaging/CLUTfunc.h"
#include "platform/classlib/CSliderCtrl.h"
#include "resources/Resource.h"

// Brightness and contrast of the active object's bitmap through the master
// lookup table; two plain trackbars centred at 127.
class CBrightContrDlg : public CBitmapAdjustDlg
{
public:
    enum { IDD = IDD_BRIGHTNESS_CONTRAST };

    explicit CBrightContrDlg(CWnd* pParent = nullptr);

    CSliderCtrl m_contrastBar;
    CSliderCtrl m_brightnessBar;
    CLUTfunc m_lut;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()
};
