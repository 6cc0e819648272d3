#pragma once
#include "platform/classlib/CArray.h"

// Array of object pointers; archived as a count and the objects with class tags.
class CObArray : public CArray<CObject*, CObject*>
{
    DECLARE_SERIAL(CObArray)
};
