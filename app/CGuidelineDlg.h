#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CDialog.h"
#include "platform/classlib/CString.h"
#include "resources/Resource.h"

// "Guidelines & Grid": the document's guideline positions as two texts of one
// number per line, the grid distance and the lock on guidelines. The caller
// fills the members before DoModal and reads them after IDOK.
class CGuidelineDlg : public CDialog
{
    DECLARE_DYNAMIC(CGuidelineDlg)
public:
    enum { IDD = IDD_GUIDELINES };
    enum {
        kIdLock = IDC_GUIDELINE_LOCK,
        kIdHorizontal = IDC_GUIDELINE_HORIZONTAL,
        kIdVertical = IDC_GUIDELINE_VERTICAL,
        kIdDistance = IDC_GUIDELINE_DISTANCE
    };

    explicit CGuidelineDlg(CWnd* pParent = nullptr);

    // One line per position, each "%d" and CR LF.
    static CString FormatGuides(const CArray<int, int>& guides);
    // The list rebuilt from a text: cut at every CR LF, empty pieces skipped,
    // each piece read as a decimal integer (no digits give 0).
    static void ReadGuides(const CString& text, CArray<int, int>& guides);
    // Leading blanks, a sign and digits; beyond the int range it is clamped.
    static int ReadInteger(const wchar_t* text);

    CString m_verticalText;
    CString m_horizontalText;
    int m_gridDistance = 20;
    int m_lockGuides = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
