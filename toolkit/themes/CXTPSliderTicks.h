#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CObject.h"

// The tick marks of a slider: values in the slider's range. A slider keeps
// them as its scroll base's auxiliary object, where the slider painters
// look for them.
class CXTPSliderTicks : public CObject
{
public:
    CXTPSliderTicks() = default;

    void AddTick(double dValue) { m_arrTicks.Add(dValue); }
    void RemoveAll() { m_arrTicks.RemoveAll(); }
    int GetCount() const { return static_cast<int>(m_arrTicks.GetSize()); }
    double GetAt(int nIndex) const { return m_arrTicks[nIndex]; }

private:
    CArray<double, double> m_arrTicks;
};
