#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CMultiControl.h"
#include "platform/classlib/CFileDialog.h"
#include "tests/app/MultiControlFixture.h"
#include "tests/document/FakeDocumentHost.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ScrollNoteParent.h"
#include "toolkit/propertygrid/CXTPColorPopup.h"

namespace fs = std::filesystem;

namespace {

using Note = ScrollNote;

BOOL CALLBACK FindColorPopup(HWND hWnd, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CXTPColorPopup)) && ::IsWindowVisible(hWnd)) {
        *reinterpret_cast<CXTPColorPopup**>(lParam) = static_cast<CXTPColorPopup*>(pWnd);
        return FALSE;
    }
    return TRUE;
}

class MultiControlInputTest : public MultiControlFixture
{
protected:
    void SetUp() override
    {
        // The real pointer stays off the control: a move it makes would come between the test's own.
        ::SetCursorPos(1200, 1000);
        MultiControlFixture::SetUp();
        control.RemoveAll();
    }

    void TearDown() override
    {
        documentHost.OnRunFileDialog = nullptr;
        MultiControlFixture::TearDown();
    }

    // The keys the tests post reach the control through the pre-translation.
    template <class F>
    void Call(F f)
    {
        MultiControlFixture::Call(f, true);
    }

    // Painting lays the slots out and stores their rectangles.
    void Lay()
    {
        control.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ASSERT_FALSE(::IsRectEmpty(&control.m_itemRect[0]));
    }

    POINT Middle(int slot) const
    {
        const RECT& rc = control.m_itemRect[slot];
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }

    void Mouse(UINT message, POINT pt, UINT flags = 0)
    {
        Call([&] { control.SendMessage(message, flags, MAKELPARAM(pt.x, pt.y)); });
    }

    void Click(POINT pt, UINT flags = 0)
    {
        Mouse(WM_LBUTTONDOWN, pt, flags | MK_LBUTTON);
        Mouse(WM_LBUTTONUP, pt, flags);
    }

    // Keys go through the class library's pre-translation, as in the program's loop.
    void Keys(std::initializer_list<UINT> keys, HWND hWnd = nullptr)
    {
        for (UINT key : keys)
            ::PostMessageW(hWnd != nullptr ? hWnd : control.m_hWnd, WM_KEYDOWN, key, 0);
        Call([] {});
    }

    HWND Child(int id) const { return ::GetDlgItem(control.m_hWnd, id); }

    HWND Editor() const { return ::FindWindowExW(control.m_hWnd, nullptr, L"Edit", nullptr); }

    FakeDocumentHost documentHost;
};

// Only the codes and high words, for compact comparisons.
std::vector<std::pair<int, int>> Codes(const std::vector<Note>& notes)
{
    std::vector<std::pair<int, int>> codes;
    for (const Note& note : notes) {
        EXPECT_FALSE(note.sent);
        codes.emplace_back(note.code, note.high);
    }
    return codes;
}

using Codes_t = std::vector<std::pair<int, int>>;

} // namespace

// ---- keyboard number entry

TEST_F(MultiControlInputTest, TypedNumberIsStoredAndEscapeRestoresIt)
{
    control.SetItem(0, L"Size", 50, 0, 100, 0, 0);
    control.SetItemCount(1);
    Lay();
    Keys({'1', '2', VK_OEM_PERIOD, '5'});
    EXPECT_EQ(control.m_numberEditSlot, 0);
    EXPECT_EQ(control.m_numberEditText, CString(L"12.5"));
    EXPECT_DOUBLE_EQ(control.GetItemValue(0), 12.5);
    EXPECT_TRUE(notes.empty());

    Keys({VK_ESCAPE});
    EXPECT_EQ(control.m_numberEditSlot, -1);
    EXPECT_DOUBLE_EQ(control.GetItemValue(0), 50);
    EXPECT_EQ(Codes(notes), (Codes_t{{8, 0}}));

    // Enter keeps the typed value; Backspace takes the last character back.
    notes.clear();
    Keys({'7', '5', '3', VK_BACK, VK_RETURN});
    EXPECT_DOUBLE_EQ(control.GetItemValue(0), 75);
    EXPECT_EQ(control.m_numberEditSlot, -1);
    EXPECT_EQ(control.m_focusedSlot, 0);
    EXPECT_EQ(Codes(notes), (Codes_t{{8, 0}}));
}

TEST_F(MultiControlInputTest, TypingStopsAtSixCharactersAndClamps)
{
    control.SetItem(0, L"Big", 50, 0, 100000, 0, 0);
    control.SetItemCount(1);
    Lay();
    Keys({'1', '2', '3', '4', '5', '6', '7'});
    EXPECT_EQ(control.m_numberEditText, CString(L"123456"));
    EXPECT_DOUBLE_EQ(control.GetItemValue(0), 100000);
}

