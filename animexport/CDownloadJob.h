#pragma once
#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/classlib/classlib.h"

// What the downloader's worker thread shares with its dialog: the queued
// downloads, the results, the progress texts and the abort flag. The worker
// keeps the job alive on its own, so a dialog that a second Abort ended
// while a download still runs leaves nothing dangling: the worker finishes
// against the job and the dialog's window, once detached, hears nothing.
//
// A download with an expected SHA-256 whose file does not match fails: the
// file is deleted and the error text says so.
class CDownloadJob
{
public:
    enum { kMessageProgress = WM_APP + 0x351, kMessageDone = WM_APP + 0x352 };

    struct Item
    {
        CString address;
        CString destination;
        CString expectedSha256; // lower-case hex; empty: not checked
        CString sha256; // of the file downloaded
    };

    std::vector<Item> items;

    void Attach(HWND hWnd);
    void Detach() { Attach(nullptr); }
    void Abort() { m_abort.store(1); }
    void ClearAbort() { m_abort.store(0); }
    bool IsAborted() const { return m_abort.load() != 0; }

    // Worker side.
    void DownloadAll();
    void ReportProgress(const CString& name, const CString& progress, int nPercent);
    static DWORD WINAPI ThreadProc(LPVOID pParameter); // takes a new std::shared_ptr<CDownloadJob>

    // Dialog side, after kMessageProgress and kMessageDone.
    void TakeProgress(CString& name, CString& progress, int& nPercent);
    int GetResult();
    CString GetError();

    // The file's SHA-256 in lower-case hex; empty when it cannot be read.
    static CString Sha256OfFile(const CString& path);
    static CString FailureText(HRESULT hr);

private:
    void Post(UINT message);

    std::mutex m_lock;
    HWND m_hWnd = nullptr;
    std::atomic<LONG> m_abort{0};
    int m_nResult = 0;
    CString m_strError = L"Download error";
    CString m_strName;
    CString m_strProgress;
    int m_nPercent = 0;
};
