#pragma once
#include "toolkit/markup/CXTPMarkupTriggerCollection.h"

// The triggers whose condition holds on one element; the triggers belong to
// their style, so the list does not become their logical parent.
class CXTPMarkupActiveTriggerCollection : public CXTPMarkupTriggerCollection
{
public:
    CXTPMarkupActiveTriggerCollection() : CXTPMarkupTriggerCollection(FALSE) {}
};