TEST_F(MultiControlInputTest, LetterStartsEntryWithoutChangingTheValue)
{
    control.SetItem(0, L"Size", 50, 0, 100, 0, 0);
    control.SetItemCount(1);
    Lay();
    Keys({'A'});
    EXPECT_EQ(control.m_numberEditSlot, 0);
    EXPECT_EQ(control.m_numberEditText, CString(L"50"));
    EXPECT_DOUBLE_EQ(control.GetItemValue(0), 50);
    // The formatted text is replaced by the first accepted character.
    Keys({'B', '8'});
    EXPECT_EQ(control.m_numberEditText, CString(L"8"));
    EXPECT_DOUBLE_EQ(control.GetItemValue(0), 8);
    EXPECT_TRUE(notes.empty());
}

TEST_F(MultiControlInputTest, TextsThatAreNoNumberCountAsZero)
{
    struct Case
    {
        std::initializer_list<UINT> keys;
        const wchar_t* text;
        double value;
    } const cases[] = {
        {{VK_OEM_MINUS}, L"-", 0},
        {{VK_OEM_PERIOD}, L".", 0},
        {{VK_OEM_MINUS, VK_OEM_MINUS, '1'}, L"--1", 0},
        {{VK_OEM_MINUS, '5'}, L"-5", -5},
    };
    control.SetItem(0, L"Signed", 50, -100, 100, 0, 0);
    control.SetItemCount(1);
    Lay();
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.text).GetString());
        control.SetItemValue(0, 50);
        Keys(c.keys);
        EXPECT_EQ(control.m_numberEditText, CString(c.text));
        EXPECT_DOUBLE_EQ(control.GetItemValue(0), c.value);
        Keys({VK_RETURN});
    }
}

TEST_F(MultiControlInputTest, KeysSkipReadOnlyDisabledAndOtherKinds)
{
    control.SetItem(0, L"Read only", 50, 0, 100, 150, 0);
    control.SetItem(1, L"Check", 0, 0, 1, 1, 0);
    control.SetItemCount(2);
    Lay();
    for (int focused : {0, 1}) {
        control.m_focusedSlot = focused;
        EXPECT_FALSE(control.HandleKey('5'));
    }
    control.SetItem(2, L"Size", 50, 0, 100, 0, 0);
    control.SetItemCount(3);
    control.m_focusedSlot = 2;
    control.EnableWindow(FALSE);
    Keys({'5'});
    EXPECT_EQ(control.m_numberEditSlot, -1);
    control.EnableWindow(TRUE);
    EXPECT_FALSE(control.HandleKey(VK_ESCAPE));
    EXPECT_DOUBLE_EQ(control.GetItemValue(2), 50);
}

TEST_F(MultiControlInputTest, ValueBoxClickStartsEntryAndNextClickEndsIt)
{
    control.SetItem(0, L"Size", 50, 0, 100, 0, 0);
    control.SetItem(1, L"Other", 10, 0, 100, 0, 0);
    control.SetItemCount(2);
    Lay();
    const RECT track = control.m_itemRect[1];
    Mouse(WM_LBUTTONDOWN, {track.right - 10, track.top - 10}, MK_LBUTTON);
    EXPECT_EQ(control.m_numberEditSlot, 1);
    EXPECT_EQ(control.m_focusedSlot, 1);
    EXPECT_EQ(control.m_replaceOnFirstKey, 1);
    EXPECT_EQ(control.m_numberEditText, CString(L"10"));
    Mouse(WM_LBUTTONUP, {track.right - 10, track.top - 10});
    EXPECT_TRUE(notes.empty());

    Keys({'4'});
    Mouse(WM_LBUTTONDOWN, Middle(0), MK_LBUTTON);
    EXPECT_EQ(control.m_numberEditSlot, -1);
    EXPECT_EQ(control.m_dragging, 0);
    EXPECT_DOUBLE_EQ(control.GetItemValue(1), 4);
    EXPECT_EQ(Codes(notes), (Codes_t{{8, 0}}));
}

// ---- sliders

