// The program's entry: its one application object, and the run-time
// library's math-error hook handed to it.
#include <math.h>

#include "app/CZelkoraApp.h"
#include "main/CProgramHosts.h"

// Every host is installed before the application object is made: its
// constructor already asks for the Extras plug-ins.
CProgramHosts theHosts;
CZelkoraApp theApp;

extern "C" int _matherr(struct _exception* error)
{
    return CZelkoraApp::HandleMathError(error);
}
