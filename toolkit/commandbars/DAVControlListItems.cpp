/*
 * Shared helpers for menu placeholders that expand into generated items. A list control can remove
 * its previous items, stop early in customize mode, and otherwise build new captions. The caller
 * inserts the items itself, directly after the placeholder, where the next removal looks for them.
 */
#include "toolkit/commandbars/DAVControlListItems.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"

CString DAVNumberedCaption(int nNumber, const CString& strText)
{
    CString strEscaped(strText);
    // Doubled before the prefix is added, so the prefix keeps its single mnemonic mark: number 3
    // with "R&D" gives "&3 R&&D".
    strEscaped.Replace(L"&", L"&&");
    CString strCaption;
    if (nNumber <= 0)
        strCaption = strEscaped;
    else if (nNumber < 10)
        strCaption.Format(L"&%i %s", nNumber, strEscaped.GetString());
    else if (nNumber == 10)
        strCaption.Format(L"1&0 %s", strEscaped.GetString());
    else
        strCaption.Format(L"%i %s", nNumber, strEscaped.GetString());
    return strCaption;
}

void DAVRemoveListItems(CXTPControl* pPlaceholder, const std::function<BOOL(const CXTPControl*)>& isItem)
{
    CXTPControls* pControls = pPlaceholder != nullptr ? pPlaceholder->GetControls() : nullptr;
    if (pControls == nullptr)
        return;
    // The index stays fixed because each removal moves the following control into this place.
    const int nNext = pPlaceholder->GetIndex() + 1;
    while (nNext < pControls->GetCount()) {
        CXTPControl* pControl = pControls->GetAt(nNext);
        if (!pControl->IsTemporary() || !isItem(pControl))
            break;
        const int nCount = pControls->GetCount();
        pControls->Remove(pControl);
        // A locked control stays; stop rather than spin on it.
        if (pControls->GetCount() == nCount)
            break;
    }
}

BOOL DAVShowPlaceholderInCustomize(CXTPControl* pPlaceholder)
{
    if (!pPlaceholder->IsCustomizeMode())
        return FALSE;
    pPlaceholder->SetHideFlags(0);
    return TRUE;
}

BOOL DAVIsListDropAllowed(const CXTPCommandBar* pBar)
{
    return pBar != nullptr && pBar->GetType() == CXTPCommandBar::xtpBarTypePopup;
}
