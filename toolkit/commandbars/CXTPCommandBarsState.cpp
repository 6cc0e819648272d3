// CXTPCommandBars: saving and loading the bars' state under a profile name P.
//
// Profile sections (integers unless noted): "P-Bar<n>" one per bar (see
// CXTPToolBarInfo.h), "P-Summary" ("Bars", "ScreenCX", "ScreenCY"),
// "P-DockBar<i>" for i = 0 top, 1 bottom, 2 left, 3 right ("Bars" and
// "Bar#<j>", a bar id or 0 for a row break, consecutive breaks written
// once), "P-Controls" ("Controls": the blob as a binary value, or the path
// of the blob file as a string; "LoadFromFile" 1 for the file form).
//
// The blob is an archive exchange (tagged schema first): section
// "CommandBars", enumerator "CommandBar", one section per bar with its
// run-time class and its ExchangeBarState record. Over 16000 bytes it goes
// to a hidden file instead of the profile. Loading merges the blob into the
// bars built from resources, then applies rows and placements; anything
// damaged is dropped and what the bars have stays.
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPStatusBar.h"

#include <shlobj.h>

#include <algorithm>
#include <cstdlib>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/commandbars/CXTPCommandBarList.h"
#include "toolkit/commandbars/CXTPCommandBarsContextMenus.h"
#include "toolkit/commandbars/CXTPCommandBarsLayoutState.h"
#include "platform/classlib/CAtomicFile.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPMenuBarMDIMenus.h"
#include "toolkit/commandbars/CXTPOriginalControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/CXTPToolBarInfo.h"
#include "toolkit/commandbars/DAV_BARS_STATE_PARAM.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "toolkit/foundation/CXTPPropExchangeEnumeratorPtr.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/CXTPZipMemFile.h"

namespace {

constexpr DWORD kLargeBlob = 16000;
constexpr UINT kFirstSavedPopupId = 0x1000000;
constexpr UINT kStatusBarId = 59393;

// The frame's status bar, when it is ours.
CXTPStatusBar* FindStatusBar(CWnd* pFrame)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return nullptr;
    // FromHandlePermanent gives null for a window without a lasting C++ object, so a foreign
    // status bar under this id is not mistaken for ours.
    CWnd* pWnd = CWnd::FromHandlePermanent(::GetDlgItem(pFrame->m_hWnd, kStatusBarId));
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CXTPStatusBar)) ? static_cast<CXTPStatusBar*>(pWnd)
                                                                           : nullptr;
}

// Writes the whole block; FALSE on any file error, the old file kept.
BOOL WriteBlobFile(const CString& strPath, const BYTE* pData, DWORD nSize)
{
    ::SetFileAttributesW(strPath, FILE_ATTRIBUTE_NORMAL);
    // The attributes were set to normal first because overwriting a hidden or read-only file can
    // be refused. The hidden mark returns whether or not the write worked.
    const BOOL bOk = CAtomicFile::Write(strPath, pData, nSize);
    ::SetFileAttributesW(strPath, FILE_ATTRIBUTE_HIDDEN);
    return bOk;
}

} // namespace

CString CXTPCommandBars::GetStateFilePath(LPCTSTR lpszProfileName) const
{
    if (!m_strStateFile.IsEmpty())
        return m_strStateFile;
    CString strProfile(lpszProfileName);
    // A profile name such as "Main\Left" must give one file name, "Main_Left", and not a path
    // through a subfolder.
    strProfile.Replace(L"\\", L"_");
    wchar_t szFolder[MAX_PATH] = {};
    if (SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, szFolder))) {
        CString strFolder(szFolder);
        strFolder += L"\\";
        strFolder += AfxGetAppName() != nullptr ? AfxGetAppName() : L"";
        ::CreateDirectoryW(strFolder, nullptr);
        // Checked through the attributes because CreateDirectoryW also fails when the folder
        // already exists. If the folder is not there, the path falls back to the program's own
        // file name followed by "-" and the profile.
        const DWORD dwAttributes = ::GetFileAttributesW(strFolder);
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return strFolder + L"\\" + strProfile;
    }
    wchar_t szModule[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szModule, MAX_PATH);
    CString strPath;
    strPath.Format(L"%s-%s", szModule, static_cast<LPCTSTR>(strProfile));
    return strPath;
}

