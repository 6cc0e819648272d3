#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

// A minimise, maximise, restore or close button the ribbon shows in its
// caption band when it draws the frame's caption itself. Its id is the
// system command it sends to the site.
class CXTPRibbonBarControlCaptionButton : public CXTPControlButton
{
    DECLARE_DYNAMIC(CXTPRibbonBarControlCaptionButton)
public:
    CXTPRibbonBarControlCaptionButton();

    // Posts WM_SYSCOMMAND with the id to the site.
    void OnExecute() override;
    // Through the frame paint manager of the frame hook.
    void Draw(CDC* pDC) override;
    BOOL IsCustomizeMovable() const override { return FALSE; }
};
