/*
 * Keeps the buttons of one item's value cell in order and owns a reference to each. Adding a
 * button links it to the item and its view and renumbers the list; a removal takes the button out,
 * lets the view forget it and then releases it. Lookups hand out borrowed pointers, or null when
 * nothing matches. The item pointer is null after DetachItem(), and then removal has no view to
 * tell and hit testing finds nothing.
 */
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButtons.h"

#include "toolkit/propertygrid/CXTPPropertyGridInplaceButton.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"

CXTPPropertyGridInplaceButtons::~CXTPPropertyGridInplaceButtons()
{
    RemoveAllButtons();
}

void CXTPPropertyGridInplaceButtons::OnButtonRemoved(CXTPPropertyGridInplaceButton* pButton)
{
    // The view is asked for through the item at this moment, not read from the button's m_pGrid.
    CXTPPropertyGridView* pView = m_pItem != nullptr ? m_pItem->GetGridView() : nullptr;
    if (pView != nullptr)
        pView->ForgetButton(pButton);
}

CXTPPropertyGridInplaceButton* CXTPPropertyGridInplaceButtons::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrButtons[static_cast<size_t>(nIndex)] : nullptr;
}

CXTPPropertyGridInplaceButton* CXTPPropertyGridInplaceButtons::AppendButton(CXTPPropertyGridInplaceButton* pButton)
{
    if (pButton == nullptr)
        return nullptr;
    // The back links are copied once here, so they show the item and view as they were when the
    // button was added.
    pButton->m_pItem = m_pItem;
    pButton->m_pGrid = m_pItem != nullptr ? m_pItem->GetGridView() : nullptr;
    m_arrButtons.push_back(pButton);
    Renumber();
    return pButton;
}

void CXTPPropertyGridInplaceButtons::EnsureComboButton()
{
    if (FindButton(CXTPPropertyGridInplaceButton::kComboButton) == nullptr)
        AppendButton(new CXTPPropertyGridInplaceButton(CXTPPropertyGridInplaceButton::kComboButton));
}

void CXTPPropertyGridInplaceButtons::EnsureExpandButton()
{
    if (FindButton(CXTPPropertyGridInplaceButton::kExpandButton) == nullptr)
        AppendButton(new CXTPPropertyGridInplaceButton(CXTPPropertyGridInplaceButton::kExpandButton));
}

CXTPPropertyGridInplaceButton* CXTPPropertyGridInplaceButtons::FindButton(UINT nId) const
{
    for (CXTPPropertyGridInplaceButton* pButton : m_arrButtons) {
        if (pButton->GetID() == nId)
            return pButton;
    }
    return nullptr;
}

void CXTPPropertyGridInplaceButtons::RemoveButton(UINT nId)
{
    // Relies on the index matching the position in the list, which is why each change to the order
    // must end in Renumber().
    if (CXTPPropertyGridInplaceButton* pButton = FindButton(nId))
        RemoveButtonAt(pButton->GetIndex());
}

void CXTPPropertyGridInplaceButtons::RemoveButtonObject(CXTPPropertyGridInplaceButton* pButton)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arrButtons[static_cast<size_t>(i)] == pButton) {
            RemoveButtonAt(i);
            return;
        }
    }
}

void CXTPPropertyGridInplaceButtons::RemoveButtonAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    CXTPPropertyGridInplaceButton* pButton = m_arrButtons[static_cast<size_t>(nIndex)];
    // Order matters: the button leaves the list first, the view drops its pointers while the
    // object still exists, and the release comes after, since it may destroy the button.
    m_arrButtons.erase(m_arrButtons.begin() + nIndex);
    OnButtonRemoved(pButton);
    pButton->InternalRelease();
    Renumber();
}

void CXTPPropertyGridInplaceButtons::RemoveAllButtons()
{
    std::vector<CXTPPropertyGridInplaceButton*> arrButtons;
    // Swapping first leaves the list empty during the callbacks, so code they call cannot find a
    // button that is about to be released.
    arrButtons.swap(m_arrButtons);
    for (CXTPPropertyGridInplaceButton* pButton : arrButtons) {
        OnButtonRemoved(pButton);
        pButton->InternalRelease();
    }
}

CXTPPropertyGridInplaceButton* CXTPPropertyGridInplaceButtons::HitTestButton(POINT pt) const
{
    for (CXTPPropertyGridInplaceButton* pButton : m_arrButtons) {
        if (m_pItem != nullptr && m_pItem->IsInplaceButtonShown(pButton) && pButton->GetRect().PtInRect(pt))
            return pButton;
    }
    return nullptr;
}

void CXTPPropertyGridInplaceButtons::Renumber()
{
    for (size_t i = 0; i < m_arrButtons.size(); ++i)
        m_arrButtons[i]->m_nIndex = static_cast<int>(i);
}
