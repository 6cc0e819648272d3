#pragma once
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"

class CXTPRibbonQuickAccessControls;

// The button that replaces the customise button when quick-access
// controls do not fit: it opens a popup with the hidden controls.
class CXTPRibbonBar::CControlQuickAccessMorePopup : public CXTPControlPopup
{
public:
    CControlQuickAccessMorePopup();

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    BOOL OnSetPopup(BOOL bPopup) override;
};

// An entry of the customise menu standing for one default quick-access
// command; choosing it adds the command to the toolbar or, when linked
// to the copy already there, removes that copy.
class CXTPRibbonBar::CControlQuickAccessCommand : public CXTPControlButton
{
public:
    CControlQuickAccessCommand(CXTPRibbonQuickAccessControls* pCollection, CXTPControl* pCommand);
    ~CControlQuickAccessCommand() override;
    CControlQuickAccessCommand(const CControlQuickAccessCommand&) = delete;
    CControlQuickAccessCommand& operator=(const CControlQuickAccessCommand&) = delete;

    void OnExecute() override;

    CXTPControl* GetCommand() const { return m_pCommand; }
    CXTPControl* GetLinkedControl() const { return m_pLinked; }
    void SetLinkedControl(CXTPControl* pControl);

private:
    CXTPRibbonQuickAccessControls* m_pCollection;
    CXTPControl* m_pCommand;
    CXTPControl* m_pLinked = nullptr;
};
