#pragma once
#include <windows.h>

#include "platform/classlib/AfxOle.h"
#include "platform/classlib/CMap.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/foundation/CXTPAccessible.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CDC;
class CXTPControlAction;
class CXTPControls;
class CXTPImageManager;
class CXTPImageManagerIcon;
class CXTPCommandBarList;
struct DAV_BARS_STATE_PARAM;
class CXTPPropExchange;
class CXTPRibbonGroup;
struct DAV_CONTROL_NOTIFY;

// An item of a command bar: menu item, toolbar button, popup, combo box,
// edit box, label, check box, radio button. It carries the command id,
// texts, states, flags and hide flags, its style and the command action it
// may share with other controls; it always lives in one CXTPControls.
// Reference counted: the collection holds one reference.
//
// The paint manager lives in the foundation library and reads controls
// through this header only: keep what it calls inline or virtual.
class CXTPControl : public CXTPCmdTarget, public CXTPAccessible
{
    DECLARE_SERIAL(CXTPControl)
    DECLARE_INTERFACE_MAP()
public:
    enum {
        xtpControlError = 0,
        xtpControlButton,
        xtpControlPopup,
        xtpControlButtonPopup,
        xtpControlSplitButtonPopup,
        xtpControlComboBox,
        xtpControlEdit,
        xtpControlCustom,
        xtpControlLabel,
        xtpControlCheckBox,
        xtpControlGallery,
        xtpControlRadioButton
    };
    enum {
        xtpButtonAutomatic = 0,
        xtpButtonCaption,
        xtpButtonIcon,
        xtpButtonIconAndCaption,
        xtpButtonIconAndCaptionBelow,
        xtpButtonCaptionAndDescription
    };
    // Hide flags.
    enum {
        xtpHideGeneric = 0x01,
        xtpNoRoom = 0x02,
        xtpHideWrap = 0x04,
        xtpHideScroll = 0x08,
        xtpHideCustomize = 0x10,
        xtpHideExpand = 0x20,
        xtpHideDocTemplate = 0x40
    };
    enum { davHiddenByProgram = 0x01, davHiddenNoRoom = 0x02, davHiddenByUser = 0x10, davHiddenByTemplate = 0x40 };
    // Control flags.
    enum {
        davControlNoKeyboard = 0x02,
        davControlNoUpdate = 0x08,
        davControlNoMovable = 0x10,
        davControlShowToolTip = 0x40,
        davControlNewRow = 0x80
    };
    // Action properties passed to OnActionChanging and OnActionChanged.
    enum { davActionEnabled = 0, davActionVisible = 2, davActionCaption = 3, davActionEditHint = 4 };
    // Notification codes sent to the site with DAV_WM_EXECUTE.
    enum { davNotifyExecute = 100 };
    // The timer of repeated execution while a button is held.
    static constexpr UINT_PTR kExecuteOnPressTimer = 4269;
    // The horizontal resize cursor of customize mode.
    static constexpr UINT kCustomizeResizeCursor = 9972;

    // Document templates by resource id (only the keys count).
    using CDocTemplateMap = CMap<UINT, UINT, int, int>;

    CXTPControl();
    ~CXTPControl() override;

    // An event with id 1 redraws the control.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Identity and place.
    int GetType() const { return m_nType; }
    void SetType(int nType) { m_nType = nType; }
    int GetID() const { return m_nId; }
    // Also takes the prompt of the string resource of that id.
    void SetID(int nId);
    int GetIndex() const { return m_nIndex; }
    ULONG_PTR GetTag() const { return m_nTag; }
    void SetTag(ULONG_PTR nTag) { m_nTag = nTag; }
    CRect GetRect() const { return m_rcControl; }
    virtual void SetRect(CRect rc) { m_rcControl = rc; }
    CXTPCommandBar* GetParent() const { return m_pParent; }
    virtual void SetParent(CXTPCommandBar* pParent) { m_pParent = pParent; }
    CXTPControls* GetControls() const { return m_pControls; }
    CXTPCommandBars* GetCommandBars() const;
    CXTPRibbonGroup* GetRibbonGroup() const { return m_pRibbonGroup; }
    void SetRibbonGroup(CXTPRibbonGroup* pGroup) { m_pRibbonGroup = pGroup; }
    // Set while the control is listed in a ribbon's quick-access toolbar.
    BOOL IsQuickAccess() const { return m_bQuickAccess; }
    // In a ribbon group: 4 large, 3 middle, 2 small, 0 as styled.
    int GetRibbonSize() const { return m_nGroupStyle; }
    void SetRibbonSize(int nSize) { m_nGroupStyle = nSize; }
    void SetQuickAccess(BOOL bQuickAccess) { m_bQuickAccess = bQuickAccess; }
    BOOL IsTemporary() const { return m_bTemporary; }
    void SetTemporary(BOOL bTemporary) { m_bTemporary = bTemporary; }

