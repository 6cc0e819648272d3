// The stack blur's column kernel built for the Avx2 instruction-set level.
#include "imaging/StackBlurColumns.h"

const StackBlurKernelSet kStackBlurAvx2 = {StackColumns};
