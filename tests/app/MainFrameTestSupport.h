#pragma once
// A main frame made in the test from resource 128, with the settings it
// reads and writes cleaned before and after each test.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "app/CZelkoraApp.h"
#include "tests/app/FakePropertiesPageHost.h"
#include "tests/app/FakeShellHost.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPToolBar.h"

namespace MainFrameTesting {

inline const wchar_t kRoot[] = L"Software\\Halvoren\\Quorvix";

inline std::wstring Key(LPCWSTR lpszSection)
{
    return std::wstring(kRoot) + L"\\" + lpszSection;
}

inline void DeleteSection(LPCWSTR lpszSection)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, Key(lpszSection).c_str());
}

inline void DeleteValue(LPCWSTR lpszSection, LPCWSTR lpszValue)
{
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, Key(lpszSection).c_str(), lpszValue);
}

inline void WriteDword(LPCWSTR lpszSection, LPCWSTR lpszValue, DWORD dwValue)
{
    ::RegSetKeyValueW(HKEY_CURRENT_USER, Key(lpszSection).c_str(), lpszValue, REG_DWORD, &dwValue, sizeof(dwValue));
}

inline void WriteText(LPCWSTR lpszSection, LPCWSTR lpszValue, LPCWSTR lpszText)
{
    ::RegSetKeyValueW(HKEY_CURRENT_USER, Key(lpszSection).c_str(), lpszValue, REG_SZ, lpszText,
                      static_cast<DWORD>((::wcslen(lpszText) + 1) * sizeof(wchar_t)));
}

// The value as a DWORD, or -100 when absent.
inline int ReadDword(LPCWSTR lpszSection, LPCWSTR lpszValue)
{
    DWORD dwValue = 0;
    DWORD cb = sizeof(dwValue);
    if (::RegGetValueW(HKEY_CURRENT_USER, Key(lpszSection).c_str(), lpszValue, RRF_RT_REG_DWORD, nullptr, &dwValue,
                       &cb) != ERROR_SUCCESS)
        return -100;
    return static_cast<int>(dwValue);
}

inline bool KeyExists(LPCWSTR lpszSection)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, Key(lpszSection).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(hKey);
    return true;
}

inline void CleanSettings()
{
    for (LPCWSTR lpszValue : {L"IntfTheme", L"PaneTheme", L"LayoutSave"})
        DeleteValue(L"Settings", lpszValue);
    DeleteValue(L"Backup", L"Running");
    DeleteSection(L"DockingPaneLayouts");
    // The bars' state goes to "CommandBars2-Summary", "CommandBars2-Bar0", ...
    std::vector<std::wstring> sections;
    HKEY hRoot = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRoot, 0, KEY_READ, &hRoot) == ERROR_SUCCESS) {
        WCHAR szName[256];
        for (DWORD i = 0;; i++) {
            DWORD cch = 256;
            if (::RegEnumKeyExW(hRoot, i, szName, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            if (::wcsncmp(szName, L"CommandBars", 11) == 0)
                sections.push_back(szName);
        }
        ::RegCloseKey(hRoot);
    }
    for (const std::wstring& section : sections)
        DeleteSection(section.c_str());
}

// A main frame whose memory pane reads a fixed amount.
class TestMainFrame : public CMainFrame
{
public:
    ULONGLONG m_nFreeKB = 3000000;

protected:
    ULONGLONG GetFreeMemoryKB() const override { return m_nFreeKB; }
};

// The zoom combo on the frame's bars, or null.
inline CXTPControlComboBox* FindZoomCombo(CXTPCommandBars* pBars)
{
    for (int nBar = 0; nBar < pBars->GetCount(); nBar++) {
        CXTPToolBar* pBar = pBars->GetAt(nBar);
        for (int i = 0; i < pBar->GetControlCount(); i++)
            if (pBar->GetControl(i)->GetID() == CMainFrame::kIdZoomCombo &&
                pBar->GetControl(i)->GetType() == CXTPControl::xtpControlComboBox)
                return static_cast<CXTPControlComboBox*>(pBar->GetControl(i));
    }
    return nullptr;
}

class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings need an application object: the executable's own one
        // when it has one, else one for this test.
        if (AfxGetApp() == nullptr)
            m_pOwnApp = std::make_unique<CZelkoraApp>();
        CWinApp* pApp = AfxGetApp();
        ASSERT_NE(nullptr, pApp);
        if (pApp->m_pszRegistryKey == nullptr) {
            pApp->SetRegistryKey(L"Halvoren");
            free(const_cast<LPTSTR>(pApp->m_pszProfileName));
            pApp->m_pszProfileName = _wcsdup(L"Quorvix");
        }
        CleanSettings();
    }

    void TearDown() override
    {
        Close();
        CleanSettings();
        m_pOwnApp.reset();
    }

    // A frame made from resource 128, shown and in front.
    TestMainFrame* Open()
    {
        m_pFrame = new TestMainFrame;
        if (!m_pFrame->LoadFrame(128)) {
            m_pFrame = nullptr;
            return nullptr;
        }
        // Wide enough for Standard Tools and Object Tools to share a row.
        m_pFrame->MoveWindow(0, 0, 1260, 900);
        m_pFrame->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        return m_pFrame;
    }

    void Close()
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
    }

    CXTPCommandBars* Bars() const { return m_pFrame->GetCommandBars(); }

    // Plain pane bodies for the frame's panes.
    FakeShellHost m_shellHost;
    FakePropertiesPageHost m_pageHost;
    TestMainFrame* m_pFrame = nullptr;
    std::unique_ptr<CZelkoraApp> m_pOwnApp;
};

} // namespace MainFrameTesting
