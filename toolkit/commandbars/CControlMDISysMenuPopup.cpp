/*
 * Shows the icon of an MDI child and offers its system menu as a popup of toolkit controls.
 * SetMDISysMenu does the work: it takes a private copy of the icon, creates the popup on first use
 * and refills it from the menu on each call. Draw then needs only the copied icon, which the
 * destructor frees.
 */
#include "toolkit/commandbars/CControlMDISysMenuPopup.h"

#include "platform/classlib/CDC.h"
#include "platform/classlib/CMenu.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

IMPLEMENT_DYNCREATE(CControlMDISysMenuPopup, CXTPControlPopup)

namespace {

constexpr UINT kGetChildIcon = 0x2860;
constexpr UINT kFirstWindowCommand = 0xF000;
constexpr UINT kLastWindowCommand = 0xF1EF;
constexpr UINT kWindowCommandStrings = 0xEF00;

} // namespace

CControlMDISysMenuPopup::CControlMDISysMenuPopup()
{
    m_nType = xtpControlPopup;
    m_dwFlags = davControlNoUpdate | davControlNoMovable;
    SetCaption(L"-");
}

CControlMDISysMenuPopup::~CControlMDISysMenuPopup()
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

void CControlMDISysMenuPopup::SetMDISysMenu(HWND hWndChild, HMENU hMenu)
{
    m_hMenu = hMenu;
    // The sources are tried in order until one gives an icon: the child's own message, its small
    // icon, its big icon, the class icon and at last the system's application icon.
    HICON hIcon = reinterpret_cast<HICON>(::SendMessageW(hWndChild, kGetChildIcon, 0, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::SendMessageW(hWndChild, WM_GETICON, ICON_SMALL, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::SendMessageW(hWndChild, WM_GETICON, ICON_BIG, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWndChild, GCLP_HICONSM));
    if (hIcon == nullptr)
        hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // The icon found belongs to someone else, so a scaled copy is kept; only that copy is ever
    // destroyed here.
    m_hIcon = static_cast<HICON>(::CopyImage(hIcon, IMAGE_ICON, pDpi->ScaleX(16), pDpi->ScaleY(16), 0));

    if (m_pCommandBar == nullptr) {
        CXTPPopupBar* pPopup =
            CXTPPopupBar::CreatePopupBar(m_pParent != nullptr ? m_pParent->GetCommandBars() : nullptr);
        pPopup->SetCustomizable(FALSE);
        SetCommandBar(pPopup); // adopts the reference
    }
    CXTPControls* pControls = m_pCommandBar->GetControls();
    pControls->RemoveAll();
    // Without a menu the popup stays empty, but the icon is already up to date.
    if (hMenu == nullptr)
        return;
    CMenu menu;
    menu.Attach(hMenu);
    const UINT nDefault = ::GetMenuDefaultItem(hMenu, FALSE, 0);
    BOOL bBeginGroup = FALSE;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++) {
        const UINT nId = ::GetMenuItemID(hMenu, i);
        // A separator has id 0. It adds no control but marks the next one as the start of a group,
        // so several in a row count as one.
        if (nId == 0) {
            bBeginGroup = TRUE;
            continue;
        }
        CXTPControl* pControl = nullptr;
        // A submenu reports the id 0xFFFFFFFF and so takes this branch too.
        if (nId < kFirstWindowCommand || nId > kLastWindowCommand) {
            pControl = pControls->AddMenuItem(&menu, i);
        } else {
            pControl = pControls->Add(xtpControlButton, static_cast<int>(nId));
            if (pControl != nullptr) {
                pControl->SetFlags(davControlNoUpdate);
                wchar_t szText[256] = {};
                ::GetMenuStringW(hMenu, i, szText, 256, MF_BYPOSITION);
                CString strText(szText);
                // The text after the tab is the shortcut: "Close", a tab and "Alt+F4" give the
                // caption "Close" and the shortcut "Alt+F4".
                const int nTab = strText.Find(L'\t');
                if (nTab >= 0) {
                    pControl->SetShortcutText(strText.Mid(nTab + 1).GetString());
                    strText = strText.Left(nTab);
                }
                pControl->SetCaption(strText.GetString());
                wchar_t szDescription[256] = {};
                // The descriptions come from the system's own strings, one per 16 command values:
                // SC_CLOSE, 0xF060, gives 0xEF00 + 0x60 / 16 = 0xEF06.
                if (::LoadStringW(::GetModuleHandleW(L"user32.dll"),
                                  kWindowCommandStrings + (nId - kFirstWindowCommand) / 16, szDescription, 256) > 0)
                    pControl->SetDescription(szDescription);
                pControl->SetItemDefault(nId == nDefault);
                pControl->SetEnabled(!(::GetMenuState(hMenu, i, MF_BYPOSITION) & MF_DISABLED));
            }
        }
        if (pControl != nullptr && bBeginGroup)
            pControl->SetBeginGroup(TRUE);
        bBeginGroup = FALSE;
    }
    // Without this the CMenu destructor would destroy a menu that belongs to the caller.
    menu.Detach();
}

CSize CControlMDISysMenuPopup::GetSize(CDC* /*pDC*/)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    return CSize(pDpi->ScaleX(16), pDpi->ScaleY(16));
}

void CControlMDISysMenuPopup::Draw(CDC* pDC)
{
    if (m_hIcon == nullptr || pDC == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    ::DrawStateW(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(m_hIcon), 0, m_rcControl.left,
                 m_rcControl.top, pDpi->ScaleX(16), pDpi->ScaleY(16), DST_ICON | DSS_NORMAL);
}

void CControlMDISysMenuPopup::AdjustExcludeRect(CRect& rc, BOOL /*bVertical*/)
{
    rc.InflateRect(1, 1);
}
