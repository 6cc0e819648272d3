/*
 * Converts typed property values to and from text, and builds the larger exchanges (binary blocks,
 * class names, counts, the schema) on ExchangeValue. The VARTYPE passed beside an untyped pointer
 * decides how that memory is read, so the two must agree. Binary data is turned into letters and
 * exchanged as a string, and an object is represented by its class name. The archive functions add
 * a memory file on top: loading fetches the whole block on opening, storing writes it on closing.
 */
#include "toolkit/foundation/CXTPPropExchange.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/classlib/CException.h"
#include "platform/classlib/COleDateTime.h"
#include "platform/classlib/COleVariant.h"
#include "platform/classlib/CRect.h"
#include "toolkit/foundation/CXTPPropExchangeEnumerator.h"
#include "toolkit/foundation/CXTPZipMemFile.h"
#include "toolkit/foundation/DAVNarrowText.h"

IMPLEMENT_DYNAMIC(CXTPPropExchange, CXTPCmdTarget)

namespace {

constexpr UINT kUntaggedSchema = 32;
// A second is 1/86400 of a day. IsSameValue takes two valid dates as equal when they are less than
// half of that apart.
constexpr double kHalfSecond = 0.5 / 86400; // in days

// The date text of a date value; its pattern depends on which parts it has.
CString DateToText(const COleDateTime& dt)
{
    if (dt.GetStatus() != COleDateTime::valid)
        return dt.Format(L"%Y"); // "" for null, "Invalid DateTime" otherwise
    // The whole part counts days and the fraction is the time of day: 0.5 prints as 12:00:00, 2.0
    // as a date alone, 2.5 as both.
    double whole = std::trunc(dt.m_dt);
    if (whole == 0.0)
        return dt.Format(L"%H:%M:%S");
    // The day stands before the month, so 5 March 2020 becomes 2020-05-03. TextToDate scans in the
    // same order, and the two must change together.
    if (dt.m_dt == whole)
        return dt.Format(L"%Y-%d-%m");
    return dt.Format(L"%Y-%d-%mT%H:%M:%S");
}

BOOL TextToDate(LPCWSTR lpszText, COleDateTime& dt)
{
    unsigned short y = 0, d = 0, m = 0, h = 0, mi = 0, s = 0;
    // The number of fields read tells the form: 3 is a date, 5 or 6 a date with time, the seconds
    // being optional. For 12:30:00 the scan stops after one field, at the missing hyphen, and the
    // time-only scan below takes over.
    int n = ::swscanf(lpszText, L"%hu-%hu-%huT%hu:%hu:%hu", &y, &d, &m, &h, &mi, &s);
    if (n == 3 || n == 5 || n == 6) {
        COleDateTime parsed(y, m, d, h, mi, s);
        if (parsed.GetStatus() != COleDateTime::valid)
            return FALSE;
        dt = parsed;
        return TRUE;
    }
    h = mi = s = 0;
    n = ::swscanf(lpszText, L"%hu:%hu:%hu", &h, &mi, &s);
    if (n != 2 && n != 3)
        return FALSE;
    // 12:30:00 gives 45000 / 86400, about 0.52. The day part is zero, so DateToText prints it as a
    // time alone again.
    dt.m_dt = (h * 3600.0 + mi * 60.0 + s) / 86400.0;
    dt.m_status = COleDateTime::valid;
    return TRUE;
}

// Compares by length and content, so embedded nulls count. A null BSTR equals an empty one,
// because SysStringLen gives 0 for both.
BOOL IsSameText(BSTR a, BSTR b)
{
    UINT n = ::SysStringLen(a);
    return n == ::SysStringLen(b) && (n == 0 || std::memcmp(a, b, n * sizeof(WCHAR)) == 0);
}

} // namespace

CXTPPropExchange::CXTPPropExchange() = default;

// ---- value helpers ------------------------------------------------------------

int CXTPPropExchange::GetValueSize(VARTYPE vtProp)
{
    switch (vtProp) {
    case VT_I2:
        return 2;
    case VT_I4:
    case VT_R4:
    // This is the 4-byte BOOL, not the 2-byte VARIANT_BOOL.
    case VT_BOOL:
        return 4;
    case VT_R8:
    case VT_CY:
    // The BSTR pointer here and the 24 bytes of VARIANT below are 64-bit sizes.
    case VT_BSTR:
    case VT_DAV_SIZE:
        return 8;
    // A COleDateTime is an 8-byte date plus a status, padded to 16; a RECT is four 4-byte numbers.
    case VT_DATE:
    case VT_DAV_RECT:
        return 16;
    case VT_VARIANT:
        return 24;
    case VT_UI1:
        return 1;
    default:
        return 0;
    }
}