TEST_F(MultiControlInputTest, SliderDragFollowsTheMovementInRangeSteps)
{
    struct Case
    {
        double minimum, maximum, value;
        int dx;
    } const cases[] = {
        {0, 100, 50, 10},
        {0, 1000, 500, 10},
        {0, 1000, 500, -7},
        {0, 10, 5, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        notes.clear();
        control.SetItem(0, L"Slide", c.value, c.minimum, c.maximum, 0, 0);
        control.SetItemCount(1);
        Lay();
        const RECT track = control.m_itemRect[0];
        const double step = (c.maximum - c.minimum) / (track.right - track.left + 1) * c.dx;
        double want = c.value + step;
        if (c.maximum - c.minimum >= 250)
            want = static_cast<int>(want);
        else if (c.maximum - c.minimum >= 99)
            want = static_cast<int>(want * 10) / 10.0;
        // Pressed anywhere on the track, the value only follows the movement.
        const POINT press = {track.left + 30, Middle(0).y};
        Mouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
        EXPECT_DOUBLE_EQ(control.GetItemValue(0), c.value);
        Mouse(WM_MOUSEMOVE, {press.x + c.dx, press.y}, MK_LBUTTON);
        EXPECT_NEAR(control.GetItemValue(0), want, 1e-9);
        if (c.maximum - c.minimum >= 99) {
            EXPECT_DOUBLE_EQ(control.GetItemValue(0) * 10, std::round(control.GetItemValue(0) * 10)) << "one decimal";
        }
        Mouse(WM_LBUTTONUP, {press.x + c.dx, press.y});
        const int high = static_cast<int>(want) & 0xFFFF;
        EXPECT_EQ(Codes(notes), (Codes_t{{5, high}, {8, high}}));
        EXPECT_EQ(control.m_dragging, 0);
        EXPECT_EQ(control.m_activeSlot, -1);
    }
    // The full track width covers the full range.
    control.SetItem(0, L"Slide", 0, 0, 1000, 0, 0);
    Lay();
    const RECT track = control.m_itemRect[0];
    Mouse(WM_LBUTTONDOWN, {track.left, Middle(0).y}, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, {track.right + 5, Middle(0).y}, MK_LBUTTON);
    EXPECT_DOUBLE_EQ(control.GetItemValue(0), 1000);
    Mouse(WM_MOUSEMOVE, {track.left - 500, Middle(0).y}, MK_LBUTTON);
    EXPECT_DOUBLE_EQ(control.GetItemValue(0), 0);
    Mouse(WM_LBUTTONUP, {track.left, Middle(0).y});

    // Back where the drag began, the value is the one it began with.
    control.SetItemValue(0, 123.45);
    const POINT press = Middle(0);
    Mouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, {press.x + 20, press.y}, MK_LBUTTON);
    EXPECT_GT(control.GetItemValue(0), 150);
    Mouse(WM_MOUSEMOVE, press, MK_LBUTTON);
    EXPECT_DOUBLE_EQ(control.GetItemValue(0), 123.45);
    Mouse(WM_LBUTTONUP, press);
}

TEST_F(MultiControlInputTest, LinkedSlidersMoveTogether)
{
    control.SetItem(0, L"Lead", 50, 0, 1000, 0, 2000);
    control.SetItem(1, L"A", 50, 0, 1000, 0, 0);
    control.SetItem(2, L"B", 50, 0, 1000, 0, 0);
    control.SetItem(3, L"C", 50, 0, 1000, 0, 0);
    control.SetItemCount(4);
    Lay();
    const POINT press = Middle(0);
    Mouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, {press.x + 40, press.y}, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, {press.x + 40, press.y});
    const double moved = control.GetItemValue(0);
    EXPECT_GT(moved, 50);
    EXPECT_EQ(control.GetItemValue(1), moved);
    EXPECT_EQ(control.GetItemValue(2), moved);
    EXPECT_EQ(control.GetItemValue(3), 50);
}

TEST_F(MultiControlInputTest, JumpSliderAndScaleSlider)
{
    control.SetItem(0, L"Jump", 0, 0, 100, 0, 20);
    control.SetItem(1, L"Scale", 1, 0, 10, 13, 0);
    control.SetItemCount(2);
    Lay();
    const RECT jump = control.m_itemRect[0];
    const int x = jump.left + (jump.right - jump.left) / 4;
    Mouse(WM_LBUTTONDOWN, {x, Middle(0).y}, MK_LBUTTON);
    EXPECT_NEAR(control.GetItemValue(0), 100.0 / (jump.right - jump.left) * (x - jump.left), 1e-9);
    Mouse(WM_LBUTTONUP, {x, Middle(0).y});
    EXPECT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].code, 5);

    // A scale slider moves its position; the value is the one it stands for.
    notes.clear();
    const double position = control.GetItemExtra(1);
    const POINT press = Middle(1);
    Mouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, {press.x + 29, press.y}, MK_LBUTTON);
    const RECT track = control.m_itemRect[1];
    const double want = position + 10.0 / (track.right - track.left + 1) * 29;
    EXPECT_NEAR(control.GetItemExtra(1), want, 1e-9);
    EXPECT_NEAR(control.GetItemValue(1), std::floor(100 / std::pow(10.0, (want / 10 - 0.5) * 2) + 0.5) / 100, 1e-9);
    Mouse(WM_LBUTTONUP, press);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].code, 5);
    EXPECT_EQ(notes[1].code, 8);
}

// ---- clicks

TEST_F(MultiControlInputTest, CheckBoxTogglesAndEnablesItsTargetAtOnce)
{
    control.SetItem(0, L"Use", 0, 0, 1, 1, 3);
    control.SetItem(1, L"A", 5, 0, 10, 0, 0);
    control.SetItem(2, L"B", 5, 0, 10, 0, 0);
    control.SetItemCount(3);
    control.UpdateEnabledStates();
    Lay();
    EXPECT_FALSE(control.GetItemEnabled(2));
    Mouse(WM_LBUTTONDOWN, Middle(0), MK_LBUTTON);
    EXPECT_EQ(control.GetItemValue(0), 1);
    EXPECT_TRUE(control.GetItemEnabled(2));
    EXPECT_TRUE(notes.empty());
    Mouse(WM_LBUTTONUP, Middle(0));
    EXPECT_EQ(Codes(notes), (Codes_t{{8, 1}}));

    Click(Middle(0));
    EXPECT_EQ(control.GetItemValue(0), 0);
    EXPECT_FALSE(control.GetItemEnabled(2));

    // A disabled slot only takes the focus.
    notes.clear();
    Click(Middle(2));
    EXPECT_EQ(control.m_focusedSlot, 2);
    EXPECT_TRUE(notes.empty());
}

