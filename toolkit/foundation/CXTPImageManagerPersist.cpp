// Saving and restoring icon sets: settings exchange, archives and the clipboard.
#include "toolkit/foundation/CXTPImageManager.h"

#include <cstring>

#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/CMemFile.h"
#include "platform/classlib/COleDataObject.h"
#include "platform/classlib/COleException.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "toolkit/foundation/CXTPPropExchangeEnumeratorPtr.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

namespace {
// Written at the head of each icon set and compared on loading to recognise data of another kind.
const WCHAR kCheckSum[] = L"CXTPImageManagerIcons";
constexpr int kDefaultWidth = 16;
constexpr int kDefaultIconHeight = 15;

// The clipboard format is registered when the program starts.
[[maybe_unused]] const CLIPFORMAT g_cfImageRegistered = CXTPImageManager::GetClipboardFormat();
} // namespace

CLIPFORMAT CXTPImageManager::GetClipboardFormat()
{
    // Registered once, on the first call. The system gives the same number for the same name in
    // every program, so the format can pass between processes.
    static const CLIPFORMAT cf = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"Drovel ToolBar Image"));
    return cf;
}

void CXTPImageManager::Serialize(CArchive& ar)
{
    CXTPPropExchangeArchive px(ar);
    DoPropExchange(&px);
}

void CXTPImageManager::SerializeIconSet(UINT nCommand, CArchive& ar)
{
    CXTPPropExchangeArchive px(ar);
    DoPropExchangeIconSet(nCommand, &px);
}

// One routine for both directions. Storing walks the map alongside the enumerator, writing an id
// and then its icons for each set; loading first drops all sets, so the stored ones replace the
// present ones instead of joining them.
void CXTPImageManager::DoPropExchange(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    if (pPX->IsLoading())
        RemoveAll();
    CXTPPropExchangeEnumeratorPtr enumerator(pPX->CreateEnumerator(L"IconSet"));
    // Storing announces how many sections will follow; loading passes 0 and leaves the number to
    // the enumerator.
    POSITION pos = enumerator->Begin(pPX->IsStoring() ? static_cast<DWORD>(m_mapImages.GetCount()) : 0, TRUE);
    const auto* pPair = pPX->IsStoring() ? m_mapImages.PGetFirstAssoc() : nullptr;
    while (pos != nullptr) {
        CXTPPropExchangeSection section(enumerator->Next(pos));
        int nCommand = 0;
        if (pPX->IsStoring()) {
            if (pPair == nullptr)
                break;
            // Key and next pair are taken together, so the map walk keeps pace with the sections.
            nCommand = static_cast<int>(pPair->key);
            pPair = m_mapImages.PGetNextAssoc(pPair);
        }
        // A stored count beyond the sets present ends at the first missing one.
        if (!PX_IntNoDefault(section, L"Id", nCommand) && pPX->IsLoading())
            break;
        DoPropExchangeIconSet(static_cast<UINT>(nCommand), section);
    }
}

