/*
 * Holds a mark colour and a back colour for each of four states: normal, hot, pushed and disabled.
 * The members are public and are filled together by RefreshColors, which must run before they are
 * read.
 */
#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"

// The colours of popup-menu check marks ("CommandBars").
class CXTPColorSetStateCheckMark
{
public:
    CXTPColorSetStateCheckMark() = default;
    virtual ~CXTPColorSetStateCheckMark() = default;
    CXTPColorSetStateCheckMark(const CXTPColorSetStateCheckMark&) = delete;
    CXTPColorSetStateCheckMark& operator=(const CXTPColorSetStateCheckMark&) = delete;

    // Virtual, so a derived set can put other colours into the same members.
    virtual void RefreshColors();

    CXTPPaintManagerColor m_clrMark;
    CXTPPaintManagerColor m_clrMarkHighlight;
    CXTPPaintManagerColor m_clrMarkPushed;
    CXTPPaintManagerColor m_clrMarkDisabled;
    CXTPPaintManagerColor m_clrBack;
    CXTPPaintManagerColor m_clrBackHighlight;
    CXTPPaintManagerColor m_clrBackPushed;
    CXTPPaintManagerColor m_clrBackDisabled;
};
