/*
 * Declares a list that owns a reference to each bar in it, from Add until RemoveAll or the
 * destructor.
 */
#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPCommandBar;
class CXTPCommandBars;

// A small ordered list of bars, one reference each.
class CXTPCommandBarList : public CXTPCmdTarget
{
    DECLARE_DYNAMIC(CXTPCommandBarList)
public:
    explicit CXTPCommandBarList(CXTPCommandBars* pCommandBars = nullptr);
    ~CXTPCommandBarList() override;

    int GetCount() const { return static_cast<int>(m_arrBars.GetSize()); }
    // An index outside the list gives null: with three bars, GetAt(3) and GetAt(-1) are both null.
    CXTPCommandBar* GetAt(int nIndex) const { return nIndex >= 0 && nIndex < GetCount() ? m_arrBars[nIndex] : nullptr; }
    // Takes over the caller's reference.
    virtual CXTPCommandBar* Add(CXTPCommandBar* pBar);
    // Null when no bar has the id; two bars may share one.
    CXTPCommandBar* FindCommandBar(UINT nBarID) const;
    BOOL Contains(CXTPCommandBar* pBar) const;
    void RemoveAll();

protected:
    CArray<CXTPCommandBar*, CXTPCommandBar*> m_arrBars;
    CXTPCommandBars* m_pCommandBars;
};
