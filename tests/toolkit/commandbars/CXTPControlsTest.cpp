/*
 * Checks a command bar's control list: index handling, the class chosen for a type and id, loading
 * from a menu, changing a control's type, comparison with stored originals, and the saved format.
 * Most tests use a bare CXTPControls on the stack, with no window or bar; the menu test takes its
 * list from a CXTPCommandBar instead. The two archive tests write the bytes by hand, with Str for
 * the texts and ControlRecord for records of the current schema, and pass them through
 * CXTPPropExchangeArchive. A change in the order or set of saved values therefore shows as a byte
 * difference or a failed load.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/CMenu.h"
#include "tests/support/LittleEndianBytes.h"
#include "tests/support/MemoryArchive.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControlCustom.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControlRecentFileList.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPOriginalControls.h"
#include "toolkit/commandbars/DAV_BARS_STATE_PARAM.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "toolkit/foundation/CXTPResourceManager.h"

namespace {

using Bytes = std::vector<BYTE>;

// n plain buttons with ids 1.. in a list of no bar.
void AddButtons(CXTPControls& controls, int nCount)
{
    // Ids run up from 100 in index order: a count of 3 gives 100, 101 and 102 at indexes 0 to 2.
    // Later checks name 100 and 101 directly.
    for (int i = 0; i < nCount; i++)
        controls.Add(CXTPControl::xtpControlButton, 100 + i);
}

// The archive's string form (Unicode marker, then the length and the characters).
LittleEndianBytes& Str(LittleEndianBytes& b, const wchar_t* psz)
{
    const size_t n = std::wcslen(psz);
    // The length goes into a single byte, so this form only fits strings of fewer than 255
    // characters; in MFC's format 0xFF there announces a longer length field. L"Go" becomes FF FE
    // FF 02 47 00 6F 00.
    b.Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(static_cast<BYTE>(n));
    for (size_t i = 0; i < n; i++)
        b.Byte(static_cast<BYTE>(psz[i])).Byte(static_cast<BYTE>(psz[i] >> 8));
    return b;
}

// The saved values of a plain control at schema 42.
void ControlRecord(LittleEndianBytes& b, int nId, const wchar_t* pszCaption, BOOL bBeginGroup)
{
    // The values carry no names in the archive, so their order is the format: one value moved or
    // left out shifts all that follow.
    b.Int(1).Int(nId).Int(0).Int(bBeginGroup).Int(0).Int(0).Int(0); // Type .. HideFlags
    Str(b, pszCaption);
    // An empty text still takes four bytes, FF FE FF 00, and can't be skipped.
    for (int i = 0; i < 4; i++)
        Str(b, L""); // shortcut, tooltip, description, parameter
    b.Int(0); // CustomIconId
    Str(b, L""); // CustomCaption
    Str(b, L""); // Category
    b.Byte(0).Byte(0).Byte(0).Byte(0); // two empty template maps
    // The -1 is the custom style and means none. Schema 17 wrote 0 for the same thing, which the
    // last test here covers.
    b.Int(0).Int(1).Int(-1).Int(0).Int(0); // DefaultItem .. Style
    b.Int(0).Int(0).Int(0); // Width, Height, ExecuteOnPressInterval
    Str(b, L""); // ShortcutTextAuto
    Str(b, L""); // KeyboardTip
    b.Int(0).Int(0); // IconSize
    Str(b, L""); // CustomShortcutText
}

} // namespace

TEST(CXTPControlsTest, InsertAtClampsAndGetNextIndexWraps)
{
    struct InsertCase
    {
        int nBefore;
        int nExpected;
    };
    // With three controls present, -1 and 8 are both outside the list and append at index 3. So
    // does 3, being the count; 0 goes in front.
    for (const InsertCase& c : {InsertCase{-1, 3}, InsertCase{0, 0}, InsertCase{3, 3}, InsertCase{8, 3}}) {
        CXTPControls controls;
        AddButtons(controls, 3);
        CXTPControl* pControl = controls.InsertAt(new CXTPControlButton, c.nBefore);
        EXPECT_EQ(c.nExpected, pControl->GetIndex()) << c.nBefore;
        EXPECT_EQ(pControl, controls.GetAt(c.nExpected));
    }

    CXTPControls controls;
    AddButtons(controls, 4);
    // Only index 2 stays visible, so a search in either direction has to end there.
    for (int i = 0; i < 4; i++)
        controls.GetAt(i)->SetVisible(i == 2);
    struct NextCase
    {
        int nStart;
        int nStep;
        int nExpected;
    };
    // A start of -1 means from outside the list: stepping forward it passes 0 and 1 to reach 2,
    // stepping backward it passes 3. Starting on 2 itself also gives 2, as no other control is
    // visible.
    const NextCase cases[] = {{-1, 1, 2}, {2, 1, 2}, {-1, -1, 2}, {3, -1, 2}};
    for (const NextCase& c : cases)
        EXPECT_EQ(c.nExpected, controls.GetNextIndex(c.nStart, c.nStep)) << c.nStart << " " << c.nStep;
    controls.GetAt(2)->SetVisible(FALSE);
    // With nothing visible the start value comes back, -1 for -1 and 2 for 2. A result of 0 or
    // more is thus no proof that the control there is visible.
    EXPECT_EQ(-1, controls.GetNextIndex(-1, 1));
    EXPECT_EQ(2, controls.GetNextIndex(2, 1));
    // The last index comes first going backwards.
    controls.GetAt(3)->SetVisible(TRUE);
    // Visible are now 0 and 3, so the forward step from 3 has to wrap round the end to reach 0.
    controls.GetAt(0)->SetVisible(TRUE);
    EXPECT_EQ(3, controls.GetNextIndex(-1, -1));
    EXPECT_EQ(0, controls.GetNextIndex(3, 1));
}

TEST(CXTPControlsTest, AddMakesControlsByTypeThroughTheTable)
{
    struct Case
    {
        int nType;
        int nId;
        BOOL bTemporary;
        CRuntimeClass* pClass; // null: no control
    };
    // Type and id decide the class together. Id 35003 gives the recent-file list for a permanent
    // button but a plain button for a temporary one. The split-button popup shares the class
    // CXTPControlPopup yet keeps its own type, and type 12 gives no control.
    const Case cases[] = {
        {CXTPControl::xtpControlButton, 2300, FALSE, RUNTIME_CLASS(CXTPControlButton)},
        {CXTPControl::xtpControlButton, 35003, TRUE, RUNTIME_CLASS(CXTPControlButton)},
        {CXTPControl::xtpControlButton, 35003, FALSE, RUNTIME_CLASS(CXTPControlRecentFileList)},
        {CXTPControl::xtpControlSplitButtonPopup, 0, FALSE, RUNTIME_CLASS(CXTPControlPopup)},
        {CXTPControl::xtpControlCustom, 2300, FALSE, RUNTIME_CLASS(CXTPControlCustom)},
        {12, 2300, FALSE, nullptr},
    };
    for (const Case& c : cases) {
        CXTPControls controls;
        CXTPControl* pControl = controls.Add(c.nType, c.nId, nullptr, -1, c.bTemporary);
        // A type without a class must leave the list empty, not holding a null entry. The checks
        // further down dereference the control, so this case stops here.
        if (c.pClass == nullptr) {
            EXPECT_EQ(nullptr, pControl) << c.nType << " " << c.nId;
            EXPECT_EQ(0, controls.GetCount());
            continue;
        }
        ASSERT_NE(nullptr, pControl) << c.nType << " " << c.nId;
        EXPECT_EQ(c.pClass, pControl->GetRuntimeClass());
        EXPECT_EQ(c.nType, pControl->GetType());
        EXPECT_EQ(c.bTemporary, pControl->IsTemporary());
    }
}

TEST(CXTPControlsTest, MenuItemsWithANumberAfterTheTab)
{
    CMenu menu;
    ASSERT_TRUE(DAVGetResourceManager()->LoadMenu(&menu, IDR_TEST_MENU_ITEMS));
    CXTPCommandBar bar;
    CXTPControls* pControls = bar.GetControls();
    ASSERT_TRUE(pControls->LoadMenu(&menu));
    ASSERT_EQ(3, pControls->GetCount());

    // A popup in a plain menu resource has no command id of its own, so the number after the tab
    // becomes its id, and the caption ends before the tab.
    CXTPControl* pPopup = pControls->GetAt(0);
    EXPECT_EQ(CXTPControl::xtpControlPopup, pPopup->GetType());
    EXPECT_EQ(712, pPopup->GetID());
    EXPECT_STREQ(L"Colors", pPopup->GetCaption());
    ASSERT_NE(nullptr, pPopup->GetCommandBar());
    EXPECT_EQ(ID_TEST_RED, pPopup->GetCommandBar()->GetControl(0)->GetID());

    // This item does have a command id, so the same 712 stays text and lands in the automatic
    // shortcut text instead.
    CXTPControl* pPlain = pControls->GetAt(1);
    EXPECT_EQ(ID_TEST_COLORS, pPlain->GetID());
    EXPECT_STREQ(L"Colors", pPlain->GetCaption());
    EXPECT_STREQ(L"712", pPlain->GetShortcutTextAuto());

    CXTPControl* pObject = pControls->GetAt(2);
    EXPECT_EQ(RUNTIME_CLASS(CXTPControlButton), pObject->GetRuntimeClass());
    EXPECT_EQ(ID_TEST_OLEVERBS, pObject->GetID());
}

TEST(CXTPControlsTest, SetControlTypeCopiesOriginalsAndChanges)
{
    CXTPControls controls;
    AddButtons(controls, 2);
    CXTPControl* pPopup = controls.Add(CXTPControl::xtpControlPopup, 0);
    // Both popup types share one class, so the type is changed in place and the same pointer comes
    // back.
    EXPECT_EQ(pPopup, controls.SetControlType(2, CXTPControl::xtpControlSplitButtonPopup));
    EXPECT_EQ(CXTPControl::xtpControlSplitButtonPopup, pPopup->GetType());

    controls.GetAt(0)->SetCaption(L"First");
    // A button can't turn into a popup object in place, so a new control takes over index 0 with
    // the caption and id of the old one, and the count stays 3. A pointer fetched earlier for
    // index 0 no longer names the control in the list.
    CXTPControl* pNew = controls.SetControlType(0, CXTPControl::xtpControlPopup);
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(RUNTIME_CLASS(CXTPControlPopup), pNew->GetRuntimeClass());
    EXPECT_EQ(0, pNew->GetIndex());
    EXPECT_EQ(3, controls.GetCount());
    EXPECT_STREQ(L"First", pNew->GetCaption());
    EXPECT_EQ(100, pNew->GetID());
    // An index past the end changes nothing and gives null.
    EXPECT_EQ(nullptr, controls.SetControlType(9, CXTPControl::xtpControlButton));

    // Temporary controls are left out of copies and originals.
    controls.Add(CXTPControl::xtpControlButton, 200, nullptr, -1, TRUE);
    // The list counts as changed while it has no originals; CreateOriginalControls then makes the
    // present state the one to compare with. Of the four controls, three are kept as originals.
    EXPECT_TRUE(controls.IsChanged());
    controls.CreateOriginalControls();
    ASSERT_NE(nullptr, controls.GetOriginalControls());
    EXPECT_EQ(3, controls.GetOriginalControls()->GetCount());
    EXPECT_FALSE(controls.IsChanged());
    CXTPControls copy;
    copy.Copy(&controls, TRUE);
    EXPECT_EQ(3, copy.GetCount());
    EXPECT_FALSE(copy.IsChanged());
    controls.GetAt(1)->SetBeginGroup(TRUE);
    EXPECT_TRUE(controls.IsChanged());
    // The comparison goes by content, not by object: a fresh button with id 101 at index 1
    // replaces the altered one, and the list equals its originals again.
    controls.RemoveAt(1);
    controls.Add(CXTPControl::xtpControlButton, 101, nullptr, 1);
    EXPECT_FALSE(controls.IsChanged());
}

TEST(CXTPControlsTest, AListIsSavedByteForByteAndReadBack)
{
    // Temporary buttons stand at indexes 0 and 2, so leaving them out must not upset the count or
    // the order. Ids 5, 6 and 9 are saved, with a count of 3.
    CXTPControls controls;
    controls.Add(CXTPControl::xtpControlButton, 7, nullptr, -1, TRUE);
    controls.Add(CXTPControl::xtpControlButton, 5)->SetCaption(L"Go");
    controls.Add(CXTPControl::xtpControlButton, 8, nullptr, -1, TRUE);
    controls.Add(CXTPControl::xtpControlButton, 6)->SetBeginGroup(TRUE);
    controls.Add(CXTPControl::xtpControlButton, 9);
    DAV_BARS_STATE_PARAM param;
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        px.SetContext(&param);
        controls.DoPropExchange(&px);
    });

    LittleEndianBytes expected;
    expected.Byte(3).Byte(0); // "Control" count
    const char* pszClass = "CXTPControlButton";
    // MFC's record for a class met for the first time: the tag FFFF, the schema 42, the name's
    // length 17, each as a word with the low byte first, then the name without a closing zero.
    expected.Byte(0xFF).Byte(0xFF).Byte(42).Byte(0).Byte(static_cast<BYTE>(std::strlen(pszClass))).Byte(0);
    for (const char* p = pszClass; *p != 0; p++)
        expected.Byte(static_cast<BYTE>(*p));
    ControlRecord(expected, 5, L"Go", FALSE);
    // MFC numbers stored classes and objects in one sequence, and this class came first. The tag
    // is 0x8000 plus that number, 0x8001, stored low byte first.
    expected.Byte(0x01).Byte(0x80); // the same class again
    ControlRecord(expected, 6, L"", TRUE);
    expected.Byte(0x01).Byte(0x80);
    ControlRecord(expected, 9, L"", FALSE);
    expected.Int(0).Int(0); // no originals, not customized
    EXPECT_EQ(expected.data, bytes);

    CXTPControls loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        px.SetContext(&param);
        loaded.DoPropExchange(&px);
    });
    ASSERT_EQ(3, loaded.GetCount());
    EXPECT_STREQ(L"Go", loaded.GetAt(0)->GetCaption());
    EXPECT_TRUE(loaded.GetAt(1)->GetBeginGroup());
    EXPECT_EQ(9, loaded.GetAt(2)->GetID());
    // Indexes are given anew on loading: id 9 stood at index 4 in the saved list and is at 2 here.
    EXPECT_EQ(2, loaded.GetAt(2)->GetIndex());

    // Cut short, or naming a class that is no control: the load fails as a whole.
    Bytes cut(bytes.begin(), bytes.begin() + 40);
    Bytes foreign = bytes;
    // Index 8 is the first letter of the class name, after two count bytes and six bytes of tag,
    // schema and length.
    foreign[8] = 'X'; // "CXTPControlButton" becomes an unknown class
    // The two fail at different points. The foreign one stops at the class name, while the cut one
    // has 2 + 6 + 17 = 25 bytes up to the end of the name and runs out 15 bytes into the first
    // record.
    for (const Bytes& bad : {cut, foreign}) {
        CXTPControls damaged;
        BOOL bFailed = FALSE;
        try {
            LoadBytes(bad, [&](CArchive& ar) {
                CXTPPropExchangeArchive px(ar);
                damaged.DoPropExchange(&px);
            });
        } catch (CArchiveException* e) {
            // MFC throws exceptions by pointer, and the handler frees them through Delete.
            e->Delete();
            bFailed = TRUE;
        }
        EXPECT_TRUE(bFailed);
    }
}

TEST(CXTPControlsTest, OldStateReadsOnlyTheKeysOfItsSchema)
{
    // A button saved at schema 17: its custom style 0 means none, and its
    // own style follows the control's record.
    LittleEndianBytes old;
    old.Byte(1).Byte(0);
    const char* pszClass = "CXTPControlButton";
    // The schema in the class record, 17 here, is what tells the loader which values to expect, as
    // nothing else in the bytes marks a missing one.
    old.Byte(0xFF).Byte(0xFF).Byte(17).Byte(0).Byte(static_cast<BYTE>(std::strlen(pszClass))).Byte(0);
    for (const char* p = pszClass; *p != 0; p++)
        old.Byte(static_cast<BYTE>(*p));
    old.Int(1).Int(44).Int(0).Int(0).Int(0).Int(0).Int(0);
    Str(old, L"Old");
    for (int i = 0; i < 4; i++)
        Str(old, L"");
    old.Int(0);
    Str(old, L"");
    Str(old, L"Cat");
    old.Byte(0).Byte(0).Byte(0).Byte(0);
    old.Int(0).Int(1).Int(0).Int(0); // DefaultItem, CloseSubMenuOnClick, CustomStyle 0, HelpId
    // The record ends with the style. A loader that went on to the width, height and later texts
    // of schema 42 would eat the list's two closing values and run past the end.
    old.Int(CXTPControl::xtpButtonCaption); // Style
    old.Int(0).Int(0); // the list: no originals, not customized
    CXTPControls loaded;
    LoadBytes(old.data, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        loaded.DoPropExchange(&px);
        BYTE nMore = 0;
        EXPECT_EQ(0u, ar.Read(&nMore, 1)); // everything was read
    });
    ASSERT_EQ(1, loaded.GetCount());
    EXPECT_EQ(44, loaded.GetAt(0)->GetID());
    EXPECT_STREQ(L"Old", loaded.GetAt(0)->GetCaption());
    EXPECT_STREQ(L"Cat", loaded.GetAt(0)->GetCategory());
    EXPECT_EQ(-1, loaded.GetAt(0)->GetCustomStyle());
    EXPECT_EQ(CXTPControl::xtpButtonCaption, loaded.GetAt(0)->GetStyle());
}