    // Texts: the customised and own ones win over the action's.
    virtual CString GetCaption() const;
    // A tab splits off the automatic shortcut text.
    void SetCaption(LPCTSTR lpszCaption);
    void SetCaption(UINT nIDString);
    void SetCustomCaption(LPCTSTR lpszCaption);
    CString GetCustomCaption() const { return m_strCustomCaption; }
    virtual CString GetDescription() const;
    void SetDescription(LPCTSTR lpszDescription) { m_strDescription = lpszDescription; }
    virtual CString GetTooltip() const;
    void SetTooltip(LPCTSTR lpszTooltip) { m_strTooltip = lpszTooltip; }
    CString GetParameter() const { return m_strParameter; }
    void SetParameter(LPCTSTR lpszParameter) { m_strParameter = lpszParameter != nullptr ? lpszParameter : L""; }
    CString GetCategory() const { return m_strCategory; }
    void SetCategory(LPCTSTR lpszCategory) { m_strCategory = lpszCategory; }
    CString GetKeyboardTip() const;
    void SetKeyboardTip(LPCTSTR lpszTip) { m_strKeyboardTip = lpszTip; }
    // "tooltip\n...": description is part 0, tooltip part 1, an empty
    // caption takes part 2 and an empty keyboard tip part 3.
    void SetPrompt(LPCTSTR lpszPrompt);
    // The program's shortcut text, else the action's, else the automatic one.
    virtual CString GetShortcutLabel() const;
    CString GetShortcutText() const { return GetShortcutLabel(); }
    // The customised shortcut text, else the action's, else the automatic one.
    virtual CString GetSecondShortcutLabel() const;
    void SetShortcutText(LPCTSTR lpszText) { m_strShortcutText = lpszText; }
    CString GetShortcutTextAuto() const { return m_strShortcutTextAuto; }
    void SetShortcutTextAuto(LPCTSTR lpszText) { m_strShortcutTextAuto = lpszText; }
    void SetCustomShortcutText(LPCTSTR lpszText) { m_strCustomShortcutText = lpszText; }

    // Images: customised, own, the action's, else the command id.
    int GetIconId() const;
    void SetIconId(int nIconId) { m_nIconId = nIconId; }
    void SetCustomIconId(int nIconId) { m_nCustomIconId = nIconId; }
    int GetCustomIconId() const { return m_nCustomIconId; }
    int GetHelpId() const;
    void SetHelpId(int nHelpId) { m_nHelpId = nHelpId; }
    virtual CXTPImageManagerIcon* GetImage(int nWidth = 16) const;
    CXTPImageManager* GetImageManager() const;
    virtual CSize GetIconSize() const;
    void SetIconSize(CSize size) { m_szIcon = size; }
    virtual CSize GetButtonSize() const;

    // States: checked 1, indeterminate 2; -1 takes the action's state.
    virtual int GetChecked() const;
    virtual void SetChecked(int nChecked);
    virtual int GetEnabled() const;
    virtual void SetEnabled(int nEnabled);
    virtual void OnEnabledChanged() {}
    virtual int GetSelected() const { return m_bSelected; }
    virtual BOOL SetSelected(int nSelected);
    void SetSelectedState(int nSelected) { m_bSelected = nSelected; }
    virtual BOOL GetPressed() const { return m_bPressed; }
    void SetPressed(BOOL bPressed) { m_bPressed = bPressed; }
    virtual BOOL GetPopuped() const { return FALSE; }
    BOOL GetBeginGroup() const { return m_bBeginGroup; }
    virtual void SetBeginGroup(BOOL bBeginGroup);
    BOOL IsWrap() const { return m_bWrap; }
    void SetWrap(BOOL bWrap) { m_bWrap = bWrap; }

