#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPColorSetCaptionButton.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"

class CXTPDockingPaneCaptionButton;

// The caption colours of one activation state of the 2012-style pane
// themes: border, background, caption band, text, gripper and the caption
// buttons' colours when hot, idle and pressed. The theme owns one set for
// active and one for inactive captions and reloads each from its style INI
// section; a section name containing "Active" takes the active defaults.
// Every reload writes custom values.
class CXTPDockingPaneColorSet
{
public:
    virtual ~CXTPDockingPaneColorSet() = default;

    // The base reads the keys with system-colour defaults.
    virtual void ReloadMetrics(LPCWSTR lpszSection);
    // The pressed colours while the button is pressed, else the hot ones
    // while hot, else the idle ones.
    virtual const CXTPColorSetCaptionButton* GetCaptionButtonColors(const CXTPDockingPaneCaptionButton* pButton) const;

    CXTPPaintManagerColor m_clrBorderColor;
    CXTPPaintManagerColor m_clrBackgroundColor;
    CXTPPaintManagerColor m_clrCaptionColor;
    CXTPPaintManagerColor m_clrTextColor;
    CXTPPaintManagerColor m_clrGripperColor;
    CXTPColorSetCaptionButton m_csHot;
    CXTPColorSetCaptionButton m_csNormal;
    CXTPColorSetCaptionButton m_csPressed;

protected:
    // Defaults of one activation state; a gripper of -1 takes the caption colour.
    struct Defaults
    {
        COLORREF clrBorder, clrBackground, clrText, clrCaption, clrGripper;
        COLORREF clrNormalFill; // idle buttons sit on the caption colour
        COLORREF clrHot[3]; // border, fill, background; -1 background: the border
        COLORREF clrPressed[3];
    };
    static BOOL IsActiveSection(LPCWSTR lpszSection);
    void ReadColors(LPCWSTR lpszSection, const Defaults& defaults);
};
