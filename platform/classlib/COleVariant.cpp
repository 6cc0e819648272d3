/*
 * Gives a VARIANT value semantics on top of the OLE Automation calls. Copies, conversions and
 * clearing hand their HRESULT to CheckResult, which turns a failure into an exception. One table
 * of fixed-size types drives both comparison and archiving, while strings are handled apart by
 * their stored length. Reading from an archive gathers the new value completely before the old one
 * is released.
 */
#include "platform/classlib/COleVariant.h"

#include <cstring>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/COleDateTime.h"
#include "platform/classlib/COleException.h"

// The class may add no data or virtual functions, so that a COleVariant can stand wherever a
// VARIANT is expected.
static_assert(sizeof(COleVariant) == sizeof(VARIANT));

namespace {

// The types whose value is a plain little-endian block of the given size.
struct FixedType
{
    VARTYPE vt;
    UINT nSize;
};

// An entry here makes a type both comparable by its bytes and storable. No size may exceed 8, the
// length of the buffer that operator>> reads into.
const FixedType kFixedTypes[] = {
    {VT_I1, 1},   {VT_UI1, 1},   {VT_I2, 2}, {VT_UI2, 2}, {VT_BOOL, 2}, {VT_I4, 4}, {VT_UI4, 4}, {VT_INT, 4},
    {VT_UINT, 4}, {VT_ERROR, 4}, {VT_R4, 4}, {VT_R8, 8},  {VT_DATE, 8}, {VT_CY, 8}, {VT_I8, 8},  {VT_UI8, 8},
};

// The size of a fixed type, 0 for any other.
UINT FixedSize(VARTYPE vt)
{
    for (const FixedType& t : kFixedTypes) {
        if (t.vt == vt)
            return t.nSize;
    }
    // Zero also marks the types without a fixed size, so callers must test for VT_EMPTY, VT_NULL
    // and VT_BSTR themselves.
    return 0;
}

void CheckResult(HRESULT hr)
{
    // Lack of memory gets its own exception type, so it must be picked out before the general
    // test. Success codes other than S_OK pass.
    if (hr == E_OUTOFMEMORY)
        AfxThrowMemoryException();
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

void SetBstr(VARIANT& var, LPCWSTR lpsz)
{
    var.vt = VT_BSTR;
    var.bstrVal = ::SysAllocString(lpsz != nullptr ? lpsz : L"");
    if (var.bstrVal == nullptr) {
        // The type goes back to empty before the throw, so an object that outlives the failure
        // does not claim to hold a string.
        var.vt = VT_EMPTY;
        AfxThrowMemoryException();
    }
}

} // namespace

COleVariant::COleVariant()
{
    ::VariantInit(this);
}

COleVariant::COleVariant(const VARIANT& varSrc)
{
    ::VariantInit(this);
    CheckResult(::VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
}

// The cast selects the constructor for a plain VARIANT; without it this one would delegate to
// itself.
COleVariant::COleVariant(const COleVariant& varSrc) : COleVariant(static_cast<const VARIANT&>(varSrc)) {}

COleVariant::COleVariant(LPCTSTR lpszSrc)
{
    ::VariantInit(this);
    SetBstr(*this, lpszSrc);
}

COleVariant::COleVariant(BYTE nSrc)
{
    ::VariantInit(this);
    vt = VT_UI1;
    bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
{
    ::VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        // VARIANT_TRUE is -1, not 1, so a source of 5 is stored as -1.
        boolVal = nSrc != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I2;
        iVal = nSrc;
    }
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc)
{
    ::VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = lSrc != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        // A type other than VT_BOOL or VT_ERROR falls back to VT_I4. Error codes share the storage
        // of lVal.
        vt = vtSrc == VT_ERROR ? VT_ERROR : VT_I4;
        lVal = lSrc;
    }
}

COleVariant::COleVariant(float fltSrc)
{
    ::VariantInit(this);
    vt = VT_R4;
    fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc)
{
    ::VariantInit(this);
    vt = VT_R8;
    dblVal = dblSrc;
}

COleVariant::COleVariant(const COleDateTime& dateSrc)
{
    ::VariantInit(this);
    vt = VT_DATE;
    date = dateSrc.m_dt;
}

COleVariant::~COleVariant()
{
    ::VariantClear(this);
}

void COleVariant::Clear()
{
    CheckResult(::VariantClear(this));
}

void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc)
{
    // Without a source the value is converted in place, which VariantChangeType permits.
    if (pSrc == nullptr)
        pSrc = this;
    if (pSrc != this || vartype != vt)
        CheckResult(::VariantChangeType(this, pSrc, 0, vartype));
}

