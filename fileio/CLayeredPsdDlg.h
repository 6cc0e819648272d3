#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

// "Layered PSD": which PSD writer takes the objects as layers (0 "PhotoShop
// 6 and newer", 1 "PhotoShop 5 and older", which also keeps the layer
// names) and whether shadows are merged with their objects. Both are kept
// in the profile section "Export".
class CLayeredPsdDlg : public CDialog
{
public:
    enum { IDD = IDD_LAYERED_PSD, IDC_PSD_FORMAT = IDC_LAYERED_PSD_FORMAT, IDC_MERGE_SHADOWS = IDC_LAYERED_PSD_MERGE_SHADOWS };

    explicit CLayeredPsdDlg(CWnd* pParent = nullptr);

    int m_nPsdFormat;
    int m_bMergeShadows;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
