/*
 * Sets up the process-wide names of the command bars. The two clipboard formats and the window
 * message are registered by initializers that run before the entry point, and the class table
 * lists the runtime classes that are to be found by name. DAVCommandBarsStartup walks that table,
 * and a reference to it links in this code, the initializers and the listed classes together.
 */
#include "toolkit/commandbars/DAVCommandBarsStartup.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlBitmap.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/commandbars/CXTPControlCheckBox.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/commandbars/CXTPControlHyperlink.h"
#include "toolkit/commandbars/CXTPControlLabel.h"
#include "toolkit/commandbars/CXTPControlMarkupLabel.h"
#include "toolkit/commandbars/CXTPControlOleItems.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControlRadioButton.h"
#include "toolkit/commandbars/CXTPControlRecentFileList.h"
#include "toolkit/commandbars/CXTPControlSelector.h"
#include "toolkit/commandbars/CXTPControlToolbars.h"
#include "toolkit/commandbars/CXTPControlWindowList.h"
#include "toolkit/commandbars/CXTPControlWorkspaceActions.h"
#include "toolkit/commandbars/CXTPDialogBar.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPPopupToolBar.h"
#include "toolkit/commandbars/CXTPToolBar.h"

// Windows gives every process that registers the same string the same number, so changing a string
// cuts the exchange with programs using the old one. The header's extern declarations matter too:
// a namespace-level const would otherwise have internal linkage.
const UINT DAV_CF_ALPHABITMAPIMAGE = ::RegisterClipboardFormatW(L"Alpha Bitmap Image");
const UINT DAV_CF_TOOLBARIMAGE = ::RegisterClipboardFormatW(L"Plomix ToolBar Image");
const UINT DAV_WM_UPDATE_MDI_CHILD_THEME = ::RegisterWindowMessageW(L"DAV_WM_UPDATE_MDI_CHILD_THEME");

// The rest of the named classes (customize entries, custom, gallery, combo
// lists) join with their controls.
CRuntimeClass* const g_arrCommandBarsClasses[] = {
    RUNTIME_CLASS(CXTPToolBar),
    RUNTIME_CLASS(CXTPControl),
    RUNTIME_CLASS(CXTPCommandBar),
    RUNTIME_CLASS(CXTPControlComboBox),
    RUNTIME_CLASS(CXTPPopupBar),
    RUNTIME_CLASS(CXTPPopupToolBar),
    RUNTIME_CLASS(CXTPControlEdit),
    RUNTIME_CLASS(CXTPMenuBar),
    RUNTIME_CLASS(CXTPControlCheckBox),
    RUNTIME_CLASS(CXTPControlLabel),
    RUNTIME_CLASS(CXTPControlRadioButton),
    RUNTIME_CLASS(CXTPControlToolbars),
    RUNTIME_CLASS(CXTPControlButton),
    RUNTIME_CLASS(CXTPControlPopup),
    RUNTIME_CLASS(CXTPControlBitmap),
    RUNTIME_CLASS(CXTPControlHyperlink),
    RUNTIME_CLASS(CXTPControlMarkupLabel),
    RUNTIME_CLASS(CXTPControlOleItems),
    RUNTIME_CLASS(CXTPControlRecentFileList),
    RUNTIME_CLASS(CXTPControlSelector),
    RUNTIME_CLASS(CXTPControlWindowList),
    RUNTIME_CLASS(CXTPControlWorkspaceActions),
    RUNTIME_CLASS(CXTPDialogBar),
    nullptr,
};

int DAVCommandBarsStartup()
{
    // The closing nullptr ends the count and must stay last: with the 23 classes listed, the loop
    // stops at index 23 and returns 23.
    int nCount = 0;
    while (g_arrCommandBarsClasses[nCount] != nullptr)
        nCount++;
    return nCount;
}
