/*
 * Keeps command verbs in the order they were added and hands out borrowed pointers by position.
 */
#pragma once
#include <windows.h>
#include <vector>
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPPropertyGrid;
class CXTPPropertyGridVerb;

// The grid's verbs, in order; owns them.
class CXTPPropertyGridVerbs : public CXTPCmdTarget
{
public:
    explicit CXTPPropertyGridVerbs(CXTPPropertyGrid* pGrid) : m_pGrid(pGrid) {}
    ~CXTPPropertyGridVerbs() override;

    // A copied list would release the same verbs a second time.
    CXTPPropertyGridVerbs(const CXTPPropertyGridVerbs&) = delete;
    CXTPPropertyGridVerbs& operator=(const CXTPPropertyGridVerbs&) = delete;

    CXTPPropertyGridVerb* Add(LPCTSTR lpszCaption, UINT nId);
    int GetCount() const { return static_cast<int>(m_arrVerbs.size()); }
    BOOL IsEmpty() const { return m_arrVerbs.empty(); }
    // Gives null for an index out of range, negative ones included.
    CXTPPropertyGridVerb* GetAt(int nIndex) const;

private:
    std::vector<CXTPPropertyGridVerb*> m_arrVerbs;
    CXTPPropertyGrid* m_pGrid;
};
