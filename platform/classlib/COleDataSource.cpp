/*
 * Offers data to the clipboard or a drag through a COM data object. The Cache and DelayRender
 * methods store entries through AddEntry; a request reaches XDataObject, goes on to GetDataFor,
 * and is answered with a copy of the cached medium or by the OnRender methods. The COM object has
 * its own reference count and may outlive the source, so the source's destructor clears its back
 * pointer. After SetClipboard succeeds, the clipboard owns the source: when the last outside
 * reference goes, Release queues the source and a later DeleteReleasedSources deletes it.
 */
#include "platform/classlib/COleDataSource.h"
#include <shlobj.h>
#include <algorithm>
#include <cstring>
#include "platform/classlib/CComObject.h"
#include "platform/classlib/CMemFile.h"
#include "platform/classlib/COleDropSource.h"
#include "platform/classlib/CSharedFile.h"
#include "platform/classlib/CWnd.h"

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

namespace {

// The source last placed on the clipboard. It may have been replaced there since, so its users
// check with OleIsCurrentClipboard; the source's destructor clears it.
COleDataSource* g_pClipboardSource = nullptr;

// Sources the clipboard has let go of. They are deleted once the clipboard
// call that released them has returned, never inside it.
std::vector<COleDataSource*>& ReleasedSources()
{
    static std::vector<COleDataSource*> sources;
    return sources;
}

// Walks a copy of the formats a source offers.
class CFormatEnumerator : public CComObject<IEnumFORMATETC, &IID_IEnumFORMATETC>
{
public:
    explicit CFormatEnumerator(std::vector<FORMATETC> formats, ULONG nIndex = 0)
        : m_formats(std::move(formats)), m_nIndex(nIndex)
    {}

    STDMETHODIMP Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override
    {
        ULONG nFetched = 0;
        while (nFetched < celt && m_nIndex < m_formats.size())
            rgelt[nFetched++] = m_formats[m_nIndex++];
        if (pceltFetched != nullptr)
            *pceltFetched = nFetched;
        // Asked for 5 formats with 3 left, it delivers 3 and returns S_FALSE.
        return nFetched == celt ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG celt) override
    {
        m_nIndex += celt;
        // From index 2 of 5, skipping 4 gives 6, which is cut back to 5 so that Next finds the
        // end.
        if (m_nIndex > m_formats.size()) {
            m_nIndex = static_cast<ULONG>(m_formats.size());
            return S_FALSE;
        }
        return S_OK;
    }
    STDMETHODIMP Reset() override
    {
        m_nIndex = 0;
        return S_OK;
    }
    // The clone starts at the current position and moves on independently.
    STDMETHODIMP Clone(IEnumFORMATETC** ppenum) override
    {
        *ppenum = new CFormatEnumerator(m_formats, m_nIndex);
        return S_OK;
    }

private:
    ~CFormatEnumerator() override = default;
    std::vector<FORMATETC> m_formats;
    ULONG m_nIndex;
};

FORMATETC MakeFormatEtc(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc, DWORD tymed)
{
    if (lpFormatEtc != nullptr)
        return *lpFormatEtc;
    FORMATETC fe = {cfFormat, nullptr, DVASPECT_CONTENT, -1, tymed};
    return fe;
}

// A copy of a cached medium for a receiver, who releases it.
HRESULT CopyMedium(const STGMEDIUM& src, CLIPFORMAT cfFormat, STGMEDIUM* pDest)
{
    pDest->tymed = src.tymed;
    // Null tells the receiver's ReleaseStgMedium to free the medium itself instead of calling back
    // to an owner.
    pDest->pUnkForRelease = nullptr;
    switch (src.tymed) {
    case TYMED_HGLOBAL:
    case TYMED_GDI:
    case TYMED_MFPICT:
    case TYMED_ENHMF:
        // The handles share one union in STGMEDIUM, so hGlobal serves all four cases;
        // OleDuplicateData chooses how to copy from cfFormat.
        pDest->hGlobal = static_cast<HGLOBAL>(::OleDuplicateData(src.hGlobal, cfFormat, 0));
        return pDest->hGlobal != nullptr ? S_OK : E_OUTOFMEMORY;
    case TYMED_ISTREAM:
        // The stream is shared, not copied; the extra reference balances the receiver's release.
        pDest->pstm = src.pstm;
        pDest->pstm->AddRef();
        return S_OK;
    case TYMED_ISTORAGE:
        pDest->pstg = src.pstg;
        pDest->pstg->AddRef();
        return S_OK;
    case TYMED_FILE:
        // ReleaseStgMedium frees the name as COM task memory, so the copy must come from that
        // allocator. The added one is for the null.
        pDest->lpszFileName = static_cast<LPOLESTR>(::CoTaskMemAlloc((wcslen(src.lpszFileName) + 1) * sizeof(WCHAR)));
        if (pDest->lpszFileName == nullptr)
            return E_OUTOFMEMORY;
        wcscpy(pDest->lpszFileName, src.lpszFileName);
        return S_OK;
    default:
        return DV_E_TYMED;
    }
}

} // namespace

