/*
 * Moves settings through a CArchive as a plain run of values with no names between them, so
 * loading must visit the same types in the same order as storing did. The direction comes from the
 * archive itself. Sections made here share the archive and its position, so a nested section
 * simply continues the stream where its parent stopped. Blocks carry their own count, while raw
 * bytes and objects rely on the caller knowing what comes next.
 */
#include "toolkit/foundation/CXTPPropExchangeArchive.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/classlib/COleDateTime.h"
#include "platform/classlib/COleVariant.h"

IMPLEMENT_DYNAMIC(CXTPPropExchangeArchive, CXTPPropExchange)

CXTPPropExchangeArchive::CXTPPropExchangeArchive(CArchive& ar) : m_pArchive(&ar)
{
    m_bLoading = ar.IsLoading();
}

// A FALSE result means that nothing was read or written: pvProp was null or the type has no case
// here.
BOOL CXTPPropExchangeArchive::ExchangeValue(LPCTSTR, VARTYPE vtProp, void* pvProp, const void*)
{
    if (pvProp == nullptr)
        return FALSE;
    PrepareStorage();
    CArchive& ar = *m_pArchive;
    switch (vtProp) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_BOOL:
    case VT_R8:
    case VT_UI1:
    case VT_DAV_RECT:
    case VT_DAV_SIZE: {
        UINT nSize = static_cast<UINT>(GetValueSize(vtProp));
        if (IsStoring()) {
            ar.Write(pvProp, nSize);
        } else {
            // The largest type in this group is a RECT of four 32-bit values, which fills the 16
            // bytes exactly.
            BYTE value[16];
            ar.EnsureRead(value, nSize); // a short stream throws before anything changes
            std::memcpy(pvProp, value, nSize);
        }
        return TRUE;
    }
    // The 64-bit amount is split by hand: -1.0000 is held as -10000, which goes out as Lo
    // 0xFFFFD8F0, then Hi -1.
    case VT_CY: {
        CY& cy = *static_cast<CY*>(pvProp);
        if (IsStoring()) {
            ar << static_cast<DWORD>(cy.Lo) << static_cast<LONG>(cy.Hi);
        } else {
            DWORD lo = 0;
            LONG hi = 0;
            ar >> lo >> hi;
            cy.Lo = lo;
            cy.Hi = hi;
        }
        return TRUE;
    }
    // pvProp must point to a COleDateTime, not to a bare DATE. Loading goes through a local
    // object, so an exception from the archive leaves the caller's date as it was.
    case VT_DATE:
        if (IsStoring()) {
            ar << *static_cast<const COleDateTime*>(pvProp);
        } else {
            COleDateTime dt;
            ar >> dt;
            *static_cast<COleDateTime*>(pvProp) = dt;
        }
        return TRUE;
    case VT_BSTR:
        return TRUE; // no stored form
    case VT_VARIANT:
        if (IsStoring())
            ar << *static_cast<const COleVariant*>(pvProp);
        else
            ar >> *static_cast<COleVariant*>(pvProp);
        return TRUE;
    case VT_DAV_STRING:
        if (IsStoring())
            ar << *static_cast<const CString*>(pvProp);
        else
            ar >> *static_cast<CString*>(pvProp);
        return TRUE;
    default:
        return FALSE;
    }
}

// Writes the count and then the bytes. When loading, a null pData asks for a new block, which the
// caller must release with free; otherwise pData is a buffer of nBytes capacity. A stored count of
// 0 succeeds and leaves a null pData null.
BOOL CXTPPropExchangeArchive::ExchangeBinary(LPCTSTR, BYTE*& pData, DWORD& nBytes)
{
    PrepareStorage();
    CArchive& ar = *m_pArchive;
    if (IsStoring()) {
        if (pData == nullptr && nBytes != 0)
            return FALSE;
        ar.WriteCount(nBytes);
        ar.Write(pData, nBytes);
        return TRUE;
    }
    // ReadCount can return 64 bits; the limit keeps the later casts to 32 bits free of loss.
    DWORD_PTR nStored = ar.ReadCount();
    if (nStored > MAXDWORD)
        return FALSE;
    if (pData != nullptr) {
        // The count is already consumed here, so after this failure the stream stands at the
        // block's first byte, not at the next value.
        if (nStored > nBytes)
            return FALSE;
        return ar.Read(pData, static_cast<UINT>(nStored)) == nStored;
    }
    // Grown piece by piece, so a damaged count runs into the end of the data
    // instead of asking for a huge block first.
    constexpr DWORD_PTR kPiece = 0x10000;
    BYTE* pBlock = nullptr;
    DWORD_PTR nHave = 0;
    // A count of 150000 is read as pieces of 65536, 65536 and 18928 bytes.
    while (nHave < nStored) {
        DWORD_PTR nPiece = std::min(kPiece, nStored - nHave);
        // A failed realloc leaves the old block allocated, so its result must not overwrite pBlock
        // before the test.
        BYTE* pGrown = static_cast<BYTE*>(std::realloc(pBlock, nHave + nPiece));
        if (pGrown == nullptr) {
            std::free(pBlock);
            return FALSE;
        }
        pBlock = pGrown;
        UINT nRead = ar.Read(pBlock + nHave, static_cast<UINT>(nPiece));
        nHave += nRead;
        if (nRead < nPiece) {
            std::free(pBlock);
            return FALSE;
        }
    }
    // The caller's variables change only once the whole block has arrived.
    pData = pBlock;
    nBytes = static_cast<DWORD>(nStored);
    return TRUE;
}

