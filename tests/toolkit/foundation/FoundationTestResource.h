#pragma once
// Resource ids of the toolkit foundation tests (the program's own come from
// resources/Resource.h).

// One string-table block: ids 48 to 63.
#define IDS_TEST_BLOCK_FIRST 48
#define IDS_TEST_BLOCK_LAST 63
#define IDS_TEST_NEXT_BLOCK 64
#define IDS_TEST_MISSING 50

// Hand-made string-table blocks: block 700 holds ids 11184 to 11199 and has
// an entry whose length runs past its end; block 701 ends inside its first
// entry.
#define IDS_TEST_RAW_GOOD 11184
#define IDS_TEST_RAW_OVERRUN 11185
#define IDS_TEST_RAW_PAST_END 11186
#define IDS_TEST_RAW_LAST 11199
#define IDS_TEST_SHORT_BLOCK 11200

#define IDR_TEST_MENU 610
#define ID_TEST_COMMAND_A 33601
#define ID_TEST_COMMAND_B 33602
#define IDR_TEST_TOOLBAR 611
#define IDD_TEST_DIALOG 612
#define IDR_TEST_HTML 613
#define IDI_TEST_ICON 614
#define IDR_TEST_TYPED 615
#define IDR_TEST_PNG 101

// Image manager fixtures (pictures made at build time by make-image-fixtures).
#define IDR_TEST_ICONS_TOOLBAR 620
#define ID_TEST_ICON_GREEN 33701
#define ID_TEST_ICON_RED 33702
#define ID_TEST_ICON_BLUE 33703
#define IDB_TEST_STRIP32 621
#define IDI_TEST_ICON_GROUP 622
#define IDR_TEST_ALPHA_PNG 623
#define IDR_TEST_PNG_NINE_BYTES 624
