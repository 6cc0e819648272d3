#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPCommandBars;
class CXTPControlAction;

// The command bars' actions, kept sorted by command id; each element holds
// one reference.
class CXTPControlActions : public CXTPCmdTarget
{
    DECLARE_DYNAMIC(CXTPControlActions)
public:
    explicit CXTPControlActions(CXTPCommandBars* pCommandBars = nullptr);
    ~CXTPControlActions() override;

    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    int GetCount() const { return static_cast<int>(m_arrActions.GetSize()); }
    // An index outside the array throws the invalid-argument exception.
    CXTPControlAction* GetAt(int nIndex) const;
    // The action of that id, made when missing.
    CXTPControlAction* Add(int nId);
    // Gives the action its id and prompt and inserts it after every action
    // of a lower or equal id; takes over the caller's reference.
    CXTPControlAction* Insert(int nId, CXTPControlAction* pAction);
    // Null for ids of 0 or less and above 0xFFFFFFE.
    CXTPControlAction* FindAction(int nId) const;
    void RemoveAll();

protected:
    CArray<CXTPControlAction*, CXTPControlAction*> m_arrActions;
    CXTPCommandBars* m_pCommandBars;
};
