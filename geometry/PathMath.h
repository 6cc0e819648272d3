#pragma once
#include <climits>
#include <cmath>

// Small numeric helpers shared by the path classes.

// C-style truncation toward zero, but defined for every double: values past
// the int range saturate and NaN gives 0 (damaged files can hold anything).
inline int TruncInt(double value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(value);
}

// One coordinate of a cubic Bezier at t.
inline double CubicAt(double p0, double p1, double p2, double p3, double t)
{
    const double s = 1.0 - t;
    return s * s * s * p0 + 3.0 * s * s * t * p1 + 3.0 * s * t * t * p2 + t * t * t * p3;
}

// Rotation about a pivot as the canvas does it (y grows downwards, so a
// positive angle turns counter-clockwise on the screen).
inline void RotateAbout(double& x, double& y, double pivotX, double pivotY, double sinA, double cosA)
{
    const double dx = x - pivotX;
    const double dy = y - pivotY;
    x = pivotX + dx * cosA + dy * sinA;
    y = pivotY - dx * sinA + dy * cosA;
}

constexpr double kPi = 3.141592653589793;

// Cubic bounds sampling: t = 0, 0.02, ... while below 1 (50 samples).
constexpr int kBoundsSamples = 50;
constexpr double kBoundsStep = 0.02;

// Upper limit of the samples an adaptive walk takes per segment; a damaged
// outline with enormous coordinates would otherwise sample for hours.
constexpr double kMaxAdaptiveSamples = 1000000.0;

// Grows a min/max box by one point.
struct CBoundsD
{
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    void Start(double x, double y)
    {
        minX = maxX = x;
        minY = maxY = y;
    }
    void Add(double x, double y)
    {
        if (x < minX)
            minX = x;
        if (x > maxX)
            maxX = x;
        if (y < minY)
            minY = y;
        if (y > maxY)
            maxY = y;
    }
};

struct CBoundsI
{
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    void Start(int x, int y)
    {
        minX = maxX = x;
        minY = maxY = y;
    }
    void Add(int x, int y)
    {
        if (x < minX)
            minX = x;
        if (x > maxX)
            maxX = x;
        if (y < minY)
            minY = y;
        if (y > maxY)
            maxY = y;
    }
};
