/*
 * Runs the screen colour picker as a real modal dialog over two coloured windows and checks the
 * sampled colours, the opening position and the saved settings. DoModal does not return until the
 * dialog closes, so a derived dialog posts a mouse script while it initialises and the modal loop
 * then works through it in order. The sampled colour is recorded after each move, and the test
 * reads the records once the dialog has closed.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "controls/CColorPickDlg.h"
#include "core/CSettings.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

const COLORREF kRed = RGB(200, 0, 0);
const COLORREF kBlue = RGB(0, 0, 100);

// A child of the stage filled with one colour.
class ColourPatch : public CWnd
{
public:
    ColourPatch(COLORREF clr, const CRect& rect) : m_brush(::CreateSolidBrush(clr))
    {
        CreateEx(0, AfxRegisterWndClass(0, nullptr, m_brush), L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                 rect.Width(), rect.Height(), TestStage(), nullptr);
        // Paints at once, so that the colour is on the screen before the dialog samples it.
        UpdateWindow();
    }
    ~ColourPatch() override
    {
        // The window goes first, because its class still paints the background with this brush.
        DestroyWindow();
        ::DeleteObject(m_brush);
    }
    HBRUSH m_brush;
};

// One step of a script: a mouse message at a screen point, or (frame set) a
// click on the averaging frame.
struct Step
{
    UINT message;
    CPoint screen;
    bool frame = false;
};

// Posts its script once it has placed itself, and records the sampled
// colour after each scripted move, by screen point.
class ScriptedPick : public CColorPickDlg
{
public:
    using CColorPickDlg::CColorPickDlg;

    BOOL OnInitDialog() override
    {
        // The base call places the dialog, and the conversion to client coordinates below depends
        // on that position.
        const BOOL bResult = CColorPickDlg::OnInitDialog();
        GetWindowRect(&m_placed);
        m_hCapture = ::GetCapture();
        for (const Step& step : m_script) {
            CPoint pt = step.screen;
            if (step.frame)
                pt = FrameRect(m_averageFrame).CenterPoint();
            else
                ScreenToClient(&pt);
            // Posted, not sent: the messages wait in the queue until the modal loop runs.
            PostMessage(step.message, 0, MAKELPARAM(pt.x, pt.y));
        }
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The base handles the move first, so m_clrNew already belongs to this point when it is
        // recorded.
        const LRESULT lResult = CColorPickDlg::WindowProc(message, wParam, lParam);
        if (message == WM_MOUSEMOVE) {
            // Points left of or above the dialog have negative client coordinates. An x of -200
            // travels as 65336 in the low word, and the cast to short makes it -200 again.
            CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            ClientToScreen(&pt);
            m_samples.push_back({pt, m_clrNew});
        }
        return lResult;
    }
    COLORREF SampleAtPoint(CPoint pt, size_t nth) const
    {
        // nth counts from 0 and goes down only when the point matches, because && skips the
        // decrement otherwise. Too few samples give CLR_INVALID.
        for (const auto& s : m_samples) {
            if (s.first == pt && nth-- == 0)
                return s.second;
        }
        return CLR_INVALID;
    }

    std::vector<Step> m_script;
    std::vector<std::pair<CPoint, COLORREF>> m_samples;
    CRect m_placed;
    HWND m_hCapture = nullptr;
};

void ResetSettings()
{
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\ColorPick");
}

} // namespace

TEST(CColorPickDlgTest, AveragesTheScreenAroundThePointerAndSavesItsSettings)
{
    // Without stored values the averaging starts at its default of 7 x 7, which the script below
    // counts on.
    ResetSettings();
    CSettings::WriteInt(L"ColorPick", L"X", 300);
    CSettings::WriteInt(L"ColorPick", L"Y", 250);
    CTestHost host(20, 20);
    // The two colours meet at x = 100 on the screen.
    ColourPatch red(kRed, CRect(40, 30, 100, 90));
    ColourPatch blue(kBlue, CRect(100, 30, 160, 90));

    ScriptedPick dlg(&host);
    dlg.m_clrOld = RGB(1, 2, 3);
    const CPoint edge(100, 60), inside(70, 60);
    dlg.m_script = {
        {WM_MOUSEMOVE, edge}, // 7 x 7, the default
        {WM_LBUTTONDOWN, {}, true}, // to 1 x 1
        {WM_MOUSEMOVE, edge},       {WM_LBUTTONDOWN, {}, true}, // to 3 x 3
        {WM_MOUSEMOVE, edge},       {WM_MOUSEMOVE, inside},     {WM_LBUTTONDOWN, CPoint(20, 400)}, // outside: accept
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_placed.TopLeft(), CPoint(300, 250));
    EXPECT_NE(dlg.m_hCapture, nullptr);
    // 7 x 7 over columns 97..103: three red, four blue.
    EXPECT_EQ(dlg.SampleAtPoint(edge, 0), RGB(3 * 7 * 200 / 49, 0, 4 * 7 * 100 / 49));
    EXPECT_EQ(dlg.SampleAtPoint(edge, 1), kBlue);
    // 3 x 3 over columns 99..101: one red, two blue.
    EXPECT_EQ(dlg.SampleAtPoint(edge, 2), RGB(3 * 200 / 9, 0, 6 * 100 / 9));
    // All nine pixels around x = 70 lie in the red patch, which spans 40 to 99.
    EXPECT_EQ(dlg.SampleAtPoint(inside, 0), kRed);
    EXPECT_EQ(dlg.m_clrNew, kRed);
    EXPECT_EQ(dlg.m_ptLastClick, CPoint(20, 400));

    EXPECT_EQ(CSettings::GetInt(L"ColorPick", L"X", -1), 300);
    EXPECT_EQ(CSettings::GetInt(L"ColorPick", L"Y", -1), 250);
    // The stored number is the reach to each side of the centre: 1 for 3 x 3, and 3 for the
    // default 7 x 7 in the next test.
    EXPECT_EQ(CSettings::GetInt(L"ColorPick", L"Aver", -1), 1);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST(CColorPickDlgTest, APositionOffTheScreenIsPulledBackAndARightClickCancels)
{
    ResetSettings();
    CSettings::WriteInt(L"ColorPick", L"X", 5000);
    CSettings::WriteInt(L"ColorPick", L"Y", 5000);
    CTestHost host(20, 20);
    ScriptedPick dlg(&host);
    dlg.m_script = {{WM_RBUTTONDOWN, CPoint(20, 400)}};
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // On a screen 1024 wide, the stored 5000 becomes 1024 - 100 = 924.
    EXPECT_EQ(dlg.m_placed.TopLeft(),
              CPoint(::GetSystemMetrics(SM_CXSCREEN) - 100, ::GetSystemMetrics(SM_CYSCREEN) - 100));
    // The key was deleted at the start, so finding 3 here and not -1 shows that a cancelled dialog
    // saves its settings too.
    EXPECT_EQ(CSettings::GetInt(L"ColorPick", L"Aver", -1), 3);
    ResetSettings();
}
