#pragma once
#include <windows.h>

// Start-up of a program on the class library: the application object (a
// static object of the program) gets the instance and command line, runs
// InitInstance and, when that succeeds, its message loop.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);

// The first half of AfxWinMain: hands the instance, command line and show
// command to the application object. FALSE when there is none.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
void AfxWinTerm();