void CXTPImageManager::DoPropExchangeIconSet(UINT nCommand, CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    // Keeps m_nCustomID at the highest id that has come through here, because PasteFromClipboard
    // takes the next one up. After sets 100 and 205 it is at least 205, so a paste gets 206 or
    // more.
    if (nCommand > m_nCustomID)
        m_nCustomID = nCommand;
    CString strCheckSum = kCheckSum;
    PX_String(pPX, L"CheckSum", strCheckSum, kCheckSum);
    // Thrown before the set is looked up or emptied, so foreign data leaves the icons of this
    // command as they were.
    if (pPX->IsLoading() && strCheckSum != kCheckSum)
        AfxThrowArchiveException(CArchiveException::badClass);

    CXTPImageManagerIconSet* pIconSet = GetIconSet(nCommand);
    if (pPX->IsLoading()) {
        // An existing set is emptied and kept, so pointers to it stay valid; otherwise a new one
        // goes into the map before its icons are read.
        if (pIconSet != nullptr) {
            pIconSet->RemoveAll();
        } else {
            pIconSet = new CXTPImageManagerIconSet(nCommand, this);
            m_mapImages.SetAt(nCommand, pIconSet);
        }
    }
    CXTPImageManagerIconMap* pIcons = pIconSet != nullptr ? pIconSet->GetIcons() : nullptr;
    CXTPPropExchangeEnumeratorPtr enumerator(pPX->CreateEnumerator(L"Icon"));
    // Storing a command without a set is allowed: the check string is written with no icons after
    // it.
    const DWORD nStored = pPX->IsStoring() && pIcons != nullptr ? static_cast<DWORD>(pIcons->GetCount()) : 0;
    POSITION pos = enumerator->Begin(nStored, TRUE);
    const auto* pPair = pPX->IsStoring() && pIcons != nullptr ? pIcons->PGetFirstAssoc() : nullptr;
    while (pos != nullptr) {
        CXTPPropExchangeSection section(enumerator->Next(pos));
        if (pPX->IsStoring()) {
            if (pPair == nullptr)
                break;
            int nWidth = static_cast<int>(pPair->key);
            PX_IntNoDefault(section, L"Width", nWidth);
            PX_Serialize(section, L"Data", pPair->value);
            pPair = pIcons->PGetNextAssoc(pPair);
        } else {
            int nWidth = kDefaultWidth;
            // A missing width marks the end of the icons; the default of 16 is only a starting
            // value.
            if (!PX_IntNoDefault(section, L"Width", nWidth))
                break;
            CXTPImageManagerIcon* pIcon = new CXTPImageManagerIcon(nCommand, nWidth, kDefaultIconHeight, pIconSet);
            // The icon joins the set before its data is read, so the set owns it even if reading
            // throws. A width stored twice releases the earlier icon.
            pIconSet->SetIcon(pIcon, static_cast<UINT>(nWidth));
            // A failed icon does not stop the loop. It is only noted in the flag, which
            // PasteFromClipboard reads afterwards.
            if (!PX_Serialize(section, L"Data", pIcon))
                m_bIconDataFailed = TRUE;
        }
    }
}

// Writes the icon set to memory, then copies it into a global block for the clipboard. The caller
// must have opened the clipboard, as SetClipboardData requires.
void CXTPImageManager::CopyToClipboard(UINT nCommand, CLIPFORMAT cfFormat)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        SerializeIconSet(nCommand, ar);
        // Closing flushes the archive's buffer; the length taken below would be short without it.
        ar.Close();
    }
    const UINT nBytes = static_cast<UINT>(file.GetLength());
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    if (hGlobal == nullptr)
        return;
    if (void* p = ::GlobalLock(hGlobal)) {
        file.SeekToBegin();
        file.Read(p, nBytes);
        ::GlobalUnlock(hGlobal);
        // After success the system owns the block, so it must not be freed; the other ways out
        // fall through to GlobalFree.
        if (::SetClipboardData(cfFormat, hGlobal) != nullptr)
            return;
    }
    ::GlobalFree(hGlobal);
}

// Answers the new command id, or 0 when nothing was pasted. The id is taken before the data is
// read, so a failed paste still uses one up.
UINT CXTPImageManager::PasteFromClipboard(COleDataObject* pData, CLIPFORMAT cfFormat)
{
    const CLIPFORMAT cf = cfFormat;
    if (pData == nullptr || !pData->IsDataAvailable(cf))
        return 0;
    const UINT nCommand = ++m_nCustomID;
    HGLOBAL hGlobal = pData->GetGlobalData(cf);
    if (hGlobal == nullptr)
        return 0;
    BOOL bRead = FALSE;
    // An earlier load may have left the flag set, and this paste would then be rejected for it.
    m_bIconDataFailed = FALSE;
    BYTE* pBytes = static_cast<BYTE*>(::GlobalLock(hGlobal));
    if (pBytes != nullptr) {
        try {
            // The file reads straight from the locked block, so it and the archive live in the try
            // block and are gone before the unlock.
            CMemFile file(pBytes, static_cast<UINT>(::GlobalSize(hGlobal)));
            CArchive ar(&file, CArchive::load);
            SerializeIconSet(nCommand, ar);
            // A block that ends inside an icon's data pastes nothing either.
            bRead = !m_bIconDataFailed;
        } catch (COleException* e) {
            e->Delete();
        } catch (CArchiveException* e) {
            e->Delete();
        }
        ::GlobalUnlock(hGlobal);
    }
    ::GlobalFree(hGlobal);
    if (bRead)
        return nCommand;
    // A damaged block adds nothing: a set read in part goes again.
    if (CXTPImageManagerIconSet* pIconSet = GetIconSet(nCommand)) {
        // The set leaves the map first, so the map does not keep a pointer to a released object.
        m_mapImages.RemoveKey(nCommand);
        pIconSet->RemoveAll();
        pIconSet->InternalRelease();
    }
    return 0;
}
