#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

// The Missing Textures report (dialog 342, "Warning"): a fixed line and the
// names of the textures a project asked for and did not find, in a
// multi-line box. OK and Cancel both close it.
class CMissingTexturesDlg : public CDialog
{
public:
    enum { IDD = IDD_MISSING_TEXTURES };

    explicit CMissingTexturesDlg(CWnd* pParent = nullptr);

    CString m_text;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
