#pragma once
#include "toolkit/markup/CXTPMarkupCollection.h"

class CXTPMarkupSetter;

// The setters of a style or of a trigger, in markup order.
class CXTPMarkupSetterCollection : public CXTPMarkupCollection
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupSetterCollection();

    CXTPMarkupSetter* GetSetter(int nIndex) const;
};
