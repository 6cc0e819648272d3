#pragma once
#include <windows.h>

#include "platform/classlib/CDialog.h"

// Least form of the later colour-export dialog: OK and Cancel, the exponents handed back unchanged.
class CExportColorDlg : public CDialog
{
public:
    enum { IDD = 267 };

    explicit CExportColorDlg(CWnd* pParent = nullptr) : CDialog(static_cast<UINT>(IDD), pParent) {}

    int m_nMode = 0;
    BYTE* m_pPixels = nullptr;
    BYTE* m_pCopy = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CWnd* m_pPreview = nullptr;
    double m_dRed = 1.0;
    double m_dGreen = 1.0;
    double m_dBlue = 1.0;
};
