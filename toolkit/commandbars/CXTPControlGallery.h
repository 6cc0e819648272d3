#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlGalleryItems.h"
#include "toolkit/foundation/CXTPScrollBase.h"

class CXTPControlGalleryItem;
class CXTPPaintManager;

// A control that shows items as a grid with its own column of scroll
// buttons (up, down and the button that opens its popup). So far what the
// gallery painter reads: its items and checked item, its borders and
// background flags, its scroll column, position and scroll limits. Layout,
// selection, mouse, keyboard and previews come with the gallery control.
// The foundation's painter reads it through this header only.
class CXTPControlGallery : public CXTPControl, public CXTPScrollBase
{
public:
    CXTPControlGallery();
    ~CXTPControlGallery() override;

    // The items (one reference taken; null for none).
    virtual CXTPControlGalleryItems* GetItems() const { return m_pItems; }
    void SetItems(CXTPControlGalleryItems* pItems);
    int GetItemCount() const { return m_pItems != nullptr ? m_pItems->GetItemCount() : 0; }
    // Null outside 0..count - 1.
    CXTPControlGalleryItem* GetItem(int nIndex) const
    {
        return m_pItems != nullptr ? m_pItems->GetItem(nIndex) : nullptr;
    }
    // Bit 1: a popup's resize gripper changes the width, bit 2 the height.
    // (Least form; the rest of the gallery's resizing comes with the gallery.)
    int GetResizable() const { return m_nResizable; }
    void SetResizable(int nResizable) { m_nResizable = nResizable; }
    void SetCheckedItem(int nId) { m_nCheckedId = nId; }
    int GetCheckedItem() const { return m_nCheckedId; }
    virtual BOOL IsItemChecked(CXTPControlGalleryItem* pItem) const;

    // The themes leave the background of a transparent gallery alone.
    virtual BOOL IsTransparent() const { return m_bTransparent; }
    void SetTransparent(BOOL bTransparent) { m_bTransparent = bTransparent; }
    BOOL IsShowBorders() const { return m_bShowBorders; }
    void ShowBorders(BOOL bShow) { m_bShowBorders = bShow; }
    BOOL IsShowScrollBar() const { return m_bShowScrollBar; }
    void ShowScrollBar(BOOL bShow) { m_bShowScrollBar = bShow; }
    // A separator line below a borderless gallery in a popup bar.
    virtual BOOL IsSeparatorBelow() const;

    // Scrolling by pixels over the laid-out grid.
    int GetScrollPos() const { return m_nScrollPos; }
    void SetScrollPos(int nPos) { m_nScrollPos = nPos; }
    int GetContentHeight() const { return m_nContentHeight; }
    void SetContentHeight(int nHeight) { m_nContentHeight = nHeight; }
    // The control rectangle less the borders and the scroll column.
    CRect GetItemsRect() const;
    virtual BOOL CanScrollUp() const;
    virtual BOOL CanScrollDown() const;

    // The scroll base: the right column of the control.
    CWnd* GetOwnerWindow() const override;
    BOOL IsScrollEnabled() const override { return GetEnabled(); }
    CXTPScrollBarPaintManager* GetScrollBarPainter() const override;
    CRect GetScrollRect() const override;
    void QueryScrollInfo(SCROLLINFO* pScrollInfo) override;
    void InvalidateScrollBar() override {}
    void OnScroll(UINT nSBCode, int nPos) override;

protected:
    int m_nResizable = 0;
    CXTPPaintManager* GetGalleryPaintManager() const;

    CXTPControlGalleryItems* m_pItems = nullptr;
    int m_nCheckedId = -1;
    BOOL m_bTransparent = FALSE;
    BOOL m_bShowBorders = FALSE;
    BOOL m_bShowScrollBar = TRUE;
    int m_nScrollPos = 0;
    int m_nContentHeight = 0;
};
