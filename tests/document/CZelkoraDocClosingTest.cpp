/*
 * Tests the order of the save questions when a project and an editor of one of its packages are
 * both open and modified. The fixture saves a parent document with one package, opens an editor on
 * that package through the CAppServices pointers and moves the member there. The test then calls
 * SaveModifiedEditorsFirst three times with different answers. Each call starts from the state the
 * one before it left, so the blocks cannot be reordered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CAppServices.h"
#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/support/FakeUserPrompt.h"

namespace {

class ParentCanvas : public CView
{
public:
    void OnDraw(CDC*) override {}
};

// A saved project of one package, shown in a view over a hidden window, and
// an editor of the package whose member has moved 10 pixels right.
class ClosingWithEditor : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        m_window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        view.Attach(m_window);
        // Both documents are members of the fixture, so they must not delete themselves when their
        // last view goes.
        parent.m_bAutoDelete = FALSE;
        parent.AddView(&view);
        parent.CanvasWidth = 200;
        parent.CanvasHeight = 100;
        CDrawObject* member = AddShape(parent, L"member", false, 20, 30, 40, 20);
        CDrawObject* package = parent.CreatePackage(member, CDrawObjectList());
        ASSERT_NE(nullptr, package);
        ASSERT_TRUE(parent.DoSave(m_path, TRUE));
        ASSERT_FALSE(parent.IsModified());

        // These two pointers tell a new document which package it edits, so they are set before
        // OnNewDocument.
        CAppServices::m_pPackageSourceView = &view;
        CAppServices::m_pPackageObject = package;
        editor.m_bAutoDelete = FALSE;
        ASSERT_TRUE(editor.OnNewDocument());
        ASSERT_EQ(&parent, editor.GetPackageParent());
        editor.Objects.GetHead()->MoveTo(13, 3);
        editor.SetModifiedFlag(TRUE);
    }
    void TearDown() override
    {
        // The view leaves the document and lets go of the window handle before the window is
        // destroyed.
        parent.RemoveView(&view);
        view.Detach();
        ::DestroyWindow(m_window);
        DocumentTest::TearDown();
    }

    // Reads the project from disk into a fresh document, so edits held only in the parent's memory
    // don't show. An unreadable or empty file gives an empty rectangle, which matches none of the
    // expected ones.
    CRect PackageInFile() const
    {
        CZelkoraDoc read;
        if (!read.OnOpenDocument(m_path) || read.Objects.IsEmpty())
            return CRect();
        return read.Objects.GetHead()->GetOuterRect();
    }

    // Declared before m_path, whose initialiser uses the folder.
    TempFolder m_folder;
    const CString m_path = m_folder.File(L"parent.vkp");
    ParentCanvas view;
    CZelkoraDoc parent;
    CZelkoraDoc editor;

private:
    HWND m_window = nullptr;
};

} // namespace

TEST_F(ClosingWithEditor, TheEditorIsAskedBeforeTheDocumentItWritesInto)
{
    // Listed as opened: the parent first.
    const std::vector<CDocument*> open = {&parent, &editor};
    const CString editorQuestion = L"Save changes to Group?";
    const CString parentQuestion = L"Save changes to " + m_path + L"?";
    // The member covers (20, 30) to (60, 50); its outer rectangle is 3 pixels larger on each side.
    const CRect saved(17, 27, 63, 53);
    {
        // Cancel in the editor: the parent is neither asked nor changed.
        ScopedUserPrompt prompts(IDCANCEL);
        EXPECT_FALSE(CZelkoraDoc::SaveModifiedEditorsFirst(open));
        EXPECT_EQ(std::vector<CString>{editorQuestion}, prompts.prompt.texts);
        EXPECT_FALSE(parent.IsModified());
        EXPECT_TRUE(editor.IsModified());
    }
    {
        // Yes in the editor changes the parent, whose Cancel keeps the edit in it.
        ScopedUserPrompt prompts({IDYES}, IDCANCEL);
        EXPECT_FALSE(CZelkoraDoc::SaveModifiedEditorsFirst(open));
        EXPECT_EQ((std::vector<CString>{editorQuestion, parentQuestion}), prompts.prompt.texts);
        EXPECT_TRUE(parent.IsModified());
        EXPECT_FALSE(editor.IsModified());
        // The parent has taken over the edit in memory, but its own question was cancelled, so the
        // file still has the old place.
        EXPECT_EQ(saved, PackageInFile());
    }
    {
        ScopedUserPrompt prompts(IDYES);
        EXPECT_TRUE(CZelkoraDoc::SaveModifiedEditorsFirst(open));
        // The editor is already clean and is not asked again; saving the parent now writes the
        // edit it kept.
        EXPECT_EQ(std::vector<CString>{parentQuestion}, prompts.prompt.texts);
        // Ten pixels right of the saved place, from 17 to 27 and from 63 to 73, with the vertical
        // range unchanged.
        EXPECT_EQ(CRect(27, 27, 73, 53), PackageInFile());
    }
}
