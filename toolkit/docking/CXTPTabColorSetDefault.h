#pragma once
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

// The plain system-colour set (colour ids 1 and every id without a set of
// its own).
class CXTPTabColorSetDefault : public CXTPTabPaintManagerColorSet
{
public:
    void ReloadMetrics() override;
};
