/*
 * Exports frames as a CSS sprite page with its JPG sheet and as numbered JPG or PNG sequences,
 * then compares the written files with the frames that went in. The tests set the rates, answer
 * the save dialog with a path and call the export directly. The recurring questions are which
 * frames are visited, how files are numbered when a frame is missing or a name is taken, and what
 * the closing text reports. Sprite tests may place their own page template in the user's folder,
 * which TearDown has to remove again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CUserDiffData.h"
#include "tests/animexport/ExportFramesTest.h"

namespace {

class SequencesTest : public ExportFramesTest
{
protected:
    void TearDown() override
    {
        // Empty when the test placed no template. One left behind would be used by later tests
        // that expect the program's own.
        if (!userTemplate.IsEmpty())
            ::DeleteFileW(userTemplate);
        ExportFramesTest::TearDown();
    }

    // A user copy of the page template that shows every placeholder.
    void UseTemplate(const char* text)
    {
        CUserDiffData library(L"Pantello", L"Animation");
        // Stored before the write, so TearDown removes the file even when the write fails halfway.
        userTemplate = library.GetUserFilePath(L"template.html");
        // A failed assertion leaves only this helper; the test itself carries on, but is marked as
        // failed.
        ASSERT_TRUE(CExportAnimationDlg::WriteTextFile(userTemplate, text));
    }

    void SetRates(int project, bool change, int exportFps)
    {
        dialog.m_nProjectFps = project;
        dialog.m_bChangeFps = change;
        dialog.m_nExportFps = exportFps;
        dialog.ShowValues();
    }

    static CStringA ReadText(const CString& path)
    {
        const std::vector<BYTE> bytes = ReadFileBytes(path);
        return CStringA(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    }

    CString userTemplate;
};

TEST_F(SequencesTest, SpriteSheetHasOneCellPerVisitedFrameAndThePageItsValues)
{
    // The last placeholder appears twice to show that every occurrence is replaced and not just
    // the first.
    UseTemplate("##FRAMEW##|##FRAMEH##|##IMAGENAME##|##TOTALW##|##ANIMATIONNAME##|##DURATION##|##STEPS##|##STEPS##");
    const struct
    {
        int frames;
        bool change;
        int exportFps;
        // At 10 fps the visited frames 0, 3, ... 27, 29 make 11 cells of 8 pixels, so the sheet is
        // 88 wide and has 11 - 1 = 10 steps. The duration comes from the project, 30 / 30 = 1.0,
        // whatever the export rate. In the animation name the space turns into a hyphen and the
        // dot is dropped.
        const char* page;
    } cases[] = {
        {30, false, 15, "8|6|my anim.final.jpg|240|my-animfinal|1.0|29|29"},
        {30, true, 10, "8|6|my anim.final.jpg|88|my-animfinal|1.0|10|10"},
        {45, false, 15, "8|6|my anim.final.jpg|360|my-animfinal|1.5|44|44"},
        {46, true, 30, "8|6|my anim.final.jpg|368|my-animfinal|1.5|45|45"},
    };
    Open();
    const CString page = folder.File(L"my anim.final.html");
    const CString sheet = folder.File(L"my anim.final.jpg");
    AnswerSaveWith(page);
    for (const auto& c : cases) {
        MakeFrames(c.frames);
        SetRates(30, c.change, c.exportFps);
        dialog.ExportCssSprite();
        EXPECT_EQ(CStringA(c.page), ReadText(page)) << c.frames;
        CISImageEx image;
        ASSERT_EQ(0u, image.LoadFile(sheet, CISImageEx::typeJPEG, 0));
        // One frame high, so all cells lie in a single row.
        EXPECT_EQ(6, image.m_height);
        EXPECT_TRUE(Text(CExportAnimationDlg::kIdInfo).Find(L"Exported HTML + JPG (") == 0);
    }
}

TEST_F(SequencesTest, SpriteCellsHoldTheFramesResizedAndAFrameMissingStaysBlack)
{
    UseTemplate("##FRAMEW##x##FRAMEH##");
    Open();
    MakeFrames(3, 8);
    ::DeleteFileW(dialog.m_frames[1]);
    dialog.m_bResize = 1;
    dialog.m_nNewWidth = 20;
    dialog.m_nNewHeight = 10;
    SetRates(30, false, 15);
    AnswerSaveWith(folder.File(L"cells.html"));
    dialog.ExportCssSprite();
    EXPECT_EQ(CStringA("20x10"), ReadText(folder.File(L"cells.html")));
    CISImageEx image;
    ASSERT_EQ(0u, image.LoadFile(folder.File(L"cells.jpg"), CISImageEx::typeJPEG, 0));
    // Three cells of 20 pixels: the missing frame keeps its place, and the frames after it do not
    // move up.
    ASSERT_EQ(60, image.m_width);
    // Samples the middle of each cell, row 5 of 10 and column 10 of 20, away from the edges where
    // JPEG compression mixes neighbouring cells.
    const BYTE* row = image.GetBits() + 5 * image.BytesPerRow();
    for (int cell = 0; cell < 3; ++cell) {
        const BYTE red = row[(cell * 20 + 10) * 3];
        if (cell == 1)
            EXPECT_LT(red, 30) << cell;
        else
            EXPECT_NEAR(200, red, 30) << cell;
    }
}

TEST_F(SequencesTest, SpriteWithoutItsTemplateKeepsTheSheetAndSaysSo)
{
    Open();
    MakeFrames(2);
    SetRates(30, false, 15);
    const CString factory = GetProgramFilePath(L"Animation\\template.html");
    ASSERT_TRUE(FileExists(factory));
    CString page;
    ASSERT_TRUE(dialog.ReadHtmlTemplate(page, L"template.html"));
    for (const wchar_t* placeholder : {L"##FRAMEW##", L"##FRAMEH##", L"##IMAGENAME##", L"##TOTALW##",
                                       L"##ANIMATIONNAME##", L"##DURATION##", L"##STEPS##"})
        EXPECT_GE(page.Find(placeholder), 0) << placeholder;

    // Moved away for the one export only and put back before the checks, because other tests and
    // the dialog read this same file.
    ASSERT_TRUE(::MoveFileW(factory, factory + L".away"));
    AnswerSaveWith(folder.File(L"plain.html"));
    dialog.ExportCssSprite();
    ::MoveFileW(factory + L".away", factory);
    EXPECT_TRUE(Said(L"Can't read html template file: template.html"));
    // The sheet is written before the template is read, so it survives the failure while the page
    // is never created.
    EXPECT_TRUE(FileExists(folder.File(L"plain.jpg")));
    EXPECT_FALSE(FileExists(folder.File(L"plain.html")));
}

TEST_F(SequencesTest, FullSizeJpgSequenceCopiesEveryFrameAndNeverOverwrites)
{
    Open();
    MakeFrames(40);
    // Takes the name of the second frame beforehand. That frame is not written under another
    // number, yet it is included in the reported 40.
    const CString kept = folder.File(L"shot000002.jpg");
    WriteFileBytes(kept, {1, 2, 3});
    AnswerSaveWith(folder.File(L"shot.jpg"));
    dialog.ExportJpgSequence(1);
    EXPECT_EQ(L"Copied 40 JPG files", Text(CExportAnimationDlg::kIdInfo));
    for (int i = 1; i <= 40; ++i)
        EXPECT_TRUE(FileExists(Numbered(folder.File(L"shot"), i, L"jpg"))) << i;
    EXPECT_FALSE(FileExists(folder.File(L"shot000041.jpg")));
    EXPECT_EQ(std::vector<BYTE>({1, 2, 3}), ReadFileBytes(kept));
    EXPECT_EQ(ReadFileBytes(dialog.m_frames[39]), ReadFileBytes(folder.File(L"shot000040.jpg")));
}

TEST_F(SequencesTest, ResizedJpgSequenceWritesTheVisitedFramesAndCountsAMissingOne)
{
    Open();
    MakeFrames(30);
    ::DeleteFileW(dialog.m_frames[3]); // the second visited frame
    dialog.m_bResize = 1;
    dialog.m_nNewWidth = 20;
    dialog.m_nNewHeight = 10;
    SetRates(30, true, 10);
    AnswerSaveWith(folder.File(L"small.jpg"));
    dialog.ExportJpgSequence(0);
    // The 30 frames at a third of the rate give 11 visits. The one whose file is missing is
    // counted and uses up number 2, so the last picture keeps number 11 and only 10 files exist.
    EXPECT_EQ(L"Exported 11 JPG files", Text(CExportAnimationDlg::kIdInfo));
    EXPECT_FALSE(FileExists(folder.File(L"small000002.jpg")));
    EXPECT_FALSE(FileExists(folder.File(L"small000012.jpg")));
    CISImageEx last;
    ASSERT_EQ(0u, last.LoadFile(folder.File(L"small000011.jpg"), CISImageEx::typeJPEG, 0));
    EXPECT_EQ(CSize(20, 10), last.GetSize());
}

TEST_F(SequencesTest, PngSequenceExportedTwiceLeavesTheFirstFilesUnchanged)
{
    OpenWithDocument(3);
    const CString first = folder.File(L"out") + L"\\";
    ::CreateDirectoryW(folder.File(L"out"), nullptr);
    AnswerSaveWith(first + L"seq.png");
    dialog.ExportPngSequence();
    EXPECT_EQ(CString(L"Exported 4 PNG files"), Text(CExportAnimationDlg::kIdInfo))
        << Text(CExportAnimationDlg::kIdInfo).GetString();
    std::vector<std::vector<BYTE>> before;
    for (int i = 1; i <= 4; ++i)
        before.push_back(ReadFileBytes(Numbered(first + L"seq", i, L"png")));
    ASSERT_FALSE(before[0].empty());
    // Rendering the same document again could produce identical bytes, which would hide an
    // overwrite. A single odd byte in file 1 makes one visible.
    WriteFileBytes(Numbered(first + L"seq", 1, L"png"), {9});
    before[0] = {9};

    dialog.ExportPngSequence();
    EXPECT_EQ(CString(L"Exported 4 PNG files"), Text(CExportAnimationDlg::kIdInfo))
        << Text(CExportAnimationDlg::kIdInfo).GetString();
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(before[i - 1], ReadFileBytes(Numbered(first + L"seq", i, L"png"))) << i;
    CISImageEx image;
    image.m_loadWithAlpha = true;
    // File 2 is loaded because file 1 no longer holds a picture.
    ASSERT_EQ(0u, image.LoadFile(Numbered(first + L"seq", 2, L"png"), CISImageEx::typePNGRGBA, 0));
    EXPECT_EQ(32, image.m_bpp);
    EXPECT_EQ(CSize(16, 12), image.GetSize());
    ScratchFolder::Remove(folder.File(L"out"));
}

} // namespace
