/*
 * Keeps an ordered list of gallery items and notifies the bound galleries when that list changes.
 * Plain items and labels both pass through Add, which links the item to the collection, numbers it
 * and then notifies. RemoveAll releases one reference on each item, while galleries are only
 * pointed at and must be unbound before they are destroyed.
 */
#include "toolkit/commandbars/CXTPControlGalleryItems.h"

#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPControlGalleryItem.h"
#include "toolkit/foundation/CXTPImageManager.h"

CXTPControlGalleryItems::CXTPControlGalleryItems() = default;

CXTPControlGalleryItems::~CXTPControlGalleryItems()
{
    // Emptied first so that the notification sent by RemoveAll reaches no gallery during
    // destruction.
    m_arrGalleries.RemoveAll();
    RemoveAll();
}

void CXTPControlGalleryItems::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        m_arrItems[i]->InternalRelease();
    m_arrItems.RemoveAll();
    OnItemsChanged();
}

void CXTPControlGalleryItems::AddGallery(CXTPControlGallery* pGallery)
{
    // A gallery listed twice would be notified twice per change, and RemoveGallery, which drops a
    // single entry, would leave a pointer behind.
    for (INT_PTR i = 0; i < m_arrGalleries.GetSize(); ++i) {
        if (m_arrGalleries[i] == pGallery)
            return;
    }
    m_arrGalleries.Add(pGallery);
}

void CXTPControlGalleryItems::RemoveGallery(CXTPControlGallery* pGallery)
{
    for (INT_PTR i = 0; i < m_arrGalleries.GetSize(); ++i) {
        if (m_arrGalleries[i] == pGallery) {
            m_arrGalleries.RemoveAt(i);
            return;
        }
    }
}

void CXTPControlGalleryItems::OnItemsChanged()
{
    for (INT_PTR i = 0; i < m_arrGalleries.GetSize(); ++i)
        m_arrGalleries[i]->OnItemsChanged();
}

CXTPControlGalleryItem* CXTPControlGalleryItems::Add(CXTPControlGalleryItem* pItem)
{
    pItem->m_pItems = this;
    // The count before the append is the new item's position, so the first item gets 0.
    pItem->m_nIndex = GetItemCount();
    m_arrItems.Add(pItem);
    OnItemsChanged();
    return pItem;
}

CXTPControlGalleryItem* CXTPControlGalleryItems::AddItem(int nId, LPCTSTR lpszCaption, int nImage)
{
    CXTPControlGalleryItem* pItem = new CXTPControlGalleryItem;
    pItem->m_nId = nId;
    pItem->m_nImage = nImage;
    pItem->m_strCaption = lpszCaption;
    return Add(pItem);
}

CXTPControlGalleryItem* CXTPControlGalleryItems::AddLabel(LPCTSTR lpszCaption)
{
    CXTPControlGalleryItem* pItem = new CXTPControlGalleryItem;
    pItem->m_bLabel = TRUE;
    pItem->m_strCaption = lpszCaption;
    return Add(pItem);
}

CXTPImageManager* CXTPControlGalleryItems::GetImageManager() const
{
    return m_pImageManager != nullptr ? m_pImageManager : DAVGetImageManager();
}
