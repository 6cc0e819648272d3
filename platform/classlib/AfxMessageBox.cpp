/*
 * Routes prompts to a hook or to the Windows message box. AfxMessageBox hands the prompt to the
 * application object when there is one, and otherwise calls AfxMessageBoxOwned, where the hook is
 * consulted.
 */
#include "platform/classlib/AfxMessageBox.h"
#include <utility>
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CWinApp.h"

namespace {

AfxMessageBoxHook& HookSlot()
{
    // Created on first use, so a hook can be set even during static initialisation.
    static AfxMessageBoxHook hook;
    return hook;
}

// The window a prompt belongs to: the active window's top-level owner.
HWND PromptOwner()
{
    HWND hWnd = ::GetActiveWindow();
    // Climbs out of child windows, since a message box should be owned by a top-level one.
    while (hWnd != nullptr && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

} // namespace

AfxMessageBoxHook AfxSetMessageBoxHook(AfxMessageBoxHook hook)
{
    return std::exchange(HookSlot(), std::move(hook));
}

CString& AfxMessageBoxCaption()
{
    static CString caption(L"Pantello");
    return caption;
}

int AfxMessageBoxOwned(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    CString text(lpszText != nullptr ? lpszText : L"");
    // The hook sees the type as passed, before an icon is added, and its result stands for the
    // pressed button.
    if (HookSlot())
        return HookSlot()(text, nType);
    // Without an icon a prompt still needs one that fits its buttons.
    if ((nType & MB_ICONMASK) == 0) {
        UINT nButtons = nType & MB_TYPEMASK;
        if (nButtons == MB_OK || nButtons == MB_OKCANCEL)
            nType |= MB_ICONEXCLAMATION;
        else if (nButtons == MB_YESNO || nButtons == MB_YESNOCANCEL)
            nType |= MB_ICONQUESTION;
    }
    return ::MessageBoxW(hWndOwner, text, lpszCaption != nullptr ? lpszCaption : AfxMessageBoxCaption().GetString(),
                         nType);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    // The application object may show prompts its own way.
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return AfxMessageBoxOwned(PromptOwner(), lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    // A missing string gives an empty text, and the prompt is still shown.
    AfxLoadString(nIDPrompt, text);
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}
