#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPFont.h"

// The six fonts made from the system's menu font: 0 normal, 1 bold,
// 2 italic, 3 bold italic, 4 and 5 bold and turned by 90 degrees. Built
// once per process, on first use.
class CXTPMenuFontSet
{
public:
    enum { xtpMenuFontCount = 6 };

    CXTPMenuFontSet();
    virtual ~CXTPMenuFontSet() = default;

    CXTPMenuFontSet(const CXTPMenuFontSet&) = delete;
    CXTPMenuFontSet& operator=(const CXTPMenuFontSet&) = delete;

    // Null outside 0..5.
    CXTPFont* GetFont(int nIndex);

    // The process's set, made on first use.
    static CXTPMenuFontSet* GetInstance();

private:
    CXTPFont m_fonts[xtpMenuFontCount];
};

// Font 0 of the process's menu font set.
CXTPFont* DAVGetMenuFontSet();
