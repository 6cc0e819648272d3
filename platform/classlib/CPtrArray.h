#pragma once
#include "platform/classlib/CArray.h"

// Array of untyped pointers; the pointers are not owned.
class CPtrArray : public CArray<void*, void*>
{
    DECLARE_DYNAMIC(CPtrArray)
};
