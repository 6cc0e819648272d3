#pragma once
#include <windows.h>
#include <oleauto.h>

#include <functional>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPPropExchangeEnumerator;

// Type codes of exchanged values beyond the VARTYPE numbers: text held as a
// CString (the number of VT_LPSTR), a RECT and a POINT or SIZE.
constexpr VARTYPE VT_DAV_STRING = VT_LPSTR;
constexpr VARTYPE VT_DAV_RECT = 100;
constexpr VARTYPE VT_DAV_SIZE = 101;

// The toolkit's one way of saving and restoring settings. An object writes
// one exchange routine that runs in both directions: each call names a value
// and passes its address and usually a default; loading fills the value from
// storage, storing writes it out. Back ends (archive, registry, INI file)
// derive from this class; sections are exchanges of the same back end.
//
// Reference-counted like every command target: a new exchange holds one
// reference, the last release deletes it.
//
// Text forms (for text back ends): integers "%i" of the zero-extended
// value, floats "%g", rectangles "%i, %i, %i, %i", points "%i, %i"; strings
// escaped (backslash doubled first, then line feed, carriage return and tab
// as \n, \r, \t); dates "%H:%M:%S" without a day part, "%Y-%d-%m" without a
// time, else "%Y-%d-%mT%H:%M:%S" (day before month); binary blocks as two
// letters a byte, 'A' + low nibble then 'A' + high nibble.
class CXTPPropExchange : public CXTPCmdTarget
{
    DECLARE_DYNAMIC(CXTPPropExchange)
public:
    static constexpr UINT kCurrentSchema = 42;

    CXTPPropExchange();
    ~CXTPPropExchange() override = default;

    virtual BOOL ExchangeValue(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) = 0;
    virtual BOOL ExchangeBinary(LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes);
    virtual BOOL ExchangeClassRef(LPCTSTR pszPropName, CRuntimeClass*& pClass, CRuntimeClass* pDefaultClass);
    virtual BOOL ExchangeObject(CObject*& pObject, CRuntimeClass* pExpectedClass);
    virtual CArchive* OpenBinaryArchive(LPCTSTR pszPropName);
    virtual void CloseBinaryArchive(LPCTSTR pszPropName, CArchive* pArchive);
    virtual CXTPPropExchange* CreateSection(LPCTSTR pszSection) = 0;
    virtual void ClearSection();
    virtual void StoreCount(DWORD nCount);
    virtual DWORD LoadCount();
    virtual BOOL StoreBytes(LPCTSTR pszPropName, const void* pData, DWORD nBytes);
    virtual DWORD LoadBytes(LPCTSTR pszPropName, void* pData, DWORD nBytes);
    virtual BOOL CanOmitDefaults() const;
    virtual BOOL SupportsBinaryValues() const;
    virtual BOOL PrepareStorage();
    virtual CXTPPropExchangeEnumerator* CreateEnumerator(LPCTSTR pszPrefix);
    virtual BOOL ExchangeSchemaTagged();

    // "Schema" with the current version as default.
    BOOL ExchangeSchema();
    // Takes a parent's settings into a new sub-section.
    void InheritSettings(const CXTPPropExchange* pParent);

    BOOL IsLoading() const { return m_bLoading; }
    BOOL IsStoring() const { return !m_bLoading; }
    UINT GetSchema() const { return m_nSchema; }
    void* GetContext() const { return m_pContext; }
    void SetContext(void* pContext) { m_pContext = pContext; }
    CObject* GetParentObject() const { return m_pParentObject; }
    void SetParentObject(CObject* pObject) { m_pParentObject = pObject; }
    void SetDefaultOnLoad(BOOL bDefaultOnLoad) { m_bDefaultOnLoad = bDefaultOnLoad; }
    void SetSkipDefaultsOnSave(BOOL bSkip) { m_bSkipDefaultsOnSave = bSkip; }
    BOOL IsChild() const { return m_bChild; }
    BOOL IsSectionCleared() const { return m_bSectionCleared; }

    // Value helpers shared by the back ends.
    static int GetValueSize(VARTYPE vtProp);
    static BOOL CopyValue(VARTYPE vtProp, void* pvDest, const void* pvSource);
    static BOOL IsSameValue(VARTYPE vtProp, const void* pv1, const void* pv2);
    static BOOL ValueToText(CString& strText, VARTYPE vtProp, const void* pvProp);
    static BOOL TextToValue(const CString& strText, VARTYPE vtProp, void* pvProp, const void* pvDefault);
    static CString BinaryToText(const BYTE* pData, DWORD nBytes);
    // FALSE for text of odd length. pData null: a malloc'd block; else a
    // buffer of nBytes capacity, which the block must fit.
    static BOOL TextToBinary(const CString& strText, BYTE*& pData, DWORD& nBytes);
    // Hands the nStored bytes read(pTarget, nRead) writes (FALSE when it
    // fails) to a caller as TextToBinary does; nRead starts at nStored and
    // becomes the count read.
    static BOOL ReceiveBinary(BYTE*& pData, DWORD& nBytes, DWORD nStored,
                              const std::function<BOOL(BYTE*, DWORD&)>& read);
    static CString EscapeText(const CString& strText);
    static CString UnescapeText(const CString& strText);

protected:
    // Applies the default of a missing value: TRUE when one was copied.
    BOOL ApplyDefault(VARTYPE vtProp, void* pvProp, const void* pvDefault) const;
    // A stored value equal to its default is left out (skip flag set).
    BOOL IsDefaultToSkip(VARTYPE vtProp, const void* pvProp, const void* pvDefault) const;

    void* m_pContext = nullptr; // the caller's, copied into sub-sections
    CObject* m_pParentObject = nullptr; // the caller's, not copied
    BOOL m_bLoading = FALSE;
    UINT m_nSchema = kCurrentSchema;
    BOOL m_bChild = FALSE;
    BOOL m_bSectionCleared = FALSE; // storage known empty: defaults need no removal
    BOOL m_bPrepared = FALSE;
    BOOL m_bDefaultOnLoad = TRUE;
    BOOL m_bSkipDefaultsOnSave = TRUE;
};
