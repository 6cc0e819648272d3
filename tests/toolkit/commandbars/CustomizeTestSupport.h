#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CListBox.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CXTPCustomizeSheet.h"
#include "toolkit/foundation/CXTPClientRect.h"

// Answers every message box with a fixed button and records texts and types.
class PromptRecorder
{
public:
    explicit PromptRecorder(int nAnswer) : m_nAnswer(nAnswer)
    {
        m_previous = AfxSetMessageBoxHook([this](const CString& text, UINT nType) {
            m_texts.push_back(text);
            m_types.push_back(nType);
            return m_nAnswer;
        });
    }
    ~PromptRecorder() { AfxSetMessageBoxHook(m_previous); }
    PromptRecorder(const PromptRecorder&) = delete;
    PromptRecorder& operator=(const PromptRecorder&) = delete;

    int m_nAnswer;
    std::vector<CString> m_texts;
    std::vector<UINT> m_types;

private:
    AfxMessageBoxHook m_previous;
};

// The texts of a list box's items, in order.
inline std::vector<CString> ListBoxTexts(const CListBox& list)
{
    std::vector<CString> texts;
    for (int i = 0; i < list.GetCount(); i++) {
        CString str;
        list.GetText(i, str);
        texts.push_back(str);
    }
    return texts;
}

// The client area of a window as WM_PRINTCLIENT paints it, over white.
class PrintedClient
{
public:
    explicit PrintedClient(CWnd* pWnd) : m_rc(CXTPClientRect(pWnd))
    {
        HDC hScreen = ::GetDC(nullptr);
        m_hDC = ::CreateCompatibleDC(hScreen);
        m_hBitmap = ::CreateCompatibleBitmap(hScreen, m_rc.Width(), m_rc.Height());
        ::ReleaseDC(nullptr, hScreen);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        ::PatBlt(m_hDC, 0, 0, m_rc.Width(), m_rc.Height(), WHITENESS);
        pWnd->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_hDC), PRF_CLIENT);
    }
    ~PrintedClient()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    PrintedClient(const PrintedClient&) = delete;
    PrintedClient& operator=(const PrintedClient&) = delete;

    COLORREF At(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    // How many pixels of a rectangle are darker than mid grey.
    int DarkPixels(const CRect& rc) const
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; y++) {
            for (int x = rc.left; x < rc.right; x++) {
                const COLORREF clr = At(x, y);
                n += GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < 3 * 96;
            }
        }
        return n;
    }

    // How many pixels of a rectangle differ from a colour.
    int PixelsOtherThan(const CRect& rc, COLORREF clr) const
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; y++) {
            for (int x = rc.left; x < rc.right; x++)
                n += At(x, y) != clr;
        }
        return n;
    }

private:
    CRect m_rc;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

// A customize sheet of a test frame's command bars, created modeless (as
// its own loop creates it) so that a test can drive its pages directly.
class SheetScope
{
public:
    explicit SheetScope(FrameScope& frame) : m_sheet(frame.Bars()) {}
    ~SheetScope()
    {
        if (m_sheet.GetSafeHwnd() != nullptr)
            m_sheet.DestroyWindow();
        PumpPending();
    }
    SheetScope(const SheetScope&) = delete;
    SheetScope& operator=(const SheetScope&) = delete;

    // Creates the window and makes pPage current (creating it).
    bool Show(CXTPPropertyPage* pPage)
    {
        if (m_sheet.GetSafeHwnd() == nullptr && !m_sheet.Create(m_sheet.GetSite()))
            return false;
        return m_sheet.SetActivePage(pPage) && pPage->GetSafeHwnd() != nullptr;
    }

    CXTPCustomizeSheet* operator->() { return &m_sheet; }
    CXTPCustomizeSheet& Get() { return m_sheet; }

private:
    CXTPCustomizeSheet m_sheet;
};
