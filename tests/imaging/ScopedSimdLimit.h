#pragma once
#include "imaging/CpuFeatures.h"

// Caps the kernels' instruction-set level for one scope and puts the old cap
// back however the scope ends: a failed ASSERT returns from the test early,
// and the tests after it must still see the processor's own level.
class ScopedSimdLimit
{
public:
    explicit ScopedSimdLimit(SimdLevel limit) : m_previous(CpuFeatures::SetLimit(limit)) {}
    ~ScopedSimdLimit() { CpuFeatures::SetLimit(m_previous); }
    ScopedSimdLimit(const ScopedSimdLimit&) = delete;
    ScopedSimdLimit& operator=(const ScopedSimdLimit&) = delete;

private:
    SimdLevel m_previous;
};
