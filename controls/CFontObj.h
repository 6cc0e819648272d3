#pragma once
#include <windows.h>

#include "platform/classlib/CObject.h"

// One font family known to the program, a record of the application's font
// table (face name to record), shared by every font combo box for the run.
class CFontObj : public CObject
{
public:
    enum { kindTrueType = 1, kindPrinter = 2 };

    CFontObj() = default;
    explicit CFontObj(int nKind) : m_nKind(nKind) {}

    int m_bRecent = FALSE; // among the recent entries at the top of the lists
    int m_nKind = 0; // kindTrueType, kindPrinter bits
};
