#pragma once
#include <windows.h>

struct CRuntimeClass;

// Tells the paint manager of the foundation the ribbon theme (id 6) and how
// to make its ribbon painter; registers the themes and command bars too.
// Called once at start-up, before the first paint manager is made; a
// second call changes nothing.
void DAVRegisterRibbonClasses();

// The classes that saved ribbon settings and clones create by name, in the
// order their start-up initialiser registers them (schema 42, versionable).
// Referencing the table links every one of them.
int DAVGetRibbonClassTable(const CRuntimeClass* const** pppClasses);

// The id of the window message "DAVNotificationSinkMTOnEvent", registered
// by the same start-up initialiser for the cross-thread notification sink.
UINT DAVGetNotificationSinkMessage();
