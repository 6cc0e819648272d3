#pragma once
#include "platform/classlib/CList.h"

// List of object pointers; archived as a count and the objects with class tags.
// The list does not own the objects.
class CObList : public CList<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList<CObject*, CObject*>(nBlockSize) {}
};
