#pragma once
#include "objects/CDrawObject.h"
#include "objects/CGroup.h"

// A list of drawable objects that deletes them with itself: the members of a
// package read for one rendering.
class COwnedObjectList : public CDrawObjectList
{
public:
    COwnedObjectList() = default;
    ~COwnedObjectList() override { DeleteAll(); }

    void DeleteAll()
    {
        while (!IsEmpty())
            delete RemoveHead();
    }

private:
    COwnedObjectList(const COwnedObjectList&) = delete;
    COwnedObjectList& operator=(const COwnedObjectList&) = delete;
};