TEST_F(MultiControlInputTest, ButtonRowCellsHaveNoGaps)
{
    control.SetItem(0, L"One|Two|Three", 0, 0, 3, 12, 0);
    control.SetItemCount(1);
    Lay();
    const RECT& rc = control.m_itemRect[0];
    const int third = (rc.right - rc.left) / 3;
    struct Case
    {
        int x;
        int want;
    } const cases[] = {{rc.left + third - 2, 1}, {rc.left + third + 1, 2}, {rc.right - 1, 3}, {rc.left, 1}};
    for (const Case& c : cases) {
        notes.clear();
        Mouse(WM_LBUTTONDOWN, {c.x, Middle(0).y}, MK_LBUTTON);
        EXPECT_EQ(control.GetItemValue(0), c.want) << c.x;
        Mouse(WM_LBUTTONUP, {c.x, Middle(0).y});
        EXPECT_EQ(Codes(notes), (Codes_t{{8, c.want}}));
    }
}

TEST_F(MultiControlInputTest, OptionAndFlagCellsTakeTheClick)
{
    struct Case
    {
        int kind;
        double maximum, value;
        double fx, fy; // where in the slot's rectangle
        double want;
    } const cases[] = {
        {3, 2, 0, 0.5, 0.9, 2}, // vertical options: the third row
        {3, 2, 2, 0.5, 0.1, 0},  {24, 3, 0, 0.6, 0.5, 2}, // option row: the third of four cells
        {26, 3, 0, 0.2, 0.5, 1}, // bit flags: cell 0 inverts bit 0
        {26, 3, 1, 0.7, 0.5, 3}, // cell 1 inverts bit 1
        {26, 3, 3, 0.7, 0.5, 1}, {27, 3, 3, 0.1, 0.5, 2}, // off / on / lock: cell 0 clears bit 0
        {27, 3, 2, 0.5, 0.5, 3}, // cell 1 sets it
        {27, 3, 1, 0.9, 0.5, 3}, // cell 2 inverts bit 1
        {25, 1, 0, 0.5, 0.5, 1}, // switch toggles
        {25, 1, 1, 0.5, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.fx << ", " << c.fy);
        notes.clear();
        control.SetItem(0, L"A|B|C|D", c.value, 0, c.maximum, c.kind, 0);
        control.SetItemCount(1);
        Lay();
        const RECT rc = control.m_itemRect[0];
        const POINT pt = {rc.left + static_cast<int>((rc.right - rc.left) * c.fx),
                          rc.top + static_cast<int>((rc.bottom - rc.top) * c.fy)};
        Click(pt);
        EXPECT_EQ(control.GetItemValue(0), c.want);
        EXPECT_EQ(Codes(notes), (Codes_t{{8, static_cast<int>(c.want)}}));
    }

    // An inactive control or a disabled window only takes the focus.
    control.SetItem(0, L"Size", 5, 0, 10, 0, 0);
    control.SetItem(1, L"Check", 0, 0, 1, 1, 0);
    control.SetItemCount(2);
    Lay();
    for (bool inactive : {true, false}) {
        control.SetActive(inactive ? 0 : 1);
        control.EnableWindow(inactive ? TRUE : FALSE);
        notes.clear();
        control.m_focusedSlot = 0;
        Click(Middle(1));
        EXPECT_EQ(control.m_focusedSlot, 1);
        EXPECT_EQ(control.GetItemValue(1), 0);
        EXPECT_TRUE(notes.empty());
    }
    control.EnableWindow(TRUE);
}

TEST_F(MultiControlInputTest, SpinnerArrowsStepWithinTheList)
{
    control.SetItem(0, L"", 0, 0, 0, 8, 1);
    for (const wchar_t* entry : {L"A", L"B"})
        control.AddListItem(0, entry, -1);
    control.SetItemValue(0, 1);
    control.SetItemCount(1);
    Lay();
    const RECT rc = control.m_itemRect[0];
    const POINT left = {rc.right - 40, Middle(0).y};
    const POINT right = {rc.right - 20, Middle(0).y};
    struct Case
    {
        POINT pt;
        int arrow;
        double want;
    } const cases[] = {{left, 1, 0}, {left, 1, 0}, {right, 2, 1}, {right, 2, 2}, {right, 2, 2}};
    for (const Case& c : cases) {
        notes.clear();
        Mouse(WM_LBUTTONDOWN, c.pt, MK_LBUTTON);
        EXPECT_EQ(control.m_pressedArrow, c.arrow);
        EXPECT_EQ(control.GetItemValue(0), c.want);
        Mouse(WM_LBUTTONUP, c.pt);
        EXPECT_EQ(control.m_pressedArrow, 0);
        const int high = static_cast<int>(c.want);
        EXPECT_EQ(Codes(notes), (Codes_t{{5, high}, {8, high}}));
    }
    EXPECT_EQ(Child(103), nullptr);
}

