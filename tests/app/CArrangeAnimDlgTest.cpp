/*
 * Runs the scene arranging dialog modally on a small document and checks that the document, the
 * list and the name field agree after renaming, duplicating, deleting, dragging and reversing.
 * Actions reach the dialog as button presses, typed text, drag notices or mouse messages, and its
 * questions are answered by a recorder that also keeps their text. The tests compare the
 * document's names and the list's names separately, because a change has to arrive in both.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/CArrangeAnimDlg.h"
#include "document/CAnimManager.h"
#include "document/CZelkoraDoc.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/platform/classlib/WindowTestSupport.h"

namespace {

// A document of scenes "A", "B", "C" (10, 20 and 30 frames) and the dialog
// run modally on it; each test acts inside one step of the modal loop.
class ArrangeAnimDlgTest : public testing::Test
{
protected:
    ArrangeAnimDlgTest()
    {
        // The document is a member of the fixture, not a heap object, so it must not delete
        // itself.
        document.m_bAutoDelete = FALSE;
        // A new document already has one scene, which becomes A; only B and C are added.
        document.Scenes.RenameScene(0, L"A");
        document.Scenes.Scenes[0]->Frames = 10;
        for (const wchar_t* name : {L"B", L"C"}) {
            CSceneItem* scene = document.Scenes.AddScene();
            scene->Name = name;
            scene->Frames = name[0] == L'B' ? 20 : 30;
        }
        dialog.m_pDoc = &document;
    }

    // Runs the dialog with one step, which ends it with Close.
    void Run(const std::function<void()>& step)
    {
        // The step's own assertions return from the step only, so Close is pressed even after a
        // failure and DoModal returns.
        ModalDialogDriver driver(L"Arrange Scenes", {[&](HWND hDialog) {
                                     step();
                                     ModalDialogDriver::Press(hDialog, IDOK);
                                 }});
        EXPECT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(1, driver.StepsRun());
    }
    // Asks the document, not the dialog, so it also works once the dialog is closed. Each name
    // ends with a semicolon, which makes an empty name visible.
    CString Names() const
    {
        CString names;
        for (int i = 0; i < document.Scenes.GetCount(); ++i)
            names += document.Scenes.GetSceneName(i) + L";";
        return names;
    }
    CString ListNames() const
    {
        CString names;
        for (int i = 0; i < dialog.m_selector.GetCount(); ++i)
            names += dialog.m_selector.GetItemName(i) + L";";
        return names;
    }
    CString EditText() const
    {
        CString text;
        dialog.m_editName.GetWindowText(text);
        return text;
    }
    // Setting the selection does not rely on a notice to the dialog, so the name field is
    // refreshed by an explicit call. It must come second, as it shows whichever item is current.
    void Select(int nItem)
    {
        dialog.m_selector.SetCurSel(nItem);
        dialog.ShowCurrentName();
    }
    void Press(int nId) { ModalDialogDriver::Press(dialog.m_hWnd, nId); }

    CZelkoraDoc document;
    CArrangeAnimDlg dialog;
};

} // namespace

TEST_F(ArrangeAnimDlgTest, ListsTheScenesWithFrameCountsAndNoThumbnailWithoutTheFile)
{
    Run([&] {
        ASSERT_EQ(3, dialog.m_selector.GetCount());
        EXPECT_EQ(L"A;B;C;", ListNames());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(i, dialog.m_selector.GetItemDataAt(i));
            CString description;
            // The fixture's frame counts are 10, 20 and 30, which is 10 x (i + 1).
            description.Format(L"%d frames", 10 * (i + 1));
            EXPECT_EQ(description, dialog.m_selector.m_items[i]->description);
            CISImageEx image;
            EXPECT_FALSE(dialog.m_selector.GetItemImage(i, image));
        }
        EXPECT_TRUE(dialog.m_selector.IsWindowVisible());
        EXPECT_FALSE(dialog.m_placeholder.IsWindowVisible());
    });
}

TEST_F(ArrangeAnimDlgTest, RenamingAlsoToEmpty)
{
    Run([&] {
        Select(1);
        EXPECT_EQ(L"B", EditText());
        EXPECT_EQ(L"A;B;C;", Names()); // showing the name changes nothing
        ModalDialogDriver::SetText(dialog.m_hWnd, CArrangeAnimDlg::kIdName, L"Bridge");
        EXPECT_EQ(L"A;Bridge;C;", Names());
        EXPECT_EQ(L"A;Bridge;C;", ListNames());
        ModalDialogDriver::SetText(dialog.m_hWnd, CArrangeAnimDlg::kIdName, L"");
        // The two sides differ on purpose for an empty name: the document reports a substitute
        // text, while the list shows what was typed.
        EXPECT_EQ(L"A;<unnamed>;C;", Names());
        EXPECT_EQ(L"A;;C;", ListNames());
    });
}

TEST_F(ArrangeAnimDlgTest, DuplicatingTheLastSceneAppendsAndSelectsItsCopy)
{
    Run([&] {
        Select(2);
        Press(CArrangeAnimDlg::kIdDuplicate);
        EXPECT_EQ(L"A;B;C;C (copy);", Names());
        EXPECT_EQ(L"A;B;C;C (copy);", ListNames());
        // The copy takes index 3, the old number of scenes, and becomes current, so a further
        // action would apply to the copy and not to C.
        EXPECT_EQ(3, dialog.m_selector.GetCurSel());
        EXPECT_EQ(L"C (copy)", EditText());
        EXPECT_EQ(30, document.Scenes.GetSceneFrames(3));
    });
}

TEST_F(ArrangeAnimDlgTest, DeleteIsAskedAndRefusedOrAccepted)
{
    Run([&] {
        Select(1);
        {
            // The inner block ends this recorder before the next one is made, so the answers No
            // and Yes do not overlap.
            PromptRecorder no(IDNO);
            Press(CArrangeAnimDlg::kIdDelete);
            ASSERT_EQ(1u, no.Texts().size());
            EXPECT_EQ(L"Delete 'B' ?", no.Texts()[0]);
        }
        EXPECT_EQ(L"A;B;C;", Names());
        PromptRecorder yes(IDYES);
        Press(CArrangeAnimDlg::kIdDelete);
        EXPECT_EQ(L"A;C;", Names());
        EXPECT_EQ(L"A;C;", ListNames());
        // The selection stays at index 1, which now holds the scene that followed the deleted one.
        EXPECT_EQ(1, dialog.m_selector.GetCurSel());
        EXPECT_EQ(L"C", EditText());
    });
}

TEST_F(ArrangeAnimDlgTest, DraggingMovesAScenesAndOntoItsOwnPlaceChangesNothing)
{
    Run([&] {
        CMultipleSelector& list = dialog.m_selector;
        // Puts the list into the state of a finished drag and sends its notice, so drops can be
        // checked without mouse coordinates. The fields must be set before the message, since it
        // is handled before SendMessage returns.
        auto dropNotice = [&](int nSource, int nInsert, BOOL bRemove) {
            list.m_nReorderSource = nSource;
            list.m_nReorderInsert = nInsert;
            list.m_bRemove = bRemove;
            list.m_nCurrent = nSource;
            dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(8, nSource), reinterpret_cast<LPARAM>(list.m_hWnd));
        };
        // Onto its own place: MoveScene gives the same index back.
        dropNotice(1, 1, FALSE);
        EXPECT_EQ(L"A;B;C;", Names());
        EXPECT_EQ(1, list.GetCurSel());
        // A to the end (no target item) and C to the front.
        dropNotice(0, 3, FALSE);
        EXPECT_EQ(L"B;C;A;", Names());
        EXPECT_EQ(L"B;C;A;", ListNames());
        EXPECT_EQ(2, list.GetCurSel());
        EXPECT_EQ(L"A", EditText());
        // The list is now B, C, A, so source 1 is C.
        dropNotice(1, 0, FALSE);
        EXPECT_EQ(L"C;B;A;", Names());
        EXPECT_EQ(0, list.GetCurSel());
        // The drag is used up: a later plain notice only shows the name.
        dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(8, 0), reinterpret_cast<LPARAM>(list.m_hWnd));
        EXPECT_EQ(L"C;B;A;", Names());

        // Dropped out to the right: deleted after the question.
        PromptRecorder yes(IDYES);
        // There is no insert position for a drop outside the list; the remove flag alone decides,
        // and the same question is asked as for the Delete button.
        dropNotice(1, -1, TRUE);
        EXPECT_EQ(L"C;A;", Names());
        ASSERT_EQ(1u, yes.Texts().size());
        EXPECT_EQ(L"Delete 'B' ?", yes.Texts()[0]);
    });
}

TEST_F(ArrangeAnimDlgTest, ADragWithTheMouseReordersTheList)
{
    Run([&] {
        CMultipleSelector& list = dialog.m_selector;
        const CMultipleSelector::Layout layout = list.GetLayout();
        // With a row height of 0 the points below would all fall together and the drag would prove
        // nothing.
        ASSERT_GT(layout.rowHeight, 0);
        const int x = layout.content.left + 20;
        const int yFirst = layout.content.top + layout.rowHeight / 2;
        ASSERT_EQ(0, list.HitTest(CPoint(x, yFirst)));
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, yFirst));
        list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, yFirst + 10));
        // Three rows down from the middle of the first is half a row below the last, so the drop
        // means the end of the list.
        const int yBelowLast = yFirst + 3 * layout.rowHeight;
        list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, yBelowLast));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, yBelowLast));
        // Gives messages still waiting in the queue a chance to be handled before the result is
        // read.
        PumpPending();
        EXPECT_EQ(L"B;C;A;", Names());
        EXPECT_EQ(L"B;C;A;", ListNames());
    });
}

TEST_F(ArrangeAnimDlgTest, ReverseAllKeyframesAfterItsQuestion)
{
    CKeyFR snapshot;
    snapshot.X = 5;
    document.Animation.AddKeyframe(0, 4, L"Box", snapshot, LANE_MOTION, 0);
    snapshot.X = 50;
    document.Animation.AddKeyframe(10, 4, L"Box", snapshot, LANE_MOTION, 0);
    // The keyframes were added to the working animation; this stores them in scene 0 before the
    // dialog works on that scene.
    document.StoreCurrentScene(0);
    Run([&] {
        Select(0);
        {
            PromptRecorder no(IDNO);
            Press(CArrangeAnimDlg::kIdReverse);
            ASSERT_EQ(1u, no.Texts().size());
            EXPECT_EQ(L"All keyframes on A will be rearranged in reverse order.\nContinue ? ", no.Texts()[0]);
        }
        EXPECT_EQ(5, document.Animation.FindKeyframeAt(0, 4, LANE_MOTION)->X);
        PromptRecorder yes(IDYES);
        Press(CArrangeAnimDlg::kIdReverse);
        // Reversing swaps the two ends of the 10-frame scene: the key at frame 10 moves to 0 and
        // the one at 0 moves to 10.
        EXPECT_EQ(50, document.Animation.FindKeyframeAt(0, 4, LANE_MOTION)->X);
        EXPECT_EQ(5, document.Animation.FindKeyframeAt(10, 4, LANE_MOTION)->X);
        EXPECT_EQ(L"A;B;C;", ListNames());
    });
    // The reversed scene was stored back.
    document.SelectScene(1);
    // Leaving the scene and coming back loads it from its stored form, so a reversal made only in
    // the working animation would be lost here.
    document.SelectScene(0);
    EXPECT_EQ(50, document.Animation.FindKeyframeAt(0, 4, LANE_MOTION)->X);
}

TEST_F(ArrangeAnimDlgTest, WithoutADocumentNothingHappens)
{
    // Must be cleared before the dialog opens, so that filling the list also meets the missing
    // document.
    dialog.m_pDoc = nullptr;
    Run([&] {
        EXPECT_EQ(0, dialog.m_selector.GetCount());
        // The recorder would answer Yes, so an action that asked first would go ahead; its empty
        // list of texts shows that no question came up.
        PromptRecorder prompts(IDYES);
        for (int nId : {CArrangeAnimDlg::kIdDuplicate, CArrangeAnimDlg::kIdDelete, CArrangeAnimDlg::kIdReverse})
            Press(nId);
        ModalDialogDriver::SetText(dialog.m_hWnd, CArrangeAnimDlg::kIdName, L"X");
        EXPECT_TRUE(prompts.Texts().empty());
    });
    // Reads the fixture's document directly, which the dialog no longer points to.
    EXPECT_EQ(L"A;B;C;", Names());
}
