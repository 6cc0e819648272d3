// The stack blur's column kernel built for the Avx512 instruction-set level.
#include "imaging/StackBlurColumns.h"

const StackBlurKernelSet kStackBlurAvx512 = {StackColumns};
