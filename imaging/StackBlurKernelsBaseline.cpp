// The stack blur's column kernel built for the baseline instruction set, and
// the choice between the levels.
#include "imaging/CpuFeatures.h"
#include "imaging/StackBlurColumns.h"

const StackBlurKernelSet kStackBlurBaseline = {StackColumns};

const StackBlurKernelSet& StackBlurKernels()
{
    return CpuFeatures::Pick(kStackBlurBaseline, kStackBlurAvx2, kStackBlurAvx512);
}
