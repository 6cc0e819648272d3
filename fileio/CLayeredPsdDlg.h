#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

// "Layered PSD": which PSD writer takes the objects as layers (0 "PhotoShop
// 6 and newer", 1 "PhotoShop 5 and older", which also keeps the layer
// names) and whether shadows are merged with their objects. Both are kept
// in the profile section "Export".
class CLayeredPsdDlg : public CDialog
{
public:
    enum { IDD = 339, IDC_PSD_FORMAT = 1023, IDC_MERGE_SHADOWS = 1024 };

    explicit CLayeredPsdDlg(CWnd* pParent = nullptr);

    int m_nPsdFormat;
    int m_bMergeShadows;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
