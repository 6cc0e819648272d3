#pragma once
#include <windows.h>

// Turns a loaded byte buffer into wide text by its byte-order mark: UTF-16
// after FF FE, UTF-8 after EF BB BF, UTF-16 when the system takes the bytes
// for Unicode text, else the ANSI code page. 8-bit text ends at its first
// zero byte, UTF-16 at its first zero character.
// *pnChars: the capacity of pszOut in characters on entry (a terminator
// included), the decoded length on return. FALSE when an argument is null,
// the text does not fit or a conversion yields nothing.
BOOL DAVDecodeText(const BYTE* pData, UINT nSize, LPWSTR pszOut, UINT* pnChars);
