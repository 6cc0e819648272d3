#include "toolkit/commandbars/CXTPKeyboardManager.h"

CXTPKeyboardManager* DAVGetKeyboardManager()
{
    static thread_local CXTPKeyboardManager manager;
    return &manager;
}
