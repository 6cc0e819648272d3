#pragma once

// A resampling kernel: Evaluate(x) for a distance x in source pixels (at
// scale 1); the kernel is zero beyond m_dWidth on either side.
class CGenericFilter
{
public:
    explicit CGenericFilter(double dWidth) : m_dWidth(dWidth) {}
    virtual ~CGenericFilter() = default;

    virtual double Evaluate(double x) const = 0;

    double GetWidth() const { return m_dWidth; }

    double m_dWidth;
};
