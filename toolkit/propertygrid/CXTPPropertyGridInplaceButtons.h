#pragma once
#include <windows.h>
#include <vector>
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPPropertyGridInplaceButton;
class CXTPPropertyGridItem;

// The buttons of one item's value cell, in order; holds one counted
// reference of each and keeps every button's index equal to its position.
class CXTPPropertyGridInplaceButtons : public CXTPCmdTarget
{
public:
    explicit CXTPPropertyGridInplaceButtons(CXTPPropertyGridItem* pItem) : m_pItem(pItem) {}
    ~CXTPPropertyGridInplaceButtons() override;

    CXTPPropertyGridInplaceButtons(const CXTPPropertyGridInplaceButtons&) = delete;
    CXTPPropertyGridInplaceButtons& operator=(const CXTPPropertyGridInplaceButtons&) = delete;

    // The view forgets a removed button as its focused and hot button.
    virtual void OnButtonRemoved(CXTPPropertyGridInplaceButton* pButton);

    int GetCount() const { return static_cast<int>(m_arrButtons.size()); }
    CXTPPropertyGridInplaceButton* GetAt(int nIndex) const;
    // Takes over the caller's reference.
    CXTPPropertyGridInplaceButton* AppendButton(CXTPPropertyGridInplaceButton* pButton);
    void EnsureComboButton();
    void EnsureExpandButton();
    CXTPPropertyGridInplaceButton* FindButton(UINT nId) const;
    void RemoveButton(UINT nId);
    void RemoveButtonObject(CXTPPropertyGridInplaceButton* pButton);
    void RemoveButtonAt(int nIndex);
    void RemoveAllButtons();
    // The first shown button whose rectangle holds the point, or null.
    CXTPPropertyGridInplaceButton* HitTestButton(POINT pt) const;

    CXTPPropertyGridItem* GetItem() const { return m_pItem; }
    // Cleared by the item before it lets go of the list.
    void DetachItem() { m_pItem = nullptr; }

private:
    void Renumber();

    std::vector<CXTPPropertyGridInplaceButton*> m_arrButtons;
    CXTPPropertyGridItem* m_pItem;
};
