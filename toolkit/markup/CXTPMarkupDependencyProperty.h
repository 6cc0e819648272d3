#pragma once
#include <windows.h>

#include "toolkit/markup/CXTPMarkupObject.h"

class CXTPMarkupPropertyMetadata;

// A named, typed property of an owner type. Created once by the types'
// static initialisers and kept for the process by the from-name map.
// Properties get a store index when registered; routed events keep -1.
class CXTPMarkupDependencyProperty : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupDependencyProperty() = default;
    ~CXTPMarkupDependencyProperty() override;

    virtual BOOL IsEvent() const { return FALSE; }

    // Take over the metadata (may be null).
    static CXTPMarkupDependencyProperty* Register(LPCWSTR lpszName, CXTPMarkupType* pPropertyType,
                                                  CXTPMarkupType* pOwnerType,
                                                  CXTPMarkupPropertyMetadata* pMetadata = nullptr);
    static CXTPMarkupDependencyProperty* RegisterAttached(LPCWSTR lpszName, CXTPMarkupType* pPropertyType,
                                                          CXTPMarkupType* pOwnerType,
                                                          CXTPMarkupPropertyMetadata* pMetadata = nullptr);
    static void RegisterCommon(CXTPMarkupDependencyProperty* pProperty, LPCWSTR lpszName, CXTPMarkupType* pPropertyType,
                               CXTPMarkupType* pOwnerType, BOOL bAttached);
    // The property under lpszName ("x:" dropped) on pType or its bases.
    static CXTPMarkupDependencyProperty* FindByName(CXTPMarkupType* pType, LPCWSTR lpszName);
    // An attribute or setter name: "Owner.Property" looks in the type
    // tagged Owner, a plain name in pType and its bases. Null when none.
    static CXTPMarkupDependencyProperty* Resolve(CXTPMarkupType* pType, LPCWSTR lpszName);
    // Offers this property under a further owner type too.
    CXTPMarkupDependencyProperty* AddOwner(CXTPMarkupType* pOwnerType);

    LPCWSTR GetName() const { return m_lpszName; }
    CXTPMarkupType* GetPropetyType() const { return m_pPropertyType; }
    CXTPMarkupType* GetOwnerType() const { return m_pOwnerType; }
    CXTPMarkupPropertyMetadata* GetMetadata() const { return m_pMetadata; }
    DWORD GetFlags() const;
    BOOL IsAttached() const { return m_bAttached; }
    int GetIndex() const { return m_nIndex; }

protected:
    // Takes over the metadata.
    void SetMetadata(CXTPMarkupPropertyMetadata* pMetadata);

private:
    LPCWSTR m_lpszName = nullptr;
    CXTPMarkupType* m_pPropertyType = nullptr;
    CXTPMarkupType* m_pOwnerType = nullptr;
    CXTPMarkupPropertyMetadata* m_pMetadata = nullptr;
    BOOL m_bAttached = FALSE;
    int m_nIndex = -1;
};
