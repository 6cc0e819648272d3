#include <gtest/gtest.h>

#include <numeric>

#include "tests/animexport/ExportFramesTest.h"
#include "tests/animexport/FrameMd5.h"

namespace {

// A Unix path of the build seen through Wine's Z: drive.
CString ThroughZ(const char* unixPath)
{
    CString path(unixPath);
    path.Replace(L'/', L'\\');
    return L"Z:" + path;
}

// Exports of a two-scene animation decoded by the real ffmpeg (through the
// Wine launcher): the frame count, size and frame times a player sees.
class RealFfmpegDecodeTest : public ExportFramesTest
{
protected:
    void SetUp() override
    {
        ExportFramesTest::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetCanvasSize(16, 12);
        for (int scene = 0; scene < 2; ++scene) {
            if (scene > 0) {
                ASSERT_EQ(1, doc.NewScene());
            }
            CDrawObject* object = AddShape(doc, L"mover", false, 0, 0, 8, 8);
            object->ObjectId = 1;
            CKeyFR snapshot;
            doc.Animation.AddKeyframe(0, 1, L"mover", snapshot, LANE_MOTION, 0);
            doc.Animation.AddKeyframe(scene == 0 ? 3 : 2, 1, L"mover", snapshot, LANE_MOTION, 0);
            doc.StoreScene();
        }
        doc.SelectScene(0);
        dialog.SetDocument(&doc);
        Open();
        dialog.m_nProjectFps = 25;
    }

    DecodedVideo Decode(LPCTSTR name)
    {
        return DecodeWithFfmpeg(launcher, folder.File(name), folder.File(L"listing.md5"));
    }

    const CString launcher = ThroughZ(PANTELLO_FFMPEG_LAUNCHER);
};

TEST_F(RealFfmpegDecodeTest, InternalGifAndSolidAndMatteAvisDecodeToEveryFrameAtTheProjectRate)
{
    const int frames = 4 + 3; // frames 0..3 of the first scene, 0..2 of the second

    AnswerSaveWith(folder.File(L"anim.gif"));
    dialog.ExportGifInternal();
    const DecodedVideo gif = Decode(L"anim.gif");
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ("16x12", gif.dimensions);
    EXPECT_EQ(frames, gif.Frames()) << gif.listing;
    // 25 frames a second is four hundredths of a second a frame.
    EXPECT_EQ("1/100", gif.timeBase);
    EXPECT_EQ(std::vector<long long>(frames, 4), gif.durations) << gif.listing;

    // At 30 a second each frame starts on the hundredth nearest its time.
    dialog.m_nProjectFps = 30;
    AnswerSaveWith(folder.File(L"thirty.gif"));
    dialog.ExportGifInternal();
    const DecodedVideo thirty = Decode(L"thirty.gif");
    ASSERT_TRUE(thirty.ok);
    EXPECT_EQ((std::vector<long long>{0, 3, 7, 10, 13, 17, 20}), thirty.times) << thirty.listing;
    dialog.m_nProjectFps = 25;

    AnswerSaveWith(folder.File(L"solid.avi"));
    dialog.ExportAviSolid();
    AnswerSaveWith(folder.File(L"clip.avi"));
    dialog.ExportAviMatte(1);
    for (LPCTSTR name : {L"solid.avi", L"clip-PRE.avi", L"clip-PRE-matte.avi"}) {
        const DecodedVideo avi = Decode(name);
        ASSERT_TRUE(avi.ok) << CStringA(name).GetString();
        EXPECT_EQ("16x12", avi.dimensions) << CStringA(name).GetString();
        EXPECT_EQ(frames, avi.Frames()) << avi.listing;
        EXPECT_EQ("1/25", avi.timeBase) << avi.listing;
        EXPECT_EQ(std::vector<long long>(frames, 1), avi.durations) << avi.listing;
    }
}

// Through ffmpeg a 30-a-second document comes out at exactly 30 a second
// (its listed frame times, whole milliseconds, would give 30.3).
TEST_F(RealFfmpegDecodeTest, Mp4AndGifThroughFfmpegPlayAtTheProjectRate)
{
    dialog.m_nProjectFps = 30;
    dialog.m_strFfmpegPath = launcher;
    dialog.RenderFrames();
    ASSERT_TRUE(dialog.RunFfmpegOnFiles(folder.File(L"anim.mp4"), ".mp4", dialog.m_frames));
    const DecodedVideo mp4 = Decode(L"anim.mp4");
    ASSERT_TRUE(mp4.ok);
    EXPECT_EQ(7, mp4.Frames()) << mp4.listing;
    const size_t slash = mp4.timeBase.find('/');
    ASSERT_NE(std::string::npos, slash) << mp4.listing;
    const long long perSecond = std::stoll(mp4.timeBase.substr(slash + 1));
    for (long long duration : mp4.durations)
        EXPECT_EQ(perSecond, duration * 30) << mp4.listing;

    // A GIF through ffmpeg: each frame starts at its thirtieth of a second,
    // rounded to hundredths (delays of 3 and 4).
    dialog.m_bChangeFps = 0;
    dialog.RunFfmpegWithFrames(folder.File(L"anim.gif"), ".gif", 1);
    const DecodedVideo gif = Decode(L"anim.gif");
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ("1/100", gif.timeBase);
    EXPECT_EQ((std::vector<long long>{0, 3, 7, 10, 13, 17, 20}), gif.times) << gif.listing;
}

} // namespace
