#pragma once
#include <windows.h>
#include <oleauto.h>
#include "platform/classlib/CString.h"

class CArchive;
class COleDateTime;

// A VARIANT that owns its contents: copies deep, clears when destroyed.
// Failures of the OLE calls throw COleException*, lack of memory
// CMemoryException*.
//
// Archive form: the 16-bit type, then the value: nothing for VT_EMPTY and
// VT_NULL, the class library's string form for VT_BSTR, and the value's own
// bytes (1, 2, 4 or 8, little-endian) for the number, boolean, currency,
// error and date types. Other types (arrays, objects, references) have no
// archive form: storing one throws CNotSupportedException*, reading an
// unknown type the generic archive exception.
class COleVariant : public tagVARIANT
{
public:
    COleVariant();
    COleVariant(const VARIANT& varSrc);
    COleVariant(const COleVariant& varSrc);
    COleVariant(LPCTSTR lpszSrc);
    COleVariant(BYTE nSrc);
    COleVariant(short nSrc, VARTYPE vtSrc = VT_I2); // VT_I2 or VT_BOOL
    COleVariant(long lSrc, VARTYPE vtSrc = VT_I4); // VT_I4, VT_ERROR or VT_BOOL
    COleVariant(float fltSrc);
    COleVariant(double dblSrc);
    COleVariant(const COleDateTime& dateSrc);
    ~COleVariant();

    void Clear();
    void ChangeType(VARTYPE vartype, LPVARIANT pSrc = nullptr);

    COleVariant& operator=(const VARIANT& varSrc);
    COleVariant& operator=(const COleVariant& varSrc);
    COleVariant& operator=(LPCTSTR lpszSrc);

    // Same type and same value (texts code unit by code unit).
    bool operator==(const VARIANT& varSrc) const;
    bool operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }

    operator LPVARIANT() { return this; }
    operator const VARIANT*() const { return this; }
};

CArchive& operator<<(CArchive& ar, const COleVariant& var);
CArchive& operator>>(CArchive& ar, COleVariant& var);
