#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

// "Metafile Translation": the modeless progress window of a vector file
// read, with the counts of objects, packages and package bytes. Cancel only
// raises the stop flag, which the reader tests between records; the window
// stays until the reader goes.
class CWmfTransDlg : public CDialog
{
public:
    enum { IDD = 327, IDC_TOTAL_SIZE = 1150, IDC_PACKAGES = 1149, IDC_OBJECTS = 1148 };

    CWmfTransDlg();
    ~CWmfTransDlg() override;

    CStatic TotalSize;
    CStatic Packages;
    CStatic Objects;
    int Stop;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
};
