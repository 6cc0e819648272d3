/*
 * Reads data from an IDataObject that was attached or fetched from the clipboard. Attaching
 * replaces whatever was held, and Release or the destructor lets it go. GetGlobalData is the base
 * of the copying methods: it turns a global block or a stream into a block the caller owns, which
 * GetFileData copies into a memory file and GetFileList reads names from. BeginEnumFormats must
 * come before GetNextFormat, which returns FALSE without an enumerator.
 */
#include "platform/classlib/COleDataObject.h"
#include <shellapi.h>
#include <cstring>
#include "platform/classlib/CMemFile.h"

COleDataObject::~COleDataObject()
{
    Release();
}

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    // Also drops the old enumerator, so formats of the earlier object are not reported for the new
    // one.
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
    m_bClipboard = FALSE;
}

LPDATAOBJECT COleDataObject::Detach()
{
    if (m_lpEnumerator != nullptr) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    LPDATAOBJECT lpDataObject = m_lpDataObject;
    // Cleared without a Release call, so the reference passes to the caller and the destructor
    // finds nothing to release.
    m_lpDataObject = nullptr;
    m_bClipboard = FALSE;
    return lpDataObject;
}

void COleDataObject::Release()
{
    if (m_lpEnumerator != nullptr) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    // Without m_bAutoRelease the reference stays with whoever attached it; the pointer is
    // forgotten either way.
    if (m_lpDataObject != nullptr && m_bAutoRelease)
        m_lpDataObject->Release();
    m_lpDataObject = nullptr;
    m_bClipboard = FALSE;
}

BOOL COleDataObject::AttachClipboard()
{
    LPDATAOBJECT lpDataObject = nullptr;
    if (::OleGetClipboard(&lpDataObject) != S_OK || lpDataObject == nullptr)
        return FALSE;
    Attach(lpDataObject, TRUE);
    // Set after Attach, which clears the flag.
    m_bClipboard = TRUE;
    return TRUE;
}

void COleDataObject::BeginEnumFormats()
{
    if (m_lpEnumerator != nullptr) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    if (m_lpDataObject != nullptr)
        m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator);
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    if (m_lpEnumerator == nullptr)
        return FALSE;
    ULONG nFetched = 0;
    if (m_lpEnumerator->Next(1, lpFormatEtc, &nFetched) != S_OK || nFetched != 1)
        return FALSE;
    // The receiver of an enumerated format must free its target device; doing it here spares
    // callers that cleanup.
    if (lpFormatEtc->ptd != nullptr) {
        ::CoTaskMemFree(lpFormatEtc->ptd);
        lpFormatEtc->ptd = nullptr;
    }
    return TRUE;
}

namespace {

FORMATETC FormatFor(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc, DWORD tymed)
{
    // A caller's FORMATETC wins outright, and cfFormat and tymed are then ignored.
    if (lpFormatEtc != nullptr)
        return *lpFormatEtc;
    FORMATETC fe = {cfFormat, nullptr, DVASPECT_CONTENT, -1, tymed};
    return fe;
}

// A private copy of a global block.
HGLOBAL CopyGlobal(HGLOBAL hSource)
{
    SIZE_T nSize = ::GlobalSize(hSource);
    // At least one byte is requested, because a movable block of size zero is created in the
    // discarded state.
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, nSize > 0 ? nSize : 1);
    if (hCopy == nullptr)
        return nullptr;
    const void* pSource = ::GlobalLock(hSource);
    void* pCopy = ::GlobalLock(hCopy);
    if (pSource != nullptr && pCopy != nullptr)
        std::memcpy(pCopy, pSource, nSize);
    ::GlobalUnlock(hCopy);
    ::GlobalUnlock(hSource);
    return hCopy;
}

