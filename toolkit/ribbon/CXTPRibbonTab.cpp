/*
 * Holds a tab's properties together with its collection of groups, which the constructor creates
 * and the destructor empties and releases. Copy and DoPropExchange both handle the plain fields
 * and the selection first and the groups last. Selection goes through m_pTabManager, so a tab
 * without a manager keeps its fields but selects nothing.
 */
#include "toolkit/ribbon/CXTPRibbonTab.h"

#include <string>

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/PropExchangeFunctions.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"

IMPLEMENT_SERIAL(CXTPRibbonTab, CXTPTabManagerItem, 42 | VERSIONABLE_SCHEMA)

CXTPRibbonTab::CXTPRibbonTab() : m_pGroups(new CXTPRibbonGroups(this)) {}

CXTPRibbonTab::~CXTPRibbonTab()
{
    m_pGroups->RemoveAll();
    m_pGroups->InternalRelease();
}

CString CXTPRibbonTab::GetCaption() const
{
    CString strCaption = CXTPTabManagerItem::GetCaption();
    CXTPCommandBars* pCommandBars = m_pParent != nullptr ? m_pParent->GetCommandBars() : nullptr;
    if (pCommandBars != nullptr && pCommandBars->GetCommandBarsOptions()->bUpperCaseTabCaptions &&
        !strCaption.IsEmpty()) {
        // The length is passed explicitly, so the mapping writes no terminator; the one
        // std::wstring keeps behind its text is what c_str() relies on below.
        std::wstring text(strCaption.GetString());
        ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, strCaption.GetString(), static_cast<int>(text.size()),
                       text.data(), static_cast<int>(text.size()));
        strCaption = text.c_str();
    }
    return strCaption;
}

void CXTPRibbonTab::SetVisible(BOOL bVisible)
{
    if (bVisible == m_bVisible)
        return;
    // Read before the tab is hidden, so the answer does not depend on what the base call does to
    // the selection.
    const BOOL bWasSelected = IsSelected();
    CXTPTabManagerItem::SetVisible(bVisible);
    if (!bVisible && bWasSelected && m_pTabManager != nullptr) {
        if (CXTPTabManagerItem* pFirst = m_pTabManager->FindNextVisibleItem(-1, 1))
            m_pTabManager->SetSelectedItem(pFirst);
    }
}

void CXTPRibbonTab::ClearNavigateButtons()
{
    m_pGroups->RemoveAll();
    CXTPTabManagerItem::ClearNavigateButtons();
}

void CXTPRibbonTab::Copy(CXTPRibbonTab* pSource)
{
    if (pSource == nullptr || pSource == this)
        return;
    m_strCaption = pSource->m_strCaption;
    m_nContextColor = pSource->m_nContextColor;
    m_strContextCaption = pSource->m_strContextCaption;
    m_nId = pSource->m_nId;
    // Written straight to the field, so copying a hidden tab does not run the reselection in
    // SetVisible.
    m_bVisible = pSource->m_bVisible;
    m_strToolTip = pSource->m_strToolTip;
    if (m_pTabManager != nullptr && pSource->IsSelected())
        m_pTabManager->SetSelectedItem(this);
    m_pGroups->Copy(*pSource->m_pGroups);
}

BOOL CXTPRibbonTab::OnCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Answered here even when the ribbon has no window, so this notification does not go on to the
    // base class.
    if (nId == 1 && nCode == -2) {
        if (m_pRibbonBar != nullptr && m_pRibbonBar->GetSafeHwnd() != nullptr)
            m_pRibbonBar->Redraw(nullptr, FALSE);
        return TRUE;
    }
    return CXTPTabManagerItem::OnCmdMsg(nId, nCode, pExtra, pHandlerInfo);
}

CXTPRibbonGroup* CXTPRibbonTab::AddGroup(LPCTSTR lpszCaption, int nId)
{
    auto* pGroup = new CXTPRibbonGroup();
    pGroup->SetCaption(lpszCaption);
    pGroup->SetID(nId);
    return m_pGroups->InsertAt(m_pGroups->GetCount(), pGroup);
}

// Duplicates give the first match in tab order. Groups added without an id share -1, so
// FindGroup(-1) returns the first of those.
CXTPRibbonGroup* CXTPRibbonTab::FindGroup(int nId) const
{
    for (int i = 0; i < m_pGroups->GetCount(); i++) {
        if (m_pGroups->GetAt(i)->GetID() == nId)
            return m_pGroups->GetAt(i);
    }
    return nullptr;
}

void CXTPRibbonTab::DoPropExchange(CXTPPropExchange* pPX)
{
    PX_String(pPX, L"Caption", m_strCaption, L"");
    PX_String(pPX, L"ToolTip", m_strToolTip, L"");
    PX_Int(pPX, L"ContextColor", m_nContextColor, 0);
    PX_String(pPX, L"ContextCaption", m_strContextCaption, L"");
    PX_Int(pPX, L"Id", m_nId, 0);
    // Visible and selected pass through locals: storing reads the live state, and loading applies
    // the values below once both have been read.
    BOOL bVisible = m_bVisible;
    PX_Bool(pPX, L"Visible", bVisible, TRUE);
    BOOL bSelected = IsSelected();
    PX_Bool(pPX, L"Selected", bSelected, FALSE);
    if (pPX->IsLoading()) {
        m_bVisible = bVisible;
        // A stored FALSE does nothing, so loading an unselected tab leaves the manager's current
        // selection alone.
        if (bSelected && m_pTabManager != nullptr)
            m_pTabManager->SetSelectedItem(this);
    }
    // Data of schema 41 or older has no such key. The 42 here matches the schema number this class
    // is registered with.
    if (pPX->GetSchema() > 41)
        PX_String(pPX, L"CustomizeCaption", m_strCustomizeCaption, L"");
    CXTPPropExchangeSection section(pPX->CreateSection(L"Groups"));
    m_pGroups->DoPropExchange(section);
}