// The COM face of the source; it outlives the source while others still hold
// it and then answers that the data is gone.
class COleDataSource::XDataObject : public CComObject<IDataObject, &IID_IDataObject>
{
public:
    explicit XDataObject(COleDataSource* pOwner) : m_pOwner(pOwner) {}

    STDMETHODIMP_(ULONG) Release() override
    {
        // Kept in a local, because the object may be deleted before the count is returned.
        ULONG n = --m_cRef;
        // At a count of one, just the source's own reference is left. Clearing the flag first
        // keeps the source from being queued twice. Deleting it here would run a destructor that
        // releases this same object in the middle of its own Release.
        if (n == 1 && m_pOwner != nullptr && m_pOwner->m_bOwnedByClipboard) {
            // The clipboard let go of a source it owned.
            m_pOwner->m_bOwnedByClipboard = FALSE;
            ReleasedSources().push_back(m_pOwner);
            return n;
        }
        if (n == 0)
            delete this;
        return n;
    }

    STDMETHODIMP GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override
    {
        if (m_pOwner == nullptr)
            return OLE_E_NOTRUNNING;
        return m_pOwner->GetDataFor(pformatetcIn, pmedium);
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* pformatetc) override
    {
        if (m_pOwner == nullptr)
            return OLE_E_NOTRUNNING;
        return m_pOwner->Lookup(pformatetc) != nullptr ? S_OK : DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) override
    {
        if (pformatetcOut == nullptr)
            return E_INVALIDARG;
        if (pformatectIn != nullptr)
            *pformatetcOut = *pformatectIn;
        // AddEntry drops target devices, so the canonical form has none either.
        pformatetcOut->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) override
    {
        *ppenumFormatEtc = nullptr;
        if (dwDirection != DATADIR_GET)
            return E_NOTIMPL;
        std::vector<FORMATETC> formats;
        // Once the source is gone the list stays empty, and the caller gets an enumerator that
        // ends at once.
        if (m_pOwner != nullptr) {
            for (const Entry& entry : m_pOwner->m_entries)
                formats.push_back(entry.formatEtc);
        }
        *ppenumFormatEtc = new CFormatEnumerator(std::move(formats));
        return S_OK;
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    COleDataSource* m_pOwner;

private:
    ~XDataObject() override = default;
};

COleDataSource::COleDataSource() : m_pDataObject(new XDataObject(this))
{
    // Creating a source is also an occasion to delete those the clipboard released earlier.
    DeleteReleasedSources();
}

void COleDataSource::DeleteReleasedSources()
{
    std::vector<COleDataSource*> sources;
    // The shared list is emptied before the first delete, because each destructor erases itself
    // from that list and would otherwise disturb this loop.
    sources.swap(ReleasedSources());
    for (COleDataSource* pSource : sources)
        delete pSource;
}

COleDataSource::~COleDataSource()
{
    auto& released = ReleasedSources();
    // A source deleted directly may still be queued; left there, it would be deleted a second
    // time.
    released.erase(std::remove(released.begin(), released.end(), this), released.end());
    // Still on the clipboard: leave the data there, rendered.
    m_bOwnedByClipboard = FALSE;
    // The flag is cleared beforehand so that references dropped by the flush do not queue a source
    // already being destroyed. The flush must precede Empty, since it fetches the data from the
    // entries.
    if (::OleIsCurrentClipboard(m_pDataObject) == S_OK)
        ::OleFlushClipboard();
    if (g_pClipboardSource == this)
        g_pClipboardSource = nullptr;
    Empty();
    m_pDataObject->m_pOwner = nullptr;
    m_pDataObject->Release();
}

LPDATAOBJECT COleDataSource::GetDataObject()
{
    // No reference is added; a caller that keeps the pointer beyond the source's life must add its
    // own.
    return m_pDataObject;
}

void COleDataSource::Empty()
{
    for (Entry& entry : m_entries) {
        // A delayed entry holds no medium yet, so there is nothing to release.
        if (!entry.bDelay)
            ::ReleaseStgMedium(&entry.stgMedium);
        if (entry.formatEtc.ptd != nullptr)
            ::CoTaskMemFree(entry.formatEtc.ptd);
    }
    m_entries.clear();
}

void COleDataSource::AddEntry(const FORMATETC& formatEtc, const STGMEDIUM& stgMedium, BOOL bDelay)
{
    // One entry per format and medium: a new one replaces the old.
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // The media must be equal here, whereas Lookup accepts an overlap. The same format can
        // therefore be held once as HGLOBAL and once as ISTREAM.
        if (it->formatEtc.cfFormat == formatEtc.cfFormat && it->formatEtc.tymed == formatEtc.tymed &&
            it->formatEtc.dwAspect == formatEtc.dwAspect && it->formatEtc.lindex == formatEtc.lindex) {
            if (!it->bDelay)
                ::ReleaseStgMedium(&it->stgMedium);
            m_entries.erase(it);
            break;
        }
    }
    // The entry takes over the medium, which is released on replacement or in Empty; the caller
    // must not free it afterwards.
    Entry entry = {formatEtc, stgMedium, bDelay};
    entry.formatEtc.ptd = nullptr; // target devices are not kept
    m_entries.push_back(entry);
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    FORMATETC fe = MakeFormatEtc(cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    // The medium is known to be a global block, so this overrides any tymed in the caller's
    // format.
    fe.tymed = TYMED_HGLOBAL;
    STGMEDIUM stg = {};
    stg.tymed = TYMED_HGLOBAL;
    stg.hGlobal = hGlobal;
    AddEntry(fe, stg, FALSE);
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    FORMATETC fe = MakeFormatEtc(cfFormat, lpFormatEtc, lpStgMedium->tymed);
    fe.tymed = lpStgMedium->tymed;
    AddEntry(fe, *lpStgMedium, FALSE);
}

void COleDataSource::DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    // Only the promise is stored; its tymed limits what OnRenderData is later asked for.
    FORMATETC fe = MakeFormatEtc(cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    STGMEDIUM stg = {};
    AddEntry(fe, stg, TRUE);
}

void COleDataSource::DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    FORMATETC fe = MakeFormatEtc(cfFormat, lpFormatEtc, TYMED_HGLOBAL | TYMED_ISTREAM);
    STGMEDIUM stg = {};
    AddEntry(fe, stg, TRUE);
}

