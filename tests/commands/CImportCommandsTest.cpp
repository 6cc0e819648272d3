/*
 * Runs the two import commands on a test canvas while fakes answer the file dialog, the image
 * loader and the SVG reader. Choose scripts the dialog's answer and records the title, filter and
 * folder it was opened with, so it has to be called before the command is sent. The reader fake
 * notes the path it was given and puts three rectangles into the document. The tests then compare
 * those records with the object list, the selection, the stored folder setting and the number of
 * undo snapshots.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "core/CSettings.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandFixture.h"
#include "tests/document/FakeDocumentHost.h"
#include "tests/document/FakeImageLoaderHost.h"
#include "tests/document/FakeVectorImportHost.h"

namespace {

class ImportCommandsTest : public CanvasCommandFixture
{
protected:
    FakeImageLoaderHost images;

    ImportCommandsTest()
    {
        // Replaces the SVG reader. The rectangles are 30 wide and start 40 apart, at x = 10, 50
        // and 90, so they never overlap. Each is both inserted into the document and added to
        // `made`, which is how the command learns which objects are new.
        readers.OnReadSvgPaths = [this](CZelkoraDoc& target, const CString& path, CObList& made) {
            EXPECT_EQ(&document, &target);
            read.push_back(path);
            for (int i = 0; i < 3; ++i) {
                CDrawObject* object = document.InsertNewObject();
                object->MakeRectangle(CRect(10 + 40 * i, 10, 40 + 40 * i, 40));
                made.AddTail(object);
            }
        };
    }
    // The file dialog answers `answer` with `file` chosen.
    void Choose(INT_PTR answer, const wchar_t* file)
    {
        // The lambda keeps only the pointer `file`, so the string must live until the command has
        // run; the callers pass literals or table entries.
        documentHost.OnRunFileDialog = [this, answer, file](CFileDialog& dialog) {
            title = dialog.m_ofn.lpstrTitle;
            // The filter's first name and pattern.
            const wchar_t* name = dialog.m_ofn.lpstrFilter;
            // The filter is a row of null-terminated strings, so the pattern starts one past the
            // terminator of the name.
            filter = std::wstring(name) + L"|" + (name + std::wcslen(name) + 1);
            folder = dialog.m_ofn.lpstrInitialDir;
            ::lstrcpynW(dialog.m_ofn.lpstrFile, file, static_cast<int>(dialog.m_ofn.nMaxFile));
            return answer;
        };
    }

    FakeDocumentHost documentHost;
    FakeVectorImportHost readers;
    std::vector<CString> read;
    CString title, folder;
    std::wstring filter;
};

TEST_F(ImportCommandsTest, ImportSvgToPathsGroupsAndSelectsTheNewPathsAsOneUndoStep)
{
    CSettings::WriteString(L"Document", L"PathImg", L"C:\\drawings");
    // Cancel leaves the stored folder alone. OK stores the folder of the chosen file even when its
    // extension is not imported, and X.SVG shows that the extension is matched without regard to
    // case.
    const struct
    {
        INT_PTR answer;
        const wchar_t* file;
        bool imports;
        const wchar_t* folderAfter;
    } cases[] = {
        {IDCANCEL, L"C:\\elsewhere\\a.svg", false, L"C:\\drawings"},
        {IDOK, L"C:\\pictures\\notes.txt", false, L"C:\\pictures"},
        {IDOK, L"C:\\art\\X.SVG", true, L"C:\\art"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Reset();
        CDrawObject* before = AddRectangle(CRect(0, 0, 5, 5));
        view.SetSelection(before);
        read.clear();
        Choose(c.answer, c.file);
        Command(ID_FILE_IMPORT_SVG_PATHS);
        EXPECT_EQ(CString(L"Load image file"), title);
        EXPECT_EQ(L"SVG File (*.svg)|*.SVG", filter);
        EXPECT_EQ(CString(L"C:\\drawings"), folder);
        EXPECT_EQ(CString(c.folderAfter), CSettings::GetString(L"Document", L"PathImg", L""));
        // Puts the start folder back, because an OK answer has just changed it and the next case
        // again expects the dialog to open on C:\drawings.
        CSettings::WriteString(L"Document", L"PathImg", L"C:\\drawings");
        // Only what was read is a step of its own.
        EXPECT_EQ(c.imports ? 2 : 1, Snapshots());
        if (!c.imports) {
            EXPECT_TRUE(read.empty());
            EXPECT_EQ(1, Count());
            continue;
        }
        ASSERT_EQ(1u, read.size());
        EXPECT_EQ(CString(c.file), read[0]);
        // The three paths went into one group, which is what is selected.
        ASSERT_EQ(4, Count());
        EXPECT_EQ(before, document.Objects.GetHead());
        EXPECT_EQ(3, view.m_multiSelection.GetCount());
        EXPECT_EQ(nullptr, view.m_multiSelection.Find(before));
        EXPECT_NE(nullptr, view.m_selectionGroup);
        EXPECT_EQ(nullptr, view.m_activeObject);
    }
}

TEST_F(ImportCommandsTest, ImportSwitchesACaptureDocumentToEditingFirst)
{
    // The mode must switch even though nothing gets imported: the dialog is cancelled and the
    // loader fake returns 0 without a picture.
    for (UINT id : {ID_FILE_IMPORT, ID_FILE_IMPORT_SVG_PATHS}) {
        document.EditingMode = 0;
        Choose(IDCANCEL, L"");
        images.OnLoadImageIntoBitmap = [](CDIBSection*, const CString& path, CString&) {
            EXPECT_TRUE(path.IsEmpty());
            return 0;
        };
        Command(id);
        EXPECT_EQ(1, document.EditingMode) << id;
        EXPECT_EQ(0, Count()) << id;
    }
}

} // namespace
