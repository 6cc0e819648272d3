#pragma once
#include <cmath>

#include "imaging/CGenericFilter.h"

// The Blackman window over 2 x width + 1 taps. At the edge it evaluates a
// hair below zero (-1.39e-17), which callers see as a weight sum that is not
// above zero.
class CBlackmanFilter : public CGenericFilter
{
public:
    CBlackmanFilter() : CGenericFilter(0.5) {}

    double Evaluate(double x) const override
    {
        if (std::fabs(x) > m_dWidth)
            return 0.0;
        double taps = 2.0 * m_dWidth + 1.0;
        return 0.42 + 0.5 * std::cos(6.283185307179586 * x / (taps - 1.0)) +
               0.08 * std::cos(12.566370614359172 * x / (taps - 1.0));
    }
};
