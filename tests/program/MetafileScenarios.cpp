// Windows metafiles: opened as a drawing of their own through File > Open
// Project, and inserted into a drawing with the Insert Bitmap tool, where the
// Metafile Import dialog turns them into objects.
#include "tests/program/ProgramScenario.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "resources/Resource.h"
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

// As Inkscape writes a 400 x 300 drawing: 12.5 file units to the pixel, a
// yellow square with a red 20-pixel outline and a blue 20-pixel ring, both
// polygons, the ring's brush hollow.
bool WriteStrokedMetafile(const std::wstring& path)
{
    HDC recorder = ::CreateMetaFileW(nullptr);
    if (recorder == nullptr)
        return false;
    ::SetWindowExtEx(recorder, 5000, 3750, nullptr);
    HPEN red = ::CreatePen(PS_SOLID, 250, RGB(255, 0, 0));
    HBRUSH yellow = ::CreateSolidBrush(RGB(255, 230, 0));
    HGDIOBJ oldPen = ::SelectObject(recorder, red);
    HGDIOBJ oldBrush = ::SelectObject(recorder, yellow);
    const POINT square[] = {{375, 625}, {2125, 625}, {2125, 2375}, {375, 2375}, {375, 625}};
    ::Polygon(recorder, square, 5);
    HPEN blue = ::CreatePen(PS_SOLID, 250, RGB(0, 0, 255));
    ::SelectObject(recorder, blue);
    ::SelectObject(recorder, ::GetStockObject(NULL_BRUSH));
    POINT ring[64];
    for (int i = 0; i < 64; ++i) {
        const double t = i * 2 * 3.141592653589793 / 64;
        ring[i] = {static_cast<LONG>(3625 + 875 * std::cos(t)), static_cast<LONG>(1500 + 875 * std::sin(t))};
    }
    ::Polygon(recorder, ring, 64);
    ::SelectObject(recorder, oldPen);
    ::SelectObject(recorder, oldBrush);
    ::DeleteObject(red);
    ::DeleteObject(blue);
    ::DeleteObject(yellow);
    HMETAFILE metafile = ::CloseMetaFile(recorder);
    HMETAFILE copy = ::CopyMetaFileW(metafile, path.c_str());
    ::DeleteMetaFile(metafile);
    if (copy == nullptr)
        return false;
    ::DeleteMetaFile(copy);
    return true;
}

// Where the pixels of a colour lie in a row: the first and last column and
// how many follow one another from the first.
struct RowRun
{
    int first = -1;
    int last = -1;
    int run = 0;
};

RowRun RunOf(const ScreenPicture& picture, int y, const std::function<bool(COLORREF)>& in)
{
    RowRun found;
    for (int x = 0; x < picture.Width(); ++x)
        if (in(picture.At(x, y))) {
            if (found.first < 0)
                found.first = x;
            found.last = x;
        }
    while (found.first >= 0 && in(picture.At(found.first + found.run, y)))
        ++found.run;
    return found;
}

// The middle row of the pixels of a colour; -1 when there are none.
int MiddleRow(const ScreenPicture& picture, const std::function<bool(COLORREF)>& in)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < picture.Height(); ++y)
        if (RunOf(picture, y, in).first >= 0) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    return top < 0 ? -1 : (top + bottom) / 2;
}

