#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"
#include "toolkit/docking/CXTPTabManagerItem.h"

class CXTPCommandBar;
class CXTPPropExchange;
class CXTPRibbonBar;
class CXTPRibbonGroup;
class CXTPRibbonGroups;
class CXTPRibbonTabContextHeader;

// One tab of a ribbon: an item of the ribbon's tab control that owns the
// groups shown while it is selected, and may belong to a context (a
// coloured run of tabs under one header).
class CXTPRibbonTab : public CXTPTabManagerItem
{
    DECLARE_SERIAL(CXTPRibbonTab)
public:
    CXTPRibbonTab();
    ~CXTPRibbonTab() override;

    // Upper case when the command bars ask for upper-case tab captions.
    CString GetCaption() const override;
    // Hiding the selected tab selects the first visible one.
    void SetVisible(BOOL bVisible) override;
    // The tab leaves its manager: its groups go.
    void ClearNavigateButtons() override;
    virtual void Copy(CXTPRibbonTab* pSource);
    // Caption, tooltip, context, id, visible and selected states, then the groups.
    virtual void DoPropExchange(CXTPPropExchange* pPX);
    // The change notification of the customize selection redraws the ribbon.
    BOOL OnCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CXTPRibbonGroups* GetGroups() const { return m_pGroups; }
    // A new group of that caption and id appended to the tab.
    CXTPRibbonGroup* AddGroup(LPCTSTR lpszCaption, int nId = -1);
    CXTPRibbonGroup* FindGroup(int nId) const;
    CXTPRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }
    CXTPCommandBar* GetParentBar() const { return m_pParent; }
    void SetRibbonBar(CXTPRibbonBar* pRibbonBar, CXTPCommandBar* pParent)
    {
        m_pRibbonBar = pRibbonBar;
        m_pParent = pParent;
    }
    int GetId() const { return m_nId; }
    void SetId(int nId) { m_nId = nId; }
    int GetContextColor() const { return m_nContextColor; }
    CString GetContextCaption() const { return m_strContextCaption; }
    void SetContext(int nColor, LPCTSTR lpszCaption)
    {
        m_nContextColor = nColor;
        m_strContextCaption = lpszCaption;
    }
    CString GetCustomizeCaption() const { return m_strCustomizeCaption; }
    void SetCustomizeCaption(LPCTSTR lpszCaption) { m_strCustomizeCaption = lpszCaption; }
    CXTPRibbonTabContextHeader* GetContextHeader() const { return m_pContextHeader; }
    void SetContextHeader(CXTPRibbonTabContextHeader* pHeader) { m_pContextHeader = pHeader; }
    // A tab with colour 0 or no context caption belongs to no context.
    BOOL HasContext() const { return m_nContextColor != 0 && !m_strContextCaption.IsEmpty(); }
    // The letters of the tab's keyboard tip; empty: taken from the caption.
    CString GetKeyboardTip() const { return m_strKeyboardTip; }
    void SetKeyboardTip(LPCTSTR lpszTip) { m_strKeyboardTip = lpszTip; }

protected:
    CXTPRibbonGroups* m_pGroups;
    CXTPRibbonBar* m_pRibbonBar = nullptr;
    CXTPCommandBar* m_pParent = nullptr;
    int m_nId = 0;
    int m_nContextColor = 0;
    CString m_strContextCaption;
    CString m_strCustomizeCaption;
    CXTPRibbonTabContextHeader* m_pContextHeader = nullptr;
    CString m_strReserved;
    CString m_strKeyboardTip;
};
