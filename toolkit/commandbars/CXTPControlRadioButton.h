#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

// A radio button on a bar, drawn with its mark: it shows the focus
// while selected, and Space works like a click.
class CXTPControlRadioButton : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlRadioButton)
public:
    CXTPControlRadioButton() { m_nType = xtpControlRadioButton; }

    BOOL IsFocused() const override { return GetSelected(); }
    BOOL OnHookKeyDown(UINT nChar, LPARAM lParam) override;
};
