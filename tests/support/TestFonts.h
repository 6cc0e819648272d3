#pragma once
// The face the tests draw text with: the set-up installs DejaVu Sans, whose
// metrics do not depend on which system faces a prefix holds.
#include <windows.h>

#include <cwchar>

// DejaVu Sans, 10 pixels high, normal weight.
inline LOGFONTW DejaVu()
{
    LOGFONTW font = {};
    font.lfHeight = 10;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    wcscpy(font.lfFaceName, L"DejaVu Sans");
    return font;
}
