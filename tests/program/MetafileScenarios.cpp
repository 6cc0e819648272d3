// Windows metafiles: opened as a drawing of their own through File > Open
// Project, and inserted into a drawing with the Insert Bitmap tool, where the
// Metafile Import dialog turns them into objects.
#include "tests/program/ProgramScenario.h"

#include <string>

#include "tests/program/ProjectSummary.h"

namespace {

// Two rectangles and an ellipse on a 200 x 100 window, drawn by the system's
// own metafile recorder.
bool WriteMetafile(const std::wstring& path)
{
    HDC recorder = ::CreateMetaFileW(nullptr);
    if (recorder == nullptr)
        return false;
    ::SetWindowExtEx(recorder, 200, 100, nullptr);
    HBRUSH brush = ::CreateSolidBrush(RGB(0, 90, 200));
    HGDIOBJ old = ::SelectObject(recorder, brush);
    ::Rectangle(recorder, 10, 10, 60, 40);
    ::Rectangle(recorder, 70, 50, 120, 90);
    ::Ellipse(recorder, 130, 10, 190, 70);
    ::SelectObject(recorder, old);
    ::DeleteObject(brush);
    HMETAFILE metafile = ::CloseMetaFile(recorder);
    HMETAFILE copy = ::CopyMetaFileW(metafile, path.c_str());
    ::DeleteMetaFile(metafile);
    if (copy == nullptr)
        return false;
    ::DeleteMetaFile(copy);
    return true;
}

class Metafiles : public ProgramScenario
{};

} // namespace

TEST_F(Metafiles, AMetafileOpensAsADrawingAndInsertsAsObjectsThroughTheImportDialog)
{
    const std::wstring wmf = WorkFile(L"shapes.wmf");
    ASSERT_TRUE(WriteMetafile(wmf));

    // Opened: a canvas 400 wide, as high as the picture at that scale.
    ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(wmf));
    const std::wstring opened = WorkFile(L"opened.vkp");
    SaveProjectAs(opened);
    const ProjectSummary drawing = ProjectSummary::Read(opened);
    EXPECT_EQ(400, drawing.canvasWidth);
    EXPECT_EQ(200, drawing.canvasHeight);
    ASSERT_EQ(3u, drawing.objects.size()) << Narrow(drawing.Describe());
    EXPECT_EQ(RGB(0, 90, 200), drawing.objects[0].fill);

    // Inserted: the import dialog, "Create just objects", the count.
    const RECT page = PageRect();
    ChooseTool(L"Insert Bitmap");
    XInput::Click({page.left + (page.right - page.left) / 2, page.top + (page.bottom - page.top) / 2});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(wmf));
    HWND import = WaitForDialog();
    ASSERT_NE(nullptr, import);
    EXPECT_NE(std::wstring::npos, DialogText(import).find(L"Some Vector files may have thousands of objects."))
        << Narrow(DialogText(import));
    ASSERT_NO_FATAL_FAILURE(ClickDialogButton(import, L"Create just objects"));
    ASSERT_NO_FATAL_FAILURE(ClickDialogButton(import, L"OK"));
    // The reading shows its progress in a dialog of its own first.
    HWND report = nullptr;
    Waiting::Until([&] {
        report = WaitForDialog(1000);
        return report != nullptr && report != import &&
               DialogText(report).find(L"Total number of objects read") != std::wstring::npos;
    });
    ASSERT_NE(nullptr, report);
    EXPECT_NE(std::wstring::npos, DialogText(report).find(L"Total number of objects read: 3"))
        << Narrow(DialogText(report));
    ASSERT_NO_FATAL_FAILURE(ClickDialogButton(report, L"OK"));
    ASSERT_TRUE(WaitForNoDialog());
    Settle();

    const std::wstring inserted = WorkFile(L"inserted.vkp");
    SaveProjectAs(inserted);
    const ProjectSummary both = ProjectSummary::Read(inserted);
    EXPECT_EQ(6u, both.objects.size()) << Narrow(both.Describe());
}

TEST_F(Metafiles, ADamagedMetafileIsRefusedAndTheDrawingStays)
{
    // The system's metafile, cut inside its last record.
    const std::wstring wmf = WorkFile(L"damaged.wmf");
    ASSERT_TRUE(WriteMetafile(wmf));
    HANDLE file = ::CreateFileW(wmf.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    ::SetFilePointer(file, -4, nullptr, FILE_END);
    ::SetEndOfFile(file);
    ::CloseHandle(file);

    DrawRectangle(0.2, 0.2, 0.5, 0.5);
    ChooseMenu({L"File", L"Open Project..."});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(wmf));
    HWND message = nullptr;
    ASSERT_TRUE(Waiting::Until([&] {
        message = WaitForDialog(1000);
        return message != nullptr && DialogText(message).find(L"Read error :-(") != std::wstring::npos;
    }));
    ASSERT_NO_FATAL_FAILURE(ClickDialogButton(message, L"OK"));
    ASSERT_TRUE(WaitForNoDialog());
    Settle();

    const std::wstring kept = WorkFile(L"kept.vkp");
    SaveProjectAs(kept);
    EXPECT_EQ(1u, ProjectSummary::Read(kept).objects.size());
}
