#include "toolkit/commandbars/CXTPControlGalleryItem.h"

#include "toolkit/commandbars/CXTPControlGalleryItems.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/markup/DAVMarkup.h"

CXTPControlGalleryItem::~CXTPControlGalleryItem()
{
    DAVMarkupReleaseElement(&m_pMarkupElement);
}

CXTPImageManagerIcon* CXTPControlGalleryItem::GetImage() const
{
    CXTPImageManager* pImageManager = m_pItems != nullptr ? m_pItems->GetImageManager() : nullptr;
    if (pImageManager == nullptr)
        return nullptr;
    return pImageManager->GetImage(static_cast<UINT>(GetImageId()), 0);
}

CSize CXTPControlGalleryItem::GetSize() const
{
    if (m_szItem != CSize(0, 0))
        return m_szItem;
    return m_pItems != nullptr ? m_pItems->GetItemSize() : CSize(0, 0);
}
