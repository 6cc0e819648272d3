#pragma once
// A key held down in this thread's key state for one scope.
#include <windows.h>

#include <cstring>

class KeyHeld
{
public:
    explicit KeyHeld(int key)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        std::memcpy(state, m_saved, sizeof(state));
        state[key] = 0x80;
        ::SetKeyboardState(state);
    }
    ~KeyHeld() { ::SetKeyboardState(m_saved); }
    KeyHeld(const KeyHeld&) = delete;
    KeyHeld& operator=(const KeyHeld&) = delete;

private:
    BYTE m_saved[256];
};
