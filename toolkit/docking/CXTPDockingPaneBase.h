#pragma once
#include <windows.h>

#include "platform/classlib/AfxSizeParentParams.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "toolkit/docking/DockingPaneDefines.h"

class CWnd;
class CXTPPropExchange;
class CXTPDockingPaneLayout;
class CXTPDockingPaneManager;
class CXTPDockingPanePaintManager;
class CXTPDockingPaneCaptionButton;
class CXTPDockingPaneCaptionButtons;

// A node of a docking layout: a pane (leaf) or a container. The node is a
// mix-in: every concrete kind also derives from a reference-counted command
// target or window, and Release frees that object. A node registers itself in
// its layout's list of all nodes when constructed; the layout deletes it.
// WindowRect is in DockingSite's client coordinates.
class CXTPDockingPaneBase
{
    friend class CXTPDockingPaneLayout;
    friend class CXTPDockingPaneBaseContainer;

public:
    CXTPDockingPaneBase(int nNodeType, CXTPDockingPaneLayout* pLayout);
    // Frees the caption buttons.
    virtual ~CXTPDockingPaneBase();

    CXTPDockingPaneBase(const CXTPDockingPaneBase&) = delete;
    CXTPDockingPaneBase& operator=(const CXTPDockingPaneBase&) = delete;

    virtual BOOL IsActive() const;
    virtual BOOL IsCaptionVertical() const;
    virtual void GetTitle(CString& strTitle) const;
    virtual void InvalidatePane();
    // Non-zero when pNode is this node or lies below it (a container answers
    // the position of the child that holds it).
    virtual POSITION Contains(const CXTPDockingPaneBase* pNode) const;
    // Appends the nodes of that type, depth first, pre-order.
    virtual void CollectByType(int nNodeType, CXTPDockingPaneBaseList& lst);
    virtual void GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo) const;
    virtual BOOL IsEmpty() const;
    virtual CWnd* GetDockingSite() const;
    virtual BOOL IsAutoHidden() const;
    virtual HWND GetWindowHandle() const;
    virtual void OnContentChanged(BOOL bArrange);
    // Places the node; a record whose hDWP is null asks for rectangles only.
    virtual void ArrangeInRect(CWnd* pSite, CRect rect, AFX_SIZEPARENTPARAMS* pParams);
    virtual void OnFocusChanged();
    virtual void SetDockingSite(CWnd* pSite);
    virtual void SetParentContainer(CXTPDockingPaneBase* pContainer);
    virtual void OnChildChanged(CXTPDockingPaneBase* pChild);
    virtual void OnParentChanged(CXTPDockingPaneBase* pParent);
    // Reads or writes the node's entries; on load child numbers resolve
    // through the layout (FindSavedNode). FALSE: damaged data.
    virtual BOOL ExchangeLayout(CXTPPropExchange* pPX);
    // A node of the same type in pLayout, CopyFrom this one, entered in pMap.
    virtual CXTPDockingPaneBase* Clone(CXTPDockingPaneLayout* pLayout, CXTPDockingPaneBaseMap* pMap, DWORD dwFlags = 0);
    virtual void CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* pMap, DWORD dwFlags = 0);
    virtual void RemoveChild(CXTPDockingPaneBase* pChild);
    virtual void OnCaptionButtonMoved(CXTPDockingPaneCaptionButton* pButton);
    virtual BOOL IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) const;
    // Drops the reference the layout holds on the owning object.
    virtual void Release() = 0;
    virtual void CreateContainerWindow();

    int GetType() const { return m_nNodeType; }
    CXTPDockingPaneLayout* GetLayout() const { return m_pLayout; }
    CXTPDockingPaneBase* GetContainer() const { return m_pParentContainer; }
    CXTPDockingPaneBase* GetParentContainer() const { return m_pParentContainer; }
    CXTPDockingPaneManager* GetManager() const;
    CXTPDockingPanePaintManager* GetPaintManager() const;
    CRect GetWindowRect() const { return m_rcWindow; }
    void SetWindowRect(const RECT& rc) { m_rcWindow = rc; }
    CRect GetScreenRect() const;
    CSize GetDockingSize() const { return m_szDocking; }
    void SetDockingSize(CSize sz) { m_szDocking = sz; }
    int GetSaveIndex() const { return m_nSaveIndex; }
    void SetSaveIndex(int nIndex) { m_nSaveIndex = nIndex; }
    int GetLayoutLength() const { return m_nLayoutLength; }
    void SetLayoutLength(int nLength) { m_nLayoutLength = nLength; }
    CXTPDockingPaneCaptionButtons* GetCaptionButtons() const { return m_pCaptionButtons; }
    // The first caption button with that id; null without one.
    CXTPDockingPaneCaptionButton* FindCaptionButton(int nId) const;

protected:
    // Shows the manager's tooltips for pWnd, the node's own window.
    void RelayToolTipMessage(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam) const;
    // Release of a node that is its own window pWnd: the last reference
    // takes the window down before the object goes.
    static void ReleaseWindowNode(CWnd* pWnd);

    CSize m_szDocking{0, 0}; // extent inside a splitter ("DockingCX/CY")
    CXTPDockingPaneLayout* m_pLayout = nullptr; // owner of the node
    CXTPDockingPaneBase* m_pParentContainer = nullptr;
    CWnd* m_pDockingSite = nullptr;
    int m_nNodeType = 0;
    CRect m_rcWindow{0, 0, 0, 0};
    CXTPDockingPaneCaptionButtons* m_pCaptionButtons = nullptr; // owned
    int m_nLayoutLength = 0; // splitter sizing scratch
    int m_nSaveIndex = 0; // number while a layout is written or read
};
