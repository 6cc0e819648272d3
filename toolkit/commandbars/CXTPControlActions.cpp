/*
 * Keeps one action per command and finds it by id. Insert places each action in id order, and
 * FindAction depends on that order for its binary search, so an action's id must not change while
 * it is in the array. Add looks an action up first and creates it only when missing.
 */
#include "toolkit/commandbars/CXTPControlActions.h"

#include "platform/classlib/CException.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/foundation/CXTPResourceManager.h"

IMPLEMENT_DYNAMIC(CXTPControlActions, CXTPCmdTarget)

CXTPControlActions::CXTPControlActions(CXTPCommandBars* pCommandBars) : m_pCommandBars(pCommandBars) {}

namespace {

constexpr int kMaxActionId = 0xFFFFFFE;

} // namespace

CXTPControlActions::~CXTPControlActions()
{
    RemoveAll();
}

CXTPControlAction* CXTPControlActions::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        AfxThrowInvalidArgException();
    return m_arrActions[nIndex];
}

CXTPControlAction* CXTPControlActions::Add(int nId)
{
    if (CXTPControlAction* pAction = FindAction(nId))
        return pAction;
    // The new action's first reference goes to the array. Ids outside FindAction's range are never
    // found, so each Add of one makes another action.
    return Insert(nId, new CXTPControlAction(this));
}

CXTPControlAction* CXTPControlActions::Insert(int nId, CXTPControlAction* pAction)
{
    pAction->m_nId = nId;
    pAction->m_pActions = this;
    CString strPrompt;
    if (nId > 0 && DAVGetResourceManager()->LoadString(strPrompt, static_cast<UINT>(nId)))
        pAction->SetPrompt(strPrompt);
    int nIndex = 0;
    // Inserting 20 into 10, 20, 20, 30 stops at index 3, behind its equals.
    while (nIndex < GetCount() && m_arrActions[nIndex]->GetId() <= nId)
        nIndex++;
    m_arrActions.InsertAt(nIndex, pAction);
    return pAction;
}

CXTPControlAction* CXTPControlActions::FindAction(int nId) const
{
    if (nId <= 0 || nId > kMaxActionId)
        return nullptr;
    int nLow = 0;
    int nHigh = GetCount() - 1;
    while (nLow <= nHigh) {
        // Looking for 30 in 10, 20, 30, 40 tries index 1, moves the lower bound to 2 and finds it
        // there.
        const int nMiddle = (nLow + nHigh) / 2;
        const int nMiddleId = m_arrActions[nMiddle]->GetId();
        if (nMiddleId == nId)
            return m_arrActions[nMiddle];
        if (nMiddleId < nId)
            nLow = nMiddle + 1;
        else
            nHigh = nMiddle - 1;
    }
    return nullptr;
}

void CXTPControlActions::RemoveAll()
{
    for (int i = 0; i < GetCount(); i++) {
        // Detached before the release, because an action that someone else still references would
        // otherwise live on with its controls bound.
        m_arrActions[i]->DetachAll();
        m_arrActions[i]->InternalRelease();
    }
    m_arrActions.RemoveAll();
}
