#pragma once
#include "objects/CGroup.h"
#include "platform/classlib/classlib.h"

class CDrawObject;
class CView;

// What a hint carries besides its number: the view it is meant for (none:
// every view), an active object with a selection, and groups.
class CDocumentHintData : public CObject
{
public:
    CView* View = nullptr;
    CDrawObject* Object = nullptr;
    const CDrawObjectList* Selection = nullptr;
    const CTypedPtrList<CObList, CGroup*>* Groups = nullptr;

    // Whether a view that hears the hint is the one it is meant for.
    bool IsFor(const CView* view) const { return View == nullptr || View == view; }
};
