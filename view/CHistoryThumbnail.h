#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"

// One entry of the view's capture history: the captured file's name and a
// small picture of it, owned by the entry.
class CHistoryThumbnail
{
public:
    CHistoryThumbnail(LPCTSTR fileName, HBITMAP picture) : FileName(fileName), Picture(picture) {}
    ~CHistoryThumbnail()
    {
        if (Picture != nullptr)
            ::DeleteObject(Picture);
    }
    CHistoryThumbnail(const CHistoryThumbnail&) = delete;
    CHistoryThumbnail& operator=(const CHistoryThumbnail&) = delete;

    CString FileName;
    HBITMAP Picture;
};
