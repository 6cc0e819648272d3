/*
 * Checks when a document counts as modified and what SaveModified does about it before closing.
 * The fixture saves a project of one shape and then adds a second, so the number of objects read
 * back from the file tells whether a save took place. Scripted prompts and file dialogs stand in
 * for the user and record the question asked. The last test runs an animation export that moves
 * objects and expects scene, history and mark to be unchanged afterwards.
 */
#include <gtest/gtest.h>

#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/FakeExportHost.h"
#include "tests/support/FakeUserPrompt.h"

namespace {

class SaveModified : public DocumentTest
{
protected:
    // A saved project of one shape, changed afterwards by a second one.
    void SaveThenChange(CZelkoraDoc& doc)
    {
        // A failed assertion leaves just this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(doc.OnNewDocument());
        AddShape(doc, L"Key000000001", false, 0, 0, 20, 20);
        doc.SaveUndoState(kUndoObjects);
        ASSERT_TRUE(doc.DoSave(m_path, TRUE));
        ASSERT_FALSE(doc.IsModified());
        AddShape(doc, L"Key000000002", false, 30, 30, 20, 20);
        // This checkpoint sets the modified mark again; the file still holds one object while the
        // document holds two.
        doc.SaveUndoState(kUndoObjects);
    }
    // Reads the file into a separate document, so the one under test is not touched. -1 means the
    // file could not be opened, which differs from an empty project with 0.
    INT_PTR ObjectsInFile() const
    {
        CZelkoraDoc read;
        return read.OnOpenDocument(m_path) ? read.Objects.GetCount() : -1;
    }

    // Must stay declared before m_path, whose initializer uses it; members are initialized in
    // order of declaration.
    TempFolder m_folder;
    const CString m_path = m_folder.File(L"project.vkp");
};

} // namespace

TEST_F(SaveModified, ChangesMarkTheDocumentAndSavingOrOpeningClearsTheMark)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.IsModified());
    doc.SaveUndoState(kUndoNone); // no change, no snapshot
    EXPECT_FALSE(doc.IsModified());
    AddShape(doc, L"Key000000001", false, 0, 0, 20, 20);
    EXPECT_FALSE(doc.IsModified()); // not a finished change until its checkpoint
    doc.SaveUndoState(kUndoObjects);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.OnSaveDocument(m_path));
    EXPECT_FALSE(doc.IsModified());

    // Undo and Redo are changes too, even back to the saved state.
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
    // Clears the mark once more, so that the next check sees the effect of Redo alone.
    ASSERT_TRUE(doc.OnSaveDocument(m_path));
    doc.Redo();
    EXPECT_TRUE(doc.IsModified());

    CZelkoraDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(m_path));
    EXPECT_FALSE(opened.IsModified());
}

TEST_F(SaveModified, TheQuestionsAnswerSavesDropsOrKeepsTheDocumentOpen)
{
    struct Case
    {
        int answer;
        BOOL mayClose;
        INT_PTR objectsInFile;
        bool stillModified;
    };
    // Yes writes the second shape and clears the mark. No allows closing but leaves the file at
    // one shape and the mark set. Cancel changes nothing and forbids closing.
    const Case cases[] = {{IDYES, TRUE, 2, false}, {IDNO, TRUE, 1, true}, {IDCANCEL, FALSE, 1, true}};
    for (const Case& c : cases) {
        CZelkoraDoc doc;
        // Saves over the project of the previous pass, so the file starts again with one object.
        ASSERT_NO_FATAL_FAILURE(SaveThenChange(doc));
        ScopedUserPrompt prompts(c.answer);
        EXPECT_EQ(c.mayClose, doc.SaveModified()) << c.answer;
        ASSERT_EQ(1u, prompts.prompt.texts.size()) << c.answer;
        EXPECT_EQ(L"Save changes to " + m_path + L"?", prompts.prompt.texts[0]);
        // The mask strips icon and default button bits, leaving the set of buttons to compare.
        EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL), prompts.prompt.types[0] & MB_TYPEMASK);
        EXPECT_EQ(c.objectsInFile, ObjectsInFile()) << c.answer;
        EXPECT_EQ(c.stillModified, doc.IsModified() != FALSE) << c.answer;
    }
}

