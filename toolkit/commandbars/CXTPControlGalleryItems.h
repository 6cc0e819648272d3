#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CDC;
class CXTPControlGallery;
class CXTPControlGalleryItem;
class CXTPImageManager;

// The items a gallery shows, with their common size and the image manager
// of their images. Galleries bound to it hear of changes through
// OnItemsChanged; a derived collection may draw items itself (DrawItem).
class CXTPControlGalleryItems : public CXTPCmdTarget
{
public:
    CXTPControlGalleryItems();
    ~CXTPControlGalleryItems() override;

    CXTPControlGalleryItem* AddItem(int nId, LPCTSTR lpszCaption, int nImage = -1);
    CXTPControlGalleryItem* AddLabel(LPCTSTR lpszCaption);

    // Drops every item; the bound galleries lay out again.
    void RemoveAll();
    // TRUE when it drew the item itself.
    virtual BOOL DrawItem(CDC* /*pDC*/, CXTPControlGallery* /*pGallery*/, CXTPControlGalleryItem* /*pItem*/,
                          CRect /*rc*/, BOOL /*bEnabled*/, BOOL /*bSelected*/, BOOL /*bPressed*/, BOOL /*bChecked*/)
    {
        return FALSE;
    }
    // A gallery bound to these items (unbound at its destruction).
    void AddGallery(CXTPControlGallery* pGallery);
    void RemoveGallery(CXTPControlGallery* pGallery);
    // Tells the bound galleries that the items changed.
    void OnItemsChanged();

    int GetItemCount() const { return static_cast<int>(m_arrItems.GetSize()); }
    // Null outside 0..count - 1.
    CXTPControlGalleryItem* GetItem(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetItemCount() ? m_arrItems[nIndex] : nullptr;
    }
    CSize GetItemSize() const { return m_szItem; }
    void SetItemSize(CSize size)
    {
        if (m_szItem == size)
            return;
        m_szItem = size;
        OnItemsChanged();
    }
    // Galleries redraw only the items whose highlight changed, not the whole control.
    BOOL IsPartialRedraw() const { return m_bPartialRedraw; }
    void SetPartialRedraw(BOOL bPartial) { m_bPartialRedraw = bPartial; }
    // Null: the process's image manager.
    CXTPImageManager* GetImageManager() const;
    void SetImageManager(CXTPImageManager* pImageManager) { m_pImageManager = pImageManager; }

private:
    CXTPControlGalleryItem* Add(CXTPControlGalleryItem* pItem);

    CArray<CXTPControlGalleryItem*, CXTPControlGalleryItem*> m_arrItems;
    CArray<CXTPControlGallery*, CXTPControlGallery*> m_arrGalleries;
    CSize m_szItem = CSize(20, 20);
    CXTPImageManager* m_pImageManager = nullptr;
    BOOL m_bPartialRedraw = FALSE;
};
