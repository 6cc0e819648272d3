/*
 * Lists the open MDI children in a menu by walking the child ids of the frame's MDI client on each
 * layout. The items reuse the child window ids. The first id is one value shared by all window
 * lists; a layout corrects it from the active child before walking.
 */
#include "toolkit/commandbars/CXTPControlWindowList.h"

#include "platform/classlib/AfxFrameworkString.h"
#include "platform/classlib/CMDIFrameWnd.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/DAVControlListItems.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceManager.h"

IMPLEMENT_SERIAL(CXTPControlWindowList, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)

namespace {

int& FirstMDIChildId()
{
    static int s_nFirst = 0xFF00;
    return s_nFirst;
}

BOOL IsWindowItem(const CXTPControl* pControl)
{
    return pControl->GetID() >= FirstMDIChildId();
}

} // namespace

int CXTPControlWindowList::GetFirstMDIChildId()
{
    return FirstMDIChildId();
}

void CXTPControlWindowList::OnCalcDynamicSize(DWORD /*dwMode*/)
{
    if (m_pControls == nullptr)
        return;
    // Runs before the first id is looked up again below, because the old items carry ids of the
    // range known until now.
    DAVRemoveListItems(this, &IsWindowItem);
    CMDIFrameWnd* pFrame = m_pParent != nullptr ? dynamic_cast<CMDIFrameWnd*>(m_pParent->GetSite()) : nullptr;
    HWND hWndClient = pFrame != nullptr ? pFrame->m_hWndMDIClient : nullptr;
    if (DAVShowPlaceholderInCustomize(this) || hWndClient == nullptr || !::IsWindow(hWndClient)) {
        // Without a client to list, the placeholder itself stays visible.
        SetHideFlags(0);
        return;
    }
    SetHideFlags(GetHideFlags() | xtpHideGeneric);

    HWND hWndActive = reinterpret_cast<HWND>(::SendMessageW(hWndClient, WM_MDIGETACTIVE, 0, 0));
    if (hWndActive != nullptr) {
        // Clients made with another first id number their children from there.
        const int nActiveId = ::GetDlgCtrlID(hWndActive);
        // An active child with id 0x8003, for example, sets the first id to 0x8000. An id outside
        // both ranges leaves the value as it was.
        if (nActiveId >= 1 && nActiveId <= 46)
            FirstMDIChildId() = 1;
        else if (nActiveId >= 0x8000 && nActiveId <= 0x802E)
            FirstMDIChildId() = 0x8000;
    }

    CString strPrompt;
    DAVGetResourceManager()->LoadString(strPrompt, kActivatePromptId);
    if (strPrompt.IsEmpty())
        strPrompt = AfxLoadFrameworkString(kActivatePromptId);

    int nIndex = m_nIndex + 1;
    int nListed = 0;
    // The walk ends at the first id without a window. A hidden child is passed over and uses up no
    // number: with 0xFF00 and 0xFF02 visible and 0xFF01 hidden, the items are numbered 1 and 2.
    for (int nId = FirstMDIChildId(); nListed < kMaxWindows; nId++) {
        HWND hWndChild = ::GetDlgItem(hWndClient, nId);
        if (hWndChild == nullptr)
            break;
        // The child's own visibility: a hidden frame still lists its children.
        if ((::GetWindowLongW(hWndChild, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        CXTPControl* pItem = m_pControls->Add(xtpControlButton, nId, nullptr, nIndex++, TRUE);
        if (pItem == nullptr)
            break;
        nListed++;
        CString strTitle;
        CXTPDrawHelpers::GetWindowText(hWndChild, strTitle);
        pItem->SetCaption(DAVNumberedCaption(nListed, strTitle));
        pItem->SetFlags(davControlNoUpdate);
        pItem->SetChecked(hWndChild == hWndActive);
        pItem->SetHelpId(kActivatePromptId);
        pItem->SetPrompt(strPrompt);
        if (nListed == 1) {
            pItem->SetBeginGroup(TRUE);
            // The placeholder is hidden, so its row break moves to the first item; it is added to
            // the flags to keep davControlNoUpdate.
            if (m_dwFlags & davControlNewRow)
                pItem->SetFlags(pItem->GetFlags() | davControlNewRow);
        }
    }
}

BOOL CXTPControlWindowList::IsCustomizeDropAllowed(CXTPCommandBar* pBar) const
{
    return DAVIsListDropAllowed(pBar);
}