TEST_F(MultiControlInputTest, PadsSetThePointWithAndWithoutCtrl)
{
    control.SetItem(0, L"Point", 0, 0, 10, 15, 0);
    control.SetItemCount(1);
    Lay();
    const RECT pad = control.m_itemRect[0];
    const int spanX = pad.right - pad.left - 20;
    const int spanY = pad.bottom - pad.top - 20;
    auto at = [&](double fx, double fy) {
        return POINT{pad.left + 10 + static_cast<int>(fx * spanX), pad.top + 10 + static_cast<int>(fy * spanY)};
    };
    const POINT first = at(0.25, 0.5);
    Mouse(WM_LBUTTONDOWN, first, MK_LBUTTON);
    const double x = 10.0 * (first.x - pad.left - 10) / spanX;
    const double y = 10.0 * (first.y - pad.top - 10) / spanY;
    EXPECT_NEAR(control.GetItemValue(0), x, 1e-9);
    EXPECT_NEAR(control.GetItemExtra(0), y, 1e-9);
    // Beyond the pad the point stays on its edge.
    Mouse(WM_MOUSEMOVE, {pad.right + 50, pad.top - 50}, MK_LBUTTON);
    EXPECT_EQ(control.GetItemValue(0), 10);
    EXPECT_EQ(control.GetItemExtra(0), 0);
    Mouse(WM_MOUSEMOVE, first, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, first);
    EXPECT_EQ(Codes(notes), (Codes_t{{5, 2}, {5, 10}, {5, 2}, {8, 2}}));

    // Ctrl keeps the whole parts and sets the fractions.
    const POINT second = at(0.75, 0.01);
    Mouse(WM_LBUTTONDOWN, second, MK_LBUTTON | MK_CONTROL);
    const double fx = static_cast<double>(second.x - pad.left - 10) / spanX;
    const double fy = static_cast<double>(second.y - pad.top - 10) / spanY;
    EXPECT_NEAR(control.GetItemValue(0), 2 + fx, 1e-9);
    EXPECT_NEAR(control.GetItemExtra(0), std::floor(y) + fy, 1e-9);
    // Beyond the pad the fractions stop just below the next whole number.
    Mouse(WM_MOUSEMOVE, {pad.right + 50, pad.top - 50}, MK_LBUTTON | MK_CONTROL);
    EXPECT_NEAR(control.GetItemValue(0), 2.999, 1e-9);
    EXPECT_NEAR(control.GetItemExtra(0), std::floor(y), 1e-9);
    Mouse(WM_LBUTTONUP, second);
}

TEST_F(MultiControlInputTest, PointSummaryOpensUntilTheNextCompletedClick)
{
    control.SetItem(0, L"Centre", 2, 0, 10, 22, 3);
    control.SetItem(1, L"Size", 5, 0, 10, 0, 0);
    control.SetItemCount(2);
    Lay();
    Click(Middle(0));
    EXPECT_EQ(control.GetItemKind(0), 15);
    EXPECT_EQ(control.m_expandedPointSlot, 0);
    EXPECT_TRUE(notes.empty());

    Click(Middle(0));
    EXPECT_EQ(control.GetItemKind(0), 22);
    EXPECT_EQ(control.m_expandedPointSlot, -1);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].code, 5);
    EXPECT_EQ(notes[1].code, 8);

    // Low on the page, the opened pad is scrolled into view.
    for (int i = 0; i < 6; ++i)
        control.SetItem(i, L"Row", 5, 0, 10, 0, 0);
    control.SetItem(6, L"Centre", 2, 0, 10, 22, 3);
    control.SetItemCount(7);
    Lay();
    Click(Middle(6));
    EXPECT_EQ(control.GetItemKind(6), 15);
    RECT client;
    control.GetClientRect(&client);
    EXPECT_LT(control.m_scrollOffset, 0);
    EXPECT_EQ(control.m_itemRect[6].bottom + 5, client.bottom);
}

// ---- scrolling

