/*
 * Turns a textual reference into a locator and a locator into a stream. ParseUrl sorts the
 * reference by prefix and fills the record, which OpenStream then reads to choose between a file
 * and a module's resource. Either way the bytes are copied into global memory, so the file handle
 * or module is released before OpenStream returns. The locator's type and name may point into its
 * own buffers, so the record must stay alive and in place between the two calls.
 */
#include "toolkit/foundation/DAVUrlLocator.h"

#include <shlwapi.h>

#include <cstring>
#include <cwchar>

#include "platform/classlib/CString.h"
#include "toolkit/foundation/CReadOnlyStreamWrapper.h"
#include "toolkit/foundation/CXTPResourceManager.h"

namespace {

constexpr size_t kPathChars = 261;
constexpr size_t kMaxModule = 260;
constexpr size_t kMaxType = 49;
constexpr size_t kMaxName = 48;
constexpr ULONGLONG kMaxFileSize = 0x100000000ULL;

HRESULT LastError()
{
    DWORD dwError = ::GetLastError();
    // HRESULT_FROM_WIN32(0) is S_OK, so a last error of 0 has to become E_FAIL or the failure
    // would look like success.
    return dwError != 0 ? HRESULT_FROM_WIN32(dwError) : E_FAIL;
}

HRESULT ExecutablePath(WCHAR* pszPath)
{
    DWORD n = ::GetModuleFileNameW(nullptr, pszPath, MAX_PATH);
    // GetModuleFileNameW returns the buffer size when it truncates, so a result of MAX_PATH means
    // the path did not fit.
    if (n == 0 || n >= MAX_PATH)
        return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
    return S_OK;
}

// A path relative to the executable's folder; absolute paths stay as they are.
HRESULT CombineWithExecutableFolder(LPCWSTR lpszPath, WCHAR* pszResult)
{
    WCHAR szFolder[MAX_PATH] = {};
    HRESULT hr = ExecutablePath(szFolder);
    if (FAILED(hr))
        return hr;
    ::PathRemoveFileSpecW(szFolder);
    // PathCombineW is given no size for its output, so the lengths are checked first.
    if (::wcslen(szFolder) + ::wcslen(lpszPath) >= kPathChars)
        return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
    if (::PathCombineW(pszResult, szFolder, lpszPath) == nullptr)
        return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
    return S_OK;
}

// The type of a resource that names none: the caller's default, else the
// one its name's extension stands for.
LPCWSTR ImpliedType(LPCWSTR lpszName, LPCWSTR lpszDefaultType)
{
    if (lpszDefaultType != nullptr)
        return lpszDefaultType;
    // An integer name has no extension to go by; the type stays null and OpenResourceStream
    // searches the module by name.
    return IS_INTRESOURCE(lpszName) ? nullptr : CXTPResourceManager::ResourceTypeFromExtension(lpszName);
}

// res://module/type/name, res://module/name or res://name (read after "res://").
HRESULT ParseResource(LPCWSTR lpszRef, DAV_URL_LOCATOR* pLocator, LPCWSTR lpszDefaultType)
{
    pLocator->nKind = 1;
    // The reference is split from the right: in "skin.dll/STYLES/blue.ini" the last slash sets off
    // the name, the one before it the type, and the rest is the module.
    LPCWSTR pszLast = ::wcsrchr(lpszRef, L'/');
    if (pszLast == nullptr) {
        // A backslash without any slash marks a path rather than a resource name.
        if (::wcschr(lpszRef, L'\\') != nullptr)
            return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        HRESULT hr = ExecutablePath(pLocator->szPath);
        if (FAILED(hr))
            return hr;
        // Only the "#" form gives an id here: "#101" becomes 101, while a bare "101" stays a text
        // name.
        if (lpszRef[0] == L'#') {
            pLocator->lpszName = MAKEINTRESOURCEW(static_cast<WORD>(::_wtoi(lpszRef + 1)));
        } else {
            if (::wcslen(lpszRef) > kMaxName)
                return HRESULT_FROM_WIN32(ERROR_BUFFER_OVERFLOW);
            ::wcscpy(pLocator->szNameBuffer, lpszRef);
            pLocator->lpszName = pLocator->szNameBuffer;
        }
        pLocator->lpszType = ImpliedType(pLocator->lpszName, lpszDefaultType);
        return S_OK;
    }

    LPCWSTR pszName = pszLast + 1;
    int nNameId = ::_wtoi(pszName);
    // After a slash, a name that begins with a positive number is an id, so "101" becomes 101.
    // "#101" reads as 0 and stays text, a form FindResourceW itself resolves to id 101.
    if (nNameId > 0) {
        pLocator->lpszName = MAKEINTRESOURCEW(static_cast<WORD>(nNameId));
    } else {
        if (::wcslen(pszName) > kMaxName)
            return HRESULT_FROM_WIN32(ERROR_BUFFER_OVERFLOW);
        ::wcscpy(pLocator->szNameBuffer, pszName);
        pLocator->lpszName = pLocator->szNameBuffer;
    }

    LPCWSTR pszModuleEnd = pszLast;
    LPCWSTR pszPrevious = nullptr;
    // Looks for the slash before the last one. With a single slash there is none, so the module
    // ends at pszLast and the type is left to ImpliedType.
    for (LPCWSTR p = pszLast; p > lpszRef;) {
        if (*--p == L'/') {
            pszPrevious = p;
            break;
        }
    }
    if (pszPrevious != nullptr) {
        size_t nType = static_cast<size_t>(pszLast - pszPrevious - 1);
        if (nType > kMaxType)
            return HRESULT_FROM_WIN32(ERROR_BUFFER_OVERFLOW);
        // An empty type, as in "skin.dll//blue.ini", leaves lpszType null, so the implied type is
        // used below.
        if (nType > 0) {
            ::wmemcpy(pLocator->szTypeBuffer, pszPrevious + 1, nType);
            pLocator->szTypeBuffer[nType] = 0;
            int nTypeId = ::_wtoi(pLocator->szTypeBuffer);
            // A numeric type becomes an identifier: "10" gives MAKEINTRESOURCEW(10).
            pLocator->lpszType = nTypeId != 0 ? MAKEINTRESOURCEW(static_cast<WORD>(nTypeId)) : pLocator->szTypeBuffer;
        }
        pszModuleEnd = pszPrevious;
    }
    if (pLocator->lpszType == nullptr)
        pLocator->lpszType = ImpliedType(pLocator->lpszName, lpszDefaultType);

    size_t nModule = static_cast<size_t>(pszModuleEnd - lpszRef);
    if (nModule == 1 && lpszRef[0] == L'.')
        return ExecutablePath(pLocator->szPath);
    if (nModule > kMaxModule)
        return HRESULT_FROM_WIN32(ERROR_BUFFER_OVERFLOW);
    // One element more than kMaxModule, all zeroed, so the copied part is terminated even at 260
    // characters.
    WCHAR szModule[kMaxModule + 1] = {};
    ::wmemcpy(szModule, lpszRef, nModule);
    return CombineWithExecutableFolder(szModule, pLocator->szPath);
}

// The bytes become a memory stream that frees its block when released.
HRESULT StreamOnCopy(const void* pData, SIZE_T nSize, IStream** ppStream)
{
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nSize);
    if (hGlobal == nullptr)
        return E_OUTOFMEMORY;
    if (nSize != 0) {
        void* p = ::GlobalLock(hGlobal);
        std::memcpy(p, pData, nSize);
        ::GlobalUnlock(hGlobal);
    }
    // TRUE hands the block to the stream, which frees it on its last release; if the call fails
    // the block is still owned here.
    HRESULT hr = ::CreateStreamOnHGlobal(hGlobal, TRUE, ppStream);
    if (FAILED(hr))
        ::GlobalFree(hGlobal);
    return hr;
}

