#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"
#include "toolkit/docking/CXTPDockingPaneBase.h"
#include "toolkit/foundation/CXTPAccessible.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

// One pane: a leaf of the layout (node type 0) with its identity, options,
// size limits and the owner's content window, which is re-parented into
// whatever tab group shows the pane. Reference counted; the layout releases
// its reference when it frees its nodes. Created only by the manager's
// CreateNode.
class CXTPDockingPane : public CXTPCmdTarget, public CXTPDockingPaneBase, public CXTPAccessible
{
public:
    explicit CXTPDockingPane(CXTPDockingPaneLayout* pLayout);
    ~CXTPDockingPane() override;

    // Pane operations, in this order.
    virtual void SetFocus();
    virtual CString GetTabCaption() const;
    virtual CString GetTitleToolTip() const;
    virtual HICON GetIcon(int nWidth = 16) const;
    virtual COLORREF GetTabColor() const;
    virtual void Copy(CXTPDockingPane* pOther);

    // Node operations.
    void GetTitle(CString& strTitle) const override;
    void GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo) const override;
    CWnd* GetDockingSite() const override;
    BOOL IsAutoHidden() const override;
    void ArrangeInRect(CWnd* pSite, CRect rect, AFX_SIZEPARENTPARAMS* pParams) override;
    void SetParentContainer(CXTPDockingPaneBase* pContainer) override;
    BOOL ExchangeLayout(CXTPPropExchange* pPX) override;
    void CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* pMap, DWORD dwFlags = 0) override;
    void Release() override;

    // Sets the id; the string resource of that id, when it exists, becomes the title.
    void SetID(int nId);
    int GetID() const { return m_nId; }
    // A text, a string resource id (MAKEINTRESOURCE up to 0xFFFF) or null;
    // "title\ntab caption[\n...]" sets both.
    void SetTitle(LPCTSTR lpszTitle);
    CString GetTitle() const { return m_strTitle; }
    void SetTabCaption(LPCTSTR lpszCaption) { m_strTabCaption = lpszCaption; }
    void SetTitleToolTip(LPCTSTR lpszToolTip) { m_strTitleToolTip = lpszToolTip; }
    int GetIconID() const { return m_nIconId; }
    void SetIconID(int nIconId) { m_nIconId = nIconId; }
    // The pane's options OR the manager's default options.
    int GetOptions() const;
    void SetOptions(int nOptions) { m_nOptions = nOptions; }
    int GetEnabled() const { return m_nEnabled == 7 ? 3 : m_nEnabled; }
    int GetEnabledState() const { return GetEnabled(); }
    void SetEnabled(int nEnabled) { m_nEnabled = nEnabled; }
    void SetTabColor(COLORREF clr) { m_clrTab = clr; }
    int GetHelpID() const { return m_nHelpId; }
    void SetHelpID(int nHelpId) { m_nHelpId = nHelpId; }
    DWORD_PTR GetTag() const { return m_dwTag; }
    void SetTag(DWORD_PTR dwTag) { m_dwTag = dwTag; }
    void SetMinTrackSize(CSize sz) { m_ptMinTrackSize = CPoint(sz.cx, sz.cy); }
    void SetMaxTrackSize(CSize sz) { m_ptMaxTrackSize = CPoint(sz.cx, sz.cy); }
    CPoint GetMinTrackSize() const { return m_ptMinTrackSize; }
    CPoint GetMaxTrackSize() const { return m_ptMaxTrackSize; }

    void Attach(CWnd* pWnd);
    void Attach(HWND hWnd);
    void Detach();
    HWND GetChild() const { return m_hwndChild; }
    BOOL HasChildWindow() const { return m_hwndChild != nullptr; }

    void Close();
    void Hide();
    void Select();

    BOOL IsClosed() const { return m_pParentContainer == nullptr; }
    BOOL IsHidden() const { return IsAutoHidden(); }
    BOOL IsFloating() const;
    BOOL IsFocus() const;
    BOOL IsSelected() const;

    // Asks the owner for a window first (notification 1) when shown.
    void ShowPaneWindow(BOOL bShow);

    // Accessibility.
    HRESULT GetAccessibleParent(IDispatch** ppdispParent) override;
    HRESULT GetAccessibleChildCount(long* pcountChildren) override;
    HRESULT GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT GetAccessibleName(VARIANT varChild, BSTR* pszName) override;
    HRESULT GetAccessibleDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT GetAccessibleState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT AccessibleDoDefaultAction(VARIANT varChild) override;
    HRESULT AccessibleSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    CCmdTarget* GetAccessibleCmdTarget() override;

protected:
    HWND m_hwndChild = nullptr;
    int m_nId = 0;
    int m_nIconId = -1;
    CString m_strTitle;
    CString m_strTabCaption;
    CString m_strTitleToolTip;
    int m_nOptions = 0;
    DWORD_PTR m_dwTag = 0;
    CPoint m_ptMinTrackSize{0, 0};
    CPoint m_ptMaxTrackSize{32000, 32000};
    COLORREF m_clrTab = static_cast<COLORREF>(-1);
    int m_nHelpId = 0;
    int m_nEnabled = 7;

    DECLARE_INTERFACE_MAP()
};
