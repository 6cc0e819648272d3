// Commands that work long on a large document: Color Trace, Mega Render to a
// JPEG, Pure Vector Export, the animated GIF export and saving a project of
// large pictures each show their progress while they work, and the result
// is written; the first four answer meanwhile.
#include <string>
#include <vector>

#include "core/CAppServices.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/DrawObjectTypes.h"
#include "resources/Resource.h"
#include "tests/program/ProgramScenario.h"
#include "tests/program/ProjectSummary.h"
#include "tests/program/SettingsKeepingScenario.h"

namespace {

const int kWidth = 1200;
const int kHeight = 900;

// The blue, green and red of a picture of soft colour fields with a few
// hard edges, as a photograph of shapes gives.
void PictureColour(int x, int y, BYTE* bgr)
{
    const bool disc = (x - 400) * (x - 400) + (y - 450) * (y - 450) < 250 * 250;
    const bool bar = x > 750 && x < 1050 && y > 200 && y < 700;
    bgr[0] = static_cast<BYTE>(disc ? 40 : x * 200 / kWidth);
    bgr[1] = static_cast<BYTE>(bar ? 30 : 60 + y * 150 / kHeight);
    bgr[2] = static_cast<BYTE>(disc || bar ? 220 : 120);
}

// A project of that picture covering its canvas, in tiles x tiles pieces, each
// an object. With frames, every piece is keyframed at the first and the last.
bool WriteLargePictureProject(const std::wstring& path, int lastFrame, int tiles)
{
    CZelkoraDoc document;
    document.m_bAutoDelete = FALSE;
    document.CanvasWidth = kWidth;
    document.CanvasHeight = kHeight;
    document.FrameRect.SetRect(0, 0, kWidth, kHeight);
    document.FixedFrameSize = 1;
    document.AnimationMode = 1;
    const int width = kWidth / tiles, height = kHeight / tiles;
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(width) * height * 4);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 32;
    BYTE* bits = dib.data() + sizeof(BITMAPINFOHEADER);
    for (int tile = 0; tile < tiles * tiles; ++tile) {
        const int left = tile % tiles * width, top = tile / tiles * height;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) {
                BYTE* p = bits + (static_cast<size_t>(row) * width + column) * 4;
                PictureColour(left + column, top + height - 1 - row, p); // rows bottom up
                p[3] = 255;
            }
        CDrawObject* picture = document.AppendNewObject();
        if (!picture->MakeBitmapFromDIB(dib.data(), dib.size(), width, height))
            return false;
        picture->MoveTo(left, top);
        picture->ObjectId = ++document.LastObjectId;
        if (lastFrame > 0) {
            CKeyFR snapshot;
            document.Animation.AddKeyframe(0, picture->ObjectId, picture->Key, snapshot, LANE_MOTION, 0);
            document.Animation.AddKeyframe(lastFrame, picture->ObjectId, picture->Key, snapshot, LANE_MOTION, 0);
        }
    }
    document.StoreScene();
    return document.OnSaveDocument(path.c_str()) != FALSE;
}

// A project of `count` pictures of noise in two channels, which packs
// slowly: saving it takes seconds on any machine. Packed, its pictures are
// stored as the program's File > Save stores them.
bool WriteNoiseProject(const std::wstring& path, int count, int width, int height, bool packed = false)
{
    CZelkoraDoc document;
    document.m_bAutoDelete = FALSE;
    document.CanvasWidth = kWidth;
    document.CanvasHeight = kHeight;
    const size_t pixels = static_cast<size_t>(width) * height;
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + pixels * 4);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 32;
    BYTE* bits = dib.data() + sizeof(BITMAPINFOHEADER);
    unsigned noise = 12345;
    for (int i = 0; i < count; ++i) {
        for (size_t p = 0; p < pixels; ++p) {
            noise = noise * 1664525u + 1013904223u;
            bits[p * 4] = static_cast<BYTE>(noise >> 24);
            bits[p * 4 + 1] = static_cast<BYTE>(noise >> 16);
            bits[p * 4 + 2] = static_cast<BYTE>(p / static_cast<size_t>(width) + i * 16);
            bits[p * 4 + 3] = 255;
        }
        CDrawObject* picture = document.AppendNewObject();
        if (!picture->MakeBitmapFromDIB(dib.data(), dib.size(), width, height))
            return false;
        picture->MoveTo(i * 20, i * 10);
        picture->ObjectId = ++document.LastObjectId;
    }
    document.StoreScene();
    CAppServices::m_bCompressBitmaps = packed ? 1 : 0;
    return document.OnSaveDocument(path.c_str()) != FALSE;
}