HRESULT OpenFileStream(LPCWSTR lpszPath, IStream** ppStream)
{
    HANDLE hFile =
        ::CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return LastError();
    LARGE_INTEGER size = {};
    // Errors are gathered in hr instead of returning at once, so that every path below closes the
    // file and frees a block no stream has taken over.
    HRESULT hr = S_OK;
    if (!::GetFileSizeEx(hFile, &size))
        hr = LastError();
    else if (static_cast<ULONGLONG>(size.QuadPart) >= kMaxFileSize)
        hr = E_OUTOFMEMORY;
    else if (size.QuadPart == 0)
        hr = HRESULT_FROM_WIN32(4306);
    HGLOBAL hGlobal = nullptr;
    if (SUCCEEDED(hr)) {
        // The cast loses nothing, since sizes of 4 GB or more have been refused above.
        DWORD nSize = static_cast<DWORD>(size.QuadPart);
        hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nSize);
        if (hGlobal == nullptr) {
            hr = E_OUTOFMEMORY;
        } else {
            DWORD nRead = 0;
            BOOL bRead = ::ReadFile(hFile, ::GlobalLock(hGlobal), nSize, &nRead, nullptr);
            if (!bRead)
                hr = LastError();
            else if (nRead != nSize)
                hr = HRESULT_FROM_WIN32(ERROR_HANDLE_EOF);
            ::GlobalUnlock(hGlobal);
        }
    }
    ::CloseHandle(hFile);
    if (SUCCEEDED(hr))
        hr = ::CreateStreamOnHGlobal(hGlobal, TRUE, ppStream);
    if (FAILED(hr) && hGlobal != nullptr)
        ::GlobalFree(hGlobal);
    return hr;
}

