/*
 * Keeps the capture hot keys in parallel arrays, one slot for each key, and carries them between
 * the settings, the arrays and the system. Read and Write use the same entry names, so what one
 * stores the other finds. Register works from the arrays alone, so they must be filled first.
 */
#include "app/CCaptureHotKeys.h"

#include "core/CSettings.h"

namespace {

const wchar_t kSection[] = L"HotKeys";
// Together with Read's defaults, where only ctrl is 1, these give Ctrl+1 to Ctrl+4 and Ctrl+0 when
// nothing is stored.
const wchar_t* const kDefaultKeys[CCaptureHotKeys::kKeyCount] = {L"1", L"2", L"3", L"4", L"0"};
const wchar_t* const kNames[CCaptureHotKeys::kKeyCount] = {L"Region", L"Window", L"Full Screen", L"Repeat Last",
                                                           L"Show Interface"};

// Entries count from 1 while the arrays count from 0: index 0 of CHAR is stored as CHAR1.
CString Entry(const wchar_t* name, int index)
{
    CString entry;
    entry.Format(L"%s%d", name, index + 1);
    return entry;
}

} // namespace

const wchar_t* CCaptureHotKeys::Name(int index)
{
    return index >= 0 && index < kKeyCount ? kNames[index] : L"";
}

void CCaptureHotKeys::Read()
{
    for (int i = 0; i < kKeyCount; ++i) {
        alt[i] = CSettings::GetInt(kSection, Entry(L"ALT", i), 0);
        ctrl[i] = CSettings::GetInt(kSection, Entry(L"CTR", i), 1);
        shift[i] = CSettings::GetInt(kSection, Entry(L"SHT", i), 0);
        win[i] = CSettings::GetInt(kSection, Entry(L"WIN", i), 0);
        key[i] = CSettings::GetString(kSection, Entry(L"CHAR", i), kDefaultKeys[i]);
    }
}

void CCaptureHotKeys::Write() const
{
    for (int i = 0; i < kKeyCount; ++i) {
        CSettings::WriteInt(kSection, Entry(L"ALT", i), alt[i]);
        CSettings::WriteInt(kSection, Entry(L"CTR", i), ctrl[i]);
        CSettings::WriteInt(kSection, Entry(L"SHT", i), shift[i]);
        CSettings::WriteInt(kSection, Entry(L"WIN", i), win[i]);
        CSettings::WriteString(kSection, Entry(L"CHAR", i), key[i]);
    }
}

UINT CCaptureHotKeys::KeyCode(const CString& text)
{
    CString name = text;
    name.Trim();
    name.MakeUpper();
    if (name.GetLength() == 1) {
        const wchar_t c = name[0];
        if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'))
            return c;
        // The low byte is the key code and the high byte the shift state, which is dropped here. A
        // result of -1 means the keyboard layout has no key for the character.
        const SHORT scan = ::VkKeyScanW(c);
        return scan == -1 ? 0 : static_cast<UINT>(scan & 0xFF);
    }
    if (name == L"SPACE")
        return VK_SPACE;
    if (name == L"TAB")
        return VK_TAB;
    if (name == L"PRINTSCREEN")
        return VK_SNAPSHOT;
    if (name.GetLength() >= 2 && name.GetLength() <= 3 && name[0] == L'F') {
        int number = 0;
        for (int i = 1; i < name.GetLength(); ++i) {
            if (name[i] < L'0' || name[i] > L'9')
                return 0;
            number = number * 10 + (name[i] - L'0');
        }
        // F5 gives VK_F1 + 4, while F0 and F25 fall through to 0.
        if (number >= 1 && number <= 24)
            return VK_F1 + number - 1;
    }
    return 0;
}

CString CCaptureHotKeys::Register(HWND window) const
{
    CString refused;
    for (int i = 0; i < kKeyCount; ++i) {
        ::UnregisterHotKey(window, kFirstId + i);
        const UINT code = KeyCode(key[i]);
        // The slot's old registration is already gone, so an unknown text leaves it without a hot
        // key and is not reported as refused.
        if (code == 0)
            continue;
        const UINT modifiers =
            (ctrl[i] ? MOD_CONTROL : 0) | (shift[i] ? MOD_SHIFT : 0) | (alt[i] ? MOD_ALT : 0) | (win[i] ? MOD_WIN : 0);
        if (!::RegisterHotKey(window, kFirstId + i, modifiers, code)) {
            refused += kNames[i];
            refused += L"\n";
        }
    }
    return refused;
}
