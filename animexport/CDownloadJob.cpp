/*
 * Downloads the queued items one after another on a worker thread, hashes the files and keeps the
 * outcome for the dialog. One mutex guards the window handle, the progress texts and the result;
 * the items are outside it, so they are filled before the thread starts and their hashes read
 * after it is done. The worker posts its messages and does not wait for the dialog to handle them.
 */
#include "animexport/CDownloadJob.h"

#include <bcrypt.h>
#include <urlmon.h>

#include "animexport/CCallback.h"

void CDownloadJob::Attach(HWND hWnd)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_hWnd = hWnd;
}

void CDownloadJob::Post(UINT message)
{
    // The lock is held across the post, so once Detach has returned no further message goes to the
    // old window.
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_hWnd != nullptr)
        ::PostMessageW(m_hWnd, message, 0, 0);
}

void CDownloadJob::ReportProgress(const CString& name, const CString& progress, int nPercent)
{
    {
        // The inner block releases the lock before Post takes it again; the mutex is not
        // recursive, and holding it there would hang the worker.
        std::lock_guard<std::mutex> guard(m_lock);
        m_strName = name;
        m_strProgress = progress;
        m_nPercent = nPercent;
    }
    Post(kMessageProgress);
}

void CDownloadJob::TakeProgress(CString& name, CString& progress, int& nPercent)
{
    std::lock_guard<std::mutex> guard(m_lock);
    name = m_strName;
    progress = m_strProgress;
    nPercent = m_nPercent;
}

int CDownloadJob::GetResult()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_nResult;
}

CString CDownloadJob::GetError()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_strError;
}

// The system allocates the message text, which LocalFree releases. A code without a system text
// gives the bare number.
CString CDownloadJob::FailureText(HRESULT hr)
{
    CString text;
    LPWSTR system = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, static_cast<DWORD>(hr), 0x400, reinterpret_cast<LPWSTR>(&system), 0, nullptr);
    if (length > 0 && system != nullptr)
        text.Format(L"Download failed.  Error = 0x%08lX\n\n%s", static_cast<unsigned long>(hr), system);
    else
        text.Format(L"Download failed.  Error = 0x%08lX", static_cast<unsigned long>(hr));
    if (system != nullptr)
        ::LocalFree(system);
    return text;
}

void CDownloadJob::DownloadAll()
{
    CCallback callback(this);
    bool failed = false;
    CString error;
    // A failed item does not stop the later ones. The result is 1 when none failed, and the error
    // text is that of the last failure.
    for (Item& item : items) {
        const HRESULT hr = ::URLDownloadToFileW(nullptr, item.address, item.destination, 0, &callback);
        if (FAILED(hr)) {
            failed = true;
            error = FailureText(hr);
            continue;
        }
        item.sha256 = Sha256OfFile(item.destination);
        // Letter case does not matter. A file that cannot be read has an empty hash, so it counts
        // as a mismatch when a hash is expected.
        if (!item.expectedSha256.IsEmpty() && item.sha256.CompareNoCase(item.expectedSha256) != 0) {
            ::DeleteFileW(item.destination);
            failed = true;
            error.Format(
                L"Download failed.  The file from %s has the SHA-256\n%s\nbut %s was expected; it was deleted.",
                item.address.GetString(), item.sha256.GetString(), item.expectedSha256.GetString());
        }
    }
    {
        // Result and error are stored before the done message goes out, so its handler finds them
        // complete.
        std::lock_guard<std::mutex> guard(m_lock);
        m_nResult = failed ? 0 : 1;
        if (failed)
            m_strError = error;
    }
    Post(kMessageDone);
}

DWORD WINAPI CDownloadJob::ThreadProc(LPVOID pParameter)
{
    // Takes over the pointer made by the dialog and frees it on return. If the dialog has gone by
    // then, this was the last share and the job ends here.
    std::unique_ptr<std::shared_ptr<CDownloadJob>> job(static_cast<std::shared_ptr<CDownloadJob>*>(pParameter));
    ::Sleep(100);
    (*job)->DownloadAll();
    return 0;
}

CString CDownloadJob::Sha256OfFile(const CString& path)
{
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return CString();
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    UCHAR digest[32] = {};
    bool ok = BCRYPT_SUCCESS(::BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) &&
              BCRYPT_SUCCESS(::BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0));
    // The file is hashed in blocks of 65536 bytes, so its size does not affect the memory used.
    std::vector<UCHAR> buffer(1 << 16);
    while (ok) {
        DWORD read = 0;
        if (!::ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
            ok = false;
            break;
        }
        if (read == 0)
            break;
        ok = BCRYPT_SUCCESS(::BCryptHashData(hash, buffer.data(), read, 0));
    }
    ok = ok && BCRYPT_SUCCESS(::BCryptFinishHash(hash, digest, sizeof(digest), 0));
    // The hash object goes before the provider it was created from.
    if (hash != nullptr)
        ::BCryptDestroyHash(hash);
    if (algorithm != nullptr)
        ::BCryptCloseAlgorithmProvider(algorithm, 0);
    ::CloseHandle(file);
    if (!ok)
        return CString();
    CString text;
    // Two digits a byte with a leading zero, so 10 becomes 0a and the text has 64 characters.
    for (UCHAR byte : digest) {
        CString pair;
        pair.Format(L"%02x", byte);
        text += pair;
    }
    return text;
}
