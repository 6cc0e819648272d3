#pragma once
#include <windows.h>
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPImageManagerIcon;
class CXTPPropertyGridItem;

// One choice of an item's value list: caption, application data, optional
// image of the grid's image manager, and whether it can be chosen.
class CXTPPropertyGridItemConstraint : public CXTPCmdTarget
{
public:
    CXTPPropertyGridItemConstraint() = default;

    // The icon of the image index from the grid's image manager; null for
    // index -1, a constraint of no item, or an item in no grid.
    virtual CXTPImageManagerIcon* GetIcon();

    CString m_strConstraint;
    DWORD_PTR m_dwData = 0;
    int m_nImage = -1;
    BOOL m_bEnabled = TRUE;
    int m_nIndex = 0;
    CXTPPropertyGridItem* m_pItem = nullptr;
};
