#pragma once
#include <windows.h>
#include <urlmon.h>

#include <ctime>

#include "platform/classlib/classlib.h"

class CDownloadJob;

// The download service's progress callback for one download job. It lives on
// the worker thread's stack, so it counts no references; only OnProgress
// works: it cancels the download (E_ABORT) once the job is aborted or the
// deadline passed, and hands the progress text to the job.
class CCallback : public IBindStatusCallback
{
public:
    explicit CCallback(CDownloadJob* pJob) : m_pJob(pJob) {}
    virtual ~CCallback() = default;

    STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject) override;
    STDMETHOD_(ULONG, AddRef)() override { return 0; }
    STDMETHOD_(ULONG, Release)() override { return 0; }
    STDMETHOD(OnStartBinding)(DWORD, IBinding*) override { return E_NOTIMPL; }
    STDMETHOD(GetPriority)(LONG*) override { return E_NOTIMPL; }
    STDMETHOD(OnLowResource)(DWORD) override { return E_NOTIMPL; }
    STDMETHOD(OnProgress)(ULONG ulProgress, ULONG ulProgressMax, ULONG ulStatusCode, LPCWSTR szStatusText) override;
    STDMETHOD(OnStopBinding)(HRESULT, LPCWSTR) override { return E_NOTIMPL; }
    STDMETHOD(GetBindInfo)(DWORD*, BINDINFO*) override { return E_NOTIMPL; }
    STDMETHOD(OnDataAvailable)(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHOD(OnObjectAvailable)(REFIID, IUnknown*) override { return E_NOTIMPL; }

    // The progress text of a progress report: "Downloaded %s of %s" with
    // the percent, or "Downloaded %s (total size unknown)" and 0.
    static CString ProgressText(ULONG ulProgress, ULONG ulProgressMax, int& nPercent);

    BOOL m_bDeadline = FALSE;
    time_t m_deadline = 0;

private:
    CDownloadJob* m_pJob;
    CString m_strStatus;
};
