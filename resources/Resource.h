#pragma once
// Resource ids of the program: one header for every menu, dialog, string,
// toolbar, bitmap, cursor and icon of the .rc tree.

// Toolkit strings.
#define XTP_IDS_OK 9432

// Progress dialog.
#define IDD_PROGRESS 102
#define IDS_PROGRESS_LOADING 103
#define IDC_PROGRESS_BAR 1003
#define IDC_PROGRESS_PERCENT 1004
