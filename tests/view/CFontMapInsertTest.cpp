/*
 * Runs the character map dialog in insert mode against a real document and view, with a driver
 * that works its controls while DoModal blocks. The first round inserts one glyph and closes; the
 * second ticks the multiple box and inserts twice. Both rounds share the document, so the object
 * counts add up.
 */
#include <gtest/gtest.h>

#include "core/CSettings.h"
#include "document/CZelkoraDoc.h"
#include "geometry/CFontMap.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/geometry/FontMapTestSupport.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/support/TestFonts.h"
#include "view/CZelkoraView.h"

TEST(CFontMap, InsertModePutsGlyphsOnTheCanvas)
{
    // The setting is stored outside the test, so it starts from a known value: with 0, one insert
    // closes the dialog.
    CSettings::WriteInt(L"GSettings", L"InsGlMulti", 0);
    CZelkoraDoc document;
    document.CanvasWidth = 800;
    document.CanvasHeight = 600;
    document.m_bAutoDelete = FALSE; // on the stack: losing its view must not delete it
    CZelkoraView view;
    document.AddView(&view);
    {
        PromptRecorder prompts;
        CFontMap map;
        map.m_font = DejaVu();
        map.m_view = &view;
        bool insertShown = false, okShown = true, infoShown = false;
        CString cancel, insert;
        // Three steps in order: press Insert with no glyph chosen, choose a cell, press Insert
        // again. The first press must only bring the message and leave the dialog open, or the
        // later steps would have no window to work on.
        ModalDialogDriver driver(
            L"Character Map",
            {[&](HWND d) {
                 // Reads the control's own style bit, which does not depend on whether its parent
                 // is visible.
                 insertShown = (::GetWindowLongW(::GetDlgItem(d, IDC_CHARMAP_INSERT), GWL_STYLE) & WS_VISIBLE) != 0;
                 okShown = (::GetWindowLongW(::GetDlgItem(d, IDOK), GWL_STYLE) & WS_VISIBLE) != 0;
                 infoShown = (::GetWindowLongW(::GetDlgItem(d, IDC_CHARMAP_INFO), GWL_STYLE) & WS_VISIBLE) != 0;
                 cancel = ItemText(d, IDCANCEL);
                 insert = ItemText(d, IDC_CHARMAP_INSERT);
                 ModalDialogDriver::Press(d, IDC_CHARMAP_INSERT);
             },
             [](HWND d) { Click(d, CellPoint(d, 10, 1)); },
             [](HWND d) { ModalDialogDriver::Press(d, IDC_CHARMAP_INSERT); }});
        EXPECT_EQ(IDOK, map.DoModal());
        EXPECT_TRUE(insertShown);
        EXPECT_FALSE(okShown);
        EXPECT_TRUE(infoShown);
        EXPECT_EQ(L"Close", cancel);
        // The doubled ampersand is how a button caption shows a single one; the raw text keeps
        // both.
        EXPECT_EQ(L"Insert && Close", insert);
        ASSERT_EQ(1u, prompts.Texts().size());
        EXPECT_EQ(L"Please select Glyph from the table first!", prompts.Texts()[0]);
        ASSERT_EQ(1, document.Objects.GetCount());
        EXPECT_EQ(L"Glyph", document.Objects.GetTail()->KindName);
        EXPECT_STREQ(L"DejaVu Sans", document.Objects.GetTail()->Font.lfFaceName);
    }
    {
        CFontMap map;
        map.m_font = DejaVu();
        map.m_view = &view;
        CString insert;
        ModalDialogDriver driver(L"Character Map", {[&](HWND d) {
                                     ::SendDlgItemMessageW(d, IDC_CHARMAP_MULTIPLE, BM_SETCHECK, BST_CHECKED, 0);
                                     ModalDialogDriver::Press(d, IDC_CHARMAP_MULTIPLE);
                                     insert = ItemText(d, IDC_CHARMAP_INSERT);
                                     Click(d, CellPoint(d, 11, 1));
                                     ModalDialogDriver::Press(d, IDC_CHARMAP_INSERT);
                                     ModalDialogDriver::Press(d, IDC_CHARMAP_INSERT);
                                 }});
        EXPECT_EQ(IDCANCEL, map.DoModal()); // several inserts keep it open
        EXPECT_EQ(L"Insert", insert);
        EXPECT_EQ(1, CSettings::GetInt(L"GSettings", L"InsGlMulti", 0));
        // One glyph from the first round and two from this one.
        EXPECT_EQ(3, document.Objects.GetCount());
    }
    // Puts the stored setting back, as the second round left it at 1.
    CSettings::WriteInt(L"GSettings", L"InsGlMulti", 0);
}
