#pragma once
// Resource ids of the controls' tests, clear of the program's own.
#define IDD_TEST_TOOLBAR_DIALOG 29301
#define IDR_TEST_TOOLBAR 29302
#define ID_TEST_TOOL_ONE 29311
#define ID_TEST_TOOL_TWO 29312
#define ID_TEST_TOOL_THREE 29313
#define IDC_TEST_EDIT 29321
#define IDC_TEST_BUTTON 29322
#define IDR_TEST_FLYOUT 29303
#define ID_TEST_FLY_A 29314
#define ID_TEST_FLY_B 29315
#define ID_TEST_FLY_C 29316
