/*
 * Wraps one GDI handle and forwards queries on it to Win32. Attach takes ownership of a handle and
 * Detach gives it up to the caller.
 */
#pragma once
#include <windows.h>
#include "platform/classlib/CObject.h"

// Owns a GDI object handle and deletes it with itself.
class CGdiObject : public CObject
{
    DECLARE_DYNCREATE(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;

    HGDIOBJ m_hObject = nullptr;
    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // A temporary wrapper has the class that matches the handle's kind.
    static CGdiObject* FromHandle(HGDIOBJ hObject);
    static CGdiObject* FromHandlePermanent(HGDIOBJ hObject);
    static void DeleteTempMap();
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();

    BOOL DeleteObject();
    int GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectW(m_hObject, nCount, lpObject); }
    UINT GetObjectType() const { return ::GetObjectType(m_hObject); }
    // The stock object is later passed to DeleteObject like any other handle, which Windows
    // tolerates for stock objects.
    BOOL CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
    BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }
    // Compares handles, not wrappers: two wrappers of one handle are equal, and so are two empty
    // ones.
    BOOL operator==(const CGdiObject& obj) const { return obj.m_hObject == m_hObject; }
    BOOL operator!=(const CGdiObject& obj) const { return obj.m_hObject != m_hObject; }
};
