#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

// An entry of a list in the system menu, 300 x 21: an optional icon, an
// optional access number in a column of its own, then the caption cut off
// with an ellipsis.
class CXTPRibbonControlSystemPopupBarListItem : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPRibbonControlSystemPopupBarListItem)
public:
    CXTPRibbonControlSystemPopupBarListItem();

    // With the prefix a caption "&N name" shows its number in a column.
    BOOL IsNumberPrefix() const { return m_bNumberPrefix; }
    void SetNumberPrefix(BOOL bNumberPrefix) { m_bNumberPrefix = bNumberPrefix; }

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;

protected:
    // Icon, number and caption from the left edge of rcText.
    void DrawContent(CDC* pDC, CRect rcText);

    BOOL m_bNumberPrefix = FALSE;
};