class LongCommand : public SettingsKeepingScenario
{
protected:
    void OpenLargePicture(const std::wstring& name, int lastFrame = 0, int tiles = 1)
    {
        const std::wstring path = WorkFile(name + L".vkp");
        ASSERT_TRUE(WriteLargePictureProject(path, lastFrame, tiles));
        ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(path));
    }

    // The "Working..." window comes up, and the program answers a message
    // while it is still there: it answered during the work, not after it.
    void ExpectAnswersWhileWorking()
    {
        HWND working = nullptr;
        ASSERT_TRUE(Waiting::Until([&] {
            working = Ui().Window(L"#32770", L"Working...");
            return working != nullptr;
        })) << "no progress window";
        EXPECT_TRUE(program.Answers());
        EXPECT_TRUE(::IsWindow(working)) << "the program answered only after the work";
    }

    // Waits for a file whose bytes end with `last`; its size.
    static size_t WaitForFileEnding(const std::wstring& path, const std::string& last)
    {
        std::string bytes;
        Waiting::Until(
            [&] {
                bytes = FileBytes(path);
                return bytes.size() >= last.size() && bytes.compare(bytes.size() - last.size(), last.size(), last) == 0;
            },
            180000);
        return bytes.size() >= last.size() && bytes.compare(bytes.size() - last.size(), last.size(), last) == 0
                   ? bytes.size()
                   : 0;
    }
};

} // namespace

TEST_F(LongCommand, ColorTraceOfALargePictureShowsItsProgressAndAnswers)
{
    // The picture placed with the Insert Bitmap tool, and selected.
    const std::wstring picture = WorkFile(L"large.bmp");
    ASSERT_TRUE(WriteBmp(picture, kWidth, kHeight,
                         [](int x, int row, unsigned char* bgr) { PictureColour(x, kHeight - 1 - row, bgr); }));
    const RECT page = PageRect();
    const POINT placed = {page.left + 20, page.top + 20};
    ChooseTool(L"Insert Bitmap");
    XInput::Click(placed);
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(picture));
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    XInput::Click({placed.x + 40, placed.y + 40});
    Settle();
    ChooseMenu({L"Bitmap", L"Color Trace..."});
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_EQ(std::wstring(L"Color Separation"), UiMap::TextOf(dialog));
    ::SetDlgItemTextW(dialog, IDC_SEPARATION_COLORS, L"4");
    ClickDialogButton(dialog, L"OK");

    ASSERT_NO_FATAL_FAILURE(ExpectAnswersWhileWorking());
    HWND box = nullptr;
    ASSERT_TRUE(Waiting::Until(
        [&] {
            box = Ui().Dialog();
            return box != nullptr && DialogButton(box, L"OK") != nullptr;
        },
        180000))
        << "the trace did not end";
    EXPECT_NE(std::wstring::npos, DialogText(box).find(L"A new vector group was created on top of the original image."))
        << Narrow(DialogText(box));
    ClickDialogButton(box, L"OK");
    ASSERT_TRUE(WaitForNoDialog());
    const ProjectSummary traced = Saved(L"traced.vkp");
    EXPECT_GE(traced.objects.size(), 3u) << Narrow(traced.Describe());
    EXPECT_TRUE(program.Answers());
}