BOOL COleDataSource::CacheFileList(const CStringArray& files)
{
    // DROPFILES, then each wide name with its null, then one more null.
    SIZE_T nChars = 1;
    // Names of 4 and 5 characters need 1 + 5 + 6 = 12 characters, or 24 bytes after the header.
    for (INT_PTR i = 0; i < files.GetSize(); i++)
        nChars += static_cast<SIZE_T>(files[i].GetLength()) + 1;
    SIZE_T nBytes = sizeof(DROPFILES) + nChars * sizeof(WCHAR);
    // Zero filling supplies the null after each name and the closing one, so the loop below copies
    // characters only.
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, nBytes);
    if (hGlobal == nullptr)
        return FALSE;
    BYTE* p = static_cast<BYTE*>(::GlobalLock(hGlobal));
    DROPFILES* pDrop = reinterpret_cast<DROPFILES*>(p);
    // The offset from the start of the block to the first name.
    pDrop->pFiles = sizeof(DROPFILES);
    pDrop->fWide = TRUE;
    WCHAR* pNames = reinterpret_cast<WCHAR*>(p + sizeof(DROPFILES));
    for (INT_PTR i = 0; i < files.GetSize(); i++) {
        int nLen = files[i].GetLength();
        std::memcpy(pNames, files[i].GetString(), static_cast<size_t>(nLen) * sizeof(WCHAR));
        pNames += nLen + 1;
    }
    ::GlobalUnlock(hGlobal);
    CacheGlobalData(CF_HDROP, hGlobal);
    return TRUE;
}

COleDataSource::Entry* COleDataSource::Lookup(const FORMATETC* lpFormatEtc)
{
    if (lpFormatEtc == nullptr)
        return nullptr;
    for (Entry& entry : m_entries) {
        // One shared tymed bit is enough, and a requested lindex of -1 accepts any entry's. The
        // earliest stored match wins.
        if (entry.formatEtc.cfFormat == lpFormatEtc->cfFormat && (entry.formatEtc.tymed & lpFormatEtc->tymed) &&
            entry.formatEtc.dwAspect == lpFormatEtc->dwAspect &&
            (lpFormatEtc->lindex == -1 || entry.formatEtc.lindex == lpFormatEtc->lindex))
            return &entry;
    }
    return nullptr;
}

