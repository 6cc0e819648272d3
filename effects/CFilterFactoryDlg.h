#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

#include "controls/CSliderEx.h"
#include "effects/CFilterFactory.h"
#include "imaging/CDIBSection.h"

// "Bitmap Color Tweak": picks one filter of the factory, sets its parameters
// on coloured sliders and previews the result on a reduced copy of the
// caller's 32-bit pixels. The caller's pixels change only on Apply (IDOK).
class CFilterFactoryDlg : public CDialog
{
public:
    static constexpr int kSlots = CFilterFactory::kSlots;

    explicit CFilterFactoryDlg(CWnd* pParent = nullptr);

    void FitToSliders(int count);

    // Set by the caller before the dialog is shown.
    BYTE* m_picture = nullptr;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;

    CDIBSection m_preview;
    CDIBSection m_pristinePreview;
    int m_previewWidth = 0;
    int m_previewHeight = 0;
    CFilterFactory m_factory;
    CSliderEx m_sliders[kSlots];
    CStatic m_previewFrame;
    CComboBox m_filterList;

    // The label and slider ids of each parameter slot.
    static const int kLabelIds[kSlots];
    static const int kSliderIds[kSlots];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnPaint();
    afx_msg void OnFilterChange();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnRandom();
    DECLARE_MESSAGE_MAP()

private:
    void MakePreview();
    void PassValues();
    void RefreshPreview();
    CRect FrameRect() const;
};
