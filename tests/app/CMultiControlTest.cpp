/*
 * Checks CMultiControl, a control whose slots hold a text, a value with bounds, a kind and an
 * extra number, by filling slots and comparing what the getters and the control's own fields then
 * hold. One suite drives a bare control with no window. Another uses a fixture with a created
 * child control, a parent and a record of the notes that arrive there. A third works on real files
 * in a temporary folder. Tables of cases drive much of it: the kind passed to SetItem decides how
 * bounds, value and extra are treated, and SetItemCount then decides which slots are shown and
 * enabled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CMultiControl.h"
#include "tests/app/MultiControlFixture.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ScrollNoteParent.h"

namespace fs = std::filesystem;

namespace {

using Note = ScrollNote;

using MultiControlTest = MultiControlFixture;

// Holds one SetItem call and the state it must leave. The inputs stand as value, minimum, maximum,
// extra, whereas SetItem takes the kind between maximum and extra, so the two orders must not be
// mixed up when adding rows.
struct SetItemCase
{
    int kind;
    double value, minimum, maximum, extra;
    double wantValue, wantMinimum, wantMaximum;
};

} // namespace

TEST(MultiControlModel, CreatedByClassNameWithOneDefaultSlider)
{
    // CreateObject looks the class up by its registered name and returns null if there is none,
    // hence the ASSERT before the pointer is used.
    CObject* pObject = CRuntimeClass::CreateObject("CMultiControl");
    ASSERT_NE(pObject, nullptr);
    // The IsKindOf check has to pass before the static_cast below, which does no checking of its
    // own.
    ASSERT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CMultiControl)));
    auto* pControl = static_cast<CMultiControl*>(pObject);
    EXPECT_EQ(pControl->GetShownCount(), 1);
    // Shown and defined counts are separate: a new control shows slot 0 although no SetItem call
    // has defined it.
    EXPECT_EQ(pControl->GetDefinedCount(), 0);
    EXPECT_EQ(pControl->GetItemText(0), CString(L"Default"));
    EXPECT_EQ(pControl->GetItemKind(0), 0);
    // 0 and 29 are the first and last valid slots, so the defaults are checked at both ends of the
    // arrays.
    for (int i : {0, 29}) {
        EXPECT_EQ(pControl->GetItemValue(i), 50);
        EXPECT_EQ(pControl->GetItemMinimum(i), 0);
        EXPECT_EQ(pControl->GetItemMaximum(i), 100);
        EXPECT_TRUE(pControl->GetItemEnabled(i));
    }
    EXPECT_EQ(pControl->m_backgroundColor, RGB(132, 137, 150));
    EXPECT_EQ(pControl->m_thumbRowHeight, 40);
    // The caller owns an object made by CreateObject. Deleting it through CObject works because
    // that class has a virtual destructor.
    delete pObject;
}

TEST_F(MultiControlTest, CreateInRectMakesAVisibleChildWithItsId)
{
    EXPECT_EQ(control.GetDlgCtrlID(), CMultiControl::kControlId);
    const LONG style = ::GetWindowLongW(control.m_hWnd, GWL_STYLE);
    // Masking first means that other style bits on the window do not affect the comparison.
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    EXPECT_EQ(::GetParent(control.m_hWnd), parent.m_hWnd);
    EXPECT_EQ(control.m_width, 300);
    EXPECT_EQ(control.m_height, 390);
    EXPECT_EQ(control.m_pParent, &parent);

    // A second creation moves the same window.
    const HWND hWnd = control.m_hWnd;
    ASSERT_TRUE(control.CreateInRect(RECT{0, 0, 100, 50}, &parent));
    EXPECT_EQ(control.m_hWnd, hWnd);
    RECT rc;
    control.GetClientRect(&rc);
    EXPECT_EQ(rc.right, 100);

    // Without a parent, creation reports failure and NotifyParent must cope with having nobody to
    // tell. The note record stays empty.
    CMultiControl orphan;
    EXPECT_FALSE(orphan.CreateInRect(RECT{0, 0, 10, 10}, nullptr));
    orphan.NotifyParent(8);
    EXPECT_TRUE(notes.empty());
}

TEST_F(MultiControlTest, PaintFillsTheBackground)
{
    control.SetBackgroundColor(RGB(10, 200, 30));
    // RDW_UPDATENOW makes the window paint before the call returns, so the pixel read below sees
    // the new colour rather than an earlier picture.
    control.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const HDC hdc = ::GetDC(control.m_hWnd);
    // Below the one default slider row.
    EXPECT_EQ(::GetPixel(hdc, 20, 100), RGB(10, 200, 30));
    ::ReleaseDC(control.m_hWnd, hdc);
}

// The kind can overrule the bounds passed in. Kind 13 turns -50..50 into 0..10 and keeps the value
// 3; kind 5 turns 3..9 into 0..1 and resets the value 1 to 0. Kinds 4 and 154 get 0..16777215, so
// 0x123456 survives although the caller gave a maximum of 5. Kind 12 keeps 0..4 but still drops
// the value 3 to 0.
TEST(MultiControlModel, SetItemForcesBoundsPerKind)
{
    const SetItemCase cases[] = {
        {0, 0, 0, 0, 0, 0, -0.1, 0}, // equal bounds: minimum just below
        {0, 150, 0, 100, 0, 100, 0, 100}, // clamped to the maximum
        {0, -5, 2, 8, 0, 2, 2, 8}, // clamped to the minimum
        {4, 0x123456, 0, 5, 0, 0x123456, 0, 16777215},
        {154, 0xFFFFFF, 0, 1, 0, 0xFFFFFF, 0, 16777215},
        {13, 3, -50, 50, 0, 3, 0, 10},
        {5, 1, 3, 9, 0, 0, 0, 1},
        {12, 3, 0, 4, 0, 0, 0, 4},
        {8, 0, 0, 0, 0, 0, -0.1, 0},
        {26, 1, 0, 0, 0, 0, -0.1, 0}, // bit flags below 1: no division anywhere
    };
    for (const SetItemCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value);
        // A fresh control for each case keeps the defined count below independent of earlier rows.
        CMultiControl control;
        control.SetItem(3, L"Cap", c.value, c.minimum, c.maximum, c.kind, c.extra);
        EXPECT_DOUBLE_EQ(control.GetItemValue(3), c.wantValue);
        EXPECT_DOUBLE_EQ(control.GetItemMinimum(3), c.wantMinimum);
        EXPECT_DOUBLE_EQ(control.GetItemMaximum(3), c.wantMaximum);
        EXPECT_EQ(control.GetItemKind(3), c.kind);
        EXPECT_EQ(control.GetItemText(3), CString(L"Cap"));
        EXPECT_TRUE(control.GetItemEnabled(3));
        // The defined count is the highest slot set plus one, not the number of calls: setting
        // slot 3 alone gives 4.
        EXPECT_EQ(control.GetDefinedCount(), 4);
    }
}

// Entry texts and data words are stored apart, so their indices can drift. "Fish" is entry 2, but
// its word 12 has data index 1, because "Round" was added with -1 and stored no word.
TEST(MultiControlModel, ListMaximumCountsEntriesAndDataWords)
{
    CMultiControl control;
    control.ResetList(1);
    control.SetItem(1, L"", 0, 0, 0, 8, 0);
    control.AddListItem(1, L"Plain", 7);
    control.AddListItem(1, L"Round", -1);
    control.AddListItem(1, L"Fish", 12);
    EXPECT_EQ(control.GetItemText(1), CString(L"Plain|Round|Fish"));
    EXPECT_DOUBLE_EQ(control.GetItemMaximum(1), 3);
    // SetItem was given equal bounds, which put the minimum at -0.1. Adding entries raises the
    // maximum to the entry count and leaves that minimum alone.
    EXPECT_DOUBLE_EQ(control.GetItemMinimum(1), -0.1);
    EXPECT_EQ(control.GetItemData(0), 7);
    EXPECT_EQ(control.GetItemData(1), 12);
    // -1 is the answer for an index past the stored words and for a negative one. FindItemData
    // also returns it when the word is absent.
    EXPECT_EQ(control.GetItemData(2), -1);
    EXPECT_EQ(control.GetItemData(-1), -1);
    EXPECT_EQ(control.FindItemData(12), 1);
    EXPECT_EQ(control.FindItemData(5), -1);
    control.ResetList(1);
    EXPECT_TRUE(control.GetItemText(1).IsEmpty());
    EXPECT_DOUBLE_EQ(control.GetItemMaximum(1), 0);
    // Resetting the list discards the data words along with the text, so index 0 no longer finds
    // the 7.
    EXPECT_EQ(control.GetItemData(0), -1);
}

TEST(MultiControlModel, SetItemEndsTypingAndClosesThePadWhateverTheIndex)
{
    CMultiControl control;
    control.SetItem(4, L"Point", 1, 0, 2, 22, 1);
    // Kind 15 is put in by hand, with slot 4 marked as expanded, to imitate an open pad. Closing
    // it must bring back kind 22, the one given to SetItem.
    control.m_itemKind[4] = 15;
    control.m_expandedPointSlot = 4;
    control.m_hoveredSlot = 2;
    control.m_numberEditSlot = 1;
    control.m_savedValue = 7;
    // Index 30 is one past the last slot, so no item is written and the defined count stays 5. The
    // editing state is still cleared, which shows that this happens regardless of the index check.
    control.SetItem(30, L"Nothing", 1, 0, 5, 4, 0);
    EXPECT_EQ(control.m_hoveredSlot, -1);
    EXPECT_EQ(control.m_numberEditSlot, -1);
    EXPECT_EQ(control.m_savedValue, 0);
    EXPECT_EQ(control.m_expandedPointSlot, -1);
    EXPECT_EQ(control.GetItemKind(4), 22);
    EXPECT_EQ(control.GetDefinedCount(), 5);
}

// Setting a value must also move the slider position, which is kept in the item's extra. For kind
// 11 the position follows the square root: 25 of 100 gives 100 * sqrt(0.25) = 50. For kind 13 the
// values 10, 1 and 0.1 lie at positions 0, 5 and 10, so five positions divide the value by ten.
// For kind 14 position 50 belongs to about 9.09 of 100.
TEST(MultiControlModel, ScaleSliderPositions)
{
    struct Case
    {
        int kind;
        double minimum, maximum, value;
        double wantValue, wantPosition;
    } const cases[] = {
        {13, 0, 10, 0, 1, 5}, // 0 stands for 1: the middle
        {13, 0, 10, 10, 10, 0}, // left end
        {13, 0, 10, 0.1, 0.1, 10}, // right end
        {11, 0, 100, 25, 25, 50},
        {11, 0, 100, 100, 100, 100},
        {11, 20, 20, 20, 20, 20}, // equal bounds: minimum moved down
        {14, 0, 100, 0, 0, 0},
        {14, 0, 100, 100, 100, 100},
        {14, 0, 100, 0.9 / 9.9 * 100, 0.9 / 9.9 * 100, 50},
        {164, 0, 100, 30, 30, 7}, // read-only: value only, the extra stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value);
        CMultiControl control;
        // The extra starts at 7 as a marker. Read-only kind 164 must still show 7 afterwards,
        // while the other rows must have replaced it with a computed position.
        control.SetItem(2, L"S", 50, c.minimum, c.maximum, c.kind, 7);
        control.SetItemValue(2, c.value);
        // Roots and logarithms are not exact in floating point, so a small tolerance is used
        // instead of equality.
        EXPECT_NEAR(control.GetItemValue(2), c.wantValue, 1e-9);
        EXPECT_NEAR(control.GetItemExtra(2), c.wantPosition, 1e-9);
    }
}

// The reverse of the previous test: the drag position goes in, is stored unchanged as the extra,
// and the value is derived from it. Kind 11 at 50 gives 100 * 0.5 * 0.5 = 25, while plain kind 0
// takes 42 as it is.
TEST(MultiControlModel, DragPositionGivesTheValue)
{
    struct Case
    {
        int kind;
        double maximum, position, wantValue;
    } const cases[] = {
        {11, 100, 50, 25}, {14, 100, 50, 0.9 / 9.9 * 100}, {13, 10, 0, 10}, {13, 10, 5, 1}, {13, 10, 10, 0.1},
        {0, 100, 42, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " position " << c.position);
        CMultiControl control;
        control.SetItem(0, L"S", 0, 0, c.maximum, c.kind, 0);
        control.SetDragValue(0, c.position);
        EXPECT_DOUBLE_EQ(control.GetItemExtra(0), c.position);
        EXPECT_NEAR(control.GetItemValue(0), c.wantValue, 1e-9);
    }
}

TEST(MultiControlModel, LinkedSlidersSkipOtherKinds)
{
    CMultiControl control;
    // An extra of 3000 links the three slots that follow, here 6, 7 and 8.
    control.SetItem(5, L"Lead", 0, 0, 100, 0, 3000);
    control.SetItem(6, L"A", 0, 0, 100, 0, 0);
    control.SetItem(7, L"Check", 0, 0, 1, 1, 0);
    control.SetItem(8, L"B", 0, 0, 5, 0, 0);
    control.SetItem(9, L"C", 0, 0, 100, 0, 0);
    control.SetItemValue(5, 7);
    EXPECT_EQ(control.GetItemValue(6), 7);
    // The check in slot 7 is left alone but still uses up one of the three links. Otherwise the
    // value would have reached slot 9, which must stay 0.
    EXPECT_EQ(control.GetItemValue(7), 0);
    EXPECT_EQ(control.GetItemValue(8), 7); // not clamped to its own range
    EXPECT_EQ(control.GetItemValue(9), 0);

    // Links running past the last slot stop there.
    control.SetItem(28, L"Late", 0, 0, 100, 0, 9000);
    control.SetItem(29, L"Last", 0, 0, 100, 0, 0);
    // 9000 asks for nine followers of slot 28, but slot 29 is the last one there is.
    control.SetItemValue(28, 12);
    EXPECT_EQ(control.GetItemValue(29), 12);
}

TEST(MultiControlModel, SetItemCountRejectsThirtyAndMore)
{
    CMultiControl control;
    // The order matters: 5 is accepted first, and the refused counts after it must leave that 5 in
    // place. A count of 30 is refused although there are 30 slots.
    for (int count : {5, 30, 31, -1}) {
        control.SetItemCount(count);
        EXPECT_EQ(control.GetShownCount(), 5) << count;
    }
    control.RemoveAll();
    // RemoveAll goes to zero shown slots, unlike a new control, which shows one.
    EXPECT_EQ(control.GetShownCount(), 0);
    EXPECT_EQ(control.GetDefinedCount(), 0);
}

// Rule items switch other slots on or off when SetItemCount runs. The size of a check's extra
// names its target counted from 1, and a negative sign reverses the effect: -4 on a checked item
// disables slot 3. Kind 6 governs all slots after its own. Kind 18 governs those up to its target,
// so slot 1 with 5 covers slots 2 to 4. Slots are handled in ascending order: in the "later rule"
// row slot 0 disables slot 3, then slot 1 enables it again.
TEST(MultiControlModel, EnablingRules)
{
    struct Rule
    {
        int slot, kind;
        double extra, value;
    };
    struct Case
    {
        const char* name;
        std::vector<Rule> rules;
        const char* wantEnabled; // slots 0..7
    } const cases[] = {
        {"check -4 checked disables slot 3", {{0, 1, -4, 1}}, "11101111"},
        {"check -4 unchecked enables slot 3", {{0, 1, -4, 0}}, "11111111"},
        {"check +3 unchecked disables slot 2", {{0, 1, 3, 0}}, "11011111"},
        {"switch +2 checked", {{0, 25, 2, 1}}, "11111111"},
        {"check pointing at itself does nothing", {{2, 1, 3, 0}}, "11111111"},
        {"check beyond the slots does nothing", {{0, 1, 40, 0}}, "11111111"},
        {"rest enabled while checked", {{2, 6, 0, 0}}, "11100000"},
        {"rest disabled while checked", {{2, 6, -1, 1}}, "11100000"},
        {"range up to slot 4", {{1, 18, 5, 0}}, "11000111"},
        {"inverted range", {{1, 18, -5, 1}}, "11000111"},
        {"later rule overwrites", {{0, 1, 4, 0}, {1, 1, 4, 1}}, "11111111"},
        {"read-only check still governs", {{0, 151, 2, 0}}, "10111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMultiControl control;
        // Plain sliders fill all eight slots first, and the rule items then replace some of them.
        for (int i = 0; i < 8; ++i)
            control.SetItem(i, L"S", 0, 0, 1, 0, 0);
        for (const Rule& r : c.rules)
            control.SetItem(r.slot, L"C", r.value, 0, 1, r.kind, r.extra);
        // Slot 7 is switched off by hand, yet rows that end in 1 expect it on: SetItemCount works
        // out the enabled flags afresh and drops earlier manual settings.
        control.SetItemEnabled(7, 0);
        control.SetItemCount(8);
        std::string enabled;
        for (int i = 0; i < 8; ++i)
            enabled += control.GetItemEnabled(i) ? '1' : '0';
        EXPECT_EQ(enabled, c.wantEnabled);
    }
}

TEST(MultiControlModel, ListEntries)
{
    CMultiControl control;
    control.SetItem(0, L"A|B|C", 0, 0, 2, 8, 0);
    const struct
    {
        int entry;
        const wchar_t* want;
    } cases[] = {{0, L"A"}, {1, L"B"}, {2, L"C"}, {3, L""}, {-1, L""}, {1000, L""}};
    // Entries are the pieces between the bars, counted from 0. An index outside them gives an
    // empty string.
    for (const auto& c : cases)
        EXPECT_EQ(control.GetListItemText(0, c.entry), CString(c.want)) << c.entry;

    // Empty pieces are skipped, not counted: "|X||Y|" has X as entry 0 and Y as entry 1.
    control.SetItem(1, L"|X||Y|", 0, 0, 2, 8, 0);
    EXPECT_EQ(control.GetListItemText(1, 0), CString(L"X"));
    EXPECT_EQ(control.GetListItemText(1, 1), CString(L"Y"));

    control.SetListItemText(0, 1, L"Bee");
    EXPECT_EQ(control.GetItemText(0), CString(L"A|Bee|C"));
    // Entry 3 does not exist in a list of three, so the text is neither stored nor appended.
    control.SetListItemText(0, 3, L"D");
    EXPECT_EQ(control.GetItemText(0), CString(L"A|Bee|C"));
}

// The size of the range sets the precision. For kind 0, a range of 100 shows whole numbers, 50
// shows two decimals and 1 shows three. An extra of 1 forces whole numbers. Whole numbers are cut,
// not rounded: 42.7 gives "42" and 12.9 gives "12". Kind 11 keeps two decimals even at a range of
// 100, and kinds 1 and 4 have no number text.
TEST(MultiControlModel, FormatItemValue)
{
    struct Case
    {
        int kind;
        double minimum, maximum, extra, value;
        const wchar_t* want;
    } const cases[] = {
        {0, 0, 100, 0, 42.7, L"42"},    {0, 0, 1, 0, 0.25, L"0.250"},   {0, 0, 50, 0, 12.346, L"12.35"},
        {0, 0, 50, 1, 12.9, L"12"},     {0, -1, 0, 0, -0.5, L"-0.500"}, {150, 0, 100, 0, 7, L"7"},
        {11, 0, 1, 0, 0.5, L"0.500"},   {11, 0, 100, 0, 25, L"25.00"},  {13, 0, 10, 0, 2, L"2.00"},
        {14, 0, 1, 0, 0.125, L"0.125"}, {1, 0, 1, 0, 1, L""},           {4, 0, 0, 0, 255, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value);
        CMultiControl control;
        control.SetItem(0, L"S", c.value, c.minimum, c.maximum, c.kind, c.extra);
        control.SetItemCount(1);
        EXPECT_EQ(control.FormatItemValue(0), CString(c.want));
    }
    CMultiControl control;
    control.SetItem(3, L"S", 5, 0, 10, 0, 0);
    // A count of 3 shows slots 0 to 2, so slot 3 is defined but not shown and formats to nothing.
    control.SetItemCount(3);
    EXPECT_TRUE(control.FormatItemValue(3).IsEmpty()); // not shown
}

TEST_F(MultiControlTest, EditableNeedsActiveEnabledEditableKind)
{
    control.SetItem(0, L"S", 1, 0, 10, 0, 0);
    control.SetItem(1, L"R", 1, 0, 10, 150, 0);
    control.SetItem(2, L"", 0, 0, 10, 100, 0);
    control.SetItemCount(3);
    EXPECT_TRUE(control.IsItemEditable(0));
    EXPECT_FALSE(control.IsItemEditable(1));
    EXPECT_FALSE(control.IsItemEditable(2));
    control.SetItemEnabled(0, 0);
    EXPECT_FALSE(control.IsItemEditable(0));
    // Any nonzero number enables an item; 5 serves as well as 1.
    control.SetItemEnabled(0, 5);
    control.SetActive(0);
    EXPECT_FALSE(control.IsItemEditable(0));
    // The control is made active again before its window is disabled, so that the next check can
    // fail for the window state alone.
    control.SetActive(1);
    control.EnableWindow(FALSE);
    EXPECT_FALSE(control.IsItemEditable(0));
    control.EnableWindow(TRUE);
    EXPECT_TRUE(control.IsItemEditable(0));
}

TEST_F(MultiControlTest, IndicesOutsideTheSlotsDoNothing)
{
    // Slot 0 gets a known text, value and lane so that a stray write from the calls below would
    // show up in the checks after the loop.
    control.SetItem(0, L"A|B", 1, 0, 2, 8, 0);
    control.SetItemLane(0, 3);
    control.SetItemCount(1);
    // These are the index just below the range, the one just past it and one far outside.
    for (int bad : {-1, 30, 1000}) {
        SCOPED_TRACE(bad);
        control.SetItem(bad, L"X", 1, 0, 5, 0, 0);
        control.AddListItem(bad, L"X", 4);
        control.ResetList(bad);
        control.SetItemLane(bad, 2);
        control.SetItemValue(bad, 3);
        control.SetItemEnabled(bad, 0);
        control.SetListItemText(bad, 0, L"X");
        control.SetItemText(bad, L"X");
        control.SelectListedFile(bad);
        control.SetDragValue(bad, 1);
        Call([&] { control.ApplyEditedText(bad, L"9"); });
        EXPECT_EQ(control.GetItemValue(bad), 0);
        EXPECT_FALSE(control.GetItemEnabled(bad));
        EXPECT_FALSE(control.IsItemEditable(bad));
        EXPECT_TRUE(control.GetListItemText(bad, 0).IsEmpty());
        EXPECT_TRUE(control.FormatItemValue(bad).IsEmpty());
        EXPECT_TRUE(control.GetItemText(bad).IsEmpty());
        EXPECT_EQ(control.GetItemKind(bad), 100);
        EXPECT_EQ(control.GetItemLane(bad), 0);
        EXPECT_EQ(control.GetItemData(bad), -1);
    }
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(control.GetDefinedCount(), 1);
    EXPECT_EQ(control.GetItemText(0), CString(L"A|B"));
    EXPECT_EQ(control.GetItemValue(0), 1);
    EXPECT_EQ(control.GetItemLane(0), 3);
    EXPECT_TRUE(control.GetItemEnabled(0));
    // Slots that were never set must still hold the default value 50.
    for (int i = 1; i < CMultiControl::kSlotCount; ++i)
        EXPECT_EQ(control.GetItemValue(i), 50) << i;
}

// A note carries the low 16 bits of the active item's value, or 0 when no slot is active. RGB puts
// red in the lowest byte, so the colour is 0x302010 and its low word 0x2010. A negative value
// appears in two's complement, -3 as 0xFFFD. The notes must be posted, not sent.
TEST_F(MultiControlTest, NotificationsArePostedWithTheActiveValue)
{
    control.SetItem(2, L"Colour", RGB(0x10, 0x20, 0x30), 0, 0, 4, 0);
    control.SetItem(3, L"Neg", -3, -10, 10, 0, 0);
    control.SetItemCount(4);
    struct Case
    {
        int active, code, wantHigh;
    } const cases[] = {
        {2, 5, 0x2010}, // 0x302010 cut to 16 bits
        {3, 8, 0xFFFD}, // -3
        {-1, 8, 0},
    };
    for (const Case& c : cases) {
        notes.clear();
        control.m_activeSlot = c.active;
        Call([&] { control.NotifyParent(c.code); });
        // The ASSERT stops the test before notes[0] would be read from an empty record.
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].code, c.code);
        EXPECT_EQ(notes[0].high, c.wantHigh);
        EXPECT_FALSE(notes[0].sent);
    }
}

TEST_F(MultiControlTest, EditorResultsNotifyWithZeroHighWord)
{
    control.SetItem(0, L"", 0, 0, 0, 8, 0);
    control.SetItem(1, L"", 0, 0, 0, 9, 0);
    control.SetItem(2, L"Count", 5, 2, 40, 16, 0);
    control.SetItem(3, L"old", 0, 0, 0, 7, 0);
    control.SetItem(4, L"Colour", 0, 0, 0, 4, 0);
    for (const wchar_t* entry : {L"A", L"B", L"C", L"D"})
        control.AddListItem(0, entry, -1);
    control.SetItemCount(5);
    // The font names are added by hand so that the result does not depend on the fonts installed
    // on the machine.
    control.m_fontList.Add(CString(L"Default"));
    control.m_fontList.Add(CString(L"Arial"));
    // Even with a slot still marked active, a delivered result carries no value.
    control.m_activeSlot = 2;

    // The choice is held within the item's bounds. Four entries give a maximum of 4, so entry 9
    // becomes 4, one more than the last entry index. No entry, -1, is raised to the minimum of
    // -0.1. For the font slot the limit is the last font index, 1 for two fonts, and its text
    // becomes that font's name.
    struct Case
    {
        const char* name;
        int listSlot;
        int entry;
        double wantValue;
    } const lists[] = {
        {"entry in range", 0, 2, 2},
        {"entry beyond the list", 0, 9, 4},
        {"no entry raised to the minimum", 0, -1, -0.1},
        {"font beyond the fonts", 1, 7, 1},
    };
    for (const Case& c : lists) {
        SCOPED_TRACE(c.name);
        notes.clear();
        // Applying a choice sets m_listSlot back to -1, so it has to be set again for each case.
        control.m_listSlot = c.listSlot;
        Call([&] { control.ApplyListChoice(c.entry); });
        EXPECT_DOUBLE_EQ(control.GetItemValue(c.listSlot), c.wantValue);
        EXPECT_EQ(control.m_listSlot, -1);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].code, 8);
        EXPECT_EQ(notes[0].high, 0);
    }
    EXPECT_EQ(control.GetItemText(1), CString(L"Arial"));

    notes.clear();
    Call([&] { control.ApplyEditedText(2, L"99"); });
    EXPECT_EQ(control.GetItemValue(2), 40);
    // Text that is not a number counts as 0 and is then raised to the minimum of 2, just as 99 was
    // cut to the maximum of 40.
    Call([&] { control.ApplyEditedText(2, L"abc"); });
    EXPECT_EQ(control.GetItemValue(2), 2);
    Call([&] { control.ApplyEditedText(3, L"new text"); });
    EXPECT_EQ(control.GetItemText(3), CString(L"new text"));
    control.m_colorSlot = 4;
    Call([&] { control.ApplyChosenColor(RGB(1, 2, 3)); });
    EXPECT_EQ(control.GetItemValue(4), RGB(1, 2, 3));
    // Two number edits, one text edit and one colour make four notes, one per delivered result.
    EXPECT_EQ(notes.size(), 4u);

    // A list or colour slot that is not shown takes nothing.
    notes.clear();
    // Slot 7 lies beyond the five shown slots, and -1 below means that no colour slot is waiting.
    control.m_listSlot = 7;
    Call([&] { control.ApplyListChoice(1); });
    control.m_colorSlot = -1;
    Call([&] { control.ApplyChosenColor(RGB(9, 9, 9)); });
    EXPECT_TRUE(notes.empty());
}

// The installed fonts vary by machine, so the order is checked rather than the names. Names
// containing @, which Windows uses for vertical variants, must be left out.
TEST(MultiControlModel, FontListStartsWithDefaultThenSorted)
{
    CMultiControl control;
    control.EnumFontNames();
    ASSERT_GE(control.m_fontList.GetSize(), 2);
    EXPECT_EQ(control.m_fontList[0], CString(L"Default"));
    for (INT_PTR i = 1; i < control.m_fontList.GetSize(); ++i) {
        EXPECT_EQ(control.m_fontList[i].Find(L'@'), -1) << i;
        // "Default" at index 0 is outside the sorting, so comparison starts with the second real
        // font. Requiring strictly less also rules out duplicates.
        if (i > 1) {
            EXPECT_LT(control.m_fontList[i - 1].Compare(control.m_fontList[i]), 0) << i;
        }
    }
}

namespace {

// Gives each test its own control and a folder with a known mix of names. Three of them should be
// listed: a.JPG, b.png and d.Pn0. The text file, the .tmb file and the directory sub.png should
// not.
class MultiControlFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        folder = fs::temp_directory_path() / (L"mc_files_" + std::to_wstring(::GetCurrentProcessId()));
        // Process ids are reused, so a folder left by an earlier run is cleared first; extra files
        // would upset the counts.
        fs::remove_all(folder);
        // A directory with an image extension checks that the listing does not go by the name
        // alone.
        fs::create_directories(folder / L"sub.png");
        for (const wchar_t* name : {L"b.png", L"a.JPG", L"c.txt", L"d.Pn0", L"b.png.tmb"})
            std::ofstream(folder / name) << "x";
        // Items of kind 23 are listed from the current folder, so it must be set before a test
        // calls SetItem.
        control.SetCurrentFolder(Folder());
    }
    void TearDown() override { fs::remove_all(folder); }

    CString Folder() const { return CString(folder.wstring().c_str()); }
    CString Path(const wchar_t* name) const { return Folder() + L"\\" + name; }

    fs::path folder;
    CMultiControl control;
};

} // namespace

// SetItem with kind 23 lists the folder and looks for the item's file by name, ignoring case and
// the directory it was given with. A match replaces the text with the path in the current folder.
// Otherwise the value is -1, and a file that does not exist turns the text into a "Missing:"
// message. The passed value of 5 plays no part.
TEST_F(MultiControlFilesTest, FileListChoosesTheNamedImage)
{
    struct Case
    {
        const char* name;
        CString text;
        CString wantText;
        double wantValue;
    } const cases[] = {
        {"file in the folder", Path(L"b.png"), Path(L"b.png"), 1},
        {"same name elsewhere, other case", CString(L"Q:\\gone\\B.PNG"), Path(L"b.png"), 1},
        {"missing file", CString(L"Q:\\gone\\zz.png"), CString(L"Missing: zz.png"), -1},
        {"no file", CString(), CString(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control.SetItem(2, c.text, 5, 0, 0, 23, 4);
        // The size stays 3 over repeated calls, so the list is rebuilt rather than added to. The
        // ASSERT also protects the indexing below.
        ASSERT_EQ(control.m_fileList.GetSize(), 3);
        EXPECT_EQ(control.m_fileList[0], Path(L"a.JPG"));
        EXPECT_EQ(control.m_fileList[1], Path(L"b.png"));
        EXPECT_EQ(control.m_fileList[2], Path(L"d.Pn0"));
        EXPECT_EQ(control.GetItemText(2), c.wantText);
        EXPECT_DOUBLE_EQ(control.GetItemValue(2), c.wantValue);
        EXPECT_DOUBLE_EQ(control.GetItemMaximum(2), 3);
        EXPECT_DOUBLE_EQ(control.GetItemExtra(2), 4);
        // The extra gives the visible rows. Three files fit into four rows, so nothing is
        // scrolled.
        EXPECT_EQ(control.m_firstListRow, 0);
    }
}

TEST_F(MultiControlFilesTest, MissingFolderListsNothing)
{
    for (const CString& missing : {Folder() + L"\\nowhere", CString()}) {
        control.SetCurrentFolder(missing);
        control.SetItem(0, Path(L"b.png"), 0, 0, 0, 23, 3);
        EXPECT_EQ(control.m_fileList.GetSize(), 0);
        EXPECT_EQ(control.GetItemText(0), Path(L"b.png")); // the file itself still exists
        EXPECT_DOUBLE_EQ(control.GetItemValue(0), -1);
        EXPECT_DOUBLE_EQ(control.GetItemMaximum(0), 0);
    }
}

// With 3 visible rows and 23 files, the first row can be at most 20. Choosing index 22 would
// centre at 22 - 1 = 21 and is cut to 20. Index 4 is already in rows 2 to 4, so the view does not
// move.
TEST_F(MultiControlFilesTest, SelectListedFileScrollsTheChosenRowIntoView)
{
    for (int i = 0; i < 20; ++i)
        std::ofstream(folder / (L"img" + std::to_wstring(100 + i) + L".bmp")) << "x";
    // Sorted without extensions: a, b, d, then img100 .. img119 at 3 .. 22.
    struct Case
    {
        const wchar_t* name;
        int firstBefore;
        int wantIndex, wantFirst;
    } const cases[] = {
        {L"img110.bmp", 0, 13, 12}, // centred: 13 - 3 / 2
        {L"img119.bmp", 0, 22, 20}, // limited to count - rows
        {L"img101.bmp", 2, 4, 2}, // already visible
        {L"a.JPG", 12, 0, 0}, // before the first row: limited to 0
        {L"none.png", 7, -1, 7}, // not listed: no scrolling
    };
    control.SetItem(0, Path(L"a.JPG"), 0, 0, 0, 23, 3);
    ASSERT_EQ(control.m_fileList.GetSize(), 23);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wantIndex);
        control.m_firstListRow = c.firstBefore;
        // The text must be set before the call, because SelectListedFile finds the row from the
        // slot's text.
        control.SetItemText(0, Path(c.name));
        control.SelectListedFile(0);
        EXPECT_DOUBLE_EQ(control.GetItemValue(0), c.wantIndex);
        EXPECT_EQ(control.m_firstListRow, c.wantFirst);
    }
}

TEST_F(MultiControlFilesTest, AThousandFiles)
{
    constexpr int kMany = 1000;
    // The files are created in descending order, so an ascending list must come from sorting and
    // not from the order of creation.
    for (int i = kMany - 1; i >= 0; --i)
        std::ofstream(folder / (L"p" + std::to_wstring(10000 + i) + L".png"));
    control.SetItem(1, Path(L"p10999.png"), 0, 0, 0, 23, 5);
    ASSERT_EQ(control.m_fileList.GetSize(), kMany + 3);
    EXPECT_EQ(control.m_fileList[3], Path(L"p10000.png"));
    EXPECT_EQ(control.m_fileList[kMany + 2], Path(L"p10999.png"));
    EXPECT_DOUBLE_EQ(control.GetItemValue(1), kMany + 2);
    // The last file has index 1002. Centring it in 5 rows would start at 1000, but the limit is
    // 1003 - 5 = 998, which fills the last page.
    EXPECT_EQ(control.m_firstListRow, kMany + 3 - 5);
}

// With no thumbnail folder the suffix is added to the image path. With one, the file goes there
// under a name built from the last directory name and the image name, with spaces turned into
// underscores: "My Art" and a.png give TMB_My_Art_a.png.tmb. An image given without a directory
// just gets the suffix. Trailing backslashes on the folders must not double the separator or lose
// the directory name.
TEST_F(MultiControlFilesTest, ThumbnailPaths)
{
    struct Case
    {
        const wchar_t* thumbFolder;
        const wchar_t* current;
        const wchar_t* image;
        const wchar_t* want;
    } const cases[] = {
        {L"", L"C:\\Pics", L"C:\\Pics\\a.png", L"C:\\Pics\\a.png.tmb"},
        {L"C:\\Thumbs", L"C:\\Pics", L"a.png", L"a.png.tmb"},
        {L"C:\\Thumbs", L"C:\\Pics\\My Art", L"C:\\Pics\\My Art\\a.png", L"C:\\Thumbs\\TMB_My_Art_a.png.tmb"},
        {L"C:\\Thumbs\\", L"C:\\Pics\\", L"C:\\Pics\\a.png", L"C:\\Thumbs\\TMB_Pics_a.png.tmb"},
    };
    // The control is shared between the cases, so both folders are set each time and nothing
    // carries over.
    for (const Case& c : cases) {
        control.SetThumbnailFolder(c.thumbFolder);
        control.SetCurrentFolder(c.current);
        EXPECT_EQ(control.GetThumbnailPath(c.image), CString(c.want)) << c.want;
    }
}

TEST_F(MultiControlFilesTest, DamagedOrMissingThumbnailsAreNotListed)
{
    // "b.png.tmb" holds one byte, not a picture; "a.JPG" has none at all.
    control.SetItem(0, Path(L"a.JPG"), 0, 0, 0, 23, 3);
    for (INT_PTR i = 0; i < control.m_fileList.GetSize(); ++i)
        EXPECT_NE(control.m_fileList[i].Right(4), CString(L".tmb"));
    // No thumbnail folder was set, so the path points beside the image, at the one-byte file
    // itself.
    EXPECT_EQ(control.GetThumbnailPath(Path(L"b.png")), Path(L"b.png.tmb"));
    EXPECT_EQ(control.GetItemText(0), Path(L"a.JPG"));
    // Having no thumbnail does not keep an image from being chosen: a.JPG is still found at index
    // 0.
    EXPECT_DOUBLE_EQ(control.GetItemValue(0), 0);
}
