// Photo CD images are recognised by _is6_GuessFileType but not decoded.
#include "platform/imagelib/ISInternal.h"

using namespace imagelib;

HGLOBAL _is6_ReadPCD(HISSRC source, UINT32*, UINT32*, UINT32, UINT32)
{
    (void)source;
    return Fail(IS_ERR_BADPARAM, HGLOBAL(nullptr));
}
