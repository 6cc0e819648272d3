#pragma once
#include "platform/classlib/CArray.h"

// Array of DWORDs; archived as a count and the values.
class CDWordArray : public CArray<DWORD, DWORD>
{
    DECLARE_SERIAL(CDWordArray)
};
