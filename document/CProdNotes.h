#pragma once
#include "controls/CEditTip.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

// "Production Notes": the six note texts of a project and whether they open
// with it. The caller fills the strings and the check value, runs the dialog
// and reads them back; only OK writes the controls into them, so Cancel and
// the close box leave them as they were. The note edits are coloured boxes;
// the multi-line notes get a larger font.
class CProdNotes : public CDialog
{
public:
    enum { IDD = IDD_PRODUCTION_NOTES };

    explicit CProdNotes(CWnd* pParent = nullptr);
    ~CProdNotes() override;

    CFont m_font;
    CEditTip m_editVersion;
    CEditTip m_editProject;
    CEditTip m_editNotes;
    CEditTip m_editDate;
    CEditTip m_editLegal;
    CEditTip m_editAuthor;
    CString m_strProject;
    CString m_strAuthor;
    CString m_strLegal;
    CString m_strVersion;
    CString m_strDate;
    int m_bShowOnLoad = 0;
    CString m_strNotes;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
