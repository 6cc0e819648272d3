/*
 * The weight is the width minus the distance, never negative: with a width of 1, x = -0.25 gives
 * 0.75.
 */
#pragma once
#include <cmath>

#include "imaging/CGenericFilter.h"

// The tent: linear interpolation between neighbours.
class CBilinearFilter : public CGenericFilter
{
public:
    CBilinearFilter() : CGenericFilter(1.0) {}

    double Evaluate(double x) const override
    {
        double a = std::fabs(x);
        return a < m_dWidth ? m_dWidth - a : 0.0;
    }
};
