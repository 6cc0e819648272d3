#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlPopup.h"

// The "Toolbar Options" button at the end of a toolbar (temporary, never
// saved): its popup holds the controls hidden for lack of room and the
// add-or-remove list.
class CControlButtonExpand : public CXTPControlPopup
{
    DECLARE_DYNCREATE(CControlButtonExpand)
public:
    static constexpr int kId = 9148;
    static constexpr int kIdAddRemove = 9122;

    CControlButtonExpand();

    BOOL HasHiddenControls() const { return m_bHiddenControls; }
    // Also tells whether some control of the bar is hidden for lack of room.
    void SetRect(CRect rc) override;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    BOOL OnSetPopup(BOOL bPopup) override;

protected:
    BOOL m_bHiddenControls = FALSE;
};
