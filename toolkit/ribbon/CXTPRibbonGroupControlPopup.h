#pragma once
#include "toolkit/commandbars/CXTPControlPopup.h"

class CXTPRibbonGroup;

// The large button that stands for a group reduced for lack of room.
class CXTPRibbonGroupControlPopup : public CXTPControlPopup
{
    DECLARE_SERIAL(CXTPRibbonGroupControlPopup)
public:
    explicit CXTPRibbonGroupControlPopup(CXTPRibbonGroup* pGroup = nullptr);

    // Hidden with its group.
    BOOL IsVisible(DWORD dwTolerated = 0) const override;
    BOOL HasOwnBackground() const override { return TRUE; }
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    // Opens a popup toolbar with a copy of the group.
    BOOL OnSetPopup(BOOL bPopup) override;
    void OnLButtonUp(CPoint) override {}
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;

    CXTPRibbonGroup* GetPopupGroup() const { return m_pPopupGroup; }

protected:
    CXTPRibbonGroup* m_pPopupGroup;
};
