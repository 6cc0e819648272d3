/*
 * Replaces a placeholder control by one button per recent file whenever the bar is laid out. A
 * layout first drops the buttons of the pass before, then either leaves the placeholder showing or
 * hides it and inserts new buttons right behind it. Paths come from the application's list; saved
 * captions and icons come from its entry records when that list is the pinnable one.
 */
#include "toolkit/commandbars/CXTPControlRecentFileList.h"

#include "platform/classlib/CRecentFileList.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/DAVControlListItems.h"
#include "toolkit/foundation/CXTPRecentFileList.h"

IMPLEMENT_SERIAL(CXTPControlRecentFileList, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)

CRecentFileList* CXTPControlRecentFileList::GetRecentFileList()
{
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr ? pApp->m_pRecentFileList : nullptr;
}

void CXTPControlRecentFileList::OnCalcDynamicSize(DWORD /*dwMode*/)
{
    CRecentFileList* pList = GetRecentFileList();
    if (pList == nullptr || pList->m_arrNames == nullptr || m_pControls == nullptr)
        return;
    const int nFirst = GetFirstMruID();
    const int nSize = pList->GetSize();
    // Buttons of an earlier layout are known by their ids alone; left in place, they would appear
    // twice.
    DAVRemoveListItems(this, [nFirst, nSize](const CXTPControl* pControl) {
        return pControl->GetID() >= nFirst && pControl->GetID() <= nFirst + nSize;
    });
    if (DAVShowPlaceholderInCustomize(this)) {
        SetEnabled(TRUE);
        return;
    }
    if (nSize == 0 || pList->m_arrNames[0].IsEmpty()) {
        SetHideFlags(0);
        SetEnabled(FALSE);
        return;
    }
    SetHideFlags(GetHideFlags() | xtpHideGeneric);

    // Files in the current directory show by their name; the class
    // library's list takes the directory without its closing backslash.
    wchar_t szDir[MAX_PATH] = {};
    const DWORD nDir = ::GetCurrentDirectoryW(MAX_PATH, szDir);
    // A failed call returns 0 and a path too long for the buffer returns the size needed; both
    // leave the directory empty.
    const CString strDir(nDir > 0 && nDir < MAX_PATH ? szDir : L"");
    // Only the toolkit's own list carries the entry records of pinned files.
    CXTPRecentFileList* pPinable = dynamic_cast<CXTPRecentFileList*>(pList);
    if (pPinable != nullptr && !pPinable->IsPinable())
        pPinable = nullptr;

    // With the placeholder at index 3, the files go in at 4, 5, 6 and so on, in list order.
    int nIndex = m_nIndex + 1;
    for (int i = 0; i < nSize; i++) {
        CString strName;
        // The first entry without a name ends the list.
        if (!pList->GetDisplayName(strName, i, strDir, strDir.GetLength(), TRUE))
            break;
        int nIconId = 0;
        if (pPinable != nullptr) {
            if (const CXTPRecentFileListItem* pItem = pPinable->GetItem(i)) {
                if (!pItem->m_strCaption.IsEmpty())
                    strName = pItem->m_strCaption;
                nIconId = pItem->m_nIconId;
            }
        }
        CXTPControl* pItem = m_pControls->Add(xtpControlButton, nFirst + i, nullptr, nIndex++, TRUE);
        if (pItem == nullptr)
            break;
        pItem->SetCaption(DAVNumberedCaption(i + 1, strName));
        // The caption may be shortened or replaced, so the full path travels separately.
        pItem->SetParameter(pList->m_arrNames[i]);
        pItem->SetFlags(davControlNoUpdate);
        if (nIconId != 0)
            pItem->SetIconId(nIconId);
        // The first file stands in for the hidden placeholder: it starts a group unless the
        // placeholder leads the bar, and takes over its new-row flag.
        if (i == 0) {
            pItem->SetBeginGroup(m_nIndex != 0);
            if (m_dwFlags & davControlNewRow)
                pItem->SetFlags(pItem->GetFlags() | davControlNewRow);
        }
    }
}

BOOL CXTPControlRecentFileList::IsCustomizeDropAllowed(CXTPCommandBar* pBar) const
{
    return DAVIsListDropAllowed(pBar);
}
