#pragma once
#include "platform/classlib/CArray.h"

// Array of strings; archived as a count and the strings.
class CStringArray : public CArray<CString, const CString&>
{
    DECLARE_SERIAL(CStringArray)
};
