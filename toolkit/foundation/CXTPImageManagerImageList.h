#pragma once
#include <windows.h>
#include <commctrl.h>

#include "platform/classlib/CMap.h"
#include "platform/classlib/CSize.h"

class CXTPImageManagerIcon;

// An image list that answers for the ids from its first id up to, not
// including, first id plus its image count. Icons for its ids are made on
// first request and kept here.
class CXTPImageManagerImageList
{
public:
    CXTPImageManagerImageList() = default;
    ~CXTPImageManagerImageList();

    CXTPImageManagerImageList(const CXTPImageManagerImageList&) = delete;
    CXTPImageManagerImageList& operator=(const CXTPImageManagerImageList&) = delete;

    BOOL Lookup(UINT nID) const;
    CSize GetIconSize() const;
    // The icon for an id of the range, made on first request.
    CXTPImageManagerIcon* GetIcon(UINT nID);
    // Releases the icons made so far.
    void RemoveAll();

    HIMAGELIST m_hImageList = nullptr;
    BOOL m_bDestroyImageList = FALSE;
    UINT m_nBaseCommand = 0;
    CMap<UINT, UINT, CXTPImageManagerIcon*, CXTPImageManagerIcon*> m_mapIcons;
};