// The whole of a stream, from its start, in a global block.
HGLOBAL GlobalFromStream(IStream* pStream)
{
    STATSTG stat = {};
    // Streams of 4 GB or more are refused, since the length is carried in a 32-bit ULONG below.
    if (FAILED(pStream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.HighPart != 0)
        return nullptr;
    LARGE_INTEGER zero = {};
    // The provider may hand over the stream positioned at its end, where a read would give
    // nothing.
    pStream->Seek(zero, STREAM_SEEK_SET, nullptr);
    ULONG nSize = stat.cbSize.LowPart;
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, nSize > 0 ? nSize : 1);
    if (hGlobal == nullptr)
        return nullptr;
    void* p = ::GlobalLock(hGlobal);
    ULONG nRead = 0;
    HRESULT hr = pStream->Read(p, nSize, &nRead);
    ::GlobalUnlock(hGlobal);
    // A short read counts as failure, so the caller does not get a partly filled block.
    if (FAILED(hr) || nRead != nSize) {
        ::GlobalFree(hGlobal);
        return nullptr;
    }
    return hGlobal;
}

} // namespace

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr)
        return FALSE;
    FORMATETC fe =
        FormatFor(cfFormat, lpFormatEtc,
                  TYMED_HGLOBAL | TYMED_ISTREAM | TYMED_GDI | TYMED_ENHMF | TYMED_MFPICT | TYMED_FILE | TYMED_ISTORAGE);
    return m_lpDataObject->QueryGetData(&fe) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr)
        return FALSE;
    FORMATETC fe =
        FormatFor(cfFormat, lpFormatEtc,
                  TYMED_HGLOBAL | TYMED_ISTREAM | TYMED_GDI | TYMED_ENHMF | TYMED_MFPICT | TYMED_FILE | TYMED_ISTORAGE);
    return m_lpDataObject->GetData(&fe, lpStgMedium) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr)
        return nullptr;
    FORMATETC fe = FormatFor(cfFormat, lpFormatEtc, TYMED_HGLOBAL | TYMED_ISTREAM);
    // Restricts a caller's format to the media converted below: HGLOBAL combined with FILE leaves
    // just HGLOBAL.
    fe.tymed &= TYMED_HGLOBAL | TYMED_ISTREAM;
    STGMEDIUM stg = {};
    if (m_lpDataObject->GetData(&fe, &stg) != S_OK)
        return nullptr;
    HGLOBAL hGlobal = nullptr;
    if (stg.tymed == TYMED_HGLOBAL) {
        // A null pUnkForRelease means the receiver frees the medium, so the block can be passed
        // straight on. Otherwise the provider controls its lifetime, and a copy must be made
        // before ReleaseStgMedium.
        if (stg.pUnkForRelease == nullptr)
            return stg.hGlobal; // ours already
        hGlobal = CopyGlobal(stg.hGlobal);
    } else if (stg.tymed == TYMED_ISTREAM) {
        hGlobal = GlobalFromStream(stg.pstm);
    }
    ::ReleaseStgMedium(&stg);
    return hGlobal;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    HGLOBAL hGlobal = GetGlobalData(cfFormat, lpFormatEtc);
    if (hGlobal == nullptr)
        return nullptr;
    CMemFile* pFile = new CMemFile;
    SIZE_T nSize = ::GlobalSize(hGlobal);
    const void* p = ::GlobalLock(hGlobal);
    if (p != nullptr && nSize > 0)
        pFile->Write(p, static_cast<UINT>(nSize));
    ::GlobalUnlock(hGlobal);
    ::GlobalFree(hGlobal);
    // Writing moved the position to the end; the caller expects to read from the start.
    pFile->SeekToBegin();
    return pFile;
}

BOOL COleDataObject::GetFileList(CStringArray& files)
{
    files.RemoveAll();
    HGLOBAL hGlobal = GetGlobalData(CF_HDROP);
    if (hGlobal == nullptr)
        return FALSE;
    // An HDROP is a handle to a global block that starts with DROPFILES, so the copy can be
    // queried as it is and released with GlobalFree.
    HDROP hDrop = static_cast<HDROP>(hGlobal);
    UINT nFiles = ::DragQueryFileW(hDrop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < nFiles; i++) {
        // The length excludes the null, while the copying call counts it: a name of 10 characters
        // is fetched with a count of 11.
        UINT nLen = ::DragQueryFileW(hDrop, i, nullptr, 0);
        CString strName;
        ::DragQueryFileW(hDrop, i, strName.GetBufferSetLength(static_cast<int>(nLen)), nLen + 1);
        strName.ReleaseBuffer(static_cast<int>(nLen));
        files.Add(strName);
    }
    ::GlobalFree(hGlobal);
    return TRUE;
}
