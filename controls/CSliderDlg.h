#pragma once
#include <windows.h>

#include "platform/classlib/CDialog.h"

class CSliderControl;

// The slider button's popup: a 16 x 104 vertical 0..100 slider shown with
// its thumb under the mouse. It holds the mouse capture, so it sees every
// move until the release, which reports to the dialog and ends it. It
// deletes itself when its window goes.
class CSliderDlg : public CDialog
{
public:
    CSliderDlg();
    ~CSliderDlg() override;

    // Creates and shows the popup at a screen point for a position; FALSE
    // when the window cannot be made (the caller still owns the object).
    BOOL ShowAt(CPoint point, int nPosition, CSliderControl* pOwner);
    // Takes no focus: the dialog that holds the slider button stays active.
    BOOL OnInitDialog() override;

    CSliderControl* m_pOwner = nullptr;
    int m_nThumbY = 0;
    int m_bMoved = 0;

protected:
    void PostNcDestroy() override;

    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    bool m_bAutoDelete = false;
};
