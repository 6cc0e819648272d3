#pragma once
#include <windows.h>

// The thread's owner of the keyboard hooks of open popups (one per thread,
// made on first use). So far only the object the command bars cache; its
// hooks come with the popup tracking issue.
class CXTPKeyboardManager
{
public:
    CXTPKeyboardManager() = default;
    CXTPKeyboardManager(const CXTPKeyboardManager&) = delete;
    CXTPKeyboardManager& operator=(const CXTPKeyboardManager&) = delete;
};

// The calling thread's keyboard manager.
CXTPKeyboardManager* DAVGetKeyboardManager();