    // The customised style, else the program's, else the bar's default.
    int GetStyle() const
    {
        if (m_nCustomStyle != -1)
            return m_nCustomStyle;
        if (m_nStyle != 0)
            return m_nStyle;
        if (m_nGroupStyle != 0)
            return m_nGroupStyle;
        return m_pParent != nullptr ? m_pParent->GetDefaultButtonStyle() : 0;
    }
    void SetStyle(int nStyle);
    int GetCustomStyle() const { return m_nCustomStyle; }
    void SetCustomStyle(int nStyle) { m_nCustomStyle = nStyle; }
    virtual BOOL IsCaptionVisible() const;
    // Controls that paint their own background get no entry from the paint manager.
    virtual BOOL HasOwnBackground() const { return FALSE; }
    // Popups show a drop-down glyph under a large caption.
    virtual BOOL HasDropDown() const;
    // The control lies in the glass caption of its bar (a ribbon's).
    BOOL IsInRibbonCaption() const { return m_pParent != nullptr && m_pParent->IsInRibbonCaption(m_rcControl); }
    // Whether edits and combo boxes show the icon beside their label: on
    // popup bars always, elsewhere in the icon styles only.
    BOOL IsImageVisible() const
    {
        if (m_pParent != nullptr && m_pParent->GetType() == CXTPCommandBar::xtpBarTypePopup)
            return GetImage(GetIconSize().cx) != nullptr;
        const int nStyle = GetStyle();
        return (nStyle == xtpButtonIcon || nStyle == xtpButtonIconAndCaption) && GetImage(GetIconSize().cx) != nullptr;
    }

    // Fixed size (0 or less: measured).
    int GetWidth() const { return m_nWidth; }
    virtual void SetWidth(int nWidth);
    int GetHeight() const { return m_nHeight; }
    virtual void SetHeight(int nHeight);

    BOOL IsItemDefault() const { return m_bDefaultItem; }
    void SetItemDefault(BOOL bDefault);
    // Personalised menus: shown only after the popup expanded.
    BOOL IsRarelyUsed() const { return m_bRarelyUsed; }
    void SetRarelyUsed(BOOL bRarelyUsed);
    DWORD GetHideFlags() const { return m_dwHideFlags; }
    virtual void SetHideFlags(DWORD dwHideFlags) { m_dwHideFlags = dwHideFlags; }
    // FALSE for a control of an invisible action; else no hide flag outside
    // dwTolerated is set.
    virtual BOOL IsVisible(DWORD dwTolerated = 0) const;
    void SetVisible(BOOL bVisible);
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    BOOL GetCloseSubMenuOnClick() const { return m_bCloseSubMenuOnClick; }
    void SetCloseSubMenuOnClick(BOOL bClose) { m_bCloseSubMenuOnClick = bClose; }
    int GetExecuteOnPressInterval() const { return m_nExecuteOnPressInterval; }
    void SetExecuteOnPressInterval(int nInterval) { m_nExecuteOnPressInterval = nInterval; }
    CRect GetRowRect() const { return m_rcRow; }
    void SetRowRect(CRect rc) { m_rcRow = rc; }
    // Customisation back to the defaults: icon, style and caption.
    void ResetCustomization();
    BOOL IsCursorOver() const;
    CDocTemplateMap& GetAssignedDocTemplates() { return m_mapDocTemplatesAssigned; }
    CDocTemplateMap& GetExcludedDocTemplates() { return m_mapDocTemplatesExcluded; }

