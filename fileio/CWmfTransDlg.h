#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

// "Metafile Translation": the modeless progress window of a vector file
// read, with the counts of objects, packages and package bytes. Cancel only
// raises the stop flag, which the reader tests between records; the window
// stays until the reader goes.
class CWmfTransDlg : public CDialog
{
public:
    enum { IDD = IDD_METAFILE_TRANSLATION, IDC_TOTAL_SIZE = IDC_WMF_TOTAL_SIZE, IDC_PACKAGES = IDC_WMF_PACKAGES, IDC_OBJECTS = IDC_WMF_OBJECTS };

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
