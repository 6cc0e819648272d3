#pragma once
#include <windows.h>

// The rich-edit window class the bars' edit windows use: the newest class
// whose library loads and then really registers it (Wine's msftedit.dll
// registers only some of the names it could). A process singleton made on
// first use; the library stays loaded until exit.
struct DAV_RICHEDIT_INFO
{
    HMODULE hInstance = nullptr; // null: no rich edit, plain EDIT windows
    LPCWSTR lpszClassName = nullptr; // null without rich edit
    BOOL bRichEdit2 = FALSE; // 2.0 or later: CHARFORMAT2 and UTF-16 text retrieval
};

const DAV_RICHEDIT_INFO* DAVGetRichEditInfo();
