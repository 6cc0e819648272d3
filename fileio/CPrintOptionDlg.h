#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

// "Print Size Set": how a picture is laid out on the printed page. The
// caller fills the four values, runs the dialog and, after Set (IDOK), reads
// them back. Least form: the values only; the printer facts, the format list
// and the page preview come with the printing subsystem.
class CPrintOptionDlg : public CDialog
{
public:
    explicit CPrintOptionDlg(CWnd* pParent = nullptr);

    int m_printMode; // 0 stretch to fit the paper, 1 set DPI, 2 fit into width x height
    int m_dpi;
    double m_width; // inches
    double m_height;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
