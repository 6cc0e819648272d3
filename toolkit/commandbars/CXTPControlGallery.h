#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "toolkit/commandbars/CXTPControlGalleryItems.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/foundation/CXTPScrollBase.h"

class CXTPControlGalleryItem;
class CXTPPaintManager;

// One laid-out item: its rectangle in grid coordinates (before scrolling;
// empty for a hidden label), the item, and whether it begins a row.
struct GALLERYITEM_POSITION
{
    CRect rcItem;
    CXTPControlGalleryItem* pItem = nullptr;
    BOOL bBeginRow = FALSE;
};

// A control that shows items as a grid: items flow left to right and wrap
// into rows, labels take a row of their own and head a group, and a
// vertical scroll bar scrolls the grid by pixels (animated when the gallery
// has a popup, whose column then holds up, down and popup buttons). The
// mouse and keys move a highlighted item; a click executes it; hovering
// starts a live preview the site hears as notifications 0x1010..0x1014.
// With button style 2 (or style 4 assigned by its container) it behaves as
// its popup base. The items belong to the attached action; a gallery
// without action may hold its own.
class CXTPControlGallery : public CXTPControlPopup, public CXTPScrollBase
{
    DECLARE_SERIAL(CXTPControlGallery)
public:
    // Notification codes sent to the site.
    enum {
        davGalleryPreviewStart = 0x1010,
        davGalleryPreviewCancel = 0x1011,
        davGalleryPreviewApply = 0x1012,
        davGalleryPreviewChange = 0x1013,
        davGalleryBeginDrag = 0x1014,
        davGallerySelectionChanged = 0x1015
    };
    static constexpr UINT kHoverDelay = 200;
    static constexpr UINT kAnimationInterval = 40;

    CXTPControlGallery();
    ~CXTPControlGallery() override;

    // The items of the attached action (else the gallery's own; null for none).
    virtual CXTPControlGalleryItems* GetItems() const;
    // Binds the items to the action (or to the gallery without action).
    void SetItems(CXTPControlGalleryItems* pItems);
    int GetItemCount() const;
    // Null outside 0..count - 1.
    CXTPControlGalleryItem* GetItem(int nIndex) const;
    CString GetItemCaption(int nIndex) const;

    // Bit 1: a popup's resize gripper changes the width, bit 2 the height.
    int GetResizable() const { return m_nResizable; }
    void SetResizable(int nResizable) { m_nResizable = nResizable; }
    void SetCheckedItem(int nId);
    int GetCheckedItem() const { return m_nCheckedId; }
    virtual BOOL IsItemChecked(CXTPControlGalleryItem* pItem) const;

    // Looks: the themes leave the background of a transparent gallery alone.
    virtual BOOL IsTransparent() const { return m_bTransparent; }
    void SetTransparent(BOOL bTransparent) { m_bTransparent = bTransparent; }
    BOOL IsShowBorders() const { return m_bShowBorders; }
    void ShowBorders(BOOL bShow);
    BOOL IsShowScrollBar() const { return m_bShowScrollBar; }
    void ShowScrollBar(BOOL bShow);
    BOOL IsShowLabels() const { return m_bShowLabels; }
    void ShowLabels(BOOL bShow);
    BOOL IsAutoScrollBar() const { return m_bAutoScrollBar; }
    void SetAutoScrollBar(BOOL bAuto) { m_bAutoScrollBar = bAuto; }
    // Extra inner margins in 96-DPI units.
    CRect GetGalleryMargin() const { return m_rcMargin; }
    void SetGalleryMargin(CRect rc) { m_rcMargin = rc; }
    // A separator line below a borderless gallery followed by another
    // control in a popup bar.
    virtual BOOL IsSeparatorBelow() const;
    // Shown as a button that opens its popup (style 2, or 4 from its container).
    BOOL IsButtonStyle() const;

    // Geometry: insets, the items' area, items' visible rectangles.
    virtual CRect GetBorders() const;
    CRect GetItemsRect() const;
    CRect GetItemDrawRect(int nIndex) const;
    int HitTestItem(CPoint point, CRect* pRect = nullptr) const;
    const GALLERYITEM_POSITION* GetItemPosition(int nIndex) const;

    // Scrolling by pixels over the laid-out grid.
    int GetScrollPos() const { return m_nScrollPos; }
    void SetScrollPos(int nPos);
    void ScrollAnimated(int nPos);
    int GetContentHeight() const { return m_nContentHeight; }
    void SetContentHeight(int nHeight) { m_nContentHeight = nHeight; }
    BOOL CanScrollUp() const;
    BOOL CanScrollDown() const;
    BOOL IsAnimating() const { return m_bAnimating; }