    // Label and drop-down button widths of edits and combo boxes, measured
    // and stored by the paint manager; a change marks the bar for layout.
    int GetLabelWidth() const { return m_nFixedLabelWidth > 0 ? m_nFixedLabelWidth : m_nLabelWidth; }
    // The width the last measuring found, whatever width is fixed.
    int GetNaturalLabelWidth() const { return m_nLabelWidth; }
    // A label width that wins over the measured one (0: none), so that
    // stacked text entries line up. The layout that sets it places the
    // control next, so no relayout is asked for.
    void SetFixedLabelWidth(int nWidth) { m_nFixedLabelWidth = nWidth > 0 ? nWidth : 0; }
    int GetFixedLabelWidth() const { return m_nFixedLabelWidth; }
    void SetLabelWidth(int nWidth)
    {
        if (nWidth == m_nLabelWidth)
            return;
        m_nLabelWidth = nWidth;
        DelayLayoutParent();
    }
    int GetDropDownWidth() const { return m_nDropDownWidth; }
    void SetDropDownWidth(int nWidth)
    {
        if (nWidth == m_nDropDownWidth)
            return;
        m_nDropDownWidth = nWidth;
        DelayLayoutParent();
    }

    // Marks the parent bar for a new layout (a measured part changed).
    void DelayLayoutParent()
    {
        if (m_pParent != nullptr)
            m_pParent->DelayLayout();
    }
    void RedrawParent(BOOL bAnimate = TRUE);
    BOOL IsCustomizeMode() const { return m_pParent != nullptr && m_pParent->IsCustomizeMode(); }

    // The shared action.
    CXTPControlAction* GetAction() const { return m_pAction; }
    virtual void SetAction(CXTPControlAction* pAction);
    virtual void OnActionChanging(int /*nProperty*/) {}
    virtual void OnActionChanged(int nProperty);
    virtual void OnCaptionChanged() {}
    virtual void OnRemoved();
    virtual void OnThemeChanged() {}
    virtual void OnIdleUpdate() {}

    // Popup controls answer their popup bar.
    virtual CXTPCommandBar* GetCommandBar() const { return nullptr; }
    virtual CSize GetSize(CDC* pDC);
    virtual void Draw(CDC* pDC);
    virtual void OnExecute();
    virtual INT_PTR OnToolHitTest(CPoint /*point*/, TOOLINFO* /*pTI*/) const { return -1; }
    virtual BOOL Compare(CXTPControl* pOther);
    // Saved state: a control owning a popup bar adds it to the save list;
    // after loading it takes its bar back from the loaded list by id.
    virtual void CollectPopupBars(UINT& /*nNextId*/, CXTPCommandBarList* /*pList*/,
                                  const DAV_BARS_STATE_PARAM* /*pParam*/)
    {}
    virtual void RestorePopupBar(CXTPCommandBarList* /*pList*/) {}
    virtual void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE);
    virtual CXTPControl* Clone(BOOL bRecursive = FALSE);
    virtual void DoPropExchange(CXTPPropExchange* pPX);
    virtual void OnCalcDynamicSize(DWORD /*dwMode*/) {}
    virtual void OnUnderlineActivate() { OnExecute(); }

    // Focus: text-entry controls take the keyboard focus.
    virtual void SetFocused(BOOL /*bFocused*/) {}
    virtual BOOL IsFocused() const { return FALSE; }
    virtual BOOL IsFocusable() const { return FALSE; }

    // Mouse and keyboard from the bar.
    virtual void OnClick(BOOL /*bKeyboard*/ = FALSE, CPoint /*pt*/ = CPoint(0, 0)) {}
    virtual BOOL OnHookKeyDown(UINT /*nChar*/, LPARAM /*lParam*/) { return FALSE; }
    virtual BOOL OnHookMouseWheel(UINT /*nFlags*/, short /*zDelta*/, CPoint /*pt*/) { return FALSE; }
    virtual BOOL OnSetPopup(BOOL /*bPopup*/) { return FALSE; }
    virtual void OnLButtonUp(CPoint /*point*/) {}
    virtual void OnLButtonDown(CPoint point);
    virtual BOOL OnRButtonDown(CPoint /*point*/) { return FALSE; }
    virtual BOOL OnRButtonUp(CPoint /*point*/) { return FALSE; }
    virtual BOOL OnLButtonDblClk(CPoint point);
    // (-1, -1) when the control loses the selection.
    virtual void OnMouseMove(CPoint /*point*/) {}
    virtual void OnMouseHover();

    // Execution: the site hears of it first (DAV_WM_EXECUTE), then gets
    // WM_COMMAND unless it answered.
    LRESULT NotifySite(UINT nCode);
    LRESULT NotifySite(CWnd* pSite, UINT nCode, DAV_CONTROL_NOTIFY* pNotify);
    void Execute(CWnd* pSite = nullptr);
    // The press loop of a button: executes on release inside rc (or every
    // execute-on-press interval while held). An empty rc is the control's.
    void TrackPress(CRect rc = CRect(0, 0, 0, 0));

    // Customize mode.
    virtual BOOL IsCustomizeMovable() const;
    virtual void OnCustomizeMouseDown(CPoint point);
    virtual BOOL OnCustomizeResize(CPoint point);
    virtual void OnCustomizeDragOverControl(CXTPControl* pDragControl, CPoint point, DROPEFFECT& dropEffect);
    virtual BOOL IsCustomizeDropAllowed(CXTPCommandBar* /*pBar*/) const { return TRUE; }
    virtual BOOL IsCustomizeResizeAllowed() const { return FALSE; }
    virtual int GetCustomizeMinWidth() const { return 0; }
    virtual int GetCustomizeMinHeight() const { return 0; }
    // The resize cursor over an edge of a resizable control, else null.
    HCURSOR GetCustomizeCursor(CPoint point) const;

    // The control as an accessible object (child 1: its popup bar).
    HRESULT GetAccessibleParent(IDispatch** ppdispParent) override;
    HRESULT GetAccessibleChildCount(long* pcountChildren) override;
    HRESULT GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT GetAccessibleName(VARIANT varChild, BSTR* pszName) override;
    HRESULT GetAccessibleDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT GetAccessibleState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT GetAccessibleKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    HRESULT GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT AccessibleSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT AccessibleDoDefaultAction(VARIANT varChild) override;
    HRESULT AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    CCmdTarget* GetAccessibleCmdTarget() override { return this; }