TEST_F(LongCommand, MegaRenderToAJpegShowsItsProgressAndAnswers)
{
    // A step an object: the picture in 16 pieces.
    ASSERT_NO_FATAL_FAILURE(OpenLargePicture(L"mega", 0, 4));
    ChooseMenu({L"File", L"Mega Render..."});
    HWND page = WaitForDialog();
    ASSERT_NE(nullptr, page);
    ASSERT_EQ(std::wstring(L"MegaRender to JPG,PNG or Adobe PSD"), UiMap::TextOf(page));
    // Four times the canvas.
    ::SendDlgItemMessageW(page, IDC_MEGARESIZE_FACTOR, CB_SETCURSEL, 2, 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_MEGARESIZE_FACTOR, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_MEGARESIZE_FACTOR)));
    ClickDialogButton(page, L"Proceed");
    const std::wstring path = WorkFile(L"mega.jpg");
    ::DeleteFileW(path.c_str());
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(path));

    ASSERT_NO_FATAL_FAILURE(ExpectAnswersWhileWorking());
    EXPECT_GT(WaitForFileEnding(path, "\xFF\xD9"), 1000u) << "no whole JPEG";
    EXPECT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(program.Answers());
}

TEST_F(LongCommand, PureVectorExportOfALargePictureShowsItsProgressAndAnswers)
{
    ASSERT_NO_FATAL_FAILURE(OpenLargePicture(L"vectors"));
    const std::wstring path = WorkFile(L"vectors.dxf");
    ::DeleteFileW(path.c_str());
    ChooseMenu({L"File", L"Pure Vector Export..."});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(path));

    ASSERT_NO_FATAL_FAILURE(ExpectAnswersWhileWorking());
    EXPECT_GT(WaitForFileEnding(path, "EOF\n"), 100u) << "no whole DXF";
    EXPECT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(program.Answers());
}

// The export dialog is the GIF export's progress window: its bar moves
// frame by frame and the program answers before the export ends.
TEST_F(LongCommand, GifExportOfALargeAnimationShowsItsProgressAndAnswers)
{
    const int frames = 24;
    ASSERT_NO_FATAL_FAILURE(OpenLargePicture(L"gif", frames - 1));
    ChooseMenu({L"Animation", L"Export Animation"});
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    WCHAR format[64] = {};
    ::GetDlgItemTextW(dialog, IDC_EXPORT_ANIM_FORMAT, format, 64);
    ASSERT_EQ(std::wstring(L"Animated GIF (Internal Encoder)"), format);
    const std::wstring path = WorkFile(L"large.gif");
    ::DeleteFileW(path.c_str());
    ClickDialogButton(dialog, L"Export");
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(path));

    auto info = [&] {
        WCHAR text[128] = {};
        ::GetDlgItemTextW(dialog, IDC_EXPORT_ANIM_INFO, text, 128);
        return std::wstring(text);
    };
    HWND bar = ::GetDlgItem(dialog, IDC_EXPORT_ANIM_PROGRESS);
    ASSERT_NE(nullptr, bar);
    ASSERT_TRUE(Waiting::Until([&] { return ::SendMessageW(bar, PBM_GETPOS, 0, 0) > 0; }))
        << "the progress bar did not move";
    EXPECT_TRUE(program.Answers());
    EXPECT_NE(0u, info().rfind(L"Exported", 0)) << "the program answered only after the export";

    EXPECT_TRUE(Waiting::Until([&] { return info().rfind(L"Exported", 0) == 0; }, 180000)) << Narrow(info());
    EXPECT_EQ(0u, info().rfind(L"Exported " + std::to_wstring(frames) + L" frames, File: ", 0)) << Narrow(info());
    ClickDialogButton(dialog, L"Close");
    EXPECT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(program.Answers());
}

