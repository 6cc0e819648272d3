#pragma once
// Resource ids of the toolbar tests.
#define IDR_PROBE_TOOLBAR 320
#define IDR_PROBE_BAD_TOOLBAR 321
#define ID_TOOL_DISABLED 33521
#define ID_TOOL_CHECKED 33522
#define ID_TOOL_HANDLED 33523
#define ID_TOOL_UNHANDLED 33524
