#pragma once
// Resource ids of the program: one header for every menu, dialog, string,
// toolbar, bitmap, cursor and icon of the .rc tree.

// Toolkit strings.
#define XTP_IDS_OK 9432
#define XTP_IDS_CANCEL 9436
#define XTP_IDS_APPLY_NOW 9440
#define XTP_IDS_HELP 9441

// The toolkit's glyph font (resource type RT_FONT).
#define XTP_IDR_GLYPH_FONT 9979

// The hyperlink's texts for failed shell opens, by the shell's result code.
#define XTP_IDS_SE_0 9357
#define XTP_IDS_SE_ERR_FNF 9358
#define XTP_IDS_SE_ERR_PNF 9359
#define XTP_IDS_SE_ERR_ACCESSDENIED 9360
#define XTP_IDS_SE_ERR_OOM 9361
#define XTP_IDS_SE_ERR_BAD_FORMAT 9362
#define XTP_IDS_SE_ERR_SHARE 9363
#define XTP_IDS_SE_ERR_ASSOCINCOMPLETE 9364
#define XTP_IDS_SE_ERR_DDETIMEOUT 9365
#define XTP_IDS_SE_ERR_DDEFAIL 9366
#define XTP_IDS_SE_ERR_DDEBUSY 9367
#define XTP_IDS_SE_ERR_NOASSOC 9368
#define XTP_IDS_SE_ERR_DLLNOTFOUND 9369
#define XTP_IDS_SE_ERR_UNKNOWN 9370

// The toolkit's hand cursor, for systems without one.
#define XTP_IDC_HAND 9973
// The property grid's divider cursor.
#define XTP_IDC_HSPLITBAR 9970
// The command bars' customize-mode resize cursor of controls.
#define XTP_IDC_COMMANDBARS_RESIZE 9972
// The status-bar prompt while a shortcut chord waits for its second key.
#define XTP_IDS_SHORTCUT_SECOND_KEY 9187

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
#define IDC_TEXT_CHARACTER_MAP 1065
#define IDC_TEXT_SIZE_SLIDER 1219
#define IDB_TEXT_BOLD_DOWN 313
#define IDB_TEXT_BOLD 314
#define IDB_TEXT_ITALIC_DOWN 315
#define IDB_TEXT_ITALIC 316
#define IDB_TEXT_RIGHT_DOWN 317
#define IDB_TEXT_LEFT_DOWN 318
#define IDB_TEXT_CENTER 319
#define IDB_TEXT_CENTER_DOWN 320
#define IDB_TEXT_RIGHT 321
#define IDB_TEXT_LEFT 322
#define IDB_TEXT_RESET_OFF 324
#define IDB_TEXT_RESET_DOWN 325
#define IDB_TEXT_RESET 326
#define IDB_CHARACTER_MAP 173

// The "Character Map" dialog.
#define IDD_CHARACTER_MAP 172
#define IDC_CHARMAP_MULTIPLE 1013
#define IDC_CHARMAP_INFO 1030
#define IDC_CHARMAP_ZOOM_1X 1055
#define IDC_CHARMAP_ZOOM_2X 1056
#define IDC_CHARMAP_ZOOM_4X 1057
#define IDC_CHARMAP_GRID 1064
#define IDC_CHARMAP_PREVIEW 1066
#define IDC_CHARMAP_INSERT 1186

// The "Fit Object to Path" dialog.
#define IDD_FIT_TO_PATH 383
#define IDC_FIT_START_SLIDER 1011
#define IDC_FIT_CENTERLINE 1056
#define IDC_FIT_INSIDE 1057
#define IDC_FIT_PREVIEW 1195
#define IDC_FIT_OUTSIDE 1196
#define IDC_FIT_START 1197

// The "Increase Curves" dialog.
#define IDD_INCREASE_CURVES 385
#define IDC_INCREASE_FACTOR 1028
#define IDC_INCREASE_DIVISIONS 1030

// The "Color Separation" dialog.
#define IDD_COLOR_SEPARATION 733
#define IDC_SEPARATION_NOISE_FILTER 1013
#define IDC_SEPARATION_DESPECKLE 1014
#define IDC_SEPARATION_NOISE_WINDOW 1028
#define IDC_SEPARATION_COLORS 1030
#define IDC_SEPARATION_FIDELITY 1031
#define IDC_SEPARATION_CUTOUT 1055
#define IDC_SEPARATION_OVERLAPPING 1056
#define IDC_SEPARATION_BLACK_ON_TOP 1067

// The Missing Textures report.
#define IDD_MISSING_TEXTURES 342

// The "Production Locked" password dialog.
#define IDD_PASSWORD 357
#define IDC_PASSWORD_TEXT 1030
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

// The colour wheel dialog.
#define IDD_COLOR_WHEEL 718

// The "Color Pick" screen colour picker and its cursor over the dialog.
#define IDD_COLOR_PICK 227
#define IDC_COLORPICK_OLD 1099
#define IDC_COLORPICK_NEW 1098
#define IDC_COLORPICK_AVERAGE 1097
#define IDC_CURSOR_COLORPICK 21800

// The font combo box's font-kind images (the same number as the password
// dialog, but a bitmap).
#define IDB_FONT_KINDS 357

// The "Set Static Canvas Size" dialog.
#define IDD_FORCE_CANVAS_SIZE 376
#define IDC_CANVAS_PRESETS 1023
#define IDC_CANVAS_HEIGHT 1028
#define IDC_CANVAS_WIDTH 1030
#define IDC_CANVAS_RESET_DYNAMIC 1048
#define IDC_CANVAS_EXPLANATION 1270

// The "Reload from Package" dialog; the four option buttons in option order.
#define IDD_PACKAGE_RELOAD 378
#define IDC_RELOAD_KEEP_RATIO 1201
#define IDC_RELOAD_PACKAGE_RATIO 1202
#define IDC_RELOAD_ORIGINAL_SIZE 1203
#define IDC_RELOAD_NOTHING 1204
#define IDC_RELOAD_RESET_ALL 1205
#define IDB_RELOAD_KEEP_RATIO 269
#define IDB_RELOAD_PACKAGE_RATIO 23307
#define IDB_RELOAD_ORIGINAL_SIZE 23308
#define IDB_RELOAD_NOTHING 23309

// The "Rendering Package Objects" window and its animation.
#define IDD_PACK_BUILD 275
#define IDC_PACK_BUILD_NUMBER 1206
#define IDC_PACK_BUILD_ANIMATION 1207
#define IDC_PACK_BUILD_PROGRESS 1208
#define IDR_PACK_BUILD_ANIMATION 281

// The package editor's commands.
#define ID_PACKAGE_UPDATE_CLOSE 33011
#define ID_PACKAGE_CANCEL 33013
