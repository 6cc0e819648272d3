#pragma once
#include "fileio/CPrintOptionBase.h"

// "Fine Print (MegaRender)": a canvas view's Enhanced Print layout, the
// Mega-Render magnification (index + 2, index 0..8) chosen from the DPI or
// setting it, and the texture option. Print (IDOK) and Repeat Last (which
// sets m_bRepeatLast) hand the values back.
class CPrintOptionMegaDlg : public CPrintOptionBase
{
public:
    explicit CPrintOptionMegaDlg(CWnd* pParent = nullptr);

    int m_nMegaIndex;
    int m_nTexture; // 0 original DPI, 1 resample; -1 selects neither
    int m_bRepeatLast;
    // The file Repeat Last prints again.
    CString m_lastPrintPath;

protected:
    BOOL OnInitDialog() override;
    void UpdateSizes() override;
    void EnableControls() override;
    void ReadControls() override;
    void WriteControls() override;

    afx_msg void OnSelChangeMegaRender();
    afx_msg void OnRepeatLast();
    DECLARE_MESSAGE_MAP()
};
