#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

class CXTPCommandBar;
class CXTPCommandBars;

// The toolbars list: one entry per closeable toolbar of the command bars,
// checked while the toolbar is shown; executing an entry shows or hides
// its toolbar. In a menu the control is a placeholder that replaces
// itself by the entries each time the menu is laid out.
class CXTPControlToolbars : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlToolbars)
public:
    // An entry; its tag is the index of its toolbar in the command bars.
    class CXTPControlToolbar : public CXTPControlButton
    {
    public:
        void OnExecute() override;
    };

    void OnCalcDynamicSize(DWORD dwMode) override;
    BOOL IsCustomizeDropAllowed(CXTPCommandBar* pBar) const override;

    // Adds the entries to pBar from nIndex on, and with bCustomize the
    // Customize command when the command bars may be customised.
    static void AddToolbarItems(CXTPCommandBar* pBar, CXTPCommandBars* pCommandBars, int nIndex, int nId,
                                BOOL bCustomize, BOOL bBeginGroup);
};