HRESULT COleDataSource::GetDataFor(const FORMATETC* lpFormatEtc, STGMEDIUM* lpStgMedium)
{
    Entry* pEntry = Lookup(lpFormatEtc);
    if (pEntry == nullptr)
        return DV_E_FORMATETC;
    // The receiver gets its own medium, so the cached one remains for further requests.
    if (!pEntry->bDelay)
        return CopyMedium(pEntry->stgMedium, lpFormatEtc->cfFormat, lpStgMedium);
    FORMATETC fe = *lpFormatEtc;
    // Leaves the media that are both wanted and offered: a request for HGLOBAL or ISTREAM against
    // an HGLOBAL entry asks for HGLOBAL alone.
    fe.tymed &= pEntry->formatEtc.tymed;
    STGMEDIUM stg = {};
    if (!OnRenderData(&fe, &stg))
        return DV_E_FORMATETC;
    *lpStgMedium = stg;
    return S_OK;
}

BOOL COleDataSource::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    if (lpFormatEtc->tymed & TYMED_HGLOBAL) {
        HGLOBAL hGlobal = nullptr;
        // A block rendered directly is preferred; the file route is tried only when this yields
        // none.
        if (OnRenderGlobalData(lpFormatEtc, &hGlobal) && hGlobal != nullptr) {
            lpStgMedium->tymed = TYMED_HGLOBAL;
            lpStgMedium->hGlobal = hGlobal;
            lpStgMedium->pUnkForRelease = nullptr;
            return TRUE;
        }
        // Rendered into a file in memory instead.
        CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE);
        if (OnRenderFileData(lpFormatEtc, &file)) {
            lpStgMedium->tymed = TYMED_HGLOBAL;
            // Detaching takes the block out of the file, which is destroyed on return while the
            // receiver goes on using the block.
            lpStgMedium->hGlobal = file.Detach();
            lpStgMedium->pUnkForRelease = nullptr;
            return lpStgMedium->hGlobal != nullptr;
        }
    }
    return FALSE;
}

// The base renders nothing. A class that delays data overrides this, OnRenderFileData or
// OnRenderData, or requests for it fail with DV_E_FORMATETC.
BOOL COleDataSource::OnRenderGlobalData(LPFORMATETC, HGLOBAL*)
{
    return FALSE;
}

BOOL COleDataSource::OnRenderFileData(LPFORMATETC, CFile*)
{
    return FALSE;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    // Used when the caller supplies no drop source; it can live on the stack because the drag ends
    // before this method returns.
    COleDropSource dropSource;
    if (pDropSource == nullptr)
        pDropSource = &dropSource;
    if (lpRectStartDrag != nullptr) {
        pDropSource->m_rectStartDrag = *lpRectStartDrag;
        // A refusal here means the drag never started, so no effect is reported.
        if (!pDropSource->OnBeginDrag(CWnd::GetFocus()))
            return DROPEFFECT_NONE;
    }
    DWORD dwResultEffect = DROPEFFECT_NONE;
    HRESULT hr = ::DoDragDrop(GetDataObject(), pDropSource->GetDropSource(), dwEffects, &dwResultEffect);
    // A cancelled or failed drag reports no effect, so a caller that removes its data after a move
    // keeps it.
    if (hr != DRAGDROP_S_DROP)
        return DROPEFFECT_NONE;
    return dwResultEffect;
}

void COleDataSource::SetClipboard()
{
    // A successful call makes the clipboard drop the previous source, which Release may queue, so
    // the queue is emptied afterwards. On failure the ownership flag is not set by this call.
    if (::OleSetClipboard(GetDataObject()) != S_OK) {
        DeleteReleasedSources();
        return;
    }
    // The clipboard holds the source now; it goes when the clipboard lets go.
    g_pClipboardSource = this;
    m_bOwnedByClipboard = TRUE;
    DeleteReleasedSources();
}

void COleDataSource::FlushClipboard()
{
    // Flushing leaves the rendered data on the clipboard and drops the data object. That queues a
    // source the clipboard owned, and the next call deletes it, so pointers to it must not be used
    // afterwards.
    if (g_pClipboardSource != nullptr && ::OleIsCurrentClipboard(g_pClipboardSource->GetDataObject()) == S_OK)
        ::OleFlushClipboard();
    DeleteReleasedSources();
}

COleDataSource* COleDataSource::GetClipboardOwner()
{
    // Another program may have taken the clipboard while the pointer stayed set, so OLE is asked
    // before it is returned.
    if (g_pClipboardSource != nullptr && ::OleIsCurrentClipboard(g_pClipboardSource->GetDataObject()) != S_OK)
        return nullptr;
    return g_pClipboardSource;
}
