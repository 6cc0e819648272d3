/*
 * Answers progress reports of a running download: a report can stop the download by returning
 * E_ABORT, and otherwise becomes a file name, a text and a percent handed to the job.
 */
#include "animexport/CCallback.h"

#include <shlwapi.h>

#include "animexport/CDownloadJob.h"

HRESULT CCallback::QueryInterface(REFIID, void** ppvObject)
{
    if (ppvObject != nullptr)
        *ppvObject = nullptr;
    return E_NOTIMPL;
}

CString CCallback::ProgressText(ULONG ulProgress, ULONG ulProgressMax, int& nPercent)
{
    WCHAR progress[256];
    WCHAR maximum[256];
    ::StrFormatByteSizeW(ulProgress, progress, 256);
    ::StrFormatByteSizeW(ulProgressMax, maximum, 256);
    CString text;
    if (ulProgressMax != 0) {
        text.Format(L"Downloaded %s of %s", progress, maximum);
        // Multiplying as a double keeps large downloads from overflowing 32 bits: 50000000 of
        // 200000000 gives 25.
        nPercent = static_cast<int>(ulProgress * 100.0 / ulProgressMax);
    } else {
        text.Format(L"Downloaded %s (total size unknown)", progress);
        nPercent = 0;
    }
    return text;
}

HRESULT CCallback::OnProgress(ULONG ulProgress, ULONG ulProgressMax, ULONG, LPCWSTR szStatusText)
{
    if (m_pJob->IsAborted())
        return E_ABORT;
    if (m_bDeadline && time(nullptr) > m_deadline)
        return E_ABORT;
    m_strStatus = szStatusText != nullptr ? szStatusText : L"";
    int percent = 0;
    const CString progress = ProgressText(ulProgress, ulProgressMax, percent);
    // Only the part after the last slash is reported, so "a/b/c.gif" becomes "c.gif"; text without
    // a slash stays whole.
    const int slash = m_strStatus.ReverseFind(L'/');
    m_pJob->ReportProgress(slash >= 0 ? m_strStatus.Mid(slash + 1) : m_strStatus, progress, percent);
    return S_OK;
}
