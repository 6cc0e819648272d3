#pragma once
#include "platform/classlib/CArray.h"

// Array of WORDs; archived as a count and the values.
class CWordArray : public CArray<WORD, WORD>
{
    DECLARE_SERIAL(CWordArray)
};
