#pragma once
#include "toolkit/commandbars/CXTPControls.h"

class CXTPRibbonBar;

// The quick-access toolbar's controls. Each listed control is the same
// object as an entry of the ribbon's controls; removing it from either list
// removes it from both.
class CXTPRibbonQuickAccessControls : public CXTPControls
{
public:
    explicit CXTPRibbonQuickAccessControls(CXTPRibbonBar* pRibbonBar) : m_pRibbonBar(pRibbonBar) {}

    void Remove(CXTPControl* pControl) override;
    void OnControlAdded(CXTPControl* pControl) override;
    void OnControlRemoved(CXTPControl* pControl) override;
    // The ribbon is every listed control's bar; indexes stay the ribbon's.
    void RefreshIndexes() override;
    // A listed control with the same id, type and class that is visible
    // when lack of room is ignored; null when none.
    CXTPControl* FindDuplicate(CXTPControl* pControl) const;
    CXTPRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }

private:
    CXTPRibbonBar* m_pRibbonBar;
};
