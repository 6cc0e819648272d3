/*
 * Puts the application's recent files into a ribbon system menu, one item per file. Each layout
 * pass removes the items the previous pass generated and builds new ones from the current list,
 * placed directly after this caption row. A pinnable toolkit list yields items whose pin state
 * lives in the list's entry record. The item reaches that record by list pointer and entry index,
 * so a toggled pin is still there when the next layout discards the item. Any other list yields
 * plain items.
 */
#include "toolkit/ribbon/CXTPRibbonControlSystemRecentFileList.h"

#include <commdlg.h>

#include <algorithm>

#include "platform/classlib/CRecentFileList.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/DAVControlListItems.h"
#include "toolkit/foundation/CXTPRecentFileList.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"

IMPLEMENT_SERIAL(CXTPRibbonControlSystemRecentFileList, CXTPRibbonControlSystemPopupBarListCaption,
                 42 | VERSIONABLE_SCHEMA)

namespace {

// The name a file shows by: its title as the shell gives it, else the
// part after the last separator.
CString FileTitle(const CString& strPath)
{
    // GetFileTitleW returns 0 on success; an error or a title too long for the buffer gives
    // another value and falls through to the split below.
    WCHAR szTitle[MAX_PATH] = {};
    if (::GetFileTitleW(strPath, szTitle, MAX_PATH) == 0)
        return CString(szTitle);
    // ReverseFind gives -1 when a separator is absent, so a bare name comes back whole through
    // Mid(0). For "C:\docs\a.txt" the last separator is at 7 and Mid(8) gives "a.txt".
    const int nSlash = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    return strPath.Mid(nSlash + 1);
}

} // namespace

// The list is borrowed, not owned. nEntry is the zero-based position in it, one less than the
// number shown in the caption.
CXTPRibbonControlSystemRecentFileList::CControlPinableFileItem::CControlPinableFileItem(
    CXTPRecentFileList* pRecentFileList, int nEntry)
    : m_pRecentFileList(pRecentFileList), m_nEntry(nEntry)
{
    m_bNumberPrefix = TRUE;
}

void CXTPRibbonControlSystemRecentFileList::CControlPinableFileItem::SetChecked(int nChecked)
{
    if (nChecked != m_bChecked) {
        m_bChecked = nChecked;
        RedrawParent(TRUE);
    }
    // The record is written even when the checked state did not change, so the two cannot drift
    // apart. An entry without a record is skipped.
    if (m_pRecentFileList != nullptr) {
        if (CXTPRecentFileListItem* pItem = m_pRecentFileList->GetItem(m_nEntry))
            pItem->m_bPinned = nChecked != 0;
    }
}

CString CXTPRibbonControlSystemRecentFileList::ConstructCaption(const CString& strName, int nNumber)
{
    CString strEscaped = strName;
    // Escaping comes before the number is added, so the prefix keeps its single "&" as mnemonic.
    // "R&D.txt" as file 2 becomes "&2 R&&D.txt", as file 12 just "R&&D.txt".
    strEscaped.Replace(L"&", L"&&");
    if (nNumber < 1 || nNumber > 9)
        return strEscaped;
    CString strCaption;
    strCaption.Format(L"&%i %s", nNumber, static_cast<LPCTSTR>(strEscaped));
    return strCaption;
}

CRecentFileList* CXTPRibbonControlSystemRecentFileList::GetRecentFileList()
{
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr ? pApp->m_pRecentFileList : nullptr;
}

void CXTPRibbonControlSystemRecentFileList::OnCalcDynamicSize(DWORD /*dwMode*/)
{
    CRecentFileList* pList = GetRecentFileList();
    if (pList == nullptr || pList->m_arrNames == nullptr || m_pControls == nullptr)
        return;
    const int nFirst = GetFirstMruID();
    const int nSize = pList->GetSize();
    // Removing the earlier items first keeps repeated layouts from piling up duplicates. It also
    // runs before the customize test, so in that mode the row stands without files.
    DAVRemoveListItems(this, [nFirst, nSize](const CXTPControl* pControl) {
        return pControl->GetID() >= nFirst && pControl->GetID() <= nFirst + nSize;
    });
    if (IsCustomizeMode()) {
        SetHideFlags(0);
        SetEnabled(TRUE);
        return;
    }

    // Only the toolkit's own list carries the entry records of pinned files.
    CXTPRecentFileList* pPinable = dynamic_cast<CXTPRecentFileList*>(pList);
    if (pPinable != nullptr && !pPinable->IsPinable())
        pPinable = nullptr;

    // The first empty name ends the list; entries after it are not looked at.
    for (int j = 0; j < nSize && !pList->m_arrNames[j].IsEmpty(); j++) {
        const CString strPath = pList->m_arrNames[j];
        CString strName = FileTitle(strPath);
        CXTPRecentFileListItem* pRecord = pPinable != nullptr ? pPinable->GetItem(j) : nullptr;
        if (pRecord != nullptr && !pRecord->m_strCaption.IsEmpty())
            strName = pRecord->m_strCaption;

        CXTPControl* pItem = nullptr;
        if (pPinable != nullptr)
            pItem = new CControlPinableFileItem(pPinable, j);
        else
            pItem = new CControlFileItem();
        // With this row at index 3, files 0, 1 and 2 go to 4, 5 and 6, which keeps the list's
        // order.
        pItem = m_pControls->AddControl(pItem, nFirst + j, L"", m_nIndex + j + 1, TRUE);
        if (pItem == nullptr)
            break;
        if (pRecord != nullptr) {
            pItem->SetChecked(pRecord->m_bPinned ? 1 : 0);
            // A fresh item has no icon of its own.
            if (pRecord->m_nIconId != 0) {
                pItem->SetIconId(pRecord->m_nIconId);
                pItem->RedrawParent(FALSE);
            }
        }
        pItem->SetCaption(ConstructCaption(strName, j + 1));
        pItem->SetFlags(static_cast<DWORD>(CXTPRibbonBar::davOptionRibbonMenu) | davControlShowToolTip);
        pItem->SetTooltip(strPath);
        pItem->SetParameter(strPath);
        pItem->SetDescription(L"");
    }
}

BOOL CXTPRibbonControlSystemRecentFileList::IsCustomizeDropAllowed(CXTPCommandBar* pBar) const
{
    return DAVIsListDropAllowed(pBar);
}

CXTPControl* CXTPRibbonControlSystemRecentFileList::Clone(BOOL bRecursive)
{
    auto* pClone = new CXTPRibbonControlSystemRecentFileList();
    pClone->Copy(this, bRecursive);
    return pClone;
}