TEST_F(MultiControlInputTest, TallPageStripCentresTheThumbOnTheClick)
{
    for (int i = 0; i < 20; ++i)
        control.SetItem(i, L"Row", 5, 0, 10, 0, 0);
    control.SetItemCount(20);
    Lay();
    ASSERT_LT(control.m_scrollRange, 0);
    RECT client;
    control.GetClientRect(&client);
    const int height = client.bottom;
    const int thumb = std::max(16, height + control.m_scrollRange);
    const int y = height - thumb / 2 - 20;
    ASSERT_GT(y, control.m_scrollThumb.bottom);
    Mouse(WM_LBUTTONDOWN, {client.right - 5, y}, MK_LBUTTON);
    const int want = static_cast<int>(static_cast<double>(y - thumb / 2) / (height - thumb) * control.m_scrollRange);
    EXPECT_EQ(control.m_scrollOffset, want);
    EXPECT_EQ(control.m_thumbDragging, 1);
    if (!::IsRectEmpty(&control.m_scrollThumb)) {
        EXPECT_NEAR((control.m_scrollThumb.top + control.m_scrollThumb.bottom) / 2, y, 3);
    }

    // Dragging to the very top brings the content back.
    Mouse(WM_MOUSEMOVE, {client.right - 5, -100}, MK_LBUTTON);
    EXPECT_EQ(control.m_scrollOffset, 0);
    Mouse(WM_LBUTTONUP, {client.right - 5, 0});
    EXPECT_EQ(control.m_thumbDragging, 0);
    EXPECT_EQ(control.m_scrollBarHot, 0);
    EXPECT_TRUE(notes.empty());
}

TEST_F(MultiControlInputTest, HoverFollowsTheMouse)
{
    control.SetItem(0, L"A", 5, 0, 10, 0, 0);
    control.SetItem(1, L"B", 5, 0, 10, 0, 0);
    control.SetItemCount(2);
    Lay();
    Mouse(WM_MOUSEMOVE, Middle(1));
    EXPECT_EQ(control.m_hoveredSlot, 1);
    Mouse(WM_MOUSEMOVE, {1, 1});
    EXPECT_EQ(control.m_hoveredSlot, -1);
    EXPECT_EQ(control.m_prevHoveredSlot, 1);

    // Over the lane marker of a lane of 2 or more the lane's name shows.
    control.SetItemLane(1, 2);
    Lay();
    Mouse(WM_MOUSEMOVE, Middle(1));
    EXPECT_EQ(control.m_laneNameShown, 0);
    Mouse(WM_MOUSEMOVE, {control.m_itemRect[1].right - 10, Middle(1).y});
    EXPECT_EQ(control.m_laneNameShown, 1);
}

// ---- editors, lists, popup and file dialog

TEST_F(MultiControlInputTest, EditorsReportTheirTextAndEscapeKeepsTheOld)
{
    control.SetItem(0, L"old", 0, 0, 0, 7, 0);
    control.SetItem(1, L"Count", 5, 0, 40, 16, 0);
    control.SetItemCount(2);
    Lay();

    Click(Middle(0));
    HWND hEdit = Editor();
    ASSERT_NE(hEdit, nullptr);
    EXPECT_EQ(::GetFocus(), hEdit);
    EXPECT_EQ(control.m_textEditSlot, 0);
    EXPECT_TRUE(notes.empty());
    ::SetWindowTextW(hEdit, L"new text");
    Keys({VK_RETURN}, hEdit);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(control.GetItemText(0), CString(L"new text"));
    EXPECT_EQ(control.m_textEditSlot, -1);
    EXPECT_EQ(Codes(notes), (Codes_t{{8, 0}}));

    // Esc closes the editor silently; keys typed in it never start number entry.
    notes.clear();
    Click(Middle(0));
    hEdit = Editor();
    ASSERT_NE(hEdit, nullptr);
    ::SetWindowTextW(hEdit, L"lost");
    Keys({'5', VK_ESCAPE}, hEdit);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(control.m_numberEditSlot, -1);
    EXPECT_EQ(control.GetItemText(0), CString(L"new text"));
    EXPECT_TRUE(notes.empty());

    // The whole-number field: its result goes through the slot's range.
    Click(Middle(1));
    hEdit = Editor();
    ASSERT_NE(hEdit, nullptr);
    wchar_t text[16] = {};
    ::GetWindowTextW(hEdit, text, 16);
    EXPECT_STREQ(text, L"5");
    ::SetWindowTextW(hEdit, L"77");
    Call([&] { control.SetFocus(); });
    EXPECT_EQ(control.GetItemValue(1), 40);
    EXPECT_EQ(Codes(notes), (Codes_t{{8, 0}}));

    // A text block is multi-line when its maximum is above 0.
    for (double maximum : {1.0, 0.0}) {
        control.SetItem(2, L"Block", 0, 0, maximum, 17, 0);
        control.SetItemCount(3);
        Lay();
        Click(Middle(2));
        hEdit = Editor();
        ASSERT_NE(hEdit, nullptr);
        EXPECT_EQ((::GetWindowLongW(hEdit, GWL_STYLE) & ES_MULTILINE) != 0, maximum > 0);
        Keys({VK_ESCAPE}, hEdit);
        EXPECT_EQ(Editor(), nullptr);
    }
}

