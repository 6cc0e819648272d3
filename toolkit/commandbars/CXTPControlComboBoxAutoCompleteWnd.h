#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPHookManagerHookAble.h"

// The shell's auto-complete on a bar's edit window. While the edit window
// has the focus a thread WH_CALLWNDPROC hook watches for the shell's
// "Auto-Suggest Dropdown" window; when it shows, the edit window is told
// (so an open combo list closes) and the drop-down becomes a trusted window
// of the mouse manager. Only one hook exists per thread.
class CXTPControlComboBoxAutoCompleteWnd : public CXTPHookManagerHookAble
{
public:
    CXTPControlComboBoxAutoCompleteWnd() = default;
    ~CXTPControlComboBoxAutoCompleteWnd() override;
    CXTPControlComboBoxAutoCompleteWnd(const CXTPControlComboBoxAutoCompleteWnd&) = delete;
    CXTPControlComboBoxAutoCompleteWnd& operator=(const CXTPControlComboBoxAutoCompleteWnd&) = delete;

    // SHAutoComplete on hWndEdit; E_FAIL when shlwapi or the call is missing.
    HRESULT Attach(HWND hWndEdit, DWORD dwFlags);
    void SetupHooks(BOOL bSetup);
    BOOL IsHookOwner() const { return m_pHookOwner == this; }
    HWND GetDropDownWindow() const { return m_hWndDropDown; }
    void SetDropDownWindow(HWND hWnd);
    BOOL IsDropDownVisible() const { return m_hWndDropDown != nullptr && ::IsWindowVisible(m_hWndDropDown); }
    // Page Up/Down and Up/Down (without Alt) go to the shell's list.
    BOOL ForwardKey(UINT nChar, LPARAM lParam);
    void HideDropDown();

    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

    static constexpr UINT kAutoSuggestShown = 0x2872;

private:
    static LRESULT CALLBACK CallWndProcHook(int nCode, WPARAM wParam, LPARAM lParam);

    HWND m_hWndDropDown = nullptr;
    HWND m_hWndEdit = nullptr;

    static thread_local HHOOK m_hHook;
    static thread_local CXTPControlComboBoxAutoCompleteWnd* m_pHookOwner;
};
