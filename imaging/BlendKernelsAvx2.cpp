// The normal-mode mixing kernel built for the Avx2 instruction-set level.
#include "imaging/BlendNormalRun.h"

const BlendKernelSet kBlendAvx2 = {NormalRun};