void CXTPCommandBars::SaveBarState(LPCTSTR lpszProfileName, BOOL bOnlyCustomized)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || lpszProfileName == nullptr)
        return;
    OnSetPreviewMode(FALSE);

    CXTPCommandBarsLayoutState layout;
    for (int i = 0; i < GetCount(); i++)
        GetAt(i)->FillStateRecord(layout.Add());
    layout.SaveState(lpszProfileName);

    for (int i = 0; i < 4; i++) {
        CString strSection;
        strSection.Format(L"%s-DockBar%d", lpszProfileName, i);
        // A null key deletes the whole section, so entries from a longer earlier layout cannot
        // remain.
        pApp->WriteProfileString(strSection, nullptr, nullptr);
        CXTPDockBar* pDock = m_pDocks[i];
        // A dock with one entry or none holds no bar between breaks, so its section stays deleted
        // and loading leaves that dock as it is.
        if (pDock == nullptr || pDock->GetCount() <= 1)
            continue;
        int nWritten = 0;
        BOOL bLastBreak = FALSE;
        // Bars A and B in two rows, held as break, A, break, break, B, break, are written as Bar#0
        // to Bar#4 with 0, A, 0, B, 0 and "Bars" 5; the doubled break is skipped.
        for (int j = 0; j < pDock->GetCount(); j++) {
            CXTPToolBar* pBar = pDock->m_arrBars[j];
            if (pBar == nullptr && bLastBreak && nWritten > 0)
                continue;
            bLastBreak = pBar == nullptr;
            CString strEntry;
            strEntry.Format(L"Bar#%d", nWritten++);
            pApp->WriteProfileInt(strSection, strEntry, pBar != nullptr ? static_cast<int>(pBar->GetBarID()) : 0);
        }
        pApp->WriteProfileInt(strSection, L"Bars", nWritten);
    }

    // The status bar keeps its own state under the profile name.
    if (CXTPStatusBar* pStatusBar = FindStatusBar(m_pFrame))
        pStatusBar->SaveState(lpszProfileName);
    else if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr ||
             ::GetDlgItem(m_pFrame->m_hWnd, kStatusBarId) == nullptr)
        pApp->WriteProfileString(lpszProfileName, L"StatusBar", nullptr);

    if (m_bCustomizable) {
        CString strSection;
        strSection.Format(L"%s-Controls", lpszProfileName);
        DAV_BARS_STATE_PARAM param;
        param.bSaveOnlyCustomized = bOnlyCustomized;
        param.pCommandBars = this;
        CXTPCommandBarList list(this);
        CollectBarsToSave(&list, &param);

        CXTPZipMemFile file;
        BOOL bStored = FALSE;
        {
            // The archive lives in its own block so that it is gone before the file's memory is
            // detached below.
            CArchive ar(&file, CArchive::store, 4096);
            CXTPPropExchangeArchive px(ar);
            px.SetContext(&param);
            try {
                px.ExchangeSchema();
                bStored = StoreBarList(&px, &list);
                // Closing writes out what is still buffered and may throw, so it stays inside the
                // try. On failure Abort drops the archive without flushing.
                if (bStored)
                    ar.Close();
            } catch (CException* e) {
                e->Delete();
                bStored = FALSE;
            }
            if (!bStored)
                ar.Abort();
        }
        if (bStored) {
            BYTE* pData = nullptr;
            DWORD nSize = 0;
            file.Detach(pData, nSize);
            if (nSize > kLargeBlob) {
                const CString strPath = GetStateFilePath(lpszProfileName);
                // The profile is changed after the file is written. If that fails, the section
                // keeps its earlier values.
                if (!strPath.IsEmpty() && WriteBlobFile(strPath, pData, nSize)) {
                    pApp->WriteProfileString(strSection, L"Controls", strPath);
                    pApp->WriteProfileInt(strSection, L"LoadFromFile", 1);
                }
            } else {
                // LoadFromFile tells LoadBarState how to read Controls, so the two values must be
                // written as a pair.
                pApp->WriteProfileBinary(strSection, L"Controls", pData, nSize);
                pApp->WriteProfileInt(strSection, L"LoadFromFile", 0);
            }
            std::free(pData);
        } else {
            // A failed store removes the section, so the next load finds no old controls.
            pApp->WriteProfileString(strSection, nullptr, nullptr);
        }
    }
    // Storing showed the menu bar's own menu: back to the active template's.
    if (CXTPMenuBar* pMenuBar = GetMenuBar();
        pMenuBar != nullptr && pMenuBar->GetMDIMenus() != nullptr && pMenuBar->GetMDIMenus()->GetCount() > 0)
        pMenuBar->ResetFrameMenuState();
    m_pOptions->bDirtyState = FALSE;
}

