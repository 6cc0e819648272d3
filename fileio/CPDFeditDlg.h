#pragma once
#include "controls/CImageStatic.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

// "PDF Pages": the collected page files by name, a preview of the selected
// one, and Delete Page, Move Up and Move Down, which change the list handed
// in (the application's) at once.
class CPDFeditDlg : public CDialog
{
public:
    enum {
        IDD = IDD_PDF_PAGES,
        IDC_PAGES = IDC_PDF_PAGES_LIST,
        IDC_MOVE_UP = IDC_PDF_PAGES_MOVE_UP,
        IDC_MOVE_DOWN = IDC_PDF_PAGES_MOVE_DOWN,
        IDC_DELETE_PAGE = IDC_PDF_PAGES_DELETE,
        IDC_PREVIEW = IDC_PDF_PAGES_PREVIEW
    };

    explicit CPDFeditDlg(CStringArray& pages, CWnd* pParent = nullptr);

    // The name a page shows: the text after the path's last backslash, or the
    // whole path when that backslash stands within its first two characters.
    static CString DisplayName(const CString& path);

    CImageStatic m_preview;
    int m_nSelected;
    CString m_strPath;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSelChangePages();
    afx_msg void OnDeletePage();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    void Swap(int first, int second);

    CStringArray& m_pages;
};
