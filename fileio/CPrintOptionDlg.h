#pragma once
#include "fileio/CPrintOptionBase.h"

// "Print Size Set": the application's print layout for the normal Print,
// with the default printer's facts, the resulting DPI and size, a format
// list and the page preview. Values go back to the caller on Set (IDOK).
class CPrintOptionDlg : public CPrintOptionBase
{
public:
    explicit CPrintOptionDlg(CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void UpdateSizes() override;
    void EnableControls() override;

    afx_msg void OnSelChangeFormat();
    DECLARE_MESSAGE_MAP()
};
