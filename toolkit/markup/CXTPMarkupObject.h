#pragma once
#include <windows.h>
#include <oaidl.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/DispatchMap.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPMarkupBuilder;
class CXTPMarkupContext;
class CXTPMarkupDependencyProperty;
class CXTPMarkupExtension;
class CXTPMarkupProperties;
class CXTPMarkupType;

// Every node of a markup tree: elements, values, collections, the types and
// the properties themselves. Reference counted on the command target's
// count (1 after construction); an automation object through the class
// library's dispatch map. Holds its own values in a property store created
// on the first non-null SetValue, and a logical parent that inherited
// values are looked up through.
class CXTPMarkupObject : public CXTPCmdTarget, public CDispatchMapSource
{
public:
    CXTPMarkupObject();
    ~CXTPMarkupObject() override;

    CXTPMarkupObject(const CXTPMarkupObject&) = delete;
    CXTPMarkupObject& operator=(const CXTPMarkupObject&) = delete;

    // The type registered for this class (each class has its own).
    static CXTPMarkupType* const s_pMarkupType;

    DWORD AddRef();
    // Nothing when the count is already 0; at 0 the object tells its context
    // and is deleted.
    DWORD Release();
    LONG GetRefCount() const { return m_dwRef; }

    virtual CXTPMarkupType* GetType() const;
    // The object's own value, or null (borrowed).
    virtual CXTPMarkupObject* LookupValue(CXTPMarkupDependencyProperty* pProperty) const;
    virtual UINT HashValue() const;
    virtual BOOL IsEqual(const CXTPMarkupObject* pObject) const;
    virtual int GetChildCount() const { return 0; }
    virtual CXTPMarkupObject* GetChild(int /*nIndex*/) const { return nullptr; }
    // Reports a build error unless the class takes content.
    virtual void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent);
    virtual void AssignProperty(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                                CXTPMarkupObject* pValue);
    // A new object converted from pObject, or null.
    virtual CXTPMarkupObject* ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const;
    virtual BOOL HasContent() const { return FALSE; }
    virtual BOOL KeepsWhitespace() const { return FALSE; }
    virtual void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                   CXTPMarkupObject* pNewValue);
    virtual void OnAttachedAsValue(CXTPMarkupDependencyProperty* /*pProperty*/, CXTPMarkupObject* /*pOwner*/) {}
    virtual void OnBuilt(CXTPMarkupBuilder* /*pBuilder*/) {}

    // The effective value (borrowed): own, inherited, else the default.
    CXTPMarkupObject* GetValue(CXTPMarkupDependencyProperty* pProperty) const;
    // Takes over the caller's reference; null removes the own value.
    void SetValue(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);
    const CXTPMarkupObject* LookupValueOrInherited(CXTPMarkupDependencyProperty* pProperty) const;
    void NotifyInheritedChange(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                               CXTPMarkupObject* pNewValue);

    CXTPMarkupObject* GetLogicalParent() const { return m_pLogicalParent; }
    void SetLogicalParent(CXTPMarkupObject* pParent) { m_pLogicalParent = pParent; }
    BOOL IsMarkupKindOf(const CXTPMarkupType* pType) const;
    CXTPMarkupObject* FindName(LPCWSTR lpszName);

    void AddExtension(CXTPMarkupExtension* pExtension);
    int GetExtensionCount() const { return static_cast<int>(m_arrExtensions.GetSize()); }
    void SetSourceNode(IUnknown* pNode);
    void SetTagText(LPCWSTR lpszTag);
    LPCWSTR GetTagText() const { return m_lpszTag; }

    // The context of an object created through one; input elements keep
    // theirs in a field of their own.
    virtual CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }
    virtual void SetMarkupContext(CXTPMarkupContext* pContext) { m_pMarkupContext = pContext; }

    CXTPMarkupDependencyProperty* GetConversionTarget() const { return m_pConversionTarget; }
    void SetConversionTarget(CXTPMarkupDependencyProperty* pProperty) { m_pConversionTarget = pProperty; }
    CXTPMarkupProperties* GetProperties() const { return m_pProperties; }

    static CXTPMarkupDependencyProperty* m_pNameProperty;
    static CXTPMarkupDependencyProperty* m_pKeyProperty;
    static void RegisterProperties();

    void OnFinalRelease() override;

    DECLARE_DISPATCH_MAP()

protected:
    // The class name registered with the type (build error messages).
    LPCWSTR GetClassName() const;

private:
    HRESULT* m_pComInit = nullptr;
    CXTPMarkupObject* m_pLogicalParent = nullptr;
    CXTPMarkupProperties* m_pProperties = nullptr;
    CXTPMarkupDependencyProperty* m_pConversionTarget = nullptr;
    CArray<CXTPMarkupExtension*, CXTPMarkupExtension*> m_arrExtensions;
    CXTPMarkupContext* m_pMarkupContext = nullptr;
    IUnknown* m_pSourceNode = nullptr;
    LPWSTR m_lpszTag = nullptr;
};

// The object when it is of pType's kind, else null.
CXTPMarkupObject* MarkupDynamicCast(const CXTPMarkupType* pType, CXTPMarkupObject* pObject);

// The markup object behind an automation interface; null for null; throws
// the OLE exception E_INVALIDARG for an interface of anything else.
CXTPMarkupObject* MarkupObjectFromDispatch(IDispatch* pDispatch, BOOL bAddRef = FALSE);