protected:
    // The bar's layout after a change of its controls.
    void OnParentLayoutChanged();

    friend class CXTPCommandBar;
    friend class CXTPControls;
    friend class CXTPControlAction;

    ULONG_PTR m_nTag = 0;
    int m_nIndex = 0;
    int m_nId = 0;
    int m_nIconId = 0;
    int m_nHelpId = 0;
    int m_nCustomIconId = 0;
    BOOL m_bWrap = FALSE;
    BOOL m_bBeginGroup = FALSE;
    int m_bEnabled = 1;
    int m_bChecked = 0;
    int m_bSelected = 0;
    BOOL m_bPressed = FALSE;
    BOOL m_bTemporary = FALSE;
    CRect m_rcRow;
    CRect m_rcControl;
    DWORD m_dwHideFlags = 0;
    DWORD m_dwFlags = 0;
    CString m_strCaption;
    CString m_strCustomCaption;
    CString m_strShortcutText;
    CString m_strShortcutTextAuto;
    CString m_strTooltip;
    CString m_strDescription;
    CString m_strParameter;
    CString m_strKeyboardTip;
    CXTPControls* m_pControls = nullptr;
    int m_nType = xtpControlError;
    CXTPCommandBar* m_pParent = nullptr;
    BOOL m_bRarelyUsed = FALSE;
    CString m_strCustomShortcutText;
    CString m_strCategory;
    BOOL m_bDefaultItem = FALSE;
    CDocTemplateMap m_mapDocTemplatesAssigned;
    CDocTemplateMap m_mapDocTemplatesExcluded;
    int m_nStyle = xtpButtonAutomatic;
    int m_nCustomStyle = -1;
    int m_nGroupStyle = 0;
    BOOL m_bCloseSubMenuOnClick = TRUE;
    CXTPRibbonGroup* m_pRibbonGroup = nullptr;
    BOOL m_bQuickAccess = FALSE;
    CXTPControlAction* m_pAction = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nExecuteOnPressInterval = 0;
    CSize m_szIcon;
    // Measured by the paint manager.
    int m_nLabelWidth = 0;
    int m_nFixedLabelWidth = 0;
    int m_nDropDownWidth = 0;
};
