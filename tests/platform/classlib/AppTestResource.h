#pragma once
// Resource ids of the application-framework tests (apart from the window
// layer's test ids).
#define IDR_PROBE_MAINFRAME 310
#define IDR_PROBE_DOCTYPE 311

// Consecutive: each level of the routing handles its own id and the ones
// before it, so the first level that has a handler shows who answers.
#define ID_PROBE_SHARED 33501
#define ID_PROBE_DOC_ONLY 33502
#define ID_PROBE_CHILD_ONLY 33503
#define ID_PROBE_MAIN_ONLY 33504
#define ID_PROBE_APP_ONLY 33505
#define ID_PROBE_CHECK 33506
#define ID_PROBE_NOHANDLER 33507

#define IDW_PROBE_BAR 0xE8F0