BOOL CXTPPropExchange::CopyValue(VARTYPE vtProp, void* pvDest, const void* pvSource)
{
    if (pvSource == nullptr || pvDest == nullptr)
        return FALSE;
    switch (vtProp) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_BOOL:
    case VT_R8:
    case VT_CY:
    case VT_DAV_SIZE:
    case VT_DATE:
    case VT_DAV_RECT:
    case VT_UI1:
        std::memmove(pvDest, pvSource, static_cast<size_t>(GetValueSize(vtProp)));
        return TRUE;
    case VT_BSTR: {
        // The destination must hold a valid BSTR or null, because its old value gets freed.
        BSTR& dest = *static_cast<BSTR*>(pvDest);
        BSTR source = *static_cast<const BSTR*>(pvSource);
        // With a shared pointer, freeing the old string would destroy the source too.
        if (dest == source)
            return TRUE;
        // Copied before the old string is freed, so a failed allocation leaves the destination as
        // it was. A null source yields an empty BSTR, not null.
        BSTR copy = ::SysAllocStringLen(source, ::SysStringLen(source));
        if (copy == nullptr)
            return FALSE;
        ::SysFreeString(dest);
        dest = copy;
        return TRUE;
    }
    case VT_VARIANT:
        try {
            *static_cast<COleVariant*>(pvDest) = *static_cast<const VARIANT*>(pvSource);
        } catch (CException* e) {
            // MFC exceptions are thrown by pointer, and the catcher has to release them through
            // Delete.
            e->Delete();
            return FALSE;
        }
        return TRUE;
    case VT_DAV_STRING:
        *static_cast<CString*>(pvDest) = *static_cast<const CString*>(pvSource);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CXTPPropExchange::IsSameValue(VARTYPE vtProp, const void* pv1, const void* pv2)
{
    if (pv1 == pv2)
        return TRUE;
    if (pv1 == nullptr || pv2 == nullptr)
        return FALSE;
    switch (vtProp) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_BOOL:
    case VT_UI1:
    case VT_DAV_RECT:
    case VT_DAV_SIZE:
        // A comparison of bytes, not numbers: 0.0 and -0.0 count as different.
        return std::memcmp(pv1, pv2, static_cast<size_t>(GetValueSize(vtProp))) == 0;
    case VT_DATE: {
        const COleDateTime& a = *static_cast<const COleDateTime*>(pv1);
        const COleDateTime& b = *static_cast<const COleDateTime*>(pv2);
        if (a.GetStatus() != b.GetStatus())
            return FALSE;
        // Two null dates are equal, while two invalid ones differ unless both pointers are the
        // same.
        if (a.GetStatus() == COleDateTime::null)
            return TRUE;
        return a.GetStatus() == COleDateTime::valid && a.m_dt - b.m_dt < kHalfSecond && b.m_dt - a.m_dt < kHalfSecond;
    }
    case VT_BSTR:
        return IsSameText(*static_cast<const BSTR*>(pv1), *static_cast<const BSTR*>(pv2));
    case VT_VARIANT:
        return *static_cast<const COleVariant*>(pv1) == *static_cast<const VARIANT*>(pv2);
    case VT_DAV_STRING:
        return *static_cast<const CString*>(pv1) == *static_cast<const CString*>(pv2);
    default:
        return FALSE;
    }
}

