#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

// The "Increase Curves" dialog (template 385): how many times every Bezier
// curve of a path is to be divided, at most 8, and by how much that raises
// the number of curves. The caller sets the fields and reads them after OK.
class CIncreasePolynomeDlg : public CDialog
{
public:
    enum { IDD = IDD_INCREASE_CURVES };

    explicit CIncreasePolynomeDlg(CWnd* pParent = nullptr);

    UINT m_divisions;
    double m_increase;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    afx_msg void OnDivisionsChanged();
    DECLARE_MESSAGE_MAP()
};
