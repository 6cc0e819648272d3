#pragma once
#include "platform/classlib/CArray.h"

// Array of bytes; archived as a count and the bytes.
class CByteArray : public CArray<BYTE, BYTE>
{
    DECLARE_SERIAL(CByteArray)
};