BOOL CXTPPropExchange::ValueToText(CString& strText, VARTYPE vtProp, const void* pvProp)
{
    if (pvProp == nullptr)
        return FALSE;
    switch (vtProp) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_UI1: {
        int n = 0; // zero-extended: a 16-bit -1 reads 65535
        std::memcpy(&n, pvProp, static_cast<size_t>(GetValueSize(vtProp)));
        strText.Format(L"%i", n);
        return TRUE;
    }
    case VT_R4:
        strText.Format(L"%g", static_cast<double>(*static_cast<const float*>(pvProp)));
        return TRUE;
    case VT_R8:
        strText.Format(L"%g", *static_cast<const double*>(pvProp));
        return TRUE;
    case VT_DATE:
        strText = DateToText(*static_cast<const COleDateTime*>(pvProp));
        return TRUE;
    case VT_VARIANT: {
        const VARIANT& var = *static_cast<const VARIANT*>(pvProp);
        // Dates are formatted here because VariantChangeTypeEx would use a locale's pattern, which
        // TextToDate may not read.
        if (var.vt == VT_DATE) {
            strText = DateToText(COleDateTime(var.date));
            return TRUE;
        }
        VARIANT text;
        ::VariantInit(&text);
        if (FAILED(::VariantChangeTypeEx(&text, const_cast<VARIANT*>(&var), 0, 0, VT_BSTR)))
            return FALSE;
        // The CString takes its own copy, so the variant's string can be cleared next.
        strText = text.bstrVal;
        ::VariantClear(&text);
        return TRUE;
    }
    case VT_DAV_STRING:
        strText = EscapeText(*static_cast<const CString*>(pvProp));
        return TRUE;
    case VT_DAV_RECT: {
        const RECT& rc = *static_cast<const RECT*>(pvProp);
        strText.Format(L"%i, %i, %i, %i", static_cast<int>(rc.left), static_cast<int>(rc.top),
                       static_cast<int>(rc.right), static_cast<int>(rc.bottom));
        return TRUE;
    }
    case VT_DAV_SIZE: {
        const POINT& pt = *static_cast<const POINT*>(pvProp);
        strText.Format(L"%i, %i", static_cast<int>(pt.x), static_cast<int>(pt.y));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CXTPPropExchange::TextToValue(const CString& strText, VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    if (pvProp == nullptr)
        return FALSE;
    switch (vtProp) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_UI1: {
        long n = ::_wtol(strText);
        // Copies the low bytes, which come first on little-endian Windows. The 65535 that
        // ValueToText writes for a 16-bit -1 is stored as 0xFFFF and so reads as -1 again.
        std::memcpy(pvProp, &n, static_cast<size_t>(GetValueSize(vtProp)));
        return TRUE;
    }
    case VT_R4:
        *static_cast<float*>(pvProp) = static_cast<float>(::wcstod(strText, nullptr));
        return TRUE;
    case VT_R8:
        *static_cast<double*>(pvProp) = ::wcstod(strText, nullptr);
        return TRUE;
    case VT_DATE:
        return TextToDate(strText, *static_cast<COleDateTime*>(pvProp));
    case VT_VARIANT:
        try {
            COleVariant var(strText.GetString());
            COleDateTime dt;
            // The text carries no type. If it scans as a date or time, such as 12:30:00, the
            // variant becomes a date; otherwise it stays a string.
            if (TextToDate(strText, dt))
                var = COleVariant(dt);
            *static_cast<COleVariant*>(pvProp) = var;
        } catch (CException* e) {
            e->Delete();
            return FALSE;
        }
        return TRUE;
    case VT_DAV_STRING:
        *static_cast<CString*>(pvProp) = UnescapeText(strText);
        return TRUE;
    case VT_DAV_RECT: {
        int l = 0, t = 0, r = 0, b = 0;
        // All four numbers are needed. With fewer, the default is copied instead, and CopyValue
        // returns FALSE if there is none.
        if (::swscanf(strText, L"%i, %i, %i, %i", &l, &t, &r, &b) != 4)
            return CopyValue(vtProp, pvProp, pvDefault);
        *static_cast<RECT*>(pvProp) = {l, t, r, b};
        return TRUE;
    }
    case VT_DAV_SIZE: {
        int x = 0, y = 0;
        if (::swscanf(strText, L"%i, %i", &x, &y) != 2)
            return CopyValue(vtProp, pvProp, pvDefault);
        *static_cast<POINT*>(pvProp) = {x, y};
        return TRUE;
    }
    default:
        return FALSE;
    }
}

CString CXTPPropExchange::BinaryToText(const BYTE* pData, DWORD nBytes)
{
    CString strText;
    if (pData == nullptr || nBytes == 0)
        return strText;
    LPWSTR p = strText.GetBufferSetLength(static_cast<int>(nBytes * 2));
    for (DWORD i = 0; i < nBytes; ++i) {
        // Each half of a byte becomes a letter from A to P, the low half first: 0x2F gives P for
        // 15, then C for 2.
        p[2 * i] = static_cast<WCHAR>(L'A' + (pData[i] & 0x0F));
        p[2 * i + 1] = static_cast<WCHAR>(L'A' + (pData[i] >> 4));
    }
    strText.ReleaseBuffer(static_cast<int>(nBytes * 2));
    return strText;
}

BOOL CXTPPropExchange::TextToBinary(const CString& strText, BYTE*& pData, DWORD& nBytes)
{
    int nLength = strText.GetLength();
    // Two letters make one byte, so an odd length cannot come from BinaryToText.
    if (nLength % 2 != 0)
        return FALSE;
    LPCWSTR p = strText.GetString();
    return ReceiveBinary(pData, nBytes, static_cast<DWORD>(nLength / 2), [p](BYTE* pTarget, DWORD& nRead) {
        // Undoes BinaryToText. The two letter offsets add up to 65 * 16 + 65 = 1105, which is 81
        // modulo 256. For PC: 67 * 16 + 80 - 81 = 1071, and its low byte is 0x2F.
        for (DWORD i = 0; i < nRead; ++i)
            pTarget[i] = static_cast<BYTE>((p[2 * i + 1] * 16 + p[2 * i] - 81) & 0xFF);
        return TRUE;
    });
}

BOOL CXTPPropExchange::ReceiveBinary(BYTE*& pData, DWORD& nBytes, DWORD nStored,
                                     const std::function<BOOL(BYTE*, DWORD&)>& read)
{
    // A null pData asks for a new malloc block, which the caller must free. Otherwise pData is the
    // caller's buffer, nBytes is its capacity, and larger data is refused before anything is read.
    BYTE* pTarget = pData;
    if (pTarget == nullptr) {
        if (nStored == 0) {
            nBytes = 0;
            return TRUE;
        }
        pTarget = static_cast<BYTE*>(std::malloc(nStored));
        if (pTarget == nullptr)
            return FALSE;
    } else if (nStored > nBytes) {
        return FALSE;
    }
    DWORD nRead = nStored;
    if (!read(pTarget, nRead)) {
        // Frees only a block allocated above, not the caller's buffer.
        if (pTarget != pData)
            std::free(pTarget);
        return FALSE;
    }
    // Set only after a successful read, so a failure leaves both outputs unchanged. With a
    // caller's buffer, nBytes stays as passed.
    if (pData == nullptr) {
        pData = pTarget;
        nBytes = nRead;
    }
    return TRUE;
}

CString CXTPPropExchange::EscapeText(const CString& strText)
{
    CString s(strText);
    // Backslashes must be doubled first; done later, this would also double the ones added for
    // line feeds, returns and tabs.
    s.Replace(L"\\", L"\\\\");
    s.Replace(L"\n", L"\\n");
    s.Replace(L"\r", L"\\r");
    s.Replace(L"\t", L"\\t");
    return s;
}

CString CXTPPropExchange::UnescapeText(const CString& strText)
{
    CString s(strText);
    if (s.Find(L'\\') < 0)
        return s;
    // Doubled backslashes are parked as pairs of 0x01 characters. Otherwise an escaped backslash
    // followed by the letter n would turn into a line feed.
    s.Replace(L"\\\\", L"\x01\x01");
    s.Replace(L"\\n", L"\n");
    s.Replace(L"\\r", L"\r");
    s.Replace(L"\\t", L"\t");
    s.Replace(L"\x01\x01", L"\\");
    return s;
}

BOOL CXTPPropExchange::ApplyDefault(VARTYPE vtProp, void* pvProp, const void* pvDefault) const
{
    // TRUE means the default was really copied; with defaults switched off, none given or a failed
    // copy, the property is untouched.
    return m_bDefaultOnLoad && pvDefault != nullptr && CopyValue(vtProp, pvProp, pvDefault);
}

BOOL CXTPPropExchange::IsDefaultToSkip(VARTYPE vtProp, const void* pvProp, const void* pvDefault) const
{
    // A type that IsSameValue does not support compares as different, so it is not skipped.
    return m_bSkipDefaultsOnSave && pvDefault != nullptr && IsSameValue(vtProp, pvProp, pvDefault);
}

// ---- base operations ------------------------------------------------------------

BOOL CXTPPropExchange::ExchangeBinary(LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes)
{
    if (IsStoring()) {
        CString strText = BinaryToText(pData, nBytes);
        // Serves as the default, so that an empty block can be recognised as a default value when
        // storing.
        CString strEmpty;
        return ExchangeValue(pszPropName, VT_DAV_STRING, &strText, &strEmpty);
    }
    CString strText;
    if (!ExchangeValue(pszPropName, VT_DAV_STRING, &strText, nullptr))
        return FALSE;
    return TextToBinary(strText, pData, nBytes);
}

BOOL CXTPPropExchange::ExchangeClassRef(LPCTSTR pszPropName, CRuntimeClass*& pClass, CRuntimeClass* pDefaultClass)
{
    if (IsLoading()) {
        CString strName;
        if (!ExchangeValue(pszPropName, VT_DAV_STRING, &strName, nullptr)) {
            // Without a stored name the default class is used, even a null one, which is why
            // ExchangeObject tests the class again.
            pClass = pDefaultClass;
            return TRUE;
        }
        DAVNarrowText narrow(strName);
        CRuntimeClass* pFound = narrow.GetText() != nullptr ? CRuntimeClass::FromName(narrow.GetText()) : nullptr;
        // A name that is present but unknown fails rather than falling back to the default, and
        // pClass keeps its value.
        if (pFound == nullptr)
            return FALSE;
        pClass = pFound;
        return TRUE;
    }
    if (pClass == nullptr)
        return FALSE;
    CString strName(pClass->m_lpszClassName);
    if (pDefaultClass == nullptr)
        return ExchangeValue(pszPropName, VT_DAV_STRING, &strName, nullptr);
    // Loading falls back to this same class when the name is absent, so both directions must be
    // given the same default.
    CString strDefault(pDefaultClass->m_lpszClassName);
    return ExchangeValue(pszPropName, VT_DAV_STRING, &strName, &strDefault);
}

BOOL CXTPPropExchange::ExchangeObject(CObject*& pObject, CRuntimeClass* pExpectedClass)
{
    // Storing writes just the class name; the object's contents are not written here.
    if (IsStoring()) {
        if (pObject == nullptr)
            return FALSE;
        CRuntimeClass* pClass = pObject->GetRuntimeClass();
        ExchangeClassRef(L"Class", pClass, pExpectedClass);
        return TRUE;
    }
    CRuntimeClass* pClass = nullptr;
    if (!ExchangeClassRef(L"Class", pClass, pExpectedClass) || pClass == nullptr)
        return FALSE;
    // Checked before creating, so nothing is made that would be thrown away.
    if (pExpectedClass != nullptr && !pClass->IsDerivedFrom(pExpectedClass))
        return FALSE;
    CObject* pNew = pClass->CreateObject();
    // CreateObject gives null for a class that does not support dynamic creation.
    if (pNew == nullptr)
        return FALSE;
    // The caller owns the new object. Whatever pObject held before is overwritten, not deleted.
    pObject = pNew;
    return TRUE;
}

CArchive* CXTPPropExchange::OpenBinaryArchive(LPCTSTR pszPropName)
{
    if (IsLoading()) {
        BYTE* pData = nullptr;
        DWORD nBytes = 0;
        if (!ExchangeBinary(pszPropName, pData, nBytes))
            return nullptr;
        // ReceiveBinary can succeed with a null pointer for empty data; free accepts that.
        if (pData == nullptr || nBytes == 0) {
            std::free(pData);
            return nullptr;
        }
        CXTPZipMemFile* pFile = new CXTPZipMemFile();
        // The file takes over the malloc block, so it is not freed here.
        pFile->Attach(pData, nBytes, TRUE);
        return new CArchive(pFile, CArchive::load, 4096);
    }
    // Nothing reaches the property yet: CloseBinaryArchive writes it, and also deletes the archive
    // and the file.
    return new CArchive(new CXTPZipMemFile(), CArchive::store, 4096);
}

void CXTPPropExchange::CloseBinaryArchive(LPCTSTR pszPropName, CArchive* pArchive)
{
    if (pArchive == nullptr)
        return;
    CFile* pFile = pArchive->GetFile();
    // Handles archives over a memory file, as OpenBinaryArchive makes them; any other is left
    // open.
    if (pFile == nullptr || !pFile->IsKindOf(RUNTIME_CLASS(CMemFile)))
        return;
    CMemFile* pMemFile = static_cast<CMemFile*>(pFile);
    if (pArchive->IsStoring()) {
        // The archive still buffers up to 4096 bytes, which GetLength would miss without the
        // flush. The length is read before Detach, which leaves the file empty.
        pArchive->Flush();
        DWORD nBytes = static_cast<DWORD>(pMemFile->GetLength());
        BYTE* pData = pMemFile->Detach();
        ExchangeBinary(pszPropName, pData, nBytes);
        std::free(pData);
    }
    // The archive goes before the file, because it still refers to it.
    pArchive->Close();
    delete pArchive;
    delete pMemFile; // frees a loaded block it owns
}

void CXTPPropExchange::ClearSection()
{
    // Sets a flag only; InheritSettings passes it on to children.
    m_bSectionCleared = TRUE;
}

void CXTPPropExchange::StoreCount(DWORD nCount)
{
    DWORD nDefault = 0;
    ExchangeValue(L"Count", VT_I4, &nCount, &nDefault);
}

DWORD CXTPPropExchange::LoadCount()
{
    // Stays 0 when ExchangeValue supplies nothing, so a missing count reads as an empty list.
    DWORD nCount = 0;
    DWORD nDefault = 0;
    ExchangeValue(L"Count", VT_I4, &nCount, &nDefault);
    return nCount;
}

BOOL CXTPPropExchange::StoreBytes(LPCTSTR pszPropName, const void* pData, DWORD nBytes)
{
    if (IsLoading())
        return FALSE;
    // The cast only fits the signature shared by both directions; when storing, ExchangeBinary
    // just reads the bytes.
    BYTE* p = static_cast<BYTE*>(const_cast<void*>(pData));
    return ExchangeBinary(pszPropName, p, nBytes);
}

DWORD CXTPPropExchange::LoadBytes(LPCTSTR pszPropName, void* pData, DWORD nBytes)
{
    if (IsStoring() || pData == nullptr)
        return 0;
    // Being non-null, this pointer makes ReceiveBinary fill the buffer in place and fail if the
    // stored data is longer than nBytes.
    BYTE* p = static_cast<BYTE*>(pData);
    return ExchangeBinary(pszPropName, p, nBytes) ? nBytes : 0;
}

BOOL CXTPPropExchange::CanOmitDefaults() const
{
    return TRUE;
}

BOOL CXTPPropExchange::SupportsBinaryValues() const
{
    // Matches ExchangeBinary above, which turns bytes into text.
    return FALSE;
}

BOOL CXTPPropExchange::PrepareStorage()
{
    m_bPrepared = TRUE;
    return TRUE;
}

CXTPPropExchangeEnumerator* CXTPPropExchange::CreateEnumerator(LPCTSTR pszPrefix)
{
    // Allocated for the caller, as no pointer to it is kept here.
    return new CXTPPropExchangeEnumerator(this, pszPrefix);
}

BOOL CXTPPropExchange::ExchangeSchemaTagged()
{
    // Differs from ExchangeSchema, which offers kCurrentSchema: where a default is applied, a
    // missing entry reads as 32 here and as the current schema there.
    UINT nDefault = kUntaggedSchema;
    return ExchangeValue(L"Schema", VT_I4, &m_nSchema, &nDefault);
}

BOOL CXTPPropExchange::ExchangeSchema()
{
    UINT nDefault = kCurrentSchema;
    return ExchangeValue(L"Schema", VT_I4, &m_nSchema, &nDefault);
}

void CXTPPropExchange::InheritSettings(const CXTPPropExchange* pParent)
{
    // Set before the null test, so an exchange without a parent is marked as a child too.
    m_bChild = TRUE;
    if (pParent == nullptr)
        return;
    // Copied once; later changes to the parent's settings do not reach the child.
    m_nSchema = pParent->m_nSchema;
    m_pContext = pParent->m_pContext;
    m_bSectionCleared = pParent->m_bSectionCleared;
    m_bDefaultOnLoad = pParent->m_bDefaultOnLoad;
    m_bSkipDefaultsOnSave = pParent->m_bSkipDefaultsOnSave;
}
