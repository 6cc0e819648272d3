#pragma once
// Resource ids of the program: one header for every menu, dialog, string,
// toolbar, bitmap, cursor and icon of the .rc tree.

// Toolkit strings.
#define XTP_IDS_OK 9432
