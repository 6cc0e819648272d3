#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPResizeItem.h"
#include "toolkit/foundation/CXTPSizeIcon.h"

class CWnd;

// Keeps the children of a dialog-like window in place while it changes size:
// each registered child follows the window's growth edge by edge by the
// fractions of its anchor. A second base of the windows that use it: the
// owner calls InitResize from its dialog initialisation (after its controls
// exist), registers children with AddResizeItem and calls LayoutItems from
// its WM_SIZE handler. Optionally a size grip sits in the bottom-right
// corner.
class CXTPResize
{
public:
    enum {
        xtpResizeNoSizeIcon = 0x01,
        xtpResizeNoMinsize = 0x08,
        xtpResizeNoClipChildren = 0x10,
        xtpResizeNoTransparentGroup = 0x20,
    };
    enum { kSizeIconId = 0x7FFF };

    CXTPResize(CWnd* pWnd, UINT nFlags);
    virtual ~CXTPResize();

    CXTPResize(const CXTPResize&) = delete;
    CXTPResize& operator=(const CXTPResize&) = delete;

    // Forgets every item and takes the present client size as the design.
    virtual void InitResize();
    // Moves the children by the growth since the previous layout.
    virtual void LayoutItems();
    // Lets a derived window change the size laid out for.
    virtual void AdjustLayoutSize(CSize& size);
    // FALSE when the deferred move failed (the item keeps its position).
    virtual BOOL MoveItem(HDWP& hdwp, CXTPResizeItem* pItem, int dx, int dy);

    // By control id, or by handle when hWnd is given; an id registered again
    // adds the anchor to the one it has.
    void AddResizeItem(UINT nID, HWND hWnd, const DAV_RESIZE_ANCHOR& anchor);
    void AddResizeItem(UINT nID, const DAV_RESIZE_ANCHOR& anchor) { AddResizeItem(nID, nullptr, anchor); }
    void RemoveAllItems();

    UINT GetFlags() const { return m_nFlags; }
    INT_PTR GetItemCount() const { return m_arrItems.GetSize(); }
    CXTPResizeItem* GetItem(INT_PTR nIndex) const { return m_arrItems[nIndex]; }
    CSize GetMinSize() const { return m_szMin; }
    CXTPSizeIcon& GetSizeIcon() { return m_scSizeIcon; }

protected:
    UINT m_nFlags;
    CWnd* m_pWnd;
    CSize m_szLast;
    CSize m_szInitial;
    CSize m_szMin;
    CSize m_szMax;
    CXTPSizeIcon m_scSizeIcon;
    CArray<CXTPResizeItem*, CXTPResizeItem*> m_arrItems;
};
