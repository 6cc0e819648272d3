// The stack blur's column kernel built for the baseline instruction set, and
// the choice between the levels.
#include "imaging/CpuFeatures.h"
#include "imaging/StackBlurColumns.h"

const StackBlurKernelSet kStackBlurBaseline = {StackColumns};

const StackBlurKernelSet& StackBlurKernels()
{
    switch (CpuFeatures::Level()) {
    case SimdLevel::Avx512:
        return kStackBlurAvx512;
    case SimdLevel::Avx2:
        return kStackBlurAvx2;
    default:
        return kStackBlurBaseline;
    }
}
