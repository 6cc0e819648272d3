#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPControlGalleryItem;
class CXTPImageManager;

// The items a gallery shows, with their common size and the image manager
// of their images. So far adding items and labels and reading them back;
// the rest (removal, actions, persistence) comes with the gallery control.
class CXTPControlGalleryItems : public CXTPCmdTarget
{
public:
    CXTPControlGalleryItems();
    ~CXTPControlGalleryItems() override;

    CXTPControlGalleryItem* AddItem(int nId, LPCTSTR lpszCaption, int nImage = -1);
    CXTPControlGalleryItem* AddLabel(LPCTSTR lpszCaption);

    int GetItemCount() const { return static_cast<int>(m_arrItems.GetSize()); }
    // Null outside 0..count - 1.
    CXTPControlGalleryItem* GetItem(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetItemCount() ? m_arrItems[nIndex] : nullptr;
    }
    CSize GetItemSize() const { return m_szItem; }
    void SetItemSize(CSize size) { m_szItem = size; }
    // Null: the process's image manager.
    CXTPImageManager* GetImageManager() const;
    void SetImageManager(CXTPImageManager* pImageManager) { m_pImageManager = pImageManager; }

private:
    CXTPControlGalleryItem* Add(CXTPControlGalleryItem* pItem);

    CArray<CXTPControlGalleryItem*, CXTPControlGalleryItem*> m_arrItems;
    CSize m_szItem = CSize(20, 20);
    CXTPImageManager* m_pImageManager = nullptr;
};
