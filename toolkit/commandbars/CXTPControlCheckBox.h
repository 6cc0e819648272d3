#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

// A check box on a bar, drawn with its mark: it shows the focus
// while selected, and Space works like a click.
class CXTPControlCheckBox : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlCheckBox)
public:
    CXTPControlCheckBox() { m_nType = xtpControlCheckBox; }

    BOOL IsFocused() const override { return GetSelected(); }
    BOOL OnHookKeyDown(UINT nChar, LPARAM lParam) override;
};
