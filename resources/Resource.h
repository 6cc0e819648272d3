#pragma once
// Resource ids of the program: one header for every menu, dialog, string,
// toolbar, bitmap, cursor and icon of the .rc tree.

// Toolkit strings.
#define XTP_IDS_OK 9432
#define XTP_IDS_CANCEL 9436
#define XTP_IDS_APPLY_NOW 9440
#define XTP_IDS_HELP 9441

// Tooltips of a tab strip's navigate buttons.
#define XTP_IDS_TABNAVIGATEBUTTON_LEFT 9800
#define XTP_IDS_TABNAVIGATEBUTTON_RIGHT 9801
#define XTP_IDS_TABNAVIGATEBUTTON_CLOSE 9802
#define XTP_IDS_TABNAVIGATEBUTTON_UP 9803
#define XTP_IDS_TABNAVIGATEBUTTON_DOWN 9804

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
// The property grid's panel splitter cursor.
#define XTP_IDC_VSPLITBAR 9971
// The property grid's sort toolbar (and its bitmap), its two commands, and
// the yes/no item's texts ("True\nFalse").
#define XTP_IDR_TBAR_PROPGRID 9500
#define XTP_IDC_SORT_CATEGORIZED 9501
#define XTP_IDC_SORT_ALPHABETIC 9502
#define XTP_IDS_PROPGRID_TRUEFALSE 9503
// The command bars' customize-mode resize cursor of controls.
#define XTP_IDC_COMMANDBARS_RESIZE 9972
// The status-bar prompt while a shortcut chord waits for its second key.
#define XTP_IDS_SHORTCUT_SECOND_KEY 9187
// The question before a toolbar or the menu bar is reset ("%s": its title).
#define XTP_IDS_CONFIRM_RESET 9173
// The question when a customized toolbar's resource changed ("%s": its title).
#define XTP_IDS_CONFIRM_UPDATE 9177
#define XTP_IDS_CUSTOMIZE_STATUS_BAR 9186
// The maximized MDI child's window-command glyphs on the menu bar (16 x 16 each).
#define XTP_IDB_MDI_WINDOW_COMMANDS 9102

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

// The colour controls: the colour dialog with its two pages and eye dropper,
// the colour selector's titles, cell captions and colour names.
#define XTP_IDC_EYEDROPPER 9311
#define XTP_IDI_EYEDROPPER 9312
#define XTP_IDD_COLORCUSTOM 9314
#define XTP_IDD_COLORSTANDARD 9315
#define XTP_IDS_CLR_CAPTION 9351
#define XTP_IDS_CLR_NEW 9352
#define XTP_IDS_CLR_CURRENT 9353
#define XTP_IDS_STANDARD_COLORS 9424
#define XTP_IDS_THEME_COLORS 9455
#define XTP_IDS_RECENT_COLORS 9456
#define XTP_IDS_CLR_NOFILL 9947
#define XTP_IDS_CLR_AUTOMATIC 9948
#define XTP_IDS_CLR_MORE 9949
#define XTP_IDS_CLR_BLACK 9900
#define XTP_IDS_CLR_BROWN 9901
#define XTP_IDS_CLR_OLIVE_GREEN 9902
#define XTP_IDS_CLR_DARK_GREEN 9903
#define XTP_IDS_CLR_DARK_TEAL 9904
#define XTP_IDS_CLR_DARK_BLUE 9905
#define XTP_IDS_CLR_INDIGO 9906
#define XTP_IDS_CLR_GRAY_80 9907
#define XTP_IDS_CLR_DARK_RED 9908
#define XTP_IDS_CLR_ORANGE 9909
#define XTP_IDS_CLR_DARK_YELLOW 9910
#define XTP_IDS_CLR_GREEN 9911
#define XTP_IDS_CLR_TEAL 9912
#define XTP_IDS_CLR_BLUE 9913
#define XTP_IDS_CLR_BLUE_GRAY 9914
#define XTP_IDS_CLR_GRAY_50 9915
#define XTP_IDS_CLR_RED 9916
#define XTP_IDS_CLR_LIGHT_ORANGE 9917
#define XTP_IDS_CLR_LIME 9918
#define XTP_IDS_CLR_SEA_GREEN 9919
#define XTP_IDS_CLR_AQUA 9920
#define XTP_IDS_CLR_LIGHT_BLUE 9921
#define XTP_IDS_CLR_VIOLET 9922
#define XTP_IDS_CLR_GRAY_40 9923
#define XTP_IDS_CLR_PINK 9924
#define XTP_IDS_CLR_GOLD 9925
#define XTP_IDS_CLR_YELLOW 9926
#define XTP_IDS_CLR_BRIGHT_GREEN 9927
#define XTP_IDS_CLR_TURQUOISE 9928
#define XTP_IDS_CLR_SKY_BLUE 9929
#define XTP_IDS_CLR_PLUM 9930
#define XTP_IDS_CLR_GRAY_25 9931
#define XTP_IDS_CLR_ROSE 9932
#define XTP_IDS_CLR_TAN 9933
#define XTP_IDS_CLR_LIGHT_YELLOW 9934
#define XTP_IDS_CLR_LIGHT_GREEN 9935
#define XTP_IDS_CLR_LIGHT_TURQUOISE 9936
#define XTP_IDS_CLR_PALE_BLUE 9937
#define XTP_IDS_CLR_LAVENDER 9938
#define XTP_IDS_CLR_WHITE 9939
#define XTP_IDS_CLR_GRAY 9940
#define XTP_IDS_CLR_MAROON 9941
#define XTP_IDS_CLR_OLIVE 9942
#define XTP_IDS_CLR_NAVY 9943
#define XTP_IDS_CLR_PURPLE 9944
#define XTP_IDS_CLR_SILVER 9945
#define XTP_IDS_CLR_FUCHSIA 9946
// Controls of the colour pages (the Standard page's chart is 103; the Custom
// page's field 101, luminance bar 102, edit boxes and their spin buttons).
#define XTP_IDC_CLR_LABEL 100
#define XTP_IDC_CLR_WND 101
#define XTP_IDC_CLR_LUM 102
#define XTP_IDC_CLR_HEX 103
#define XTP_IDC_TXT_HUE 104
#define XTP_IDC_TXT_SAT 105
#define XTP_IDC_TXT_LUM 106
#define XTP_IDC_TXT_RED 107
#define XTP_IDC_TXT_GREEN 108
#define XTP_IDC_TXT_BLUE 109
#define XTP_IDC_EDIT_RED 110
#define XTP_IDC_EDIT_GREEN 111
#define XTP_IDC_SPIN_HUE 112
#define XTP_IDC_EDIT_LUM 113
#define XTP_IDC_EDIT_SAT 114
#define XTP_IDC_EDIT_HUE 115
#define XTP_IDC_SPIN_SAT 116
#define XTP_IDC_SPIN_LUM 117
#define XTP_IDC_EDIT_BLUE 118
#define XTP_IDC_SPIN_RED 119
#define XTP_IDC_SPIN_GREEN 120
#define XTP_IDC_SPIN_BLUE 121
