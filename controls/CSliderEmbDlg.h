#pragma once
#include <windows.h>

#include "platform/classlib/CDialog.h"
#include "platform/classlib/CFont.h"

// A modal popup 0..100 slider with a value label, opened at the cursor so
// that its thumb lies under it. It holds the mouse capture: moving sets the
// value, the release ends the dialog with OK. The caller sets m_nValue
// before DoModal and reads it after.
class CSliderEmbDlg : public CDialog
{
public:
    explicit CSliderEmbDlg(CWnd* pParent = nullptr);
    ~CSliderEmbDlg() override;

    // A skin bitmap if the application has one, else the bitmap resource.
    void SetBackground(UINT nBitmapId);
    BOOL OnInitDialog() override;

    int m_nValue = 50;
    HBITMAP m_hBackground = nullptr; // owned
    int m_nBackgroundHeight = 0;
    int m_nBackgroundWidth = 0;
    int m_nMargin = 2;
    CFont m_font;

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
