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

// The "Text Object" dialog.
#define IDD_TEXT_OBJECT 155
#define IDC_TEXT_GLOBAL_NPR 1013
#define IDC_TEXT_TEXT 1028
#define IDC_TEXT_REAL_SIZE 1030
#define IDC_TEXT_SIZE 1033
#define IDC_TEXT_BOLD 1034
#define IDC_TEXT_ITALIC 1035
#define IDC_TEXT_RESET 1048
#define IDC_TEXT_ALIGN_LEFT 1055
#define IDC_TEXT_ALIGN_CENTER 1056
#define IDC_TEXT_ALIGN_RIGHT 1057
#define IDC_TEXT_FONT 1079
#define IDC_TEXT_BOLD_BUTTON 1147
#define IDC_TEXT_ITALIC_BUTTON 1148
#define IDC_TEXT_LEFT_BUTTON 1149
#define IDC_TEXT_CENTER_BUTTON 1150
#define IDC_TEXT_RIGHT_BUTTON 1151
#define IDC_TEXT_TABLET_AREA 1230
#define IDC_TEXT_TABLET_LABEL 1231
#define IDC_TEXT_DELETE 1232
#define IDC_TEXT_BACKSPACE 1233
#define IDC_TEXT_ENTER 1234

// The Missing Textures report.
#define IDD_MISSING_TEXTURES 342
#define IDC_MISSING_TEXTURES_LIST 1000

// Popup sliders of the slider button and of the canvas handles.
#define IDD_SLIDER_POPUP 262
#define IDD_SLIDER_EMBEDDED 265

// Cursors of the colour swatch control and the thumbnail selector.
#define IDC_CURSOR_FIELD 135
#define IDC_CURSOR_PICKER 276
#define IDC_CURSOR_SWATCH 21791
#define IDC_CURSOR_PAN 21816

// The colour swatch control's picker cell glyphs.
#define IDB_PICKER_GLYPHS 23284

// The "Production Locked" password dialog.
#define IDD_PASSWORD 357
#define IDC_PASSWORD_TEXT 1030
