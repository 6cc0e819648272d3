#pragma once
#include <cmath>

#include "imaging/CGenericFilter.h"

// Nearest-neighbour averaging; a sample exactly at the edge counts as inside.
class CBoxFilter : public CGenericFilter
{
public:
    CBoxFilter() : CGenericFilter(0.5) {}

    double Evaluate(double x) const override { return std::fabs(x) <= m_dWidth ? 1.0 : 0.0; }
};
