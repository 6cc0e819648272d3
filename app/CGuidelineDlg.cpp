/*
 * Converts guideline positions between integer lists and multi-line text, and runs the dialog that
 * edits them. The static helpers do not touch the dialog's members, so the caller converts before
 * DoModal and again after IDOK.
 */
#include "app/CGuidelineDlg.h"

#include <climits>
#include <cwctype>

#include "core/CUserPrompt.h"
#include "platform/classlib/DDX.h"

IMPLEMENT_DYNAMIC(CGuidelineDlg, CDialog)

CGuidelineDlg::CGuidelineDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CString CGuidelineDlg::FormatGuides(const CArray<int, int>& guides)
{
    CString text;
    for (INT_PTR i = 0; i < guides.GetSize(); ++i) {
        CString line;
        line.Format(L"%d\r\n", guides[i]);
        text += line;
    }
    return text;
}

int CGuidelineDlg::ReadInteger(const wchar_t* text)
{
    const wchar_t* p = text;
    while (*p != L'\0' && std::iswspace(*p))
        ++p;
    bool negative = false;
    if (*p == L'-' || *p == L'+') {
        negative = *p == L'-';
        ++p;
    }
    // Accumulate with a ceiling so that a long run of digits cannot overflow.
    long long value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        // Past 2147483648 further digits are read but not added, so value stays below 2.2e10 and
        // the clamps below still see that it is out of range.
        if (value <= static_cast<long long>(INT_MAX) + 1)
            value = value * 10 + (*p - L'0');
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void CGuidelineDlg::ReadGuides(const CString& text, CArray<int, int>& guides)
{
    guides.RemoveAll();
    if (text.IsEmpty())
        return;
    // The added line end lets the loop find a last line that has none: "10", CR LF, "20" gives 10
    // and 20. If the text already ends in one, the extra piece is empty and skipped.
    const CString all = text + L"\r\n";
    int start = 0;
    for (;;) {
        const int end = all.Find(L"\r\n", start);
        if (end < 0)
            break;
        if (end > start)
            guides.Add(ReadInteger(all.Mid(start, end - start).GetString()));
        start = end + 2;
    }
}

void CGuidelineDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdVertical, m_verticalText);
    DDX_Text(pDX, kIdHorizontal, m_horizontalText);
    DDX_Text(pDX, kIdDistance, m_gridDistance);
    DDX_Check(pDX, kIdLock, m_lockGuides);
}

void CGuidelineDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // A distance of 4 or less leaves the dialog open after the message.
    if (m_gridDistance > 4)
        EndDialog(IDOK);
    else
        CUserPrompt::Ask(L"Minimal Grid settings is 5 pixels.\nTo switch Grid On/Off use menu Edit - Snap to Grid");
}
