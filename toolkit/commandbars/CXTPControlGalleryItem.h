#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CDC;
class CXTPControlGallery;
class CXTPControlGalleryItems;
class CXTPImageManagerIcon;
class CXTPMarkupUIElement;

// One item of a gallery: an image, a caption, a tooltip and a description,
// or a label that heads a group of items. It draws itself through the
// gallery painter; a derived item may handle its own clicks.
// The foundation's painter reads items through this header only.
class CXTPControlGalleryItem : public CXTPCmdTarget
{
public:
    static constexpr int kLabelHeight = 20; // 96-DPI pixels

    CXTPControlGalleryItem() = default;
    ~CXTPControlGalleryItem() override;

    int GetID() const { return m_nId; }
    void SetID(int nId) { m_nId = nId; }
    int GetIndex() const { return m_nIndex; }
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption; }
    const CString& GetToolTip() const { return m_strToolTip; }
    void SetToolTip(LPCTSTR lpszToolTip) { m_strToolTip = lpszToolTip; }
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
    // Its own size, else the items'; a label without its own size is a
    // row kLabelHeight high (its width is always the whole row).
    virtual CSize GetSize() const;
    void SetSize(CSize size) { m_szItem = size; }
    // The parsed markup of the caption; null for plain items.
    CXTPMarkupUIElement* GetMarkupElement() const { return m_pMarkupElement; }
    CXTPControlGalleryItems* GetItems() const { return m_pItems; }

    // Labels through the painter's label drawing, items through its item drawing.
    virtual void Draw(CDC* pDC, CXTPControlGallery* pGallery, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed,
                      BOOL bChecked);
    // TRUE when the item handled the click itself (the gallery then does not execute).
    virtual BOOL OnClick() { return FALSE; }

protected:
    friend class CXTPControlGalleryItems;

    int m_nId = 0;
    int m_nIndex = -1;
    int m_nImage = -1;
    CString m_strCaption;
    CString m_strToolTip;
    CString m_strDescription;
    BOOL m_bLabel = FALSE;
    BOOL m_bEnabled = TRUE;
    CSize m_szItem = CSize(0, 0);
    CXTPMarkupUIElement* m_pMarkupElement = nullptr;
    CXTPControlGalleryItems* m_pItems = nullptr;
};
