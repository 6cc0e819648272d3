#pragma once
#include <windows.h>

#include "platform/classlib/CDialog.h"
#include "platform/classlib/CString.h"
#include "resources/Resource.h"

class CXTPCommandBar;
class CXTPCommandBars;

// Asks for the name of a new custom toolbar, or the new name of one, and
// checks it: not blank, not the exact title of another bar. A new toolbar
// also gets the first free bar id of the custom range.
class CXTPNewToolbarDlg : public CDialog
{
public:
    enum { IDD = XTP_IDD_NEWTOOLBAR };
    // The custom toolbar ids: 0xE800 to 0xE8FE, 255 of them.
    enum { kFirstCustomBarId = 0xE800, kCustomBarIdEnd = 0xE8FF };

    // pBar null asks for a new toolbar, else renames pBar.
    CXTPNewToolbarDlg(CWnd* pParentWnd, CXTPCommandBars* pCommandBars, CXTPCommandBar* pBar = nullptr);

    CString m_strToolbar;
    CXTPCommandBar* m_pCommandBar = nullptr;
    CXTPCommandBars* m_pCommandBars = nullptr;
    int m_nNewID = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // The first "Custom n" no bar is titled with.
    CString ProposeName() const;
};
