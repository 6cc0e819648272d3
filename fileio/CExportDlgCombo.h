#pragma once
#include <windows.h>

#include "platform/classlib/CComboBox.h"

// The export dialog's format list: each entry one line of text, the selected
// one white on dark blue.
class CExportDlgCombo : public CComboBox
{
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
