#pragma once
#include "platform/classlib/CRect.h"

// A rectangle with all four edges 0.
class CXTPEmptyRect : public CRect
{
public:
    CXTPEmptyRect() : CRect(0, 0, 0, 0) {}
};
