/*
 * Moves playback settings between public members and the controls, and lets the user ask for a
 * copy of the file. The caller fills the members before the dialog runs and reads them afterwards.
 * No file is copied here: the button only sets m_copyRequested and closes with IDOK, and the
 * caller acts on it.
 */
#include "animexport/CFBFDlg.h"

#include "core/CUserDiffData.h"
#include "platform/classlib/DDX.h"

BEGIN_MESSAGE_MAP(CFBFDlg, CDialogEx)
    ON_COMMAND(kIdCopy, OnCopyToMyDocuments)
END_MESSAGE_MAP()

CFBFDlg::CFBFDlg(CWnd* parent) : CDialogEx(static_cast<UINT>(IDD), parent) {}

void CFBFDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Text(pDX, kIdExternalFile, m_externalFile);
    DDX_Text(pDX, kIdInternalId, m_internalId);
    DDX_Check(pDX, kIdLoop, m_loop);
    DDX_Check(pDX, kIdReverse, m_reverse);
    // DDX_Radio is given the first button of a group and exchanges a zero-based index, so the
    // order of the buttons defines the values.
    DDX_Radio(pDX, kIdRepeating, m_display);
    DDX_Radio(pDX, kIdPremultiplied, m_blending);
    DDX_Text(pDX, kIdSpeed, m_speed);
    DDX_Text(pDX, kIdFrames, m_frames);
    DDX_Text(pDX, kIdFileFrameRate, m_fileFrameRate);
    DDX_Control(pDX, kIdHeadBlending, m_headBlending);
    DDX_Control(pDX, kIdHeadPlayback, m_headPlayback);
    DDX_Control(pDX, kIdHeadDisplay, m_headDisplay);
}

BOOL CFBFDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    const CString name = GetFileNamePart(m_externalFile);
    // A bare name is a file of the cache already: there is nothing to copy.
    if (name == m_externalFile) {
        if (CWnd* copy = GetDlgItem(kIdCopy); copy != nullptr)
            copy->EnableWindow(FALSE);
        SetDlgItemText(kIdExternalFile, CString(L"<My Documents>") + name);
    }
    return TRUE;
}

void CFBFDlg::OnCopyToMyDocuments()
{
    // Input that fails validation keeps the dialog open and requests no copy.
    if (!UpdateData(TRUE))
        return;
    m_copyRequested = 1;
    EndDialog(IDOK);
}