// pDefaultClass is no fallback here: it goes to ReadClass as the class asked for, and a null
// result leaves pClass untouched.
BOOL CXTPPropExchangeArchive::ExchangeClassRef(LPCTSTR, CRuntimeClass*& pClass, CRuntimeClass* pDefaultClass)
{
    PrepareStorage();
    if (IsStoring()) {
        if (pClass == nullptr)
            return FALSE;
        m_pArchive->WriteClass(pClass);
        return TRUE;
    }
    // The schema stored with the class becomes this exchange's schema.
    CRuntimeClass* pLoaded = m_pArchive->ReadClass(pDefaultClass, &m_nSchema);
    if (pLoaded == nullptr)
        return FALSE;
    pClass = pLoaded;
    return TRUE;
}

// The base class must run first, because when loading there may be no object to register until it
// returns. Registering at the same point in both directions keeps the archive's object numbering
// in step.
BOOL CXTPPropExchangeArchive::ExchangeObject(CObject*& pObject, CRuntimeClass* pExpectedClass)
{
    if (!CXTPPropExchange::ExchangeObject(pObject, pExpectedClass))
        return FALSE;
    m_pArchive->MapObject(pObject);
    return TRUE;
}

CArchive* CXTPPropExchangeArchive::OpenBinaryArchive(LPCTSTR)
{
    // This is the exchange's own archive, not a new one, so the caller's data lands in line with
    // the other values and the caller must not delete it. That is why CloseBinaryArchive has
    // nothing to do.
    return m_pArchive;
}

void CXTPPropExchangeArchive::CloseBinaryArchive(LPCTSTR, CArchive*) {}

CXTPPropExchange* CXTPPropExchangeArchive::CreateSection(LPCTSTR)
{
    CXTPPropExchangeArchive* pSection = new CXTPPropExchangeArchive(*m_pArchive);
    pSection->InheritSettings(this);
    return pSection;
}

void CXTPPropExchangeArchive::StoreCount(DWORD nCount)
{
    m_pArchive->WriteCount(nCount);
}

DWORD CXTPPropExchangeArchive::LoadCount()
{
    return static_cast<DWORD>(m_pArchive->ReadCount());
}

// Unlike ExchangeBinary, no length is written, so the loading side must know nBytes from
// elsewhere.
BOOL CXTPPropExchangeArchive::StoreBytes(LPCTSTR, const void* pData, DWORD nBytes)
{
    m_pArchive->Write(pData, nBytes);
    return TRUE;
}

// At the end of the data the result can be less than nBytes; callers have to compare the two.
DWORD CXTPPropExchangeArchive::LoadBytes(LPCTSTR, void* pData, DWORD nBytes)
{
    return m_pArchive->Read(pData, nBytes);
}

BOOL CXTPPropExchangeArchive::CanOmitDefaults() const
{
    // With no names in the stream, one value left out would make each later value load from the
    // wrong bytes.
    return FALSE;
}

BOOL CXTPPropExchangeArchive::SupportsBinaryValues() const
{
    return TRUE;
}

BOOL CXTPPropExchangeArchive::ExchangeSchemaTagged()
{
    PrepareStorage();
    CArchive& ar = *m_pArchive;
    if (IsStoring()) {
        ar << kSchemaMarker << static_cast<DWORD>(m_nSchema);
        return TRUE;
    }
    // Look at the next four bytes; data written before the marker existed
    // starts with its first value there, which must stay unread.
    ar.Flush(); // the file now stands at the next unused byte
    DWORD dwMarker = 0;
    UINT nRead = ar.Read(&dwMarker, sizeof(dwMarker));
    if (nRead == sizeof(dwMarker) && dwMarker == kSchemaMarker) {
        DWORD nSchema = 0;
        ar >> nSchema;
        m_nSchema = nSchema;
        return TRUE;
    }
    // The read may have buffered far more than four bytes. From position 100, Flush drops the
    // buffer and puts the file at 104, then Seek returns it to 100. Seeking without the flush
    // would leave the archive reading on from its buffer. Going back by nRead also handles a
    // stream with fewer than four bytes left.
    ar.Flush();
    ar.GetFile()->Seek(-static_cast<LONGLONG>(nRead), CFile::current);
    m_nSchema = kUnmarkedSchema;
    return TRUE;
}
