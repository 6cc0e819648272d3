/*
 * Declares the typed collection of triggers; storage and item handling come from the base class.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupCollection.h"

class CXTPMarkupTrigger;

// The triggers of a style, in markup order.
class CXTPMarkupTriggerCollection : public CXTPMarkupCollection
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupTriggerCollection() : CXTPMarkupTriggerCollection(TRUE) {}

    CXTPMarkupTrigger* GetTrigger(int nIndex) const;

protected:
    // Lets a derived class choose the logical-parent flag; the public constructor passes TRUE.
    explicit CXTPMarkupTriggerCollection(BOOL bLogicalParent);
};
