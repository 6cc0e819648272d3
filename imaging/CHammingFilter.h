#pragma once
#include <cmath>

#include "imaging/CGenericFilter.h"

// Sinc under a Hamming window. The window's cosine is taken over a period of
// one pixel whatever the width, which keeps the kernel positive inside it.
class CHammingFilter : public CGenericFilter
{
public:
    CHammingFilter() : CGenericFilter(0.5) {}

    double Evaluate(double x) const override
    {
        if (std::fabs(x) > m_dWidth)
            return 0.0;
        double window = 0.54 + 0.46 * std::cos(6.283185307179586 * x);
        double sinc = 1.0;
        if (x != 0.0) {
            double px = 3.141592653589793 * x;
            sinc = std::sin(px) / px;
        }
        return window * sinc;
    }
};
