#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

class CMenu;

// The OLE-verbs placeholder of an Edit menu: each layout replaces it by a
// sub-menu of the verbs of the active document's selected OLE item, when
// there is one.
class CXTPControlOleItems : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlOleItems)
public:
    static constexpr int kFirstVerbId = 57872;
    static constexpr int kLastVerbId = 57887;

    void OnCalcDynamicSize(DWORD dwMode) override;
    BOOL IsCustomizeDropAllowed(CXTPCommandBar* pBar) const override;

protected:
    // Fills pMenu with the verb menu of the active view's selected OLE item
    // (verb ids kFirstVerbId to kLastVerbId); FALSE when there is none. The
    // class library keeps no OLE documents, so the base never finds an item.
    virtual BOOL FillVerbMenu(CMenu* pMenu);
};
