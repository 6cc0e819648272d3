#pragma once
#include "platform/classlib/CArray.h"

// Array of UINTs.
class CUIntArray : public CArray<UINT, UINT>
{
    DECLARE_DYNAMIC(CUIntArray)
};
