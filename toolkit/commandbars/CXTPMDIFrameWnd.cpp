/*
 * Registers the frame for creation at run time, naming CMDIFrameWnd as its runtime base rather
 * than the template between them.
 */
#include "toolkit/commandbars/CXTPMDIFrameWnd.h"

IMPLEMENT_DYNCREATE(CXTPMDIFrameWnd, CMDIFrameWnd)