TEST_F(SaveModified, AnUntitledDocumentIsSavedUnderANameOrKeptOpen)
{
    // The file is deleted at the end of a pass; otherwise the one written under a name would still
    // be found in the second pass, which expects -1.
    for (const bool named : {true, false}) {
        CZelkoraDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetTitle(L"Untitled");
        AddShape(doc, L"Key000000001", false, 0, 0, 20, 20);
        doc.SaveUndoState(kUndoObjects);
        const CString path = m_path;
        host.OnRunFileDialog = [&](CFileDialog& dialog) {
            // Both returns are cast to the same type because the lambda's return type is deduced
            // from them.
            if (!named)
                return static_cast<INT_PTR>(IDCANCEL);
            // Puts the chosen path into the dialog's own buffer, as a real file dialog would on
            // OK.
            wcscpy(dialog.m_ofn.lpstrFile, path);
            dialog.m_ofn.nFilterIndex = 1;
            return static_cast<INT_PTR>(IDOK);
        };
        ScopedUserPrompt prompts(IDYES);
        EXPECT_EQ(named ? TRUE : FALSE, doc.SaveModified());
        ASSERT_EQ(1u, prompts.prompt.texts.size());
        EXPECT_EQ(L"Save changes to Untitled?", prompts.prompt.texts[0]);
        EXPECT_EQ(named ? 1 : -1, ObjectsInFile()) << named;
        EXPECT_EQ(named ? path : CString(), doc.GetPathName());
        ::DeleteFileW(path);
    }
}

TEST_F(SaveModified, NothingIsAskedWhenNothingCanBeLost)
{
    CZelkoraDoc unchanged;
    ASSERT_TRUE(unchanged.OnNewDocument());
    // No checkpoint follows, so this document does not count as modified although it has a shape.
    AddShape(unchanged, L"Key000000001", false, 0, 0, 20, 20);
    // A new, empty page changed and emptied again.
    CZelkoraDoc empty;
    ASSERT_TRUE(empty.OnNewDocument());
    empty.SaveUndoState(kUndoObjects);
    // If a question were asked after all, Cancel would make SaveModified return FALSE and fail the
    // checks below.
    ScopedUserPrompt prompts(IDCANCEL);
    EXPECT_TRUE(unchanged.SaveModified());
    EXPECT_TRUE(empty.SaveModified());
    EXPECT_TRUE(prompts.prompt.texts.empty());
}

TEST_F(SaveModified, AnAnimationExportLeavesTheSceneTheHistoryAndTheMarkAsTheyWere)
{
    for (const bool changed : {false, true}) {
        CZelkoraDoc doc;
        ASSERT_NO_FATAL_FAILURE(SaveThenChange(doc));
        if (!changed) {
            // Saving clears the mark but keeps the history, so the undo at the end works in both
            // passes.
            ASSERT_TRUE(doc.OnSaveDocument(m_path));
        }
        // Adds a second scene without showing it, so that the export has to switch away from the
        // current one.
        doc.Scenes.AddSceneGetIndex();
        const CRect before = doc.Objects.GetTail()->GetOuterRect();
        // As the export does: every scene selected, its objects keyed away.
        FakeExportHost exports;
        exports.OnExportAnimation = [](CZelkoraDoc& document) {
            for (int scene = 0; scene < document.Scenes.GetCount(); ++scene) {
                document.SelectScene(scene);
                for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;)
                    document.Objects.GetNext(pos)->MoveTo(300, 200);
            }
        };
        // Sent as a menu command, so the test covers the document's command routing as well as the
        // export.
        EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_ANIMATION_EXPORT, CN_COMMAND, nullptr, nullptr));

        EXPECT_EQ(changed, doc.IsModified() != FALSE) << changed;
        EXPECT_EQ(0, doc.Scenes.Current) << changed;
        ASSERT_EQ(2, doc.Objects.GetCount()) << changed;
        EXPECT_EQ(before, doc.Objects.GetTail()->GetOuterRect()) << changed;
        // The shape drawn last is undone, not the export.
        ASSERT_TRUE(doc.CanUndo()) << changed;
        doc.Undo();
        EXPECT_EQ(1, doc.Objects.GetCount()) << changed;
    }
}
