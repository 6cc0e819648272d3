#pragma once
#include <windows.h>

struct CRuntimeClass;

// What the command bars register when the process starts, before the
// program's entry point: their classes creatable by name (saved bar state
// makes bars and controls by these names), the clipboard formats of button
// images and the frame hook's registered message.
extern const UINT DAV_CF_ALPHABITMAPIMAGE; // "Alpha Bitmap Image"
extern const UINT DAV_CF_TOOLBARIMAGE; // "Plomix ToolBar Image"
extern const UINT DAV_WM_UPDATE_MDI_CHILD_THEME; // "DAV_WM_UPDATE_MDI_CHILD_THEME"

// The classes registered by name, null-terminated.
extern CRuntimeClass* const g_arrCommandBarsClasses[];

// Referenced by the command bars so that static linking keeps the
// registrations; answers the number of classes.
int DAVCommandBarsStartup();
