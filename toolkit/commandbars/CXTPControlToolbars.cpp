/*
 * Turns a toolbars entry of a menu into a live list. On each layout the old items are dropped by
 * their parameter string, the placeholder hides itself, and AddToolbarItems inserts fresh items
 * right behind it. Each item keeps its toolbar's index as its tag, which OnExecute later uses to
 * toggle that toolbar.
 */
#include "toolkit/commandbars/CXTPControlToolbars.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAVControlListItems.h"

IMPLEMENT_SERIAL(CXTPControlToolbars, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)

void CXTPControlToolbars::CXTPControlToolbar::OnExecute()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr)
        return;
    pCommandBars->ClosePopups();
    pCommandBars->ToggleVisible(static_cast<int>(GetTag()));
}

void CXTPControlToolbars::OnCalcDynamicSize(DWORD /*dwMode*/)
{
    if (m_pControls == nullptr)
        return;
    // Must come before the new items go in, or each layout would add another set. The string has
    // to match the parameter AddToolbarItems passes.
    DAVRemoveListItems(this,
                       [](const CXTPControl* pControl) { return pControl->GetParameter() == L"CXTPControlToolbar"; });
    if (DAVShowPlaceholderInCustomize(this))
        return;
    SetHideFlags(GetHideFlags() | xtpHideGeneric);
    AddToolbarItems(m_pParent, GetCommandBars(), m_nIndex + 1, m_nId, FALSE, GetBeginGroup());
}

BOOL CXTPControlToolbars::IsCustomizeDropAllowed(CXTPCommandBar* pBar) const
{
    return DAVIsListDropAllowed(pBar);
}

void CXTPControlToolbars::AddToolbarItems(CXTPCommandBar* pBar, CXTPCommandBars* pCommandBars, int nIndex, int nId,
                                          BOOL bCustomize, BOOL bBeginGroup)
{
    if (pBar == nullptr || pCommandBars == nullptr)
        return;
    BOOL bFirst = TRUE;
    for (int i = 0; i < pCommandBars->GetCount(); i++) {
        CXTPToolBar* pToolBar = pCommandBars->GetAt(i);
        if (!pToolBar->IsCloseable() || !pToolBar->IsContextMenuPresent())
            continue;
        CXTPControl* pControl =
            pBar->GetControls()->Add(new CXTPControlToolbar, nId, L"CXTPControlToolbar", nIndex++, TRUE);
        // The position among all command bars, not among the listed ones: if toolbar 1 of 0 to 2
        // is not closeable, the two items carry 0 and 2.
        pControl->SetTag(static_cast<ULONG_PTR>(i));
        // A group start asked of the placeholder passes to the first item alone.
        pControl->SetBeginGroup(bFirst && bBeginGroup);
        pControl->SetCaption(pToolBar->GetTitle());
        pControl->SetFlags(CXTPControl::davControlNoUpdate);
        pControl->SetChecked(pToolBar->IsVisible());
        bFirst = FALSE;
    }
    if (bCustomize && pCommandBars->IsCustomizable()) {
        CXTPControl* pControl =
            pBar->GetControls()->Add(CXTPControl::xtpControlButton, CXTPCommandBars::davIdCustomize, nullptr, nIndex);
        if (pControl != nullptr)
            pControl->SetBeginGroup(TRUE);
    }
}
