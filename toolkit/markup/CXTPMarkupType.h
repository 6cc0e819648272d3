#pragma once
#include <windows.h>

#include "toolkit/markup/CXTPMarkupObject.h"

// The markup type of a class: its tag, its class name, its base type, the
// factory that creates instances and the static initialiser that registers
// the class's properties. Registering constructors run as static
// initialisers at start-up; types live for the process.
class CXTPMarkupType : public CXTPMarkupObject
{
public:
    using PFNCREATEOBJECT = CXTPMarkupObject* (*)(CXTPMarkupContext* pContext);
    using PFNGETBASETYPE = CXTPMarkupType* (*)();
    using PFNSTATICINIT = void (*)();

    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // Registers nothing (the factory of this class).
    CXTPMarkupType() = default;
    // Registers the type by its tag (when not empty) and in the list of all.
    CXTPMarkupType(LPCWSTR lpszTag, LPCWSTR lpszClassName, PFNCREATEOBJECT pfnCreateObject,
                   PFNGETBASETYPE pfnGetBaseType, PFNSTATICINIT pfnStaticInit);
    ~CXTPMarkupType() override;

    static CXTPMarkupType* LookupTag(LPCWSTR lpszTag);
    static BOOL IsDerivedFrom(const CXTPMarkupType* pType, const CXTPMarkupType* pBaseType);
    // Runs the base types' initialisers first, each once.
    static void EnsureStaticInit(CXTPMarkupType* pType);
    // The newest type first; follow GetNextType.
    static CXTPMarkupType* GetFirstType();

    CXTPMarkupType* GetBaseType() const { return m_pfnGetBaseType != nullptr ? m_pfnGetBaseType() : nullptr; }
    CXTPMarkupType* GetNextType() const { return m_pNextType; }
    BOOL IsDerivedFrom(const CXTPMarkupType* pBaseType) const { return IsDerivedFrom(this, pBaseType); }
    CXTPMarkupObject* CreateObject(CXTPMarkupContext* pContext) const;
    LPCWSTR GetTag() const { return m_lpszTag; }
    LPCWSTR GetClassName() const { return m_lpszClassName; }
    BOOL IsStaticInitialized() const { return m_bStaticInitialized; }
    CXTPMarkupObject* GetDefaultStyle() const { return m_pDefaultStyle; }
    // Takes over the reference.
    void SetDefaultStyle(CXTPMarkupObject* pStyle);

    CXTPMarkupObject* ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const override;

private:
    LPCWSTR m_lpszTag = nullptr;
    LPCWSTR m_lpszClassName = nullptr;
    CXTPMarkupType* m_pNextType = nullptr;
    BOOL m_bStaticInitialized = FALSE;
    PFNCREATEOBJECT m_pfnCreateObject = nullptr;
    PFNGETBASETYPE m_pfnGetBaseType = nullptr;
    PFNSTATICINIT m_pfnStaticInit = nullptr;
    CXTPMarkupObject* m_pDefaultStyle = nullptr;
};

// Runs every type's static initialiser, once per process (the first context).
void InitAllMarkupTypes();

// The factory of a class with a default constructor.
template <class T>
CXTPMarkupObject* MarkupCreateObject(CXTPMarkupContext* pContext)
{
    T* pObject = new T();
    pObject->SetMarkupContext(pContext);
    return pObject;
}
