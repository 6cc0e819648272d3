/*
 * Supplies the object root and the macros that give a class its runtime record: name, size, schema
 * number, creation function and base record. A DECLARE macro goes in the class body and the
 * matching IMPLEMENT macro in one source file, where it defines the record and the GetRuntimeClass
 * override. IsKindOf and IsSerializable reach the record of the object's actual class through that
 * virtual call.
 */
#pragma once
#include <windows.h>
#include "platform/classlib/CRuntimeClass.h"

class CArchive;

// Root of the class library's object hierarchy.
class CObject
{
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    // False when the schema is 0xFFFF, the value the DYNAMIC and DYNCREATE forms store.
    BOOL IsSerializable() const;

    static CRuntimeClass classCObject;
    static constexpr CRuntimeClass* GetThisClass() { return &classCObject; }

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};

// RUNTIME_CLASS(CObList) gives the address of CObList::classCObList.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access level at public, so members that follow need their own specifier to be
// anything else.
#define DECLARE_DYNAMIC(class_name)                \
public:                                            \
    static CRuntimeClass class##class_name;        \
    static constexpr CRuntimeClass* GetThisClass() \
    {                                              \
        return &class##class_name;                 \
    }                                              \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

// The declarations match DYNCREATE; the difference is the schema number that IMPLEMENT_SERIAL puts
// in the record.
#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// The base is named through GetThisClass so that a typedef of a template base
// works too; the record stays constant-initialised.
#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                               \
    CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class class_name),        wSchema,  \
                                                   pfnNew,      base_class_name::GetThisClass(), nullptr}; \
    static const CRuntimeClassInit g_classInit##class_name(&class_name::class##class_name);                \
    CRuntimeClass* class_name::GetRuntimeClass() const                                                     \
    {                                                                                                      \
        return &class_name::class##class_name;                                                             \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// CreateObject uses new without arguments, so the class must be constructible that way; being a
// member, it can also reach a protected constructor.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* class_name::CreateObject()                  \
    {                                                    \
        return new class_name;                           \
    }                                                    \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema) \
    CObject* class_name::CreateObject()                        \
    {                                                          \
        return new class_name;                                 \
    }                                                          \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)
