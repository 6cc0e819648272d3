#pragma once
#include "platform/classlib/classlib.h"

// One Extras plug-in found beside the program.
struct PluginRecord
{
    CString path; // the full path of the ".xtr" file
    CString name; // what the plug-in calls itself
    int flags = 0;
};
