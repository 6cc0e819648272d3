/*
 * Fixes CMap to untyped pointers for both key and value, with run-time class information.
 */
#pragma once
#include "platform/classlib/CMap.h"

// Map from pointers to pointers.
class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap<void*, void*, void*, void*>(nBlockSize) {}
};