    // Selection and navigation.
    int GetSelectedItem() const { return m_nSelectedItem; }
    BOOL IsSelectionHidden() const { return m_bHideSelection; }
    BOOL IsItemPressed() const { return m_bItemPressed; }
    BOOL IsPreviewing() const { return m_bPreview; }
    void SetSelectedItem(int nIndex);
    void EnsureVisible(int nIndex);
    int EnsureVisibleTop(int nIndex);
    void HideSelection();
    int FindItem(int nStart, LPCTSTR lpszText, BOOL bExact) const;
    int GetNextSelectable(int nStart, int nDir) const;
    int ColumnItem(int nIndex, int nDir) const;
    int RowItem(int nIndex, int nDir) const;
    int PageItem(int nIndex, int nDir) const;

    // For the items collection to call after a change.
    virtual void OnItemsChanged();
    virtual void OnSelectionChanged();
    virtual void DrawBackground(CDC* pDC);
    virtual void UpdateScrollBar();
    void Reposition();

    // The control.
    BOOL IsFocused() const override;
    void SetRect(CRect rc) override;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnCalcDynamicSize(DWORD dwMode) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void SetAction(CXTPControlAction* pAction) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    BOOL OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    BOOL OnHookMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    BOOL OnSetPopup(BOOL bPopup) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseHover() override;
    BOOL SetSelected(int nSelected) override;
    BOOL IsCustomizeResizeAllowed() const override;
    int GetCustomizeMinWidth() const override;
    int GetCustomizeMinHeight() const override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;
    void OnExecute() override;

    // Items as accessible children (child id = index + 1).
    HRESULT GetAccessibleChildCount(long* pcountChildren) override;
    HRESULT GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT GetAccessibleName(VARIANT varChild, BSTR* pszName) override;
    HRESULT GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT GetAccessibleState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT AccessibleSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT AccessibleDoDefaultAction(VARIANT varChild) override;
    HRESULT AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;

    // The scroll base: the right column of the control.
    CWnd* GetOwnerWindow() const override;
    BOOL IsScrollEnabled() const override { return GetEnabled(); }
    CXTPScrollBarPaintManager* GetScrollBarPainter() const override;
    CRect GetScrollRect() const override;
    void QueryScrollInfo(SCROLLINFO* pScrollInfo) override;
    void InvalidateScrollBar() override;
    void OnAnimationTimer() override;
    void OnScroll(UINT nSBCode, int nPos) override;
    void ComputeGeometry(const CRect& rc, SCROLLBARPOSINFO* pSBInfo, const SCROLLINFO* pScrollInfo) override;

protected:
    CXTPPaintManager* GetGalleryPaintManager() const;
    int GetScrollBarWidth() const;
    void RepositionItems();
    void RedrawItem(int nIndex, BOOL bAnimate = TRUE);
    void StartPreview();
    void EndPreview();
    BOOL HasOtherControl(int nDir) const;
    // 0 without a usable index, else the item's size.
    CSize GetItemSize() const;

    // Registers with the items shown now (one reference held) so that their
    // changes lay the gallery out again.
    void BindItems();

    CXTPControlGalleryItems* m_pOwnItems = nullptr;
    CXTPControlGalleryItems* m_pBoundItems = nullptr;
    CArray<GALLERYITEM_POSITION, const GALLERYITEM_POSITION&> m_arrPositions;
    int m_nResizable = 0;
    int m_nCheckedId = -1;
    int m_nSelectedItem = -1;
    BOOL m_bHideSelection = FALSE;
    BOOL m_bItemPressed = FALSE;
    CPoint m_ptPressed = CPoint(0, 0);
    int m_nScrollPos = 0;
    int m_nScrollTarget = 0;
    double m_dScrollStep = 0;
    BOOL m_bKeyboardSelected = FALSE;
    int m_nContentHeight = 0;
    BOOL m_bShowLabels = TRUE;
    BOOL m_bShowScrollBar = TRUE;
    BOOL m_bShowBorders = FALSE;
    CRect m_rcMargin = CRect(0, 0, 0, 0);
    BOOL m_bPreview = FALSE;
    BOOL m_bAutoScrollBar = FALSE;
    BOOL m_bTransparent = FALSE;
    // Shown now (the auto scroll bar hides it while the items fit).
    BOOL m_bScrollBarVisible = TRUE;
};
