/*
 * Resolves an item's image and size from the item itself or from its collection, and hands drawing
 * to the theme's gallery painter. Draw holds no drawing code of its own; the painter calls back
 * into the item for its image, caption and size. An item outside a collection has no image, and
 * its size is zero unless it has its own or is a label.
 */
#include "toolkit/commandbars/CXTPControlGalleryItem.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPControlGalleryItems.h"
#include "toolkit/commandbars/CXTPControlGalleryPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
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
    // One nonzero side is enough: CSize(0, 30) is returned as it stands, and its width of 0 stands
    // for the whole row.
    if (m_szItem != CSize(0, 0))
        return m_szItem;
    if (m_bLabel)
        return CSize(0, DAVGetDpiHelper()->ScaleY(kLabelHeight));
    return m_pItems != nullptr ? m_pItems->GetItemSize() : CSize(0, 0);
}

void CXTPControlGalleryItem::Draw(CDC* pDC, CXTPControlGallery* pGallery, CRect rc, BOOL bEnabled, BOOL bSelected,
                                  BOOL bPressed, BOOL bChecked)
{
    if (pDC == nullptr || pGallery == nullptr)
        return;
    // A gallery without a parent bar is drawn with the process-wide paint manager.
    CXTPCommandBar* pBar = pGallery->GetParent();
    CXTPPaintManager* pPaintManager = pBar != nullptr ? pBar->GetPaintManager() : DAVGetPaintManager();
    if (pPaintManager == nullptr)
        return;
    CXTPControlGalleryPaintManager* pPainter = pPaintManager->GetGalleryPainter();
    if (m_bLabel)
        pPainter->DrawGalleryLabel(pDC, this, rc);
    else
        pPainter->DrawGalleryItem(pDC, rc, bEnabled, bSelected, bPressed, bChecked, this, pGallery);
}
