#pragma once
// A property grid inside a test parent window that records the grid's
// owner notifications and can answer them.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "tests/toolkit/propertygrid/PropertyGridTestSupport.h"
#include "toolkit/propertygrid/CXTPPropertyGrid.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"

// Readable captions in failure messages.
inline void PrintTo(const CString& str, std::ostream* os)
{
    for (int i = 0; i < str.GetLength(); ++i)
        *os << static_cast<char>(str[i] < 128 ? str[i] : '?');
}

// Puts the mouse cursor back where it was, for tests that move it.
class CCursorKeeper
{
public:
    CCursorKeeper() { ::GetCursorPos(&m_pt); }
    ~CCursorKeeper() { ::SetCursorPos(m_pt.x, m_pt.y); }

private:
    POINT m_pt = {};
};

class CGridHost : public CWnd
{
public:
    explicit CGridHost(int cx = 300, int cy = 200, DWORD dwListStyle = LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT)
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        HWND hStage = PropertyGridStage();
        ::SetForegroundWindow(hStage);
        CreateEx(0, lpszClass, L"host", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300, hStage, nullptr);
        m_grid.ShowHelpPanel(FALSE);
        m_grid.CreateGrid(CRect(0, 0, cx, cy), this, 103, dwListStyle);
    }
    ~CGridHost() override { DestroyWindow(); }

    CXTPPropertyGridView& View() { return m_grid.GetGridView(); }

    // The codes of the notifications received so far.
    std::vector<WPARAM> Codes() const
    {
        std::vector<WPARAM> codes;
        for (const auto& n : m_notifications)
            codes.push_back(n.first);
        return codes;
    }
    int Count(WPARAM nCode) const
    {
        int n = 0;
        for (const auto& entry : m_notifications)
            n += entry.first == nCode;
        return n;
    }

    // Captions of the view's rows, top to bottom.
    std::vector<CString> RowCaptions()
    {
        std::vector<CString> captions;
        for (int i = 0; i < View().GetCount(); ++i)
            captions.push_back(View().GetItemAt(i)->GetCaption());
        return captions;
    }

    CXTPPropertyGrid m_grid;
    std::vector<std::pair<WPARAM, LPARAM>> m_notifications;
    std::function<LRESULT(WPARAM, LPARAM)> m_onNotify;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == XTPWM_PROPERTYGRID_NOTIFY) {
            m_notifications.emplace_back(wParam, lParam);
            return m_onNotify ? m_onNotify(wParam, lParam) : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
