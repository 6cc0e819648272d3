#pragma once
#include <windows.h>

#include <functional>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPControl;
class CXTPControlActions;

// One command shown in several places (menu item, toolbar button, context
// entry): caption, texts, icon, help id and the enabled, checked and
// visible states live here once, and every bound control shows them. The
// action holds no reference on its controls; a control's destruction
// unbinds it.
class CXTPControlAction : public CXTPCmdTarget
{
    DECLARE_DYNCREATE(CXTPControlAction)
public:
    explicit CXTPControlAction(CXTPControlActions* pActions = nullptr);
    ~CXTPControlAction() override;

    int GetId() const { return m_nId; }
    int GetIconId() const { return m_nIconId; }
    void SetIconId(int nIconId) { m_nIconId = nIconId; }
    int GetHelpId() const { return m_nHelpId; }
    void SetHelpId(int nHelpId) { m_nHelpId = nHelpId; }
    // TRUE while the command bars are in customize mode.
    BOOL GetEnabled() const;
    void SetEnabled(BOOL bEnabled);
    BOOL GetChecked() const { return m_bChecked; }
    void SetChecked(BOOL bChecked) { m_bChecked = bChecked; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }

    // The caption, or the tooltip when the caption is empty.
    CString GetCaption() const { return !m_strCaption.IsEmpty() ? m_strCaption : m_strTooltip; }
    // The caption as set, without the tooltip fallback.
    CString GetOwnCaption() const { return m_strCaption; }
    // Text, or a string resource id (values up to 0xFFFF); cut at a tab.
    void SetCaption(LPCTSTR lpszCaption);
    void SetCaption(UINT nIDCaption);
    CString GetTooltip() const { return m_strTooltip; }
    void SetTooltip(LPCTSTR lpszTooltip) { m_strTooltip = lpszTooltip; }
    CString GetDescription() const { return m_strDescription; }
    void SetDescription(LPCTSTR lpszDescription) { m_strDescription = lpszDescription; }
    CString GetShortcutText() const { return m_strShortcutText; }
    void SetShortcutText(LPCTSTR lpszText) { m_strShortcutText = lpszText; }
    CString GetEditHint() const { return m_strEditHint; }
    // Bound edit and combo boxes show the new hint in place of an empty text.
    void SetEditHint(LPCTSTR lpszHint);
    CString GetKeyboardTip() const { return m_strKeyboardTip; }
    void SetKeyboardTip(LPCTSTR lpszTip) { m_strKeyboardTip = lpszTip; }
    CString GetCustomShortcutText() const { return m_strCustomShortcutText; }
    void SetCustomShortcutText(LPCTSTR lpszText) { m_strCustomShortcutText = lpszText; }
    // "description\ntooltip\ncaption\nkeyboard tip"; a text without a
    // newline is both description and tooltip.
    void SetPrompt(LPCTSTR lpszPrompt);

    // Gallery items shared by bound galleries (a reference is held).
    CXTPCmdTarget* GetItems() const { return m_pItems; }
    void SetItems(CXTPCmdTarget* pItems);

    // Bound controls.
    int GetCount() const { return static_cast<int>(m_arrControls.GetSize()); }
    CXTPControl* GetControl(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetCount() ? m_arrControls[nIndex] : nullptr;
    }
    void AddControl(CXTPControl* pControl);
    void RemoveControl(CXTPControl* pControl);
    void DetachAll();

protected:
    friend class CXTPControlActions;

    // Every bound control hears of the property's change before and after
    // apply makes it.
    void ChangeProperty(int nProperty, const std::function<void()>& apply);

    CXTPCmdTarget* m_pItems = nullptr;
    int m_nId = 0;
    int m_nIconId = 0;
    int m_nHelpId = 0;
    BOOL m_bEnabled = TRUE;
    BOOL m_bChecked = FALSE;
    BOOL m_bVisible = TRUE;
    CString m_strCaption;
    CString m_strTooltip;
    CString m_strDescription;
    CString m_strShortcutText;
    CString m_strEditHint;
    CString m_strKeyboardTip;
    CString m_strCustomShortcutText;
    CArray<CXTPControl*, CXTPControl*> m_arrControls;
    CXTPControlActions* m_pActions = nullptr;
};