TEST_F(MultiControlInputTest, DropDownListReportsTheChosenEntry)
{
    control.SetItem(0, L"", 0, 0, 0, 8, 0);
    for (const wchar_t* entry : {L"Red", L"Green", L"Blue"})
        control.AddListItem(0, entry, -1);
    control.SetItemValue(0, 1);
    control.SetItemCount(1);
    Lay();

    Click(Middle(0));
    HWND hList = Child(103);
    ASSERT_NE(hList, nullptr);
    EXPECT_EQ(::SendMessageW(hList, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(::SendMessageW(hList, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(control.m_listSlot, 0);
    EXPECT_TRUE(notes.empty());
    ::SendMessageW(hList, CB_SETCURSEL, 2, 0);
    Call([&] { control.SetFocus(); });
    PumpPending();
    EXPECT_EQ(Child(103), nullptr);
    EXPECT_EQ(control.GetItemValue(0), 2);
    EXPECT_EQ(Codes(notes), (Codes_t{{8, 0}}));

    // Esc leaves the value alone and says nothing.
    notes.clear();
    Click(Middle(0));
    hList = Child(103);
    ASSERT_NE(hList, nullptr);
    ::SendMessageW(hList, CB_SETCURSEL, 0, 0);
    Keys({VK_ESCAPE}, hList);
    PumpPending();
    EXPECT_EQ(control.GetItemValue(0), 2);
    EXPECT_TRUE(notes.empty());

    // The font slot lists the installed fonts and takes the chosen face name.
    control.SetItem(0, L"Arial", 0, 0, 0, 9, 0);
    Lay();
    Click(Middle(0));
    hList = Child(103);
    ASSERT_NE(hList, nullptr);
    ASSERT_GT(control.m_fontList.GetSize(), 1);
    EXPECT_EQ(::SendMessageW(hList, CB_GETCOUNT, 0, 0), control.m_fontList.GetSize());
    ::SendMessageW(hList, CB_SETCURSEL, 1, 0);
    Call([&] { control.SetFocus(); });
    EXPECT_EQ(control.GetItemText(0), control.m_fontList[1]);
    EXPECT_EQ(control.GetItemValue(0), 1);
}

TEST_F(MultiControlInputTest, ColourPopupDeliversTheColour)
{
    control.SetItem(0, L"Colour", RGB(1, 2, 3), 0, 0, 4, RGB(255, 255, 255));
    control.SetItemCount(1);
    Lay();
    // Left of the swatch area nothing opens.
    Click({control.m_itemRect[0].left + 5, Middle(0).y});
    EXPECT_EQ(control.m_colorSlot, -1);

    notes.clear();
    Click({control.m_itemRect[0].right - 20, Middle(0).y});
    EXPECT_EQ(control.m_colorSlot, 0);
    CXTPColorPopup* pPopup = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindColorPopup, reinterpret_cast<LPARAM>(&pPopup));
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->m_clrCurrent, RGB(1, 2, 3));
    EXPECT_EQ(pPopup->m_clrDefault, RGB(255, 255, 255));
    EXPECT_TRUE(notes.empty());
    COLORREF chosen = 0;
    for (int i = 0; i < pPopup->GetCellCount(); ++i) {
        const CXTPColorSelectorCtrl::COLOR_CELL* pCell = pPopup->FindCell(i);
        if (pCell != nullptr && pCell->dwKind == CXTPColorSelectorCtrl::xtpCellColor && pCell->clr != RGB(1, 2, 3)) {
            chosen = pCell->clr;
            Call([&] { pPopup->EndSelection(i); });
            break;
        }
    }
    PumpPending();
    EXPECT_EQ(control.GetItemValue(0), static_cast<double>(chosen));
    EXPECT_EQ(control.m_colorSlot, -1);
    EXPECT_EQ(Codes(notes), (Codes_t{{8, 0}}));
}

class MultiControlBrowseTest : public MultiControlInputTest
{
protected:
    void SetUp() override
    {
        MultiControlInputTest::SetUp();
        folder = fs::temp_directory_path() / "mc_input_browse";
        fs::remove_all(folder);
        fs::create_directories(folder / "thumbs");
        image = folder / "pic.png";
        std::ofstream(image) << "x";
    }
    void TearDown() override
    {
        MultiControlInputTest::TearDown();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // The dialog answers with the image (or cancels) and keeps what it was asked.
    void Answer(INT_PTR answer)
    {
        documentHost.OnRunFileDialog = [this, answer](CFileDialog& dialog) {
            title = dialog.m_ofn.lpstrTitle != nullptr ? dialog.m_ofn.lpstrTitle : L"";
            filter = dialog.m_ofn.lpstrFilter != nullptr ? dialog.m_ofn.lpstrFilter : L"";
            initialDir = dialog.m_ofn.lpstrInitialDir != nullptr ? dialog.m_ofn.lpstrInitialDir : L"";
            mustExist = (dialog.m_ofn.Flags & OFN_FILEMUSTEXIST) != 0;
            wcscpy_s(dialog.m_ofn.lpstrFile, dialog.m_ofn.nMaxFile, image.wstring().c_str());
            ++asked;
            return answer;
        };
    }
    fs::path folder, image;
    std::wstring title, filter, initialDir;
    bool mustExist = false;
    int asked = 0;
};

TEST_F(MultiControlBrowseTest, ImageButtonTakesTheChosenFile)
{
    // The thumbnail is named after the folder the image is chosen from.
    control.SetThumbnailFolder((folder / "thumbs").wstring().c_str());
    control.SetCurrentFolder(folder.wstring().c_str());
    const CString thumbnail = control.GetThumbnailPath(image.wstring().c_str());
    control.SetCurrentFolder(L"C:\\somewhere");
    control.SetItem(0, L"", 0, 0, 0, 5, 0);
    control.SetItemCount(1);
    Lay();
    ASSERT_FALSE(thumbnail.IsEmpty());
    std::ofstream(static_cast<const wchar_t*>(thumbnail)) << "old";

    const POINT button = {control.m_itemRect[0].right - 5, Middle(0).y};
    Answer(IDCANCEL);
    Click(button);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(control.GetItemText(0), CString(L""));
    EXPECT_EQ(control.GetItemValue(0), 0);
    EXPECT_TRUE(fs::exists(static_cast<const wchar_t*>(thumbnail)));
    EXPECT_EQ(Codes(notes), (Codes_t{{8, 0}}));

    notes.clear();
    Answer(IDOK);
    Click(button);
    EXPECT_EQ(title, L"Load image file");
    EXPECT_EQ(filter, L"All Supported Image Files");
    EXPECT_EQ(initialDir, L"C:\\somewhere");
    EXPECT_TRUE(mustExist);
    EXPECT_EQ(control.GetItemText(0), CString(image.wstring().c_str()));
    EXPECT_EQ(control.GetItemValue(0), 1);
    EXPECT_EQ(control.GetCurrentFolder(), CString(folder.wstring().c_str()));
    EXPECT_FALSE(fs::exists(static_cast<const wchar_t*>(thumbnail)));
    EXPECT_EQ(control.m_pressedButtonSlot, -1);
    EXPECT_EQ(Codes(notes), (Codes_t{{8, 0}}));

    // Away from the button nothing is asked.
    Click({control.m_itemRect[0].left + 5, Middle(0).y});
    EXPECT_EQ(asked, 2);
}

TEST_F(MultiControlBrowseTest, ApplicationModeKeepsTheFolder)
{
    control.SetCurrentFolder(L"C:\\somewhere");
    control.SetItem(0, L"", 0, 0, 0, 5, 10);
    control.SetItemCount(1);
    Lay();
    Answer(IDOK);
    Click({control.m_itemRect[0].right - 5, Middle(0).y});
    EXPECT_EQ(filter, L"Application");
    EXPECT_EQ(initialDir, L"");
    EXPECT_EQ(control.GetItemText(0), CString(image.wstring().c_str()));
    EXPECT_EQ(control.GetCurrentFolder(), CString(L"C:\\somewhere"));
}

TEST_F(MultiControlBrowseTest, FileListRowsStripAndButton)
{
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"})
        std::ofstream(folder / name) << "x";
    control.SetCurrentFolder(folder.wstring().c_str());
    control.SetItem(0, L"", -1, 0, 0, 23, 2);
    control.SetItemCount(1);
    Lay();
    const int files = static_cast<int>(control.m_fileList.GetSize());
    ASSERT_EQ(files, 6);
    const RECT rc = control.m_itemRect[0];

    // A row: the file is chosen at once.
    control.m_firstPaintedListRow = 0;
    Mouse(WM_LBUTTONDOWN, {rc.left + 20, rc.top + control.m_thumbRowHeight + 5}, MK_LBUTTON);
    EXPECT_EQ(control.GetItemValue(0), 1);
    EXPECT_EQ(control.GetItemText(0), control.m_fileList[1]);
    Mouse(WM_LBUTTONUP, {rc.left + 20, rc.top + 5});
    EXPECT_EQ(Codes(notes), (Codes_t{{8, 1}, {8, 1}}));

    // The strip: the list follows the mouse, and its release says nothing.
    notes.clear();
    Mouse(WM_LBUTTONDOWN, {rc.right - 5, rc.bottom - 21}, MK_LBUTTON);
    EXPECT_EQ(control.m_firstListRow, files - 2);
    EXPECT_EQ(control.m_dragging, 1);
    Mouse(WM_MOUSEMOVE, {rc.right - 5, rc.top}, MK_LBUTTON);
    EXPECT_EQ(control.m_firstListRow, 0);
    Mouse(WM_LBUTTONUP, {rc.right - 5, rc.top});
    EXPECT_TRUE(notes.empty());

    // The "..." button.
    Answer(IDOK);
    Click({rc.right - 5, rc.bottom - 5});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(control.GetItemValue(0), -1);
    EXPECT_EQ(control.GetItemText(0), CString(image.wstring().c_str()));
    EXPECT_EQ(control.GetCurrentFolder(), CString(folder.wstring().c_str()));
    EXPECT_EQ(Codes(notes), (Codes_t{{8, 0}}));
}
