// The normal-mode mixing kernel built for the Avx512 instruction-set level:
// byte-masked stores spare reading the destination of opaque pixels.
#include "imaging/BlendNormalRun.h"

const BlendKernelSet kBlendAvx512 = {NormalRun};
