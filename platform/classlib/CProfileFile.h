#pragma once
#include <windows.h>

// An INI file for the private-profile functions. Those keep a file in the
// form it already has: UTF-16 when it starts with its byte-order mark, else
// 8-bit text in the system code page, where letters outside that page turn
// into "?". Writers call MakeUnicode first, so every value they write keeps
// its text.
class CProfileFile
{
public:
    // A missing or empty file becomes one that holds only the UTF-16 mark;
    // a file of the 8-bit form (system code page, or UTF-8 with its mark) is
    // rewritten as UTF-16 with the same text. A name without a folder is in
    // the Windows folder, as for the profile functions. FALSE when the file
    // cannot be read or written.
    static BOOL MakeUnicode(LPCWSTR lpszFileName);
};
