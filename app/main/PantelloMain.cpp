// The program's entry: its one application object, and the run-time
// library's math-error hook handed to it.
#include <math.h>

#include "app/CZelkoraApp.h"

CZelkoraApp theApp;

extern "C" int _matherr(struct _exception* error)
{
    return CZelkoraApp::HandleMathError(error);
}