void CXTPCommandBars::CollectBarsToSave(CXTPCommandBarList* pList, const DAV_BARS_STATE_PARAM* pParam)
{
    if (pList == nullptr)
        return;
    const BOOL bOnlyCustomized = pParam != nullptr && pParam->bSaveOnlyCustomized;
    // One counter is passed to the toolbars first and then to the context menus, so both draw
    // saved popup ids from the same range.
    UINT nNextId = kFirstSavedPopupId;
    for (int i = 0; i < GetCount(); i++) {
        CXTPToolBar* pBar = GetAt(i);
        // With bOnlyCustomized, a built-in bar is left out if its controls need no saving, since
        // the resources rebuild it; a bar that is not built in is always collected.
        if (!bOnlyCustomized || !pBar->IsBuiltIn() || pBar->ShouldSaveControls())
            pBar->CollectForSave(nNextId, pList, pParam);
    }
    for (int i = 0; i < m_pContextMenus->GetCount(); i++) {
        CXTPCommandBar* pMenu = m_pContextMenus->GetAt(i);
        if (!bOnlyCustomized || pMenu->GetControls()->IsChanged())
            pMenu->CollectForSave(nNextId, pList, pParam);
    }
}

BOOL CXTPCommandBars::StoreBarList(CXTPPropExchange* pPX, CXTPCommandBarList* pList)
{
    if (pPX == nullptr || pList == nullptr)
        return FALSE;
    try {
        CXTPPropExchangeSection section(pPX->CreateSection(L"CommandBars"));
        CXTPPropExchangeEnumeratorPtr enumerator(section->CreateEnumerator(L"CommandBar"));
        POSITION pos = enumerator->Begin(static_cast<DWORD>(pList->GetCount()), FALSE);
        for (int i = 0; i < pList->GetCount() && pos != nullptr; i++) {
            CXTPCommandBar* pBar = pList->GetAt(i);
            CXTPPropExchangeSection barSection(enumerator->Next(pos));
            // ExchangeObject takes a reference to a CObject pointer, hence the local copy. While
            // storing it records the bar's class, which ReadBarList needs to create the object.
            CObject* pObject = pBar;
            if (!barSection->ExchangeObject(pObject, RUNTIME_CLASS(CXTPCommandBar)))
                return FALSE;
            pBar->ExchangeBarState(barSection);
        }
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CXTPCommandBars::ReadBarList(CXTPPropExchange* pPX, CXTPCommandBarList* pList)
{
    if (pPX == nullptr || pList == nullptr)
        return FALSE;
    try {
        CXTPPropExchangeSection section(pPX->CreateSection(L"CommandBars"));
        CXTPPropExchangeEnumeratorPtr enumerator(section->CreateEnumerator(L"CommandBar"));
        POSITION pos = enumerator->Begin(0, FALSE);
        while (pos != nullptr) {
            CXTPPropExchangeSection barSection(enumerator->Next(pos));
            CObject* pObject = nullptr;
            if (!barSection->ExchangeObject(pObject, RUNTIME_CLASS(CXTPCommandBar)) || pObject == nullptr)
                return FALSE;
            CXTPCommandBar* pBar = static_cast<CXTPCommandBar*>(pObject);
            // The bar is not in the list yet, so it must be released here before the exception
            // goes on to the outer handler, which turns a CException into FALSE.
            try {
                pBar->ExchangeBarState(barSection);
            } catch (...) {
                pBar->InternalRelease();
                throw;
            }
            pBar->GetControls()->RefreshIndexes();
            // The bar is handed over without a release. MergeLoadedBars takes its own reference
            // before it puts a bar into m_arrBars or the context menus.
            pList->Add(pBar);
        }
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CXTPCommandBars::MergeLoadedBars(CXTPCommandBarList* pList, BOOL bSilent)
{
    if (pList == nullptr)
        return;
    for (int i = 0; i < pList->GetCount(); i++) {
        CXTPCommandBar* pLoaded = pList->GetAt(i);
        if (pLoaded->IsKindOf(RUNTIME_CLASS(CXTPToolBar))) {
            CXTPToolBar* pToolBar = static_cast<CXTPToolBar*>(pLoaded);
            // Done while the list is complete, because saved controls refer to their popups by id
            // and those popups are other entries of the list.
            pToolBar->ResolvePopupIds(pList);
            if (CXTPToolBar* pExisting = GetToolBar(pToolBar->GetBarID())) {
                const int nAnswer = m_bSilentUpdate ? (m_bUpdateAnswer ? IDYES : IDNO) : 0;
                pExisting->MergeSavedBar(pToolBar, bSilent, nAnswer);
            } else if (IndexOf(pToolBar) < 0) {
                pToolBar->InternalAddRef();
                m_arrBars.Add(pToolBar);
                pToolBar->SetCommandBars(this);
                // Flags and position are read before the bar is placed, since docking or floating
                // may change them. The position is then set to none so placement starts afresh,
                // and the flags are put back whole afterwards. A position outside top to right
                // docks at 0, the top.
                const DWORD dwFlags = pToolBar->GetFlags();
                const int nPosition = pToolBar->GetPosition();
                pToolBar->m_barPosition = davBarNone;
                if (nPosition == davBarFloating)
                    FloatCommandBar(pToolBar);
                else
                    DockCommandBar(pToolBar, nPosition >= davBarTop && nPosition <= davBarRight ? nPosition : 0);
                pToolBar->SetFlagsWhole(dwFlags);
                OnToolBarAdded(pToolBar);
            }
        } else if (pLoaded->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) &&
                   static_cast<CXTPPopupBar*>(pLoaded)->IsContextMenu()) {
            pLoaded->ResolvePopupIds(pList);
            CXTPCommandBar* pMenu =
                pLoaded->GetBarID() != 0 ? m_pContextMenus->FindCommandBar(pLoaded->GetBarID()) : nullptr;
            if (pMenu != nullptr && pMenu != pLoaded) {
                // The existing menu object stays and takes over the loaded controls, while its
                // original controls move along so that the loaded set still has the built-in one
                // to go back to. The extra references keep both collections alive as they change
                // owners.
                CXTPOriginalControls* pOriginal = pMenu->GetControls()->GetOriginalControls();
                if (pOriginal != nullptr)
                    pOriginal->InternalAddRef();
                CXTPControls* pControls = pLoaded->GetControls();
                pControls->InternalAddRef();
                // The loaded menu gets an empty collection, so its release does not touch the
                // controls now used by pMenu.
                pLoaded->SetControls(new CXTPControls);
                pControls->SetOriginalControls(pOriginal);
                pMenu->SetControls(pControls);
            } else if (pMenu == nullptr) {
                pLoaded->InternalAddRef();
                m_pContextMenus->Add(pLoaded);
                if (pLoaded->GetControls()->GetOriginalControls() == nullptr)
                    pLoaded->GetControls()->CreateOriginalControls();
            }
        }
    }
}

void CXTPCommandBars::LoadBarState(LPCTSTR lpszProfileName, BOOL bSilent)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || lpszProfileName == nullptr)
        return;
    DAV_BARS_STATE_PARAM param;
    param.bSaveOnlyCustomized = TRUE;
    param.bLoadSilent = bSilent;
    param.pCommandBars = this;
    if (CXTPStatusBar* pStatusBar = FindStatusBar(m_pFrame))
        pStatusBar->LoadState(lpszProfileName);

    if (m_bCustomizable) {
        CString strSection;
        strSection.Format(L"%s-Controls", lpszProfileName);
        CXTPZipMemFile file;
        BOOL bData = FALSE;
        if (pApp->GetProfileInt(strSection, L"LoadFromFile", 0) != 0) {
            const CString strPath = pApp->GetProfileString(strSection, L"Controls", L"");
            // A missing path or unreadable file means no blob; rows and placements are still
            // loaded below.
            bData = !strPath.IsEmpty() && file.AttachFile(strPath);
        } else {
            BYTE* pData = nullptr;
            UINT nBytes = 0;
            if (pApp->GetProfileBinary(strSection, L"Controls", &pData, &nBytes) && pData != nullptr) {
                // The profile buffer is released with delete[], whereas blocks of this file are
                // freed with free, as SaveBarState does after Detach. The data is therefore copied
                // into malloc memory before Attach takes it.
                BYTE* pCopy = static_cast<BYTE*>(std::malloc(nBytes != 0 ? nBytes : 1));
                if (pCopy != nullptr) {
                    memcpy(pCopy, pData, nBytes);
                    file.Attach(pCopy, nBytes, TRUE);
                    bData = TRUE;
                }
            }
            delete[] pData;
        }
        if (bData) {
            CXTPCommandBarList list(this);
            BOOL bRead = FALSE;
            {
                CArchive ar(&file, CArchive::load, 4096);
                CXTPPropExchangeArchive px(ar);
                px.SetContext(&param);
                try {
                    px.ExchangeSchema();
                    bRead = ReadBarList(&px, &list);
                } catch (CException* e) {
                    e->Delete();
                    bRead = FALSE;
                }
                ar.Abort();
            }
            // Merged only when the whole list was read, so a damaged blob leaves the bars
            // untouched.
            if (bRead)
                MergeLoadedBars(&list, bSilent);
        }
    }

    // Rows and placements come after the merge, because GetToolBar must find bars that exist
    // solely in the blob.
    CXTPCommandBarsLayoutState layout;
    layout.LoadState(lpszProfileName);

    for (int i = 0; i < 4; i++) {
        CXTPDockBar* pDock = m_pDocks[i];
        if (pDock == nullptr)
            continue;
        CString strSection;
        strSection.Format(L"%s-DockBar%d", lpszProfileName, i);
        const int nCount = static_cast<int>(pApp->GetProfileInt(strSection, L"Bars", 0));
        // Fewer than two entries cannot describe a row, and the dock keeps its current bars.
        if (nCount <= 1)
            continue;
        for (int j = 0; j < nCount; j++) {
            CString strEntry;
            strEntry.Format(L"Bar#%d", j);
            const int nId = static_cast<int>(pApp->GetProfileInt(strSection, strEntry, -1));
            if (nId == -1)
                break; // the stored count runs past the stored entries
            CXTPToolBar* pBar = nId != 0 ? GetToolBar(static_cast<UINT>(nId)) : nullptr;
            if (pBar != nullptr) {
                // SetParent does not change styles, so a popup window has to become a child before
                // it moves into the dock.
                if (pBar->GetSafeHwnd() != nullptr && ::GetParent(pBar->m_hWnd) != pDock->m_hWnd) {
                    pBar->ModifyStyle(WS_POPUP, WS_CHILD);
                    ::SetParent(pBar->m_hWnd, pDock->m_hWnd);
                }
                // Removed from its old dock first, possibly this same one, so the bar is not
                // listed twice. Such a removal shortens the array, which is why the insert
                // position is limited to the count: with j 3 and two entries left the bar goes to
                // 2.
                if (CXTPDockBar* pOld = pBar->GetDockBar())
                    pOld->RemoveToolBar(pBar);
                pBar->SetDockBar(pDock);
                pBar->m_barPosition = i;
            }
            // A 0 or an id without a bar inserts a break; entries already in the dock are pushed
            // behind the restored ones.
            const int nAt = std::min(j, pDock->GetCount());
            pDock->m_arrBars.InsertAt(nAt, pBar);
        }
        // Keep the rows array well formed: a leading break, no empty rows,
        // a break after the last row.
        if (pDock->m_arrBars[0] != nullptr)
            pDock->m_arrBars.InsertAt(0, static_cast<CXTPToolBar*>(nullptr));
        // After a removal j stays, because the next entry has moved into its place. Break, A,
        // break, break, B becomes break, A, break, B.
        for (int j = 1; j < pDock->GetCount();) {
            if (pDock->m_arrBars[j] == nullptr && pDock->m_arrBars[j - 1] == nullptr)
                pDock->m_arrBars.RemoveAt(j);
            else
                j++;
        }
        if (pDock->m_arrBars[pDock->GetCount() - 1] != nullptr)
            pDock->m_arrBars.Add(nullptr);
    }

    for (int i = 0; i < layout.GetCount(); i++) {
        CXTPToolBar::CToolBarInfo* pInfo = layout.GetAt(i);
        CXTPToolBar* pBar = GetToolBar(pInfo->m_nBarID);
        if (pBar == nullptr)
            continue;
        // A bar needs its window and dock before ApplyStateRecord places it. Floating bars go
        // through FloatCommandBar; a docked bar's window is created inside its dock, and a bar
        // with neither dock nor window gets one in the frame.
        if (pInfo->m_bFloating)
            FloatCommandBar(pBar);
        else if (pBar->GetDockBar() != nullptr || pBar->GetSafeHwnd() == nullptr)
            pBar->CreateBarWindow(pBar->GetDockBar() != nullptr ? static_cast<CWnd*>(pBar->GetDockBar()) : m_pFrame,
                                  FALSE);
        pBar->ApplyStateRecord(pInfo);
    }
    RecalcFrameLayout(TRUE);
    // Loading itself moved bars and controls; the flag is cleared last so this does not count as a
    // customisation.
    m_pOptions->bDirtyState = FALSE;
}
