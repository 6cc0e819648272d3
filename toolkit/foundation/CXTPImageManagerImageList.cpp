/*
 * Maps a run of command ids onto the images of one list and caches an icon object for each id
 * asked for. GetIcon does no range check, so Lookup has to come first.
 */
#include "toolkit/foundation/CXTPImageManagerImageList.h"

#include "toolkit/foundation/CXTPImageManagerIcon.h"

CXTPImageManagerImageList::~CXTPImageManagerImageList()
{
    // The icons were made with a pointer to this list, so they are released before the handle
    // goes.
    RemoveAll();
    if (m_bDestroyImageList && m_hImageList != nullptr)
        ::ImageList_Destroy(m_hImageList);
}

BOOL CXTPImageManagerImageList::Lookup(UINT nID) const
{
    // Ids below the base are refused first, or the unsigned subtraction would wrap. With base 100
    // and 5 images, 104 gives 4 and passes, 105 gives 5 and fails.
    if (m_hImageList == nullptr || nID < m_nBaseCommand)
        return FALSE;
    return nID - m_nBaseCommand < static_cast<UINT>(::ImageList_GetImageCount(m_hImageList));
}

CSize CXTPImageManagerImageList::GetIconSize() const
{
    int cx = 0, cy = 0;
    if (m_hImageList != nullptr)
        ::ImageList_GetIconSize(m_hImageList, &cx, &cy);
    return CSize(cx, cy);
}

CXTPImageManagerIcon* CXTPImageManagerImageList::GetIcon(UINT nID)
{
    CXTPImageManagerIcon* pIcon = nullptr;
    if (m_mapIcons.Lookup(nID, pIcon))
        return pIcon;
    const CSize size = GetIconSize();
    pIcon = new CXTPImageManagerIcon(nID, size.cx, size.cy, nullptr, this);
    m_mapIcons.SetAt(nID, pIcon);
    return pIcon;
}

void CXTPImageManagerImageList::RemoveAll()
{
    for (auto* p = m_mapIcons.PGetFirstAssoc(); p != nullptr; p = m_mapIcons.PGetNextAssoc(p))
        p->value->InternalRelease();
    m_mapIcons.RemoveAll();
}
