#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

class CXTPCommandBar;

// A control that opens a popup bar (types 2, 3 and 4). It holds one
// reference on its popup bar. So far the popup bar it owns and its copies;
// opening and closing the popup come with the popup issue.
class CXTPControlPopup : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlPopup)
public:
    CXTPControlPopup() { m_nType = xtpControlPopup; }
    ~CXTPControlPopup() override;

    CXTPCommandBar* GetCommandBar() const override { return m_pCommandBar; }
    // Adopts a reference to pBar (null: none) and becomes its owner control.
    void SetCommandBar(CXTPCommandBar* pBar);
    BOOL GetPopuped() const override { return m_bPopup; }
    // With bRecursive the popup bar is cloned, else shared.
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;

protected:
    CXTPCommandBar* m_pCommandBar = nullptr;
    BOOL m_bPopup = FALSE;
};
