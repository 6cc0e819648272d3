#pragma once
#include <windows.h>

#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPControlGalleryItems;
class CXTPImageManagerIcon;
class CXTPMarkupUIElement;

// One item of a gallery: an image, a caption and a description, or a label
// that heads a group of items. So far what the gallery painter reads; the
// rest (drawing hooks, clicks, tooltips) comes with the gallery control.
// The foundation's painter reads items through this header only.
class CXTPControlGalleryItem : public CXTPCmdTarget
{
public:
    CXTPControlGalleryItem() = default;
    ~CXTPControlGalleryItem() override;

    int GetID() const { return m_nId; }
    void SetID(int nId) { m_nId = nId; }
    int GetIndex() const { return m_nIndex; }
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption; }
    const CString& GetDescription() const { return m_strDescription; }
    void SetDescription(LPCTSTR lpszDescription) { m_strDescription = lpszDescription; }
    BOOL IsLabel() const { return m_bLabel; }
    BOOL GetEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
    // Its own image id, else its id.
    int GetImageId() const { return m_nImage >= 0 ? m_nImage : m_nId; }
    void SetImageId(int nImage) { m_nImage = nImage; }
    // The image of GetImageId in the items' image manager; null without one.
    virtual CXTPImageManagerIcon* GetImage() const;
    // Its own size, else the items' (a label's width is the whole row).
    virtual CSize GetSize() const;
    void SetSize(CSize size) { m_szItem = size; }
    // The parsed markup of the caption; null for plain items.
    CXTPMarkupUIElement* GetMarkupElement() const { return m_pMarkupElement; }
    CXTPControlGalleryItems* GetItems() const { return m_pItems; }

protected:
    friend class CXTPControlGalleryItems;

    int m_nId = 0;
    int m_nIndex = -1;
    int m_nImage = -1;
    CString m_strCaption;
    CString m_strDescription;
    BOOL m_bLabel = FALSE;
    BOOL m_bEnabled = TRUE;
    CSize m_szItem = CSize(0, 0);
    CXTPMarkupUIElement* m_pMarkupElement = nullptr;
    CXTPControlGalleryItems* m_pItems = nullptr;
};
