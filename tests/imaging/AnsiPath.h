#pragma once
#include <windows.h>

#include <string>

#include "platform/classlib/classlib.h"

// The codecs take 8-bit paths; the scratch folders are plain ASCII.
inline std::string AnsiPath(const CString& path)
{
    char buffer[MAX_PATH * 2] = {};
    ::WideCharToMultiByte(CP_ACP, 0, path, -1, buffer, sizeof(buffer), nullptr, nullptr);
    return buffer;
}