COleVariant& COleVariant::operator=(const VARIANT& varSrc)
{
    if (&varSrc != this)
        CheckResult(::VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
    return *this;
}

COleVariant& COleVariant::operator=(const COleVariant& varSrc)
{
    return operator=(static_cast<const VARIANT&>(varSrc));
}

COleVariant& COleVariant::operator=(LPCTSTR lpszSrc)
{
    Clear();
    SetBstr(*this, lpszSrc);
    return *this;
}

bool COleVariant::operator==(const VARIANT& varSrc) const
{
    if (&varSrc == this)
        return true;
    if (vt != varSrc.vt)
        return false;
    if (vt == VT_EMPTY || vt == VT_NULL)
        return true;
    if (vt == VT_BSTR) {
        // Lengths in bytes take in embedded nulls. A null BSTR has length 0 and so equals an empty
        // string, and memcmp never sees the null pointer.
        UINT nBytes = ::SysStringByteLen(bstrVal);
        return nBytes == ::SysStringByteLen(varSrc.bstrVal) &&
               (nBytes == 0 || std::memcmp(bstrVal, varSrc.bstrVal, nBytes) == 0);
    }
    UINT nSize = FixedSize(vt);
    // The members of the value union start at one address, so bVal marks the first byte whatever
    // the type is.
    if (nSize != 0)
        return std::memcmp(&bVal, &varSrc.bVal, nSize) == 0;
    // Arrays, objects and references: the same one.
    return std::memcmp(&llVal, &varSrc.llVal, sizeof(llVal)) == 0;
}

CArchive& operator<<(CArchive& ar, const COleVariant& var)
{
    // The type is checked before the first write, so an unsupported value leaves nothing in the
    // archive.
    UINT nSize = FixedSize(var.vt);
    if (nSize == 0 && var.vt != VT_EMPTY && var.vt != VT_NULL && var.vt != VT_BSTR)
        AfxThrowNotSupportedException();
    ar << static_cast<WORD>(var.vt);
    if (var.vt == VT_BSTR)
        ar << (var.bstrVal != nullptr ? CString(var.bstrVal, static_cast<int>(::SysStringLen(var.bstrVal)))
                                      : CString());
    else if (nSize != 0)
        ar.Write(&var.bVal, nSize);
    return ar;
}

CArchive& operator>>(CArchive& ar, COleVariant& var)
{
    WORD vt = 0;
    ar >> vt;
    UINT nSize = FixedSize(vt);
    if (nSize == 0 && vt != VT_EMPTY && vt != VT_NULL && vt != VT_BSTR)
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    if (vt == VT_BSTR) {
        CString text;
        ar >> text;
        // The new string is made before var is cleared; if the read or the allocation throws, var
        // still has its old value.
        BSTR bstr = ::SysAllocStringLen(text.GetString(), static_cast<UINT>(text.GetLength()));
        if (bstr == nullptr)
            AfxThrowMemoryException();
        var.Clear();
        var.vt = VT_BSTR;
        var.bstrVal = bstr;
        return ar;
    }
    // Bytes beyond the type's size stay zero: a VT_I2 fills two and leaves six clear.
    BYTE value[8] = {};
    if (nSize != 0)
        ar.EnsureRead(value, nSize);
    var.Clear();
    var.vt = vt;
    std::memcpy(&var.bVal, value, sizeof(value));
    return ar;
}
