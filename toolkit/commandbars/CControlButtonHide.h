#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

// The close button in a floating toolbar's caption: hides the toolbar.
class CControlButtonHide : public CXTPControlButton
{
    DECLARE_DYNCREATE(CControlButtonHide)
public:
    static constexpr int kId = 9149;

    CControlButtonHide();

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnExecute() override;
};
