#pragma once
#include "platform/classlib/classlib.h"

// The five capture hot keys (Region, Window, Full Screen, Repeat Last, Show
// Interface) as the settings' section "HotKeys" holds them, and their
// registration with the system as hot keys 1005 to 1009 of a window.
class CCaptureHotKeys
{
public:
    enum { kKeyCount = 5, kFirstId = 1005 };

    int ctrl[kKeyCount] = {};
    int shift[kKeyCount] = {};
    int alt[kKeyCount] = {};
    int win[kKeyCount] = {};
    CString key[kKeyCount];

    void Read();
    void Write() const;

    // The virtual-key code of a key text: a letter or digit, F1 to F24,
    // SPACE, TAB or PRINTSCREEN (any case); 0 when it names no key.
    static UINT KeyCode(const CString& text);
    // Registers every key that names one for the window, replacing earlier
    // registrations; the names of the keys the system refused ("Region", ...),
    // one a line.
    CString Register(HWND window) const;
    static const wchar_t* Name(int index);
};
