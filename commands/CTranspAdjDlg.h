#pragma once
#include "controls/CSliderEx.h"
#include "platform/classlib/CDialog.h"
#include "platform/classlib/classlib.h"
#include "resources/Resource.h"

class CDrawObject;
class CZelkoraView;

// "Adjust Transparency": a slider over the object's transparency value,
// previewed on the canvas as it moves. OK and Cancel both keep the last value.
class CTranspAdjDlg : public CDialog
{
public:
    enum { IDD = IDD_ADJUST_TRANSPARENCY };
    enum { kPreviewTimer = 1, kPreviewDelay = 100 };

    CTranspAdjDlg(CDrawObject* object, CZelkoraView* view);

    CSliderEx m_slider;
    CDrawObject* m_object;
    CZelkoraView* m_view;

    // The slider stood at position: the object takes it; the end of a drag
    // shows it at once, other steps after a short pause.
    void ApplyPosition(int position, UINT code);
    // Re-renders the object and repaints the canvas now.
    void Preview();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()
};
