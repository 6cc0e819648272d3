#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPImageManagerIcon;
class CXTPRibbonGroup;

// A control of a command bar (button, popup, combo box, edit, label, check
// box, radio button...). So far the fields and queries its paint manager
// reads; the command-bar issues build the rest (actions, execution,
// customisation, persistence). The paint manager lives in the foundation
// library and reads controls through this header only: keep what it calls
// inline or virtual.
class CXTPControl : public CXTPCmdTarget
{
    DECLARE_DYNAMIC(CXTPControl)
public:
    enum { xtpControlError = 0, xtpControlButton, xtpControlPopup, xtpControlButtonPopup, xtpControlSplitButtonPopup,
           xtpControlComboBox, xtpControlEdit, xtpControlCustom, xtpControlLabel, xtpControlCheckBox,
           xtpControlGallery, xtpControlRadioButton };
    enum { xtpButtonAutomatic = 0, xtpButtonCaption, xtpButtonIcon, xtpButtonIconAndCaption,
           xtpButtonIconAndCaptionBelow, xtpButtonCaptionAndDescription };
    // Hide flags.
    enum { xtpHideGeneric = 0x01, xtpNoRoom = 0x02, xtpHideWrap = 0x04, xtpHideScroll = 0x08,
           xtpHideCustomize = 0x10, xtpHideExpand = 0x20, xtpHideDocTemplate = 0x40 };

    CXTPControl();
    ~CXTPControl() override;

    int GetType() const { return m_nType; }
    void SetType(int nType) { m_nType = nType; }
    int GetID() const { return m_nId; }
    void SetID(int nId) { m_nId = nId; }
    CRect GetRect() const { return m_rcControl; }
    virtual void SetRect(CRect rc) { m_rcControl = rc; }
    CXTPCommandBar* GetParent() const { return m_pParent; }
    virtual void SetParent(CXTPCommandBar* pParent) { m_pParent = pParent; }
    CXTPRibbonGroup* GetRibbonGroup() const { return m_pRibbonGroup; }

    // Texts: the customised one wins over the program's.
    virtual CString GetCaption() const { return !m_strCustomCaption.IsEmpty() ? m_strCustomCaption : m_strCaption; }
    void SetCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption != nullptr ? lpszCaption : L""; }
    void SetCustomCaption(LPCTSTR lpszCaption) { m_strCustomCaption = lpszCaption != nullptr ? lpszCaption : L""; }
    virtual CString GetDescription() const { return m_strDescription; }
    void SetDescription(LPCTSTR lpszDescription) { m_strDescription = lpszDescription; }
    // The program's shortcut text, else the one of the key binding.
    CString GetShortcutLabel() const { return !m_strShortcutText.IsEmpty() ? m_strShortcutText : m_strShortcutTextAuto; }
    // The customised shortcut text, else the one of the key binding.
    CString GetSecondShortcutLabel() const
    {
        return !m_strCustomShortcutText.IsEmpty() ? m_strCustomShortcutText : m_strShortcutTextAuto;
    }
    void SetShortcutText(LPCTSTR lpszText) { m_strShortcutText = lpszText; }
    void SetShortcutTextAuto(LPCTSTR lpszText) { m_strShortcutTextAuto = lpszText; }
    void SetCustomShortcutText(LPCTSTR lpszText) { m_strCustomShortcutText = lpszText; }

    // The image id: customised, own, else the command id.
    int GetIconId() const { return m_nCustomIconId != 0 ? m_nCustomIconId : m_nIconId > 0 ? m_nIconId : m_nId; }
    void SetIconId(int nIconId) { m_nIconId = nIconId; }
    void SetCustomIconId(int nIconId) { m_nCustomIconId = nIconId; }
    // The process image manager's image of GetIconId at that width; none for id 0.
    virtual CXTPImageManagerIcon* GetImage(int nWidth = 16) const;
    // Own icon size, else the bar's.
    virtual CSize GetIconSize() const;
    void SetIconSize(CSize size) { m_szIcon = size; }

    // States: checked 1, indeterminate 2; enabled 0 off (split popups also 4 and 5).
    int GetChecked() const { return m_bChecked < 0 ? 0 : m_bChecked; }
    void SetChecked(int nChecked) { m_bChecked = nChecked; }
    int GetEnabled() const { return m_bEnabled < 0 ? 1 : m_bEnabled; }
    void SetEnabled(int nEnabled) { m_bEnabled = nEnabled; }
    virtual int GetSelected() const { return m_bSelected; }
    void SetSelectedState(int nSelected) { m_bSelected = nSelected; }
    virtual BOOL GetPressed() const { return m_bPressed; }
    void SetPressed(BOOL bPressed) { m_bPressed = bPressed; }
    virtual BOOL GetPopuped() const { return FALSE; }

    // The customised style, else the program's.
    int GetStyle() const { return m_nCustomStyle != -1 ? m_nCustomStyle : m_nStyle; }
    void SetStyle(int nStyle) { m_nStyle = nStyle; }
    virtual BOOL IsCaptionVisible() const;
    // Controls that paint their own background get no entry from the paint manager.
    virtual BOOL HasOwnBackground() const { return FALSE; }
    // Popups show a drop-down glyph under a large caption.
    virtual BOOL HasDropDown() const;
    // Ribbon captions come with the ribbon bar.
    BOOL IsInRibbonCaption() const { return FALSE; }

    // Fixed size (0 or less: measured).
    int GetWidth() const { return m_nWidth; }
    void SetWidth(int nWidth) { m_nWidth = nWidth; }
    int GetHeight() const { return m_nHeight; }
    void SetHeight(int nHeight) { m_nHeight = nHeight; }

    BOOL IsItemDefault() const { return m_bDefaultItem; }
    void SetItemDefault(BOOL bDefault) { m_bDefaultItem = bDefault; }
    // Personalised menus: shown only after the popup expanded.
    BOOL IsRarelyUsed() const { return m_bRarelyUsed; }
    void SetRarelyUsed(BOOL bRarelyUsed) { m_bRarelyUsed = bRarelyUsed; }
    DWORD GetHideFlags() const { return m_dwHideFlags; }
    void SetHideFlags(DWORD dwHideFlags) { m_dwHideFlags = dwHideFlags; }
    BOOL IsVisible(DWORD dwTolerated = 0) const { return (m_dwHideFlags & ~dwTolerated) == 0; }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }

    // Label and drop-down button widths of edits and combo boxes, measured
    // and stored by the paint manager; a change marks the bar for layout.
    int GetLabelWidth() const { return m_nLabelWidth; }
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

protected:
    int m_nId = 0;
    int m_nIconId = 0;
    int m_nCustomIconId = 0;
    int m_bEnabled = 1;
    int m_bChecked = 0;
    int m_bSelected = 0;
    BOOL m_bPressed = FALSE;
    CRect m_rcControl;
    DWORD m_dwHideFlags = 0;
    DWORD m_dwFlags = 0;
    CString m_strCaption;
    CString m_strCustomCaption;
    CString m_strShortcutText;
    CString m_strShortcutTextAuto;
    CString m_strCustomShortcutText;
    CString m_strDescription;
    int m_nType = xtpControlError;
    CXTPCommandBar* m_pParent = nullptr;
    BOOL m_bRarelyUsed = FALSE;
    BOOL m_bDefaultItem = FALSE;
    int m_nStyle = xtpButtonAutomatic;
    int m_nCustomStyle = -1;
    CXTPRibbonGroup* m_pRibbonGroup = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CSize m_szIcon;
    int m_nLabelWidth = 0;
    int m_nDropDownWidth = 0;
};
