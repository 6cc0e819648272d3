#pragma once
#include <windows.h>

class CWnd;

// The exports of KivranaDll_U.dll, the effect engine the program imports at
// load time. Pixel buffers: B, G, R, A bytes, 4 x width bytes a row, rows in
// the caller's order. Every call comes from the caller's user-interface
// thread; the engine reports to windows by posted messages only.
extern "C" {
void kivrana_ReInitGraph();
void kivrana_CleanMemory();
int kivrana_IsIS6Static();
void kivrana_InitializeIS6();
void kivrana_DeInitializeIS6();
int kivrana_GetVersion();

// Non-zero when the effect file was read and its body understood.
int kivrana_LoadVfBox(wchar_t* path);

// Runs the loaded effect on the caller's thread, then posts the done command.
int kivrana_ProcessQuickImageNoMT(unsigned char* bits, int width, int height, CWnd* window, int fullWidth,
                                  int fullHeight, double scale);
// Starts the loaded effect on a worker thread: progress messages, then the
// done command, unless kivrana_Abort stops it first.
int kivrana_ProcessFullImage(unsigned char* bits, int width, int height, CWnd* window);
int kivrana_IsRunning();
int kivrana_IsFinalImage();
void kivrana_GetOutputSize(int& width, int& height);
int kivrana_GetOutputBuffer(unsigned char* bits, int width, int height);
void kivrana_Abort(int wait);
void kivrana_SetMessages(unsigned doneId, unsigned secondId, unsigned progressMessage);

// The parameter control: one slider per parameter of the loaded effect; it
// posts WM_HSCROLL (low word 8, its own handle) to its parent on a change.
int kivrana_CreateMultiControl(CWnd* parent, RECT rectangle, DWORD background);
void kivrana_UpdateMultiControl(int rebuild, CWnd* window);
void kivrana_MultiControlLock(int lock);
void kivrana_SetMultiControlLabelColor(DWORD label, DWORD value);

// For tests only: what kivrana_IsIS6Static answers, and a pause after every
// row of a full run so that a test can abort one on its way.
void kivrana_TestSetIS6Static(int value);
void kivrana_TestSetRowDelay(int milliseconds);
}
