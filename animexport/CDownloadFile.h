#pragma once
#include <windows.h>

#include <memory>

#include "animexport/CDownloadJob.h"
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/CStringArray.h"
#include "resources/Resource.h"

// "Download": fetches the queued addresses into files on a worker thread as
// soon as it opens, shows the progress and afterwards unpacks the queued
// entries from the first file, a zip archive, through extractz.dll. It always
// ends with IDOK; the caller reads the results and the error text.
// Abort cancels the running download at its next progress report; a second
// Abort (or closing the window again) ends the dialog 400 ms later whatever
// the worker is doing.
class CDownloadFile : public CDialogEx
{
public:
    enum { IDD = IDD_DOWNLOAD_FILE };
    enum {
        kIdFileName = IDC_DOWNLOAD_FILE_NAME,
        kIdProgress = IDC_DOWNLOAD_PROGRESS,
        kIdFileLabel = IDC_DOWNLOAD_FILE_LABEL,
        kIdProgressLabel = IDC_DOWNLOAD_PROGRESS_LABEL,
        kIdStart = IDOK,
        kIdAbort = IDCANCEL,
    };
    enum { kTimerDone = 1, kDoneDelayMs = 400 };

    explicit CDownloadFile(CWnd* pParent = nullptr);
    ~CDownloadFile() override;

    // sha256: the file's expected SHA-256 in hex, or empty.
    void AddDownload(const CString& address, const CString& destination, const CString& sha256 = CString());
    void AddUnpack(const CString& entry, const CString& destination);
    // The SHA-256 of download k as received (empty when it failed).
    CString GetDownloadedSha256(int k) const;

    int m_nDownloadResult = 0;
    int m_nUnpackResult = 0;
    CString m_strError = L"Download error";
    CStringArray m_entries;
    CStringArray m_unpackDestinations;
    CString m_strFileName;
    // What the labels showed last.
    CString m_strLastName;
    CString m_strLastProgress;

    // ExtractFileFromZip of extractz.dll: negative on failure, also when the
    // library is missing.
    static int ExtractFileFromZip(const CString& archive, const CString& entry, const CString& destination);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnStart();
    afx_msg void OnAbort();
    afx_msg void OnClose();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnProgressMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDoneMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void ShowProgress(const CString& name, const CString& progress, int nPercent);
    void Unpack();
    void Finish();

private:
    std::shared_ptr<CDownloadJob> m_pJob;
    bool m_bWorking = false; // a worker runs: Enter starts no second one
};
