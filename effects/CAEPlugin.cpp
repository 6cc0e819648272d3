#include "effects/CAEPlugin.h"

BOOL CAEPlugin::RunPlugin(BYTE*, int, int, const CString&, CView*)
{
    return FALSE;
}
