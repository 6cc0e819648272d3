/*
 * Drives the animation export dialog against a real document and checks its stored settings,
 * control states, frame files, loop and mega frames, and exported output. Tests build scenes in
 * the document first and open the dialog afterwards, because the dialog takes frame counts and
 * sizes from the document when it is handed over. They then call its methods and read its fields
 * directly, or send the WM_COMMAND messages a click would cause. Rendering turns document frames
 * into numbered files in a scratch folder and lists their paths in order; loop frames rework that
 * list and the export writes from it. File dialogs are answered through a redirect callback, so an
 * export runs without a user.
 */
#include <gtest/gtest.h>

#include <vector>

#include "animexport/CExportAnimationDlg.h"
#include "core/CSettings.h"
#include "core/CUserDiffData.h"
#include "document/CZelkoraDoc.h"
#include "imaging/CDIBSection.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CCommonDialog.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/imagelib/ImgSource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/imaging/ScratchFolder.h"

namespace {

// A document of small canvas whose scenes run over the given last frames
// (one moving object each), showing the last scene.
class ExportDialogTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
    }
    // The redirect goes first because the callbacks that tests install capture their local
    // variables by reference, and those are gone by now. The window is destroyed while the
    // document it points to is still set up. A test may already have destroyed it, hence the
    // handle check.
    void TearDown() override
    {
        CCommonDialog::SetRedirect(nullptr);
        if (dialog.m_hWnd != nullptr)
            dialog.DestroyWindow();
        DocumentTest::TearDown();
    }

    // Each length is a scene's last frame, so a scene holds one frame more than its number: 9
    // gives frames 0 to 9, ten in all. The first length fills the scene a new document already
    // has; later ones add a scene, whose returned index must match the loop's. StoreScene puts the
    // edited animation back into its scene before the next one is begun.
    void MakeScenes(const std::vector<int>& lengths)
    {
        // The small canvas keeps rendering quick and sets the sizes later tests expect: 16 wide
        // normally, 32 and 64 for the two mega settings.
        doc.SetCanvasSize(16, 12);
        for (size_t s = 0; s < lengths.size(); ++s) {
            if (s > 0) {
                ASSERT_EQ(static_cast<int>(s), doc.NewScene());
            }
            CDrawObject* object = AddShape(doc, L"mover", false, 0, 0, 8, 8);
            object->ObjectId = 1;
            CKeyFR snapshot;
            doc.Animation.AddKeyframe(0, 1, L"mover", snapshot, LANE_MOTION, 0);
            // A length of 0 skips the second keyframe, which would otherwise land on frame 0
            // again.
            if (lengths[s] > 0)
                doc.Animation.AddKeyframe(lengths[s], 1, L"mover", snapshot, LANE_MOTION, 0);
            doc.StoreScene();
        }
    }

    // The dialog as the command opens it, over the scratch folder.
    void Open()
    {
        dialog.SetDocument(&doc);
        dialog.SetTempFolder(folder.path);
        // The ASSERT macros return from the enclosing function without a value, so helpers that
        // use them have to be void.
        ASSERT_TRUE(dialog.Create(CExportAnimationDlg::IDD, nullptr));
    }

    CString Text(int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    bool Enabled(int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    void Check(int id, bool on) { dialog.CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }

    // Drops the folder from each path, so that lists can be compared by file name wherever the
    // scratch folder lies.
    static std::vector<CString> Names(const CStringArray& list)
    {
        std::vector<CString> names;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            names.push_back(GetFileNamePart(list[i]));
        return names;
    }
    // Both ends are included and numbers are padded to six digits: base "loop" from 1 to 10 gives
    // loop000001.jpg to loop000010.jpg. If from is above to, the list is empty.
    static std::vector<CString> Numbered(LPCTSTR base, int from, int to, LPCTSTR extension = L"jpg")
    {
        std::vector<CString> names;
        for (int i = from; i <= to; ++i) {
            CString name;
            name.Format(L"%s%06d.%s", base, i, extension);
            names.push_back(name);
        }
        return names;
    }

    // Members are destroyed in reverse order, so the dialog goes before the folder its frames lie
    // in and the document it points to. Keep the dialog last.
    CZelkoraDoc doc;
    ScratchFolder folder;
    CExportAnimationDlg dialog;
};

// Out-of-range numbers are pulled to the nearest limit (rate 0 becomes 1, sharpening 500 becomes
// 100, loop frames -3 becomes 0), but an unknown choice falls back to the first entry: method 99
// becomes 0.
TEST_F(ExportDialogTest, SettingsAreReadIntoRangeAndWrittenBack)
{
    CSettings::WriteInt(L"Settings", L"AniExportFPS", 0);
    CSettings::WriteInt(L"Settings", L"AniResType", 99);
    CSettings::WriteInt(L"Settings", L"AniSharpen", 500);
    CSettings::WriteInt(L"Settings", L"LoopFrames", -3);
    CSettings::WriteInt(L"Settings", L"ExportScenes", 1);
    CSettings::WriteInt(L"Settings", L"ExpResizeW", -40);
    CSettings::WriteString(L"Settings", L"ExpFFmpeg", L"C:\\ff\\ffmpeg.exe");
    // A fresh dialog is needed here, since the constructor reads these settings and the fixture's
    // own dialog was constructed before the test wrote them.
    CExportAnimationDlg read;
    EXPECT_EQ(1, read.m_nExportFps);
    EXPECT_EQ(0, read.m_nMethod);
    EXPECT_EQ(100, read.m_nSharpenStrength);
    EXPECT_EQ(0, read.m_nLoopFrames);
    EXPECT_EQ(1, read.m_nRange);
    EXPECT_EQ(0, read.m_nNewWidth);
    EXPECT_EQ(L"C:\\ff\\ffmpeg.exe", read.m_strFfmpegPath);
    EXPECT_EQ(0, read.m_bResize + read.m_bSharpen + read.m_bChangeFps + read.m_bLoopable);

    CSettings::WriteInt(L"Settings", L"LoopFrames", 100000);
    CSettings::WriteInt(L"Settings", L"AniExportType", -1);
    CExportAnimationDlg clamped;
    clamped.SetDocument(&doc);
    EXPECT_EQ(10000, clamped.m_nLoopFrames);
    EXPECT_EQ(0, clamped.m_nFormat);
    // Too high a format ends at 0 just as -1 does; it is not cut to the last of the fourteen
    // entries, which would be 13.
    CSettings::WriteInt(L"Settings", L"AniExportType", 99);
    clamped.SetDocument(&doc);
    EXPECT_EQ(0, clamped.m_nFormat);

    read.m_nExportFps = 12;
    read.m_nFormat = 5;
    read.m_nMethod = 2;
    read.m_nSharpenStrength = 40;
    read.m_nLoopFrames = 7;
    // The range was read as 1 above, so writing 0 shows that the stored value really changes.
    read.m_nRange = 0;
    read.m_nNewWidth = 320;
    read.WriteSettings();
    const struct
    {
        const wchar_t* key;
        int value;
    } written[] = {{L"AniExportFPS", 12}, {L"AniExportType", 5}, {L"AniResType", 2},  {L"AniSharpen", 40},
                   {L"LoopFrames", 7},    {L"ExportScenes", 0},  {L"ExpResizeW", 320}};
    // The default of -99 matches none of the expected values, so a key that was not written fails
    // the comparison instead of passing by chance.
    for (const auto& w : written)
        EXPECT_EQ(w.value, CSettings::GetInt(L"Settings", w.key, -99)) << w.key;
}

TEST_F(ExportDialogTest, OpeningTakesHalfTheProjectRateAndLeavesSmallFormatsForMegaRender)
{
    // The rate is halved in whole numbers: 30 gives 15 and 25 gives 12. Format 2 is kept without
    // mega render but turns into kAviSolid with it, while format 5 stays as stored.
    const struct
    {
        int rate, mega, format;
        const wchar_t* fps;
        int shownFormat;
    } cases[] = {
        {30, 0, 2, L"15", 2},
        {25, 0, 0, L"12", 0},
        {30, 1, 2, L"15", CExportAnimationDlg::kAviSolid},
        {30, 2, 5, L"15", 5},
    };
    MakeScenes({9});
    for (const auto& c : cases) {
        // A stored rate of 24 differs from each expected one, which shows that opening replaces it
        // with half the project rate.
        CSettings::WriteInt(L"Settings", L"AniExportFPS", 24);
        CSettings::WriteInt(L"Settings", L"AniExportType", c.format);
        doc.Animation.SetFrameRate(c.rate);
        doc.MegaRenderSetting = c.mega;
        CExportAnimationDlg opened;
        opened.SetDocument(&doc);
        opened.SetTempFolder(folder.path);
        ASSERT_TRUE(opened.Create(CExportAnimationDlg::IDD, nullptr));
        CString fps, rate, format;
        opened.GetDlgItemText(CExportAnimationDlg::kIdExportFps, fps);
        opened.GetDlgItemText(CExportAnimationDlg::kIdRateLabel, rate);
        EXPECT_EQ(CString(c.fps), fps);
        CString expected;
        expected.Format(L"@ %d FPS", c.rate);
        EXPECT_EQ(expected, rate);
        auto* formats = static_cast<CComboBox*>(opened.GetDlgItem(CExportAnimationDlg::kIdFormat));
        EXPECT_EQ(14, formats->GetCount());
        EXPECT_EQ(c.shownFormat, formats->GetCurSel());
        // The count is the full ten frames, although the export rate shown beside it is only half
        // the project's.
        opened.GetDlgItemText(CExportAnimationDlg::kIdFrameCount, fps);
        EXPECT_EQ(L"10", fps); // the scenes' total frames, plus one
        opened.DestroyWindow();
    }
}

TEST_F(ExportDialogTest, FrameCountAndDelayFollowTheRates)
{
    // The count is frames * export rate / project rate, rounded: 60 * 15 / 30 = 30, 11 * 12 / 24 =
    // 5.5 gives 6, and 7 * 1 / 25 gives 0. An export rate above the project's adds no frames, so
    // 60 stays 60 at rate 60. Without the change option the project rate sets both results.
    const struct
    {
        int frames, project, exportFps;
        bool change;
        float speed;
        // The delay is in whole milliseconds, cut before the speed divides it: 1000 / 15 = 66,
        // then speed 2 gives 33. Speed 0 is raised to 0.1 and gives 660, not the 666 that dividing
        // uncut numbers would give.
        int count, delay;
    } cases[] = {
        {60, 30, 15, true, 1.0f, 30, 66}, {60, 30, 15, false, 1.0f, 60, 33}, {60, 30, 60, true, 1.0f, 60, 16},
        {60, 30, 15, true, 2.0f, 30, 33}, {60, 30, 15, true, 0.0f, 30, 660}, {7, 25, 0, true, 1.0f, 0, 1000},
        {11, 24, 12, true, 1.0f, 6, 83},
    };
    for (const auto& c : cases) {
        CExportAnimationDlg d;
        d.m_nFrames = c.frames;
        d.m_nProjectFps = c.project;
        d.m_nExportFps = c.exportFps;
        d.m_bChangeFps = c.change;
        d.m_fSpeed = c.speed;
        // The dialog has no window here, so this calculation has to work from the fields alone.
        d.UpdateFrameCount();
        EXPECT_EQ(c.count, d.m_nExportFrames) << c.frames << " " << c.exportFps;
        EXPECT_EQ(c.delay, d.m_nFrameDelay) << c.frames << " " << c.exportFps;
        EXPECT_GE(d.m_fSpeed, 0.1f);
        EXPECT_GE(d.m_nExportFps, 1);
    }
}

TEST_F(ExportDialogTest, ControlsFollowFormatOptionsFramesAndBusyState)
{
    using D = CExportAnimationDlg;
    MakeScenes({3});
    Open();
    // The first two rows show that rendered frames swap the preview button for playback, and that
    // each option unlocks its own fields. In the third, format 4 disables resize, sharpen and rate
    // change even though they are ticked, and enables the three size choices instead. The fourth
    // repeats the third while busy, when those choices must go dark too.
    const struct
    {
        int format;
        bool resize, sharpen, change, frames, busy;
        std::vector<int> on, off;
    } cases[] = {
        {0,
         false,
         false,
         false,
         false,
         false,
         {D::kIdRenderPreview, D::kIdResize, D::kIdSharpen, D::kIdChangeFps, D::kIdFormat, D::kIdExport},
         {D::kIdPlay, D::kIdPreviewExport, D::kIdSharpenSlider, D::kIdExportFps, D::kIdNewWidth, D::kIdNewHeight,
          D::kIdMethod, D::kIdNormal, D::kIdHD}},
        {0,
         true,
         true,
         true,
         true,
         false,
         {D::kIdPlay, D::kIdFrameSlider, D::kIdPreviewExport, D::kIdSharpenSlider, D::kIdExportFps, D::kIdSpeed,
          D::kIdFpsFull, D::kIdNewWidth, D::kIdNewHeight, D::kIdMethod, D::kIdSizeHalf},
         {D::kIdRenderPreview, D::kIdUHD}},
        {4,
         true,
         true,
         true,
         true,
         false,
         {D::kIdPlay, D::kIdNormal, D::kIdHD, D::kIdUHD},
         {D::kIdPreviewExport, D::kIdResize, D::kIdSharpen, D::kIdChangeFps, D::kIdNewWidth, D::kIdExportFps}},
        {4,
         true,
         true,
         true,
         true,
         true,
         {},
         {D::kIdPlay, D::kIdNormal, D::kIdFormat, D::kIdExport, D::kIdResize, D::kIdRenderPreview}},
    };
    for (const auto& c : cases) {
        // Setting a selection or a check mark from code sends no notification, so the dialog has
        // to read the controls itself when it updates their state.
        static_cast<CComboBox*>(dialog.GetDlgItem(D::kIdFormat))->SetCurSel(c.format);
        Check(D::kIdResize, c.resize);
        Check(D::kIdSharpen, c.sharpen);
        Check(D::kIdChangeFps, c.change);
        dialog.m_frames.RemoveAll();
        // The name is enough: no such file is written, because the controls depend on whether the
        // list has entries.
        if (c.frames)
            dialog.m_frames.Add(folder.File(L"frame000001.jpg"));
        // EnterBusy is called without UpdateControls, so it must disable the controls by itself.
        if (c.busy)
            dialog.EnterBusy();
        else
            dialog.UpdateControls();
        for (int id : c.on)
            EXPECT_TRUE(Enabled(id)) << c.format << " id " << id;
        for (int id : c.off)
            EXPECT_FALSE(Enabled(id)) << c.format << " id " << id;
        // While busy the Cancel button serves as Stop. LeaveBusy has to restore its caption and
        // work out the control states anew, not simply enable everything: the preview button stays
        // off.
        if (c.busy) {
            EXPECT_EQ(L"Stop", Text(IDCANCEL));
            dialog.LeaveBusy();
            EXPECT_EQ(L"Close", Text(IDCANCEL));
            EXPECT_TRUE(Enabled(D::kIdExport));
            EXPECT_FALSE(Enabled(D::kIdRenderPreview)); // frames exist
        }
    }
}

TEST_F(ExportDialogTest, SummaryTextNamesWhatEachFormatWrites)
{
    CExportAnimationDlg d;
    d.m_nProjectFps = 30;
    d.m_nExportFps = 15;
    d.m_nExportFrames = 20;
    d.m_nFrameWidth = 640;
    d.m_nFrameHeight = 480;
    d.m_nNewWidth = 320;
    d.m_nNewHeight = 240;
    // Forty listed frames against twenty export frames tell the two counts apart in the text. Only
    // the number of entries matters, not their names.
    for (int i = 0; i < 40; ++i)
        d.m_frames.Add(L"x");
    // Formats 0 to 3 use the export frame count; a sprite is that many frames side by side, 20 *
    // 320 = 6400. From format 4 on, the rate change and the resize are ignored even when ticked,
    // and the size follows the mega setting: 640 x 480, doubled for 1, four times for 2.
    const struct
    {
        int format, mega;
        bool change, resize;
        const wchar_t* text;
    } cases[] = {
        {0, 0, true, true, L"15 FPS, 20 frames, 320x240"},     {1, 0, false, false, L"30 FPS, 20 frames, 640x480"},
        {2, 0, true, true, L"15 FPS, Sprite: 6400 x 240"},     {3, 0, true, false, L"20 files (15 FPS): 640 x 480"},
        {4, 0, true, true, L"40 files (30 FPS): 640 x 480"},   {5, 1, false, false, L"40 files (30 FPS): 1280 x 960"},
        {6, 2, false, false, L"1 file (30 FPS): 2560 x 1920"}, {7, 0, false, false, L"2 files (30 FPS): 640 x 480"},
        {8, 1, false, false, L"2 files (30 FPS): 1280 x 960"}, {9, 0, false, false, L"2 files (30 FPS): 640 x 480"},
        {10, 0, false, false, L"2 files (30 FPS): 640 x 480"}, {11, 0, false, false, L"1 file (30 FPS): 640 x 480"},
        {12, 1, false, false, L"1 file (30 FPS): 1280 x 960"}, {13, 0, true, true, L"1 file (30 FPS): 640 x 480"},
    };
    MakeScenes({2});
    Open();
    for (const auto& c : cases) {
        dialog.m_nProjectFps = d.m_nProjectFps;
        dialog.m_nExportFps = d.m_nExportFps;
        dialog.m_nExportFrames = d.m_nExportFrames;
        dialog.m_nFrameWidth = d.m_nFrameWidth;
        dialog.m_nFrameHeight = d.m_nFrameHeight;
        dialog.m_nNewWidth = d.m_nNewWidth;
        dialog.m_nNewHeight = d.m_nNewHeight;
        dialog.m_frames.Copy(d.m_frames);
        dialog.m_nFormat = c.format;
        dialog.m_nMegaRender = c.mega;
        dialog.m_bChangeFps = c.change;
        dialog.m_bResize = c.resize;
        dialog.UpdateInfoText();
        EXPECT_EQ(CString(c.text), Text(CExportAnimationDlg::kIdInfo)) << c.format;
    }
    // The dialog removes its temporary frames when it is destroyed, so the placeholder names are
    // taken out before TearDown gets there.
    dialog.m_frames.RemoveAll();
}

TEST_F(ExportDialogTest, ScenesOfNineAndFourGiveFifteenNumberedFrames)
{
    // Last frames 9 and 4 mean ten and five frames, and the numbering runs on across the scenes
    // from 1 to 15.
    MakeScenes({9, 4});
    Open();
    dialog.m_nRange = 0;
    // Rendering takes its options from the controls, so a value set in a field has to be shown
    // there first.
    dialog.ShowValues();
    dialog.RenderFrames();
    EXPECT_EQ(Numbered(L"frame", 1, 15), Names(dialog.m_frames));
    for (INT_PTR i = 0; i < dialog.m_frames.GetSize(); ++i)
        EXPECT_TRUE(FileExists(dialog.m_frames[i]));
    EXPECT_EQ(16, dialog.m_nFrameWidth);
    EXPECT_EQ(L"15", Text(CExportAnimationDlg::kIdFrameCount));
    EXPECT_EQ(L"Close", Text(IDCANCEL));

    // The current (second) scene alone: five frames, the older files gone.
    dialog.CheckRadioButton(CExportAnimationDlg::kIdAllScenes, CExportAnimationDlg::kIdCurrentScene,
                            CExportAnimationDlg::kIdCurrentScene);
    // Marking the radio button from code does not run its handler, so the click message is sent as
    // well. The handler drops the frames of the former range.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CExportAnimationDlg::kIdCurrentScene, BN_CLICKED), 0);
    EXPECT_EQ(0, dialog.m_frames.GetSize());
    dialog.RenderFrames();
    EXPECT_EQ(Numbered(L"frame", 1, 5), Names(dialog.m_frames));
    // The shorter render must delete the files of the longer one from disk, not just from the
    // list; otherwise frames 6 to 15 would stay behind.
    EXPECT_FALSE(FileExists(folder.File(L"frame000006.jpg")));
}

TEST_F(ExportDialogTest, AFrameTooLargeToWriteIsToldAndLeavesNoFrames)
{
    // MakeScenes sets the canvas to 16 x 12 itself, so it has to run before the canvas is widened.
    MakeScenes({2});
    // Wider than a JPEG file can hold, yet cheap to render.
    doc.SetCanvasSize(70000, 2);
    // A JPEG header stores width and height in 16 bits, at most 65535, so writing the file fails
    // while the two-pixel height keeps the bitmap small.
    doc.FixedFrameSize = 1;
    doc.FrameRect.SetRect(0, 0, 70000, 2);
    Open();
    dialog.RenderFrames();
    EXPECT_TRUE(Said(L"Frame 1 could not be rendered at 70000 x 2 pixels.")) << messages.size();
    // The first failure ends the whole render: no partial first file remains, the second frame is
    // not tried, and the busy state is left.
    EXPECT_EQ(0, dialog.m_frames.GetSize());
    EXPECT_FALSE(FileExists(folder.File(L"frame000001.jpg")));
    EXPECT_FALSE(FileExists(folder.File(L"frame000002.jpg")));
    EXPECT_FALSE(dialog.IsBusy());
}

TEST_F(ExportDialogTest, LoopTransitionEndsTheListAndNeverPairsBeforeTheFirstFrame)
{
    MakeScenes({9, 4});
    Open();
    // Loop frames replace as many frames at the start, so the list keeps its length of 15. Ten
    // loop frames leave frames 11 to 15 plus ten blends. The first blend pairs with entry 15 - 10
    // - 1 = 4; for fifteen that would be entry -1, so the count is cut to 14, where pairing starts
    // at entry 0.
    const struct
    {
        int loopFrames;
        std::vector<CString> names;
    } cases[] = {
        {10,
         [] {
             auto n = Numbered(L"frame", 11, 15);
             auto l = Numbered(L"loop", 1, 10);
             n.insert(n.end(), l.begin(), l.end());
             return n;
         }()},
        {15,
         [] {
             auto n = Numbered(L"frame", 15, 15);
             auto l = Numbered(L"loop", 1, 14);
             n.insert(n.end(), l.begin(), l.end());
             return n;
         }()},
    };
    for (const auto& c : cases) {
        // The options are set in the controls, and RenderFrames reads them there. Running the
        // second case on the same dialog also checks that nothing of the first render's lists is
        // left over.
        Check(CExportAnimationDlg::kIdLoopable, true);
        dialog.SetDlgItemText(CExportAnimationDlg::kIdLoopFrames, c.loopFrames == 10 ? L"10" : L"15");
        dialog.RenderFrames();
        EXPECT_EQ(c.names, Names(dialog.m_frames)) << c.loopFrames;
        EXPECT_EQ(c.loopFrames == 10 ? 10 : 14, dialog.m_loopFrames.GetSize());
        for (INT_PTR i = 0; i < dialog.m_frames.GetSize(); ++i)
            EXPECT_TRUE(FileExists(dialog.m_frames[i])) << i;
    }
}

TEST_F(ExportDialogTest, TransparentLoopFramesCompositeTheStartOverTheEnd)
{
    // Entries 0 and 1 fully transparent, 2 and 3 opaque red; two loop frames
    // pair entry 0 with 1 (t = 0) and entry 1 with 2 (t = 0.5).
    CStringArray list;
    for (int i = 0; i < 4; ++i) {
        CISImageEx image;
        ASSERT_EQ(0u, image.Create(2, 2, 32));
        // A 2 x 2 image at four bytes a pixel has rows of eight bytes without padding, so its
        // pixels can be walked as one run. The bytes are red, green, blue, alpha.
        for (int p = 0; p < 4; ++p) {
            BYTE* px = image.GetBits() + p * 4;
            px[0] = i < 2 ? 0 : 255;
            px[1] = 0;
            px[2] = 0;
            px[3] = i < 2 ? 0 : 255;
        }
        image.m_hasAlpha = true;
        CString name;
        name.Format(L"transp%06d.png", i + 1);
        ASSERT_EQ(0u, image.SaveFile(folder.File(name), CISImageEx::typePNGRGBA));
        list.Add(folder.File(name));
    }
    dialog.SetTempFolder(folder.path);
    dialog.m_bLoopable = 1;
    dialog.m_nLoopFrames = 2;
    // No window is open: the blending needs only the folder and the two loop fields. The list is
    // changed in place, losing its first two entries and gaining two blends at the end.
    dialog.MakeLoopFrames(list, true);
    const std::vector<CString> expected = {L"transp000003.png", L"transp000004.png", L"loop000001.png",
                                           L"loop000002.png"};
    ASSERT_EQ(expected, Names(list));
    // Two transparent pixels stay fully transparent. For the second, clear meets opaque red
    // halfway: alpha is 255 * 0.5 = 127, cut to a whole number, while red stays 255 because colour
    // is not darkened by the alpha.
    const BYTE first[4] = {0, 0, 0, 0};
    const BYTE second[4] = {255, 0, 0, 127};
    for (int k = 0; k < 2; ++k) {
        CISImageEx loop;
        // Set before loading, so that the alpha channel is kept and the image comes back with 32
        // bits a pixel.
        loop.m_loadWithAlpha = true;
        ASSERT_EQ(0u, loop.LoadFile(list[2 + k], CISImageEx::typePNGRGBA, 0));
        ASSERT_EQ(32, loop.m_bpp);
        const BYTE* want = k == 0 ? first : second;
        // Each source image has one colour throughout, so the first pixel stands for the rest.
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(want[c], loop.GetBits()[c]) << "loop " << k << " channel " << c;
    }
}

TEST_F(ExportDialogTest, StopInTheFirstOfThreeScenesEndsTheRender)
{
    // Three scenes of six frames would give eighteen. A stop that left only the current scene's
    // loop would still render frames of the next ones.
    MakeScenes({5, 5, 5});
    Open();
    // Close pressed while busy: the first pump after frame one takes it.
    dialog.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    dialog.RenderFrames();
    EXPECT_EQ(Numbered(L"frame", 1, 1), Names(dialog.m_frames));
    EXPECT_EQ(1, dialog.m_bAbort);
    // The same button that stopped the render must not close the window as well.
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_EQ(L"Close", Text(IDCANCEL));

    // WM_CLOSE while busy is ignored; Close pressed twice while busy only stops.
    dialog.EnterBusy();
    // SendMessage returns after the message is handled, so the window check below sees the result
    // of all three.
    dialog.SendMessage(WM_CLOSE);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
    // Busy was entered by hand, with no render to end it, so it is left by hand before TearDown
    // destroys the window.
    dialog.LeaveBusy();
}

TEST_F(ExportDialogTest, MegaRenderIsReusedForTheSameChoiceAndMadeAgainForAnother)
{
    MakeScenes({2});
    Open();
    // Setting 1 doubles the 16-pixel canvas to 32 and setting 2 makes it 64. The mega frames have
    // their own list and width, and afterwards the document must have its normal canvas size and
    // inactive mega state back.
    dialog.m_nMegaRender = 1;
    ASSERT_TRUE(dialog.RenderMegaFrames(false));
    ASSERT_EQ(Numbered(L"mega", 1, 3), Names(dialog.m_megaFrames));
    EXPECT_EQ(32, dialog.m_nMegaWidth);
    EXPECT_EQ(16, dialog.m_nFrameWidth);
    EXPECT_EQ(16, doc.CanvasWidth);
    EXPECT_EQ(0, doc.MegaRenderActive);
    CISImageEx first;
    ASSERT_EQ(0u, first.LoadFile(dialog.m_megaFrames[0], CISImageEx::typeUnknown, 0));
    EXPECT_EQ(32, first.m_width);

    ::DeleteFileW(dialog.m_megaFrames[0]);
    // The first file was deleted just before. A new render would bring it back, so its absence
    // shows that the existing list was reused.
    ASSERT_TRUE(dialog.RenderMegaFrames(false));
    EXPECT_FALSE(FileExists(dialog.m_megaFrames[0])); // reused, not rendered again

    dialog.m_nMegaRender = 2;
    ASSERT_TRUE(dialog.RenderMegaFrames(false));
    // The changed setting makes the old list useless, so the frames are rendered again and the
    // deleted file is back.
    EXPECT_TRUE(FileExists(dialog.m_megaFrames[0]));
    EXPECT_EQ(64, dialog.m_nMegaWidth);
}

TEST_F(ExportDialogTest, ExportWritesAnAnimatedGifOfTheRenderedFrames)
{
    MakeScenes({4});
    Open();
    const CString output = folder.File(L"out.gif");
    int asked = 0;
    // Stands in for the file dialog: it fills in the output name and answers OK, counting how
    // often it was asked. Other common dialogs are cancelled.
    CCommonDialog::SetRedirect([&](CCommonDialog& common) -> INT_PTR {
        auto* file = dynamic_cast<CFileDialog*>(&common);
        if (file == nullptr)
            return IDCANCEL;
        ++asked;
        file->SetInitialFileName(output);
        return IDOK;
    });
    // No frames have been rendered yet, so the export has to render them itself. The message
    // returns when the export is over, and the results can be checked at once.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(1, asked);
    EXPECT_EQ(5, dialog.m_frames.GetSize());
    EXPECT_TRUE(Text(CExportAnimationDlg::kIdInfo).Find(L"Exported 5 frames, File: ") == 0)
        << Text(CExportAnimationDlg::kIdInfo).GetString();
    EXPECT_EQ(folder.path, CSettings::GetString(L"Export", L"Path", L""));
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_EQ(L"Close", Text(IDCANCEL));

    HISSRC source = _is6_OpenFileSourceW(output);
    ASSERT_NE(nullptr, source);
    UINT32 width = 0, height = 0;
    HISGIFRENDER render = _is6_AnimatedGIFRenderInit(source, &width, &height, 0);
    // The renderer goes on decoding after its source is closed, so the source is released right
    // after the start.
    _is6_CloseSource(source);
    ASSERT_NE(nullptr, render);
    std::vector<BYTE> rgba(4 * width * height);
    UINT32 delay = 0;
    int count = 0;
    // The limit of 100 ends the loop even if the decoder keeps reporting frames.
    while (count < 100 && _is6_AnimatedGIFRenderNextFrame(render, rgba.data(), &delay, 0))
        ++count;
    _is6_DestroyAnimatedGIFRender(render);
    EXPECT_EQ(16u, width);
    EXPECT_EQ(12u, height);
    EXPECT_EQ(5, count);

    // Frames coded while they rendered made the file that coding the rendered
    // pixels makes, here read back from lossless copies of them.
    const std::vector<BYTE> first = ReadFileBytes(output);
    CStringArray rendered;
    for (int f = 0; f < 5; ++f) {
        // The keyframes of the frame have to be applied to the document before it is drawn, since
        // RenderDocument draws its present state.
        dialog.ApplyKeyframesAtFrame(f, 0);
        CDIBSection bitmap;
        doc.RenderDocument(bitmap, FALSE, doc.GetBackgroundColor(), nullptr, FALSE, FALSE, FALSE);
        CISImageEx image;
        ASSERT_EQ(0u, image.Create24(CSize(bitmap.m_nWidth, bitmap.m_nHeight)));
        for (int y = 0; y < bitmap.m_nHeight; ++y) {
            // The bitmap is stored bottom row first with four bytes a pixel in blue, green, red
            // order; the image wants the top row first in red, green, blue. For height 12, output
            // row 0 reads input row 11. The output steps by BytesPerRow, which may include
            // padding.
            const BYTE* in = bitmap.GetBits() + static_cast<size_t>(bitmap.m_nHeight - 1 - y) * bitmap.m_nWidth * 4;
            BYTE* out = image.GetBits() + static_cast<size_t>(y) * image.BytesPerRow();
            for (int x = 0; x < bitmap.m_nWidth; ++x, in += 4, out += 3) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
        }
        CString name;
        name.Format(L"rendered%d.png", f);
        rendered.Add(folder.File(name));
        ASSERT_EQ(0u, image.SaveFile(rendered[f], CISImageEx::typePNG));
    }
    // The path is kept because the list is about to be replaced, and the file it names is looked
    // for once the dialog is gone.
    const CString firstFrame = dialog.m_frames[0];
    CStringArray frames;
    for (INT_PTR i = 0; i < dialog.m_frames.GetSize(); ++i)
        frames.Add(dialog.m_frames[i]);
    // With a filled list the export takes the frames as they are. Putting the lossless copies
    // there makes it code the same pixels from files, and the result must match the first export
    // byte for byte.
    dialog.m_frames.RemoveAll();
    for (INT_PTR i = 0; i < rendered.GetSize(); ++i)
        dialog.m_frames.Add(rendered[i]);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(2, asked);
    EXPECT_EQ(first, ReadFileBytes(output));
    // The dialog gets its own frames back, so that destroying it has those files to delete.
    dialog.m_frames.RemoveAll();
    for (INT_PTR i = 0; i < frames.GetSize(); ++i)
        dialog.m_frames.Add(frames[i]);

    // The temporary frames go with the dialog.
    dialog.DestroyWindow();
    EXPECT_FALSE(FileExists(firstFrame));
}

// A folder that is not there is told before a frame renders, whatever the format.
TEST_F(ExportDialogTest, AMissingFolderIsToldBeforeAnyFrameRenders)
{
    MakeScenes({4});
    Open();
    const CString output = folder.File(L"no such folder\\out.file");
    CCommonDialog::SetRedirect([&](CCommonDialog& common) -> INT_PTR {
        auto* file = dynamic_cast<CFileDialog*>(&common);
        if (file == nullptr)
            return IDCANCEL;
        file->SetInitialFileName(output);
        return IDOK;
    });
    const int formats[] = {CExportAnimationDlg::kGifInternal, CExportAnimationDlg::kCssSprite,
                           CExportAnimationDlg::kJpgFull,     CExportAnimationDlg::kPngSequence,
                           CExportAnimationDlg::kAviSolid,    CExportAnimationDlg::kFbfTransparent};
    for (int format : formats) {
        // Cleared for each format, so that the count of exactly one message belongs to this round.
        messages.clear();
        auto* list = static_cast<CComboBox*>(dialog.GetDlgItem(CExportAnimationDlg::kIdFormat));
        list->SetCurSel(format);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        ASSERT_EQ(1u, messages.size()) << format;
        EXPECT_EQ(L"Cannot Create " + output, messages[0]) << format;
        EXPECT_EQ(L"Failed", Text(CExportAnimationDlg::kIdInfo)) << format;
        // Both lists and the disk are checked because formats render into different lists;
        // whichever one a format uses, the folder test has to come before it.
        EXPECT_EQ(0, dialog.m_frames.GetSize()) << format;
        EXPECT_EQ(0, dialog.m_transparentFrames.GetSize()) << format;
        EXPECT_FALSE(FileExists(folder.File(L"frame000001.jpg"))) << format;
        EXPECT_FALSE(dialog.IsBusy()) << format;
    }
    // Nor is the missing folder remembered for the next export.
    EXPECT_EQ(L"", CSettings::GetString(L"Export", L"Path", L""));
}

TEST_F(ExportDialogTest, ResizeBelowTwoPixelsIsRefused)
{
    MakeScenes({1});
    Open();
    Check(CExportAnimationDlg::kIdResize, true);
    // A width of 1 is one below the smallest allowed. The export stops before rendering and must
    // not stay busy.
    dialog.SetDlgItemText(CExportAnimationDlg::kIdNewWidth, L"1");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(Said(L"The frame size is not set correctly"));
    EXPECT_EQ(0, dialog.m_frames.GetSize());
    EXPECT_FALSE(dialog.IsBusy());
}

} // namespace

namespace {

// What the command hands over: the animation's length plus one in both
// frame-count fields, all scenes' frames plus one, the scene shown.
TEST_F(ExportDialogTest, TheDocumentHandsItsLengthPlusOneTwice)
{
    // The document shows the last scene built, whose last frame is 47, so both current-scene
    // counts are 48 and the scene index, counted from zero, is 1.
    MakeScenes({20, 47});
    doc.ExportCrop = 1;
    // Changed after the scenes are built, so the frame size must come from the canvas as it is at
    // the handover, not from the 16 x 12 the scenes were made with.
    doc.CanvasWidth = 64;
    doc.CanvasHeight = 48;
    CExportAnimationDlg handed;
    handed.SetDocument(&doc);
    EXPECT_EQ(48, handed.m_nFramesCurrentScene);
    EXPECT_EQ(48, handed.m_nFrames);
    EXPECT_EQ(doc.Scenes.GetTotalFrames() + 1, handed.m_nFramesAllScenes);
    EXPECT_EQ(1, handed.m_nCurrentScene);
    EXPECT_EQ(1, handed.m_nExportCrop);
    EXPECT_EQ(64, handed.m_nFrameWidth);
    EXPECT_EQ(48, handed.m_nFrameHeight);
}

} // namespace
