#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"

// What the toolkit's pinnable recent-file list keeps beside one file: its
// pin, an icon id and a caption shown instead of the file name.
class CXTPRecentFileListItem
{
public:
    BOOL m_bPinned = FALSE;
    int m_nIconId = 0;
    CString m_strCaption;
};
