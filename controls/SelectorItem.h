#pragma once
#include <windows.h>

#include "imaging/CISImageEx.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CStringList.h"

// One entry of the thumbnail selector, owned by it.
struct SelectorItem
{
    CString name; // caption; matched by the search
    CString description; // second line in two-line lists; matched by the search
    CString path; // the caller's key (a file path, "320,200" ...)
    CString spare;
    CISImageEx thumbnail; // fitted when added; may be empty
    int data = 0;
    int value = 0;
    BYTE greyed = 0;
    BYTE kind = 0; // folder look, indent level and per-item progress
    CStringList columns;
    CStringList keywords; // further words the search matches
};
