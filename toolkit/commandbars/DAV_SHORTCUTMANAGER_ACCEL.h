#pragma once
#include <windows.h>

// One shortcut: a command and one key or a chord of two keys. Also the
// 12-byte saved record, little-endian: command id (4), first key's flags
// (1), padding (1), first key's code (2), second key's flags (1), padding
// (1), second key's code (2, 0 when the shortcut is no chord). Flags are
// those of ACCEL (FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT) and 0x20 for
// a Windows key.
struct DAV_SHORTCUTMANAGER_ACCEL
{
    struct KEY
    {
        BYTE fVirt = 0;
        BYTE bPadding = 0;
        WORD key = 0;
    };
    int cmd = 0;
    KEY key[2];
};
static_assert(sizeof(DAV_SHORTCUTMANAGER_ACCEL) == 12, "the saved record is 12 bytes");