HRESULT OpenResourceStream(const DAV_URL_LOCATOR* pLocator, IStream** ppStream)
{
    // Loaded as data only: the module's code is not run and its imports are not resolved.
    HMODULE hModule =
        ::LoadLibraryExW(pLocator->szPath, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (hModule == nullptr)
        return LastError();
    HRSRC hResource = nullptr;
    // This error stands when the locator has no type and the search by name finds none either.
    HRESULT hr = HRESULT_FROM_WIN32(ERROR_RESOURCE_TYPE_NOT_FOUND);
    if (pLocator->lpszType != nullptr) {
        hResource = ::FindResourceW(hModule, pLocator->lpszName, pLocator->lpszType);
        if (hResource == nullptr)
            hr = LastError();
    }
    if (hResource == nullptr) {
        // Not under the given type (or none given): the type that holds the name.
        CString strType = CXTPResourceManager::GetResourceTypeName(hModule, pLocator->lpszName);
        if (!strType.IsEmpty()) {
            hResource = ::FindResourceW(hModule, pLocator->lpszName, strType);
            if (hResource == nullptr)
                hr = LastError();
        }
    }
    if (hResource != nullptr) {
        HGLOBAL hLoaded = ::LoadResource(hModule, hResource);
        const void* pData = hLoaded != nullptr ? ::LockResource(hLoaded) : nullptr;
        // The copy must be made before FreeLibrary, which ends the life of the locked bytes.
        hr = pData != nullptr ? StreamOnCopy(pData, ::SizeofResource(hModule, hResource), ppStream) : LastError();
    }
    ::FreeLibrary(hModule);
    return hr;
}

} // namespace

HRESULT ParseUrl(LPCWSTR lpszUrl, DAV_URL_LOCATOR* pLocator, LPCWSTR* pDefaultType)
{
    if (lpszUrl == nullptr || pLocator == nullptr)
        return E_POINTER;
    *pLocator = {};
    LPCWSTR lpszDefaultType = pDefaultType != nullptr ? *pDefaultType : nullptr;
    // The cleared record already has nKind 0, so file references and plain paths only need szPath.
    // The prefixes are compared case-sensitively.
    if (::wcsncmp(lpszUrl, L"file://", 7) == 0)
        return CombineWithExecutableFolder(lpszUrl + 7, pLocator->szPath);
    if (::wcsncmp(lpszUrl, L"res://", 6) == 0)
        return ParseResource(lpszUrl + 6, pLocator, lpszDefaultType);
    return CombineWithExecutableFolder(lpszUrl, pLocator->szPath);
}

HRESULT OpenStream(DAV_URL_LOCATOR* pLocator, IStream** ppStream)
{
    if (pLocator == nullptr || ppStream == nullptr)
        return E_POINTER;
    *ppStream = nullptr;
    IStream* pStream = nullptr;
    // Stays in force when nKind is neither 0 nor 1.
    HRESULT hr = E_INVALIDARG;
    if (pLocator->nKind == 0)
        hr = OpenFileStream(pLocator->szPath, &pStream);
    else if (pLocator->nKind == 1)
        hr = OpenResourceStream(pLocator, &pStream);
    if (FAILED(hr))
        return hr;
    *ppStream = new CReadOnlyStreamWrapper(pStream);
    return S_OK;
}
