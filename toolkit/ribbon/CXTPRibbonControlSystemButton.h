#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlPopup.h"

// The application button at the left end of the ribbon's tab row: a round
// button, or a tab-shaped file button when it has a button style. Its popup
// is the system menu (CXTPRibbonSystemPopupBar) or a backstage view. It
// casts no shadow of its own while the menu is open.
class CXTPRibbonControlSystemButton : public CXTPControlPopup
{
    DECLARE_SERIAL(CXTPRibbonControlSystemButton)
public:
    CXTPRibbonControlSystemButton();

    // A styled button is drawn and sized like a tab.
    BOOL IsStyled() const { return GetStyle() != xtpButtonAutomatic; }
    // A double click closes the frame while set (round buttons of top-level frames only).
    BOOL IsCloseOnDblClick() const { return m_bCloseOnDblClick; }
    void SetCloseOnDblClick(BOOL bClose) { m_bCloseOnDblClick = bClose; }

    // Upper-cased while the command bars show upper-case captions.
    CString GetCaption() const override;
    // A styled button is at least 56 x 23.
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    // Closes the popups, then closes the frame or runs the command.
    BOOL OnLButtonDblClk(CPoint point) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;
    // The system menu overlaps the lower part of a round button under a caption.
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;

private:
    BOOL m_bCloseOnDblClick = TRUE;
};