// Ellipses 100 units wide with a 5-unit pen, `count` of them over one
// another on a 400 x 400 window: seconds of work to import.
bool WriteManyEllipses(const std::wstring& path, int count)
{
    HDC recorder = ::CreateMetaFileW(nullptr);
    if (recorder == nullptr)
        return false;
    ::SetWindowExtEx(recorder, 400, 400, nullptr);
    HPEN pen = ::CreatePen(PS_SOLID, 5, RGB(200, 0, 0));
    HBRUSH brush = ::CreateSolidBrush(RGB(0, 90, 200));
    HGDIOBJ oldPen = ::SelectObject(recorder, pen);
    HGDIOBJ oldBrush = ::SelectObject(recorder, brush);
    for (int i = 0; i < count; ++i)
        ::Ellipse(recorder, i % 300, i / 300 % 300, i % 300 + 100, i / 300 % 300 + 100);
    ::SelectObject(recorder, oldPen);
    ::SelectObject(recorder, oldBrush);
    ::DeleteObject(pen);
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
{
protected:
    // A dialog of the program whose texts hold `text`, within the wait.
    HWND DialogWith(const std::wstring& text, DWORD timeoutMs = Waiting::kProgramMs) const
    {
        HWND found = nullptr;
        Waiting::Until(
            [&] {
                for (HWND top : Ui().TopWindows())
                    if (UiMap::ClassOf(top) == L"#32770" && ::IsWindowVisible(top) &&
                        DialogText(top).find(text) != std::wstring::npos) {
                        found = top;
                        return true;
                    }
                return false;
            },
            timeoutMs);
        return found;
    }

    // File > Import... of the metafile, "Create just objects", the width
    // typed into its field: the import dialog, still open.
    HWND ImportAsObjects(const std::wstring& wmf, const std::string& width)
    {
        ChooseMenu({L"File", L"Import..."});
        AnswerFileDialog(wmf);
        HWND import = DialogWith(L"Some Vector files may have thousands of objects.");
        if (import == nullptr)
            return nullptr;
        ClickDialogButton(import, L"Create just objects");
        HWND field = ::GetDlgItem(import, IDC_METAFILE_WIDTH);
        RECT r;
        ::GetWindowRect(field, &r);
        XInput::Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        // The edit control takes no Ctrl+A: select its text from the end.
        XInput::Key("End");
        XInput::Key("shift+Home");
        XInput::Type(width);
        const std::wstring typed(width.begin(), width.end());
        if (!Waiting::Until([&] { return UiMap::ControlText(field) == typed; }))
            return nullptr;
        return import;
    }
};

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

// Inkscape's metafile with 20-pixel pens, imported as objects: the square's
// outline and the ring are as wide as the pens, a fourteenth of the square's
// and the ring's outer width of 160 pixels, the pens centred on the edges.
TEST_F(Metafiles, PensOfAnInkscapeMetafileImportAsWideAsTheyAre)
{
    const std::wstring wmf = WorkFile(L"stroked.wmf");
    ASSERT_TRUE(WriteStrokedMetafile(wmf));

    const ScreenPicture empty = CanvasPicture();
    ChooseMenu({L"File", L"Import..."});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(wmf));
    HWND import = WaitForDialog();
    ASSERT_NE(nullptr, import);
    ASSERT_NO_FATAL_FAILURE(ClickDialogButton(import, L"Create just objects"));
    ASSERT_NO_FATAL_FAILURE(ClickDialogButton(import, L"OK"));
    HWND report = nullptr;
    Waiting::Until([&] {
        report = WaitForDialog(1000);
        return report != nullptr && report != import &&
               DialogText(report).find(L"Total number of objects read") != std::wstring::npos;
    });
    ASSERT_NE(nullptr, report);
    EXPECT_NE(std::wstring::npos, DialogText(report).find(L"Total number of objects read: 2"))
        << Narrow(DialogText(report));
    ASSERT_NO_FATAL_FAILURE(ClickDialogButton(report, L"OK"));
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(WaitForCanvasChange(empty));
    Settle();
    SteadyCanvasPicture();
    // Left of the colour wheel, whose reds and blues are no pens.
    const ScreenPicture canvas = ScreenPicture::Take(PageRect());

    const struct
    {
        const char* name;
        std::function<bool(COLORREF)> pen;
    } pens[] = {
        {"the square's red outline",
         [](COLORREF c) { return GetRValue(c) > 160 && GetGValue(c) < 110 && GetBValue(c) < 110; }},
        {"the blue ring", [](COLORREF c) { return GetBValue(c) > 160 && GetRValue(c) < 110 && GetGValue(c) < 110; }},
    };
    for (const auto& p : pens) {
        SCOPED_TRACE(p.name);
        const int y = MiddleRow(canvas, p.pen);
        ASSERT_GE(y, 0);
        const RowRun row = RunOf(canvas, y, p.pen);
        const double pixelsPerUnit = (row.last - row.first + 1) / 160.0;
        ASSERT_GT(pixelsPerUnit, 0.4);
        EXPECT_NEAR(20.0, row.run / pixelsPerUnit, 1.5) << row.run << " of " << row.last - row.first + 1;
    }
    // Inside the outline, the yellow fill.
    const int y = MiddleRow(canvas, pens[0].pen);
    const RowRun square = RunOf(canvas, y, pens[0].pen);
    const COLORREF inside = canvas.At((square.first + square.last) / 2, y);
    EXPECT_GT(GetGValue(inside), 200);
    EXPECT_LT(GetBValue(inside), 60);
    if (HasFailure())
        SaveScreen(L"stroked-import");

    const ProjectSummary saved = Saved(L"stroked.vkp");
    EXPECT_EQ(2u, saved.objects.size()) << Narrow(saved.Describe());
}

