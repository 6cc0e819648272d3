#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

class CXTPCommandBar;
class CXTPCommandBars;

// The toolbars list: one entry per closeable toolbar of the command bars,
// checked while the toolbar is shown; executing an entry shows or hides
// its toolbar. So far the entries and AddToolbarItems that the command
// bars' toolbars menu uses; the placeholder that expands itself in a menu
// comes with the list-controls issue.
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

    // Adds the entries to pBar from nIndex on, and with bCustomize the
    // Customize command when the command bars may be customised.
    static void AddToolbarItems(CXTPCommandBar* pBar, CXTPCommandBars* pCommandBars, int nIndex, int nId,
                                BOOL bCustomize, BOOL bBeginGroup);
};