// Saving a project of 120 million pixels of pictures takes seconds: the
// "Working..." window shows its progress, and the file saved holds every
// picture as it was.
TEST_F(LongCommand, SaveOfALargeProjectShowsItsProgressAndKeepsEveryPicture)
{
    const std::wstring path = WorkFile(L"noise.vkp");
    ASSERT_TRUE(WriteNoiseProject(path, 16, 3000, 2500));
    const ProjectSummary written = ProjectSummary::Read(path);
    ASSERT_TRUE(written.read) << Narrow(written.error);
    ASSERT_EQ(16u, written.objects.size());
    ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(path));

    const std::wstring saved = WorkFile(L"saved.vkp");
    ::DeleteFileW(saved.c_str());
    ChooseMenu({L"File", L"Save Project As..."});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(saved));
    EXPECT_TRUE(Waiting::Until([&] { return Ui().Window(L"#32770", L"Working...") != nullptr; }))
        << "no progress window";
    ASSERT_TRUE(Waiting::Until(
        [&] {
            return Ui().Window(L"#32770", L"Working...") == nullptr &&
                   ::GetFileAttributesW(saved.c_str()) != INVALID_FILE_ATTRIBUTES;
        },
        180000))
        << "the save did not end";
    ASSERT_TRUE(WaitForNoDialog());

    const ProjectSummary back = ProjectSummary::Read(saved);
    ASSERT_TRUE(back.read) << Narrow(back.error);
    ASSERT_EQ(written.objects.size(), back.objects.size());
    for (size_t i = 0; i < back.objects.size(); ++i) {
        EXPECT_EQ(3000, back.objects[i].picture.cx) << i;
        EXPECT_EQ(2500, back.objects[i].picture.cy) << i;
        EXPECT_NE(0u, back.objects[i].pictureHash) << i;
        EXPECT_EQ(written.objects[i].pictureHash, back.objects[i].pictureHash) << i;
    }
    EXPECT_TRUE(program.Answers());
}

// A project of large packed pictures opened, every object deleted and the
// deletion undone: the pictures come back from the history as they were
// read, and Save Project As writes every one of them so.
TEST_F(LongCommand, AnOpenedLargeProjectUndoesADeletionAndSavesEveryPicture)
{
    const std::wstring path = WorkFile(L"packed-noise.vkp");
    ASSERT_TRUE(WriteNoiseProject(path, 4, 3000, 2500, true));
    const ProjectSummary written = ProjectSummary::Read(path);
    ASSERT_TRUE(written.read) << Narrow(written.error);
    ASSERT_EQ(4u, written.objects.size());
    ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(path));

    auto saveAs = [&](const wchar_t* name) {
        const std::wstring saved = WorkFile(name);
        ::DeleteFileW(saved.c_str());
        ChooseMenu({L"File", L"Save Project As..."});
        AnswerFileDialog(saved);
        EXPECT_TRUE(Waiting::Until(
            [&] {
                return Ui().Window(L"#32770", L"Working...") == nullptr &&
                       ::GetFileAttributesW(saved.c_str()) != INVALID_FILE_ATTRIBUTES;
            },
            180000))
            << "the save did not end";
        EXPECT_TRUE(WaitForNoDialog());
        return ProjectSummary::Read(saved);
    };
    ChooseMenu({L"Edit", L"Select All"});
    ChooseMenu({L"Object", L"Delete"});
    ASSERT_TRUE(WaitForNoDialog());
    const ProjectSummary deleted = saveAs(L"deleted.vkp");
    ASSERT_TRUE(deleted.read) << Narrow(deleted.error);
    ASSERT_EQ(0u, deleted.objects.size()) << Narrow(deleted.Describe());
    ChooseMenu({L"Edit", L"Undo"});
    ASSERT_TRUE(WaitForNoDialog());

    const ProjectSummary back = saveAs(L"undone.vkp");
    ASSERT_TRUE(back.read) << Narrow(back.error);
    ASSERT_EQ(written.objects.size(), back.objects.size()) << Narrow(back.Describe());
    for (size_t i = 0; i < back.objects.size(); ++i) {
        EXPECT_EQ(3000, back.objects[i].picture.cx) << i;
        EXPECT_NE(0u, back.objects[i].pictureHash) << i;
        EXPECT_EQ(written.objects[i].pictureHash, back.objects[i].pictureHash) << i;
    }
    EXPECT_TRUE(program.Answers());
}