// A width wider than any canvas, typed into the Metafile Import dialog, is
// refused with the canvas's range and the dialog stays open: no import runs
// for minutes, and Cancel there leaves the drawing as it was.
TEST_F(Metafiles, AWidthWiderThanACanvasIsRefusedInTheImportDialog)
{
    const std::wstring wmf = WorkFile(L"wide.wmf");
    ASSERT_TRUE(WriteMetafile(wmf));
    DrawRectangle(0.2, 0.2, 0.4, 0.4);

    HWND import = ImportAsObjects(wmf, "400500");
    ASSERT_NE(nullptr, import);
    ASSERT_NO_FATAL_FAILURE(ClickDialogButton(import, L"OK"));
    HWND message = DialogWith(L"The canvas can be 1 to 4000 pixels wide and high.");
    ASSERT_NE(nullptr, message) << Narrow(DialogText(import));
    ASSERT_NO_FATAL_FAILURE(ClickDialogButton(message, L"OK"));
    ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(message); }));
    // The import dialog is still there, for another width or Cancel.
    ASSERT_TRUE(::IsWindowVisible(import));
    ASSERT_NO_FATAL_FAILURE(ClickDialogButton(import, L"Cancel"));
    ASSERT_TRUE(WaitForNoDialog());
    Settle();

    const ProjectSummary kept = Saved(L"wide.vkp");
    EXPECT_EQ(1u, kept.objects.size()) << Narrow(kept.Describe());
}

// Cancel in the Metafile Translation window while a long import runs stops
// it there: the count it reports is short of the file's 5,000 shapes, the
// shapes read so far stay, and no "too large" message comes.
TEST_F(Metafiles, CancelStopsARunningImport)
{
    const std::wstring wmf = WorkFile(L"many.wmf");
    ASSERT_TRUE(WriteManyEllipses(wmf, 5000));

    HWND import = ImportAsObjects(wmf, "400");
    ASSERT_NE(nullptr, import);
    ASSERT_NO_FATAL_FAILURE(ClickDialogButton(import, L"OK"));
    HWND progress = DialogWith(L"Number of Objects read:");
    ASSERT_NE(nullptr, progress);
    ASSERT_NO_FATAL_FAILURE(ClickDialogButton(progress, L"Cancel"));
    HWND report = DialogWith(L"Total number of objects read:");
    ASSERT_NE(nullptr, report);
    const std::wstring text = DialogText(report);
    const size_t at = text.find(L"Total number of objects read: ");
    const int read = _wtoi(text.c_str() + at + 30);
    std::printf("[ read     ] %d of 5000 shapes when Cancel was heard\n", read);
    EXPECT_GT(read, 0) << Narrow(text);
    EXPECT_LT(read, 5000) << Narrow(text);
    ASSERT_NO_FATAL_FAILURE(ClickDialogButton(report, L"OK"));
    ASSERT_TRUE(WaitForNoDialog());
    Settle();

    const ProjectSummary kept = Saved(L"many.vkp");
    EXPECT_FALSE(kept.objects.empty());
    EXPECT_LE(kept.objects.size(), static_cast<size_t>(read));
}
