/*
 * Supplies property pages that need no dialog resource, and a way to drive a modal sheet from
 * within a test. TestPage counts the notifications it gets, and its flags let a test refuse
 * activation, deactivation or applying; RunModal hands back what the sheet's DoModal returned.
 */
#pragma once
#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

#include "DialogTemplateBuilder.h"
#include "platform/classlib/CWnd.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModalStep.h"
#include "toolkit/foundation/CXTPPropertyPage.h"
#include "toolkit/foundation/CXTPPropertySheet.h"

// A page made from an in-memory template of a given size (dialog units)
// with an edit box, which records the notifications it answers.
class TestPage : public CXTPPropertyPage
{
public:
    enum { kEditId = 201, kLabelId = 202 };

    explicit TestPage(const wchar_t* pszTitle, short cx = 120, short cy = 60)
    {
        m_words =
            DialogTemplateBuilder(DS_SETFONT | WS_CAPTION, cx, cy, pszTitle)
                .Item(DialogTemplateBuilder::kEdit, kEditId, WS_TABSTOP | WS_BORDER, 5, 5, 60, 12, L"")
                .Item(DialogTemplateBuilder::kStatic, kLabelId, 0, 5, static_cast<short>(cy - 15), 40, 10, L"label")
                .Build();
        // With this flag the page is created from the memory pResource points at, so m_words must
        // stay alive and unchanged as long as the page may be created.
        m_psp.dwFlags |= PSP_DLGINDIRECT;
        m_psp.pResource = reinterpret_cast<LPCDLGTEMPLATE>(m_words.data());
    }

    BOOL OnSetActive() override
    {
        // Counted before the flag is checked, so refused attempts count too; a refusal also skips
        // the base class.
        m_nSetActive++;
        return m_bAllowActivate && CXTPPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        m_nKillActive++;
        return m_bAllowDeactivate && CXTPPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        m_nApply++;
        return m_bAcceptApply;
    }
    void OnReset() override { m_nReset++; }

    BOOL m_bAllowActivate = TRUE;
    BOOL m_bAllowDeactivate = TRUE;
    BOOL m_bAcceptApply = TRUE;
    int m_nSetActive = 0;
    int m_nKillActive = 0;
    int m_nApply = 0;
    int m_nReset = 0;

private:
    std::vector<WORD> m_words;
};

// Runs a modal sheet; pfnInside runs once from inside its modal loop and
// must end it.
inline INT_PTR RunModal(CXTPPropertySheet& sheet, std::function<void()> pfnInside)
{
    INT_PTR nResult = 0;
    RunWithModalStep([&] { nResult = sheet.DoModal(); }, std::move(pfnInside));
    return nResult;
}

// Treats the screen rectangle as two points and maps both into the parent's client area: a left
// top of (110, 70) becomes (10, 20) when that area starts at (100, 50).
inline CRect ClientRectOf(HWND hWndChild, HWND hWndParent)
{
    CRect rc;
    ::GetWindowRect(hWndChild, &rc);
    ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}
