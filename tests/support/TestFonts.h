#pragma once
// The face the tests draw text with: the set-up installs DejaVu Sans (the
// machine has no Tahoma or Arial).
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
