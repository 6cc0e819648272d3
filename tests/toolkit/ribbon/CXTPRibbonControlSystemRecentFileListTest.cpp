/*
 * Tests the recent-file entries that a ribbon's system menu generates. A fixture builds a menu of
 * New, the list control and Close, and each test hands the application a list object through
 * UseList. Laying out the list control, directly through OnCalcDynamicSize or by opening the menu,
 * turns that list's entries into temporary controls, which Items gathers. So names, captions, pins
 * and icons must be set before the layout. The tests then look at the controls, send mouse
 * messages to the open menu or draw items into a bitmap; one test works on the list object and the
 * registry alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CRecentFileList.h"
#include "platform/classlib/CWinApp.h"
#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPRecentFileList.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemButton.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemRecentFileList.h"
#include "toolkit/ribbon/CXTPRibbonSystemPopupBar.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

using FileItem = CXTPRibbonControlSystemRecentFileList::CControlFileItem;
using PinableFileItem = CXTPRibbonControlSystemRecentFileList::CControlPinableFileItem;

// Command id of the first entry; entry n gets kFirst + n, so a click on entry 1 reaches the frame
// as 57617.
constexpr int kFirst = 57616;
constexpr DWORD kCommit = CXTPToolBar::kModeStretch | CXTPToolBar::kModeHorzDock | CXTPToolBar::kModeCommit;
// The saving test spells this name again in the two registry deletes around its body, so both
// spellings have to change together or old values survive between runs.
constexpr LPCWSTR kRegistryKey = L"PantelloRecentPinTests";

// The application object the recent-file list control reads; it owns the list.
class RecentProbeApp : public CWinApp
{
public:
    RecentProbeApp() : CWinApp(L"RecentPinProbe") {}
};

// A new fixture is built for each test, so lists, pins and generated items never carry over from
// one test to the next.
class RibbonRecentFileListTest : public ::testing::Test
{
protected:
    // Runs once before the first fixture is built, so the ribbon classes are registered before any
    // test creates a control.
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }

    // The list stands between New and Close so that tests can tell insertion behind the caption
    // from appending at the end. These three fixed controls are the 3 in the control counts below.
    void SetUp() override
    {
        m_pButton = static_cast<CXTPRibbonControlSystemButton*>(
            Ribbon()->GetControls()->Add(new CXTPRibbonControlSystemButton(), 720));
        m_pButton->SetCaption(L"File");
        m_pMenu = new CXTPRibbonSystemPopupBar();
        // The popup is made by hand, so it is tied to the frame's command bars before it gets any
        // controls.
        m_pMenu->SetCommandBars(Bars());
        m_pMenu->GetControls()->Add(CXTPControl::xtpControlButton, 701)->SetCaption(L"New");
        m_pList = static_cast<CXTPRibbonControlSystemRecentFileList*>(
            m_pMenu->GetControls()->Add(new CXTPRibbonControlSystemRecentFileList(), 0));
        m_pList->SetCaption(L"Recent Documents");
        m_pMenu->GetControls()->Add(CXTPControl::xtpControlButton, 702)->SetCaption(L"Close");
        m_pButton->SetCommandBar(m_pMenu);
        Ribbon()->SetSystemButton(m_pButton);
    }

    void TearDown() override
    {
        // The members are destroyed after TearDown, so the messages left by closing are handled
        // while the frame still exists.
        Bars()->ClosePopups();
        PumpPending();
    }

    CXTPRibbonBar* Ribbon() const { return m_scope.Ribbon(); }
    RibbonTestFrame* Frame() const { return m_scope.Frame(); }
    CXTPCommandBars* Bars() const { return Frame()->GetCommandBars(); }

    // The application's list becomes pList, holding the paths.
    template <class List>
    List* UseList(List* pList, const std::vector<CString>& paths)
    {
        // The previous list is destroyed here, so a pointer from an earlier UseList or
        // UsePinableList call is dead afterwards.
        delete m_app.m_pRecentFileList;
        m_app.m_pRecentFileList = pList;
        // Names go straight into the array instead of through Add, which keeps the given order and
        // lets a test place an empty entry. There must be no more paths than the list has slots,
        // 16 in most tests.
        for (size_t i = 0; i < paths.size(); i++)
            pList->m_arrNames[i] = paths[i];
        return pList;
    }
    CXTPRecentFileList* UsePinableList(const std::vector<CString>& paths)
    {
        // Section, format and size equal those of the plain lists in the tests, so the two kinds
        // differ in their class only.
        return UseList(new CXTPRecentFileList(kFirst, L"Recent File List", L"File%d", 16), paths);
    }

    // The generated items, in order.
    std::vector<CXTPControl*> Items() const
    {
        std::vector<CXTPControl*> items;
        for (int i = 0; i < m_pMenu->GetControlCount(); i++) {
            // The temporary mark separates generated items from New, the list and Close, which are
            // not temporary.
            if (m_pMenu->GetControl(i)->IsTemporary())
                items.push_back(m_pMenu->GetControl(i));
        }
        return items;
    }

    // Shows the system menu with its items laid out.
    void OpenMenu()
    {
        // The frame is shown without being activated and laid out first, so the system button has
        // its place before the menu opens from it.
        Frame()->ShowWindow(SW_SHOWNA);
        Frame()->RecalcLayout();
        Ribbon()->CalcDockingLayout(600, kCommit);
        PumpPending();
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // with a closed menu.
        ASSERT_TRUE(m_pButton->OnSetPopup(TRUE));
        ASSERT_NE(nullptr, m_pMenu->GetSafeHwnd());
        PumpPending();
    }

    // Sends a press and a release at one point, in the menu's client coordinates. SendMessage
    // returns after the handling, and the pump then delivers whatever the click has posted.
    void Click(CPoint pt)
    {
        m_pMenu->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_pMenu->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        PumpPending();
    }

    // Declared before m_scope, so it is built first and destroyed last: the application object is
    // there for as long as the ribbon and its controls live.
    RecentProbeApp m_app;
    RibbonScope m_scope;
    // Plain pointers into the menu that SetUp builds; the fixture releases none of them.
    CXTPRibbonControlSystemButton* m_pButton = nullptr;
    CXTPRibbonSystemPopupBar* m_pMenu = nullptr;
    CXTPRibbonControlSystemRecentFileList* m_pList = nullptr;
};

// In a menu caption one ampersand marks the access key, so those of the name are doubled while the
// one before the number stays single.
TEST(RibbonRecentFileListCaptionTest, CaptionsEscapeAmpersandsAndNumberOnlyTheFirstNine)
{
    struct Case
    {
        LPCWSTR pszName;
        int nNumber;
        LPCWSTR pszCaption;
    };
    // 9 and 10 stand on either side of the numbering limit. Each ampersand is doubled by itself,
    // so "A&&B" becomes four of them, and an empty name still gets its number and the blank after
    // it.
    const Case kCases[] = {
        {L"Report", 1, L"&1 Report"},     {L"R&D", 2, L"&2 R&&D"}, {L"Plan", 9, L"&9 Plan"},
        {L"Plan", 10, L"Plan"},           {L"A&&B", 12, L"A&&&&B"}, {L"", 1, L"&1 "},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CString(c.pszCaption), CXTPRibbonControlSystemRecentFileList::ConstructCaption(c.pszName, c.nNumber))
            << c.nNumber;
}

// Pins come only with the toolkit's list, its menu text "PinableRecentFileList"
// and pinning on; any other list gives plain numbered items.
TEST_F(RibbonRecentFileListTest, PinsOnlyForThePinableListWithPinningOn)
{
    struct Case
    {
        int nKind; // 0 plain list, 1 pinnable, 2 pinning off, 3 other menu text
        BOOL bPins;
    };
    const Case kCases[] = {{0, FALSE}, {1, TRUE}, {2, FALSE}, {3, FALSE}};
    const std::vector<CString> paths = {L"C:\\Docs\\One", L"C:\\Docs\\Two"};
    // All four kinds share one menu, so each round also shows that the items of the round before
    // are gone: the count stays at 2.
    for (const Case& c : kCases) {
        if (c.nKind == 0) {
            UseList(new CRecentFileList(kFirst, L"Recent File List", L"File%d", 16), paths);
        } else {
            CXTPRecentFileList* pList = UsePinableList(paths);
            // Changed before the layout, because the choice between the two item classes is made
            // when the items are generated.
            if (c.nKind == 2)
                pList->EnablePinning(FALSE);
            if (c.nKind == 3)
                pList->m_strOriginal = L"Recent File";
        }
        m_pList->OnCalcDynamicSize(0);
        const std::vector<CXTPControl*> items = Items();
        ASSERT_EQ(2u, items.size()) << c.nKind;
        for (CXTPControl* pItem : items) {
            EXPECT_EQ(c.bPins, dynamic_cast<PinableFileItem*>(pItem) != nullptr) << c.nKind;
            // Both casts are checked because neither item class may pass for the other: an item is
            // exactly one of the two.
            EXPECT_EQ(!c.bPins, dynamic_cast<FileItem*>(pItem) != nullptr) << c.nKind;
            EXPECT_TRUE(static_cast<CXTPRibbonControlSystemPopupBarListItem*>(pItem)->IsNumberPrefix());
        }
    }
}

// Items follow the caption row with ids from 57616; from the tenth file on
// there is no number; tooltip and parameter are the full path; a new layout
// replaces the items instead of adding more.
TEST_F(RibbonRecentFileListTest, ItemsFollowTheCaptionWithPathsInTheirTooltips)
{
    // Eleven paths go two past the last numbered entry.
    std::vector<CString> paths;
    for (int i = 0; i < 11; i++) {
        CString strPath;
        strPath.Format(L"C:\\Docs\\File %d", i + 1);
        paths.push_back(strPath);
    }
    paths[1] = L"C:\\Docs\\R&D";
    UseList(new CRecentFileList(kFirst, L"Recent File List", L"File%d", 16), paths);
    // If the second layout kept the old items, it would end with 22 of them and 25 controls
    // instead of 11 and 14.
    for (int nPass = 0; nPass < 2; nPass++) {
        m_pList->OnCalcDynamicSize(0);
        const std::vector<CXTPControl*> items = Items();
        ASSERT_EQ(11u, items.size());
        EXPECT_EQ(11 + 3, m_pMenu->GetControlCount());
        for (int j = 0; j < 11; j++) {
            CXTPControl* pItem = items[static_cast<size_t>(j)];
            // The items stand directly behind the list without gaps: with the list at index 1 they
            // take 2 to 12, and Close moves to 13.
            EXPECT_EQ(m_pList->GetIndex() + j + 1, pItem->GetIndex());
            EXPECT_EQ(kFirst + j, pItem->GetID());
            // The path is kept raw here: the second entry has "R&D" in its tooltip and parameter
            // but "R&&D" in its caption.
            EXPECT_EQ(paths[static_cast<size_t>(j)], pItem->GetTooltip());
            EXPECT_EQ(paths[static_cast<size_t>(j)], pItem->GetParameter());
            EXPECT_EQ(CString(), pItem->GetDescription());
            EXPECT_EQ(0x48u, pItem->GetFlags());
        }
        EXPECT_EQ(CString(L"&1 File 1"), items[0]->GetCaption());
        EXPECT_EQ(CString(L"&2 R&&D"), items[1]->GetCaption());
        EXPECT_EQ(CString(L"&9 File 9"), items[8]->GetCaption());
        EXPECT_EQ(CString(L"File 10"), items[9]->GetCaption());
        EXPECT_EQ(CString(L"File 11"), items[10]->GetCaption());
    }
    EXPECT_TRUE(m_pList->IsVisible());
    // Close is still last, so the items were inserted before it and not appended.
    EXPECT_EQ(CString(L"Close"), m_pMenu->GetControl(m_pMenu->GetControlCount() - 1)->GetCaption());
}

// Entry records give the caption, the icon and the pin; the list stops at the
// first empty entry.
TEST_F(RibbonRecentFileListTest, EntryRecordsGiveCaptionIconAndPin)
{
    // The third name is empty, so "Four" is never reached and two items come out of four slots.
    CXTPRecentFileList* pList = UsePinableList({L"C:\\Docs\\One", L"C:\\Docs\\Two", L"", L"C:\\Docs\\Four"});
    // A caption in the record replaces the file name but is still numbered and escaped. The second
    // record has none, so its item falls back to "Two" from the path.
    pList->GetItem(0)->m_strCaption = L"Budget & plan";
    pList->GetItem(0)->m_nIconId = 33;
    pList->GetItem(1)->m_bPinned = TRUE;
    m_pList->OnCalcDynamicSize(0);
    const std::vector<CXTPControl*> items = Items();
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(CString(L"&1 Budget && plan"), items[0]->GetCaption());
    EXPECT_EQ(33, items[0]->GetIconId());
    EXPECT_FALSE(static_cast<PinableFileItem*>(items[0])->IsPinned());
    EXPECT_EQ(CString(L"&2 Two"), items[1]->GetCaption());
    EXPECT_TRUE(static_cast<PinableFileItem*>(items[1])->IsPinned());
    EXPECT_EQ(1, static_cast<PinableFileItem*>(items[1])->GetEntry());

    // The file items clone as their base classes.
    CXTPControl* pClone = items[1]->Clone();
    EXPECT_EQ(RUNTIME_CLASS(CXTPRibbonControlSystemPopupBarPinableListItem), pClone->GetRuntimeClass());
    // GetRuntimeClass reports the base for a derived class without runtime information of its own,
    // so the cast checks the real C++ type as well.
    EXPECT_EQ(nullptr, dynamic_cast<PinableFileItem*>(pClone));
    // The test holds the reference that Clone returns and has to release it.
    pClone->InternalRelease();
    pClone = m_pList->Clone();
    EXPECT_EQ(RUNTIME_CLASS(CXTPRibbonControlSystemRecentFileList), pClone->GetRuntimeClass());
    pClone->InternalRelease();
}

// While customising, the list shows its caption only; it may be dropped into menus only.
TEST_F(RibbonRecentFileListTest, CustomizeModeShowsTheCaptionOnly)
{
    UsePinableList({L"C:\\Docs\\One", L"C:\\Docs\\Two"});
    m_pList->OnCalcDynamicSize(0);
    ASSERT_EQ(2u, Items().size());
    // Hidden and disabled on purpose: the layout in customize mode has to undo both, as the checks
    // after it show.
    m_pList->SetHideFlags(CXTPControl::xtpHideGeneric);
    m_pList->SetEnabled(FALSE);
    Bars()->SetCustomizeMode(TRUE);
    m_pList->OnCalcDynamicSize(0);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(0u, m_pList->GetHideFlags());
    EXPECT_TRUE(m_pList->GetEnabled());
    Bars()->SetCustomizeMode(FALSE);

    EXPECT_TRUE(m_pList->IsCustomizeDropAllowed(m_pMenu));
    EXPECT_FALSE(m_pList->IsCustomizeDropAllowed(Ribbon()));
}

// A click on the pin toggles it and writes the entry at once without opening
// the file; a click elsewhere on the item opens it (its command reaches the frame).
TEST_F(RibbonRecentFileListTest, ThePinToggleKeepsTheFileClosedAndAClickElsewhereOpensIt)
{
    CXTPRecentFileList* pList = UsePinableList({L"C:\\Docs\\One", L"C:\\Docs\\Two"});
    // Opening the menu lays it out and so generates the items; this test makes no layout call of
    // its own.
    OpenMenu();
    std::vector<CXTPControl*> items = Items();
    ASSERT_EQ(2u, items.size());
    // The second entry is used so that a wrong index shows: entry 0 must stay unpinned, and the
    // command must be 57617, not 57616.
    auto* pItem = static_cast<PinableFileItem*>(items[1]);
    const CRect rcPin = pItem->GetPinRect();
    // The pin area is 28 units wide, scaled to the display's DPI, and ends flush with the item's
    // right edge.
    EXPECT_EQ(DAVGetDpiHelper()->ScaleX(28), rcPin.Width());
    EXPECT_EQ(pItem->GetRect().right, rcPin.right);
    // Drops commands recorded while the menu opened, so that later checks see only those of the
    // clicks.
    Frame()->m_commandIds.clear();

    // Over the pin the item is selected with state 5, off it with state 1
    // (the first move selects the item, the next one finds the pin).
    for (int i = 0; i < 2; i++)
        m_pMenu->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcPin.CenterPoint().x, rcPin.CenterPoint().y));
    EXPECT_EQ(CXTPRibbonControlSystemPopupBarPinableListItem::kSelectedPin, pItem->GetSelected());
    const CPoint ptText(pItem->GetRect().left + 20, pItem->GetRect().CenterPoint().y);
    m_pMenu->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptText.x, ptText.y));
    EXPECT_EQ(1, pItem->GetSelected());

    // The item and the list's record must both change, while the menu stays open and no command is
    // sent.
    Click(rcPin.CenterPoint());
    EXPECT_TRUE(pItem->IsPinned());
    EXPECT_TRUE(pList->GetItem(1)->m_bPinned);
    EXPECT_FALSE(pList->GetItem(0)->m_bPinned);
    EXPECT_TRUE(Frame()->m_commandIds.empty());
    EXPECT_TRUE(m_pMenu->IsVisible());
    // The same item pointer and point are used again, so toggling a pin must neither rebuild nor
    // move the items.
    Click(rcPin.CenterPoint());
    EXPECT_FALSE(pItem->IsPinned());
    EXPECT_FALSE(pList->GetItem(1)->m_bPinned);
    EXPECT_TRUE(Frame()->m_commandIds.empty());

    // Comes last because it runs the command; the item is not touched afterwards. The frame must
    // have received exactly one id.
    Click(ptText);
    EXPECT_EQ(std::vector<int>{kFirst + 1}, Frame()->m_commandIds);
}

// Empty, very long and ampersand names are drawn inside the item, the pin included.
TEST_F(RibbonRecentFileListTest, AwkwardNamesStayInsideTheirItems)
{
    // Grows to 259 characters, the longest path that still leaves room for the terminating null in
    // a MAX_PATH buffer.
    CString strLong = L"C:\\";
    while (strLong.GetLength() < MAX_PATH - 1)
        strLong += L"x";
    for (BOOL bPinable : {FALSE, TRUE}) {
        // The last path ends in a backslash, so its file name is empty.
        const std::vector<CString> paths = {strLong, L"C:\\Docs\\A&B&&C", L"C:\\Docs\\"};
        // The pin is set on the entry with the longest name, where text and pin compete for the
        // width.
        if (bPinable)
            UsePinableList(paths)->GetItem(0)->m_bPinned = TRUE;
        else
            UseList(new CRecentFileList(kFirst, L"Recent File List", L"File%d", 16), paths);
        m_pList->OnCalcDynamicSize(0);
        const std::vector<CXTPControl*> items = Items();
        ASSERT_EQ(3u, items.size());
        for (CXTPControl* pItem : items) {
            const CSize sz = pItem->GetSize(nullptr);
            // The item starts at 10,10 in a bitmap 40 wider and 20 higher than itself, which
            // leaves 30 columns on its right and 10 rows below to catch stray drawing.
            const CRect rc(10, 10, 10 + sz.cx, 10 + sz.cy);
            pItem->SetRect(rc);
            CClientDC screen(nullptr);
            CDC dc;
            dc.CreateCompatibleDC(&screen);
            CBitmap bmp;
            // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would
            // yield one too.
            bmp.CreateCompatibleBitmap(&screen, sz.cx + 40, sz.cy + 20);
            CBitmap* pOld = dc.SelectObject(&bmp);
            const COLORREF clrSentinel = RGB(255, 0, 255);
            dc.FillSolidRect(0, 0, sz.cx + 40, sz.cy + 20, clrSentinel);
            CFont* pOldFont = dc.SelectObject(m_pMenu->GetPaintManager()->GetRegularFont());
            pItem->Draw(&dc);
            dc.SelectObject(pOldFont);
            for (int y = 0; y < sz.cy + 20; y++) {
                // A rectangle's right edge is exclusive, so this is the first column outside the
                // item. The column 20 further on catches text that runs on, and still lies within
                // the bitmap.
                EXPECT_EQ(clrSentinel, dc.GetPixel(rc.right, y)) << bPinable << " " << y;
                EXPECT_EQ(clrSentinel, dc.GetPixel(rc.right + 20, y));
            }
            for (int x = 0; x < sz.cx + 40; x++)
                EXPECT_EQ(clrSentinel, dc.GetPixel(x, rc.bottom)) << bPinable << " " << x;
            // The bitmap is destroyed before the DC and cannot be deleted while selected, so the
            // old one goes back first.
            dc.SelectObject(pOld);
        }
        EXPECT_EQ(CString(L"&2 A&&B&&&&C"), items[1]->GetCaption());
    }
}

// The toolkit's list keeps each record with its file, keeps pinned files when
// new ones come, and saves the pins beside the names.
TEST_F(RibbonRecentFileListTest, RecordsMoveWithTheirFilesAndPinsAreSaved)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloRecentPinTests");
    // Directs the application's profile data to the registry under HKEY_CURRENT_USER\Software, the
    // tree cleared before and after the test. It has to precede WriteList and ReadList.
    m_app.SetRegistryKey(kRegistryKey);
    // Three slots only, so the fourth file already forces one out.
    auto* pList = UseList(new CXTPRecentFileList(kFirst, L"Recent Pins", L"File%d", 3), {});
    pList->Add(L"C:\\Docs\\A");
    pList->Add(L"C:\\Docs\\B");
    // Add puts a new file in front, so the order is now B, A and the pin goes to slot 1.
    pList->GetItem(1)->m_bPinned = TRUE; // A
    pList->Add(L"C:\\Docs\\C");
    // With C in front the order is C, B, A: the record moved from slot 1 to 2 together with its
    // name.
    EXPECT_EQ(CString(L"C:\\Docs\\A"), pList->m_arrNames[2]);
    EXPECT_TRUE(pList->GetItem(2)->m_bPinned);
    // Full: the unpinned B goes, the pinned A stays.
    pList->Add(L"C:\\Docs\\D");
    // Dropping simply the last slot would have lost A; instead the order is D, C, A.
    EXPECT_EQ(CString(L"C:\\Docs\\D"), pList->m_arrNames[0]);
    EXPECT_EQ(CString(L"C:\\Docs\\C"), pList->m_arrNames[1]);
    EXPECT_EQ(CString(L"C:\\Docs\\A"), pList->m_arrNames[2]);
    EXPECT_TRUE(pList->GetItem(2)->m_bPinned);
    // A known file comes to the top with its record.
    pList->Add(L"C:\\Docs\\A");
    // The order is now A, D, C: the known file moved instead of being added twice, and D took slot
    // 1 without taking over a pin.
    EXPECT_EQ(CString(L"C:\\Docs\\A"), pList->m_arrNames[0]);
    EXPECT_TRUE(pList->GetItem(0)->m_bPinned);
    EXPECT_FALSE(pList->GetItem(1)->m_bPinned);

    // Must come before the next UseList, which deletes this list. The new one needs the same
    // section and entry format to find the values.
    pList->WriteList();
    auto* pRead = UseList(new CXTPRecentFileList(kFirst, L"Recent Pins", L"File%d", 3), {});
    pRead->ReadList();
    EXPECT_EQ(CString(L"C:\\Docs\\A"), pRead->m_arrNames[0]);
    EXPECT_TRUE(pRead->GetItem(0)->m_bPinned);
    EXPECT_FALSE(pRead->GetItem(1)->m_bPinned);
    pRead->Remove(0);
    // The names move up to D, C and an empty slot. The records have to move with them, or D would
    // inherit A's pin.
    EXPECT_EQ(CString(L"C:\\Docs\\D"), pRead->m_arrNames[0]);
    EXPECT_FALSE(pRead->GetItem(0)->m_bPinned);
    EXPECT_FALSE(pRead->GetItem(2)->m_bPinned);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloRecentPinTests");
}

// The pin is drawn head-on while pinned and from the side while not, at the
// item's right end; the three pictures come from the build's strip.
TEST_F(RibbonRecentFileListTest, ThePinShowsWhetherTheFileIsPinned)
{
    UsePinableList({L"C:\\Docs\\One"});
    m_pList->OnCalcDynamicSize(0);
    const std::vector<CXTPControl*> items = Items();
    ASSERT_EQ(1u, items.size());
    auto* pItem = static_cast<PinableFileItem*>(items[0]);
    for (UINT nImage : {0u, 1u, 2u})
        EXPECT_NE(nullptr, pItem->GetPinImages()->GetImage(nImage, 16)) << nImage;

    const CSize sz = pItem->GetSize(nullptr);
    // With the item at the origin, the pin rectangle can be used directly as bitmap coordinates.
    pItem->SetRect(CRect(0, 0, sz.cx, sz.cy));
    const CRect rcPin = pItem->GetPinRect();
    // Draws the item in the given state, set by SetChecked without a click, and returns the pixels
    // of the pin area row by row. Both calls use the same rectangle, so the two results can be
    // compared element by element.
    auto pinPixels = [&](BOOL bPinned) {
        pItem->SetChecked(bPinned);
        CClientDC screen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&screen, sz.cx, sz.cy);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, sz.cx, sz.cy, RGB(255, 255, 255));
        pItem->Draw(&dc);
        std::vector<COLORREF> pixels;
        for (int y = rcPin.top; y < rcPin.bottom; y++)
            for (int x = rcPin.left; x < rcPin.right; x++)
                pixels.push_back(dc.GetPixel(x, y));
        dc.SelectObject(pOld);
        return pixels;
    };
    const std::vector<COLORREF> pinned = pinPixels(TRUE);
    const std::vector<COLORREF> loose = pinPixels(FALSE);
    EXPECT_NE(pinned, loose);
    // The comparison above would also pass if only the loose pin were drawn, so this asks for at
    // least one pixel that is not white in the pinned picture.
    EXPECT_NE(std::count(pinned.begin(), pinned.end(), RGB(255, 255, 255)), static_cast<long>(pinned.size()));
}

} // namespace
