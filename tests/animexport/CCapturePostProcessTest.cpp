#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "animexport/CCapturePostProcess.h"
#include "document/CZelkoraDoc.h"
#include "tests/support/FakeUserPrompt.h"

namespace {

using Image = CCapturePostProcess::Image;

// Places of the document's capture settings the cases set.
enum {
    kFeather = 3,
    kTightCrop = 4,
    kShadow = 5,
    kResize1 = 8,
    kResize2 = 16,
    kResize3 = 22,
};

// A width x height image of one colour with a varied inner rectangle
// (every inner pixel its own colour), `band` pixels in from every side.
Image FramedImage(int width, int height, int band)
{
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height * 3, 40);
    for (int y = band; y < height - band; ++y)
        for (int x = band; x < width - band; ++x) {
            BYTE* p = image.At(x, y);
            p[0] = static_cast<BYTE>(100 + x);
            p[1] = static_cast<BYTE>(100 + y);
            p[2] = 1;
        }
    return image;
}

// A document holding the image as its capture, every capture setting off.
struct CaptureDocument
{
    CZelkoraDoc document;
    ~CaptureDocument() { CCapturePostProcess::SetNoteText(document, L""); }
    explicit CaptureDocument(const Image& image)
    {
        document.SetCaptureImage(image.pixels.data(), image.width, image.height);
        std::fill(std::begin(document.Capture.Values), std::end(document.Capture.Values), 0);
        document.Capture.QuickNote = 0;
        document.BackgroundColor = RGB(255, 255, 255);
    }
    void SetStage(int stage, int type, int percent, int width, int height)
    {
        int* v = document.Capture.Values;
        v[stage] = 1;
        v[stage + 1] = type;
        v[stage + 2] = percent;
        v[stage + 3] = width;
        v[stage + 4] = height;
    }
    CSize Processed()
    {
        CCapturePostProcess::Run(document, nullptr);
        return CSize(document.CaptureWidth, document.CaptureHeight);
    }
};

} // namespace

// Uniform bands of 10 pixels go exactly; a top row unlike the second row
// and a picture of one colour stay.
TEST(CapturePostProcess, TightCropTakesOffUniformMargins)
{
    EXPECT_EQ(CRect(10, 10, 50, 30), CCapturePostProcess::TightCropRect(FramedImage(60, 40, 10)));

    Image topDiffers = FramedImage(60, 40, 10);
    for (int x = 0; x < 60; ++x)
        topDiffers.At(x, 0)[2] = 200;
    EXPECT_EQ(0, CCapturePostProcess::TightCropRect(topDiffers).top);

    Image flat = FramedImage(30, 20, 15);
    EXPECT_EQ(CRect(0, 0, 30, 20), CCapturePostProcess::TightCropRect(flat));

    CaptureDocument capture(FramedImage(60, 40, 10));
    capture.document.Capture.Values[kTightCrop] = 1;
    EXPECT_EQ(CSize(40, 20), capture.Processed());
    EXPECT_EQ(110, capture.document.CaptureImage[0]);
    EXPECT_EQ(110, capture.document.CaptureImage[1]);
}

TEST(CapturePostProcess, ResizeTypesGiveTheirSizes)
{
    struct Case
    {
        int width, height, type, percent, targetWidth, targetHeight;
        CSize expected;
    };
    const Case cases[] = {
        {300, 200, 1, 0, 320, 200, CSize(300, 200)}, {640, 400, 1, 0, 320, 200, CSize(320, 200)},
        {640, 400, 0, 50, 0, 0, CSize(320, 200)},    {100, 50, 0, 150, 0, 0, CSize(150, 75)},
        {640, 400, 2, 0, 0, 100, CSize(160, 100)},   {640, 400, 2, 0, 0, 500, CSize(640, 400)},
        {640, 800, 3, 0, 320, 200, CSize(160, 200)}, {640, 400, 4, 0, 33, 44, CSize(33, 44)},
        {640, 400, 9, 0, 33, 44, CSize(640, 400)},   {640, 400, 0, 0, 0, 0, CSize(1, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected,
                  CCapturePostProcess::ResizedSize(c.width, c.height, c.type, c.percent, c.targetWidth, c.targetHeight))
            << c.width << "x" << c.height << " type " << c.type;
}

// The first stage that is on gives the resize; later stages are not applied on top.
TEST(CapturePostProcess, OnlyTheFirstResizeStageThatIsOnApplies)
{
    CaptureDocument onlySecond(FramedImage(80, 40, 5));
    onlySecond.SetStage(kResize2, 0, 50, 0, 0);
    EXPECT_EQ(CSize(40, 20), onlySecond.Processed());

    CaptureDocument secondAndThird(FramedImage(80, 40, 5));
    secondAndThird.SetStage(kResize2, 0, 50, 0, 0);
    secondAndThird.SetStage(kResize3, 4, 0, 10, 10);
    EXPECT_EQ(CSize(40, 20), secondAndThird.Processed());

    CaptureDocument first(FramedImage(80, 40, 5));
    first.SetStage(kResize1, 4, 0, 12, 9);
    first.SetStage(kResize2, 0, 50, 0, 0);
    EXPECT_EQ(CSize(12, 9), first.Processed());
}

// A drop shadow grows the picture by 20 pixels unless the oval fade is on.
TEST(CapturePostProcess, ShadowGrowsThePictureOnlyWithoutFeather)
{
    CaptureDocument shadow(FramedImage(50, 30, 4));
    shadow.document.Capture.Values[kShadow] = 1;
    EXPECT_EQ(CSize(70, 50), shadow.Processed());
    // The picture sits at (7, 7); the far corner is the background.
    const BYTE* image = shadow.document.CaptureImage;
    EXPECT_EQ(40, image[(7 * 70 + 7) * 3]);
    EXPECT_GE(image[(49 * 70 + 69) * 3], 250);

    CaptureDocument both(FramedImage(50, 30, 4));
    both.document.Capture.Values[kShadow] = 1;
    both.document.Capture.Values[kFeather] = 1;
    EXPECT_EQ(CSize(50, 30), both.Processed());
    // The fade turns the corners into the background.
    EXPECT_EQ(254, both.document.CaptureImage[0]);
}

// A note adds a strip under the picture; an empty note removes it on the next run.
TEST(CapturePostProcess, AQuickNoteAddsAStripAndAnEmptyOneRemovesIt)
{
    CaptureDocument capture(FramedImage(120, 40, 4));
    capture.document.TextSize = 12;
    CCapturePostProcess::SetNoteText(capture.document, L"A note");
    capture.document.Capture.QuickNote = 1;
    const CSize withNote = capture.Processed();
    EXPECT_EQ(120, withNote.cx);
    EXPECT_GT(withNote.cy, 45);
    // Some text pixels are grey or black in the strip.
    bool inked = false;
    for (int y = 45; y < withNote.cy && !inked; ++y)
        for (int x = 0; x < 120 && !inked; ++x)
            inked = capture.document.CaptureImage[(static_cast<size_t>(y) * 120 + x) * 3] < 128;
    EXPECT_TRUE(inked);

    CCapturePostProcess::SetNoteText(capture.document, L"");
    EXPECT_EQ(CSize(120, 40), capture.Processed());
    EXPECT_EQ(0, capture.document.Capture.QuickNote);
}

// A very long note in a narrow capture makes a tall strip, bounded, without harm.
TEST(CapturePostProcess, AVeryLongNoteStaysBounded)
{
    CaptureDocument capture(FramedImage(40, 10, 2));
    CString text;
    for (int i = 0; i < 3000; ++i)
        text += L"word ";
    CCapturePostProcess::SetNoteText(capture.document, text);
    capture.document.Capture.QuickNote = 1;
    const CSize size = capture.Processed();
    EXPECT_EQ(40, size.cx);
    EXPECT_GT(size.cy, 100);
    EXPECT_LE(size.cy, 10 + 5 + 30000);
}

// Every run starts again from the unchanged capture.
TEST(CapturePostProcess, RunsDoNotAccumulate)
{
    CaptureDocument capture(FramedImage(60, 40, 10));
    capture.document.Capture.Values[kTightCrop] = 1;
    capture.SetStage(kResize1, 0, 50, 0, 0);
    EXPECT_EQ(CSize(20, 10), capture.Processed());
    EXPECT_EQ(CSize(20, 10), capture.Processed());
    EXPECT_EQ(60, capture.document.CaptureRawWidth);
}

// A capture of one pixel goes through every step.
TEST(CapturePostProcess, AOnePixelCaptureTakesEveryStep)
{
    CaptureDocument capture(FramedImage(1, 1, 0));
    int* v = capture.document.Capture.Values;
    for (int on : std::initializer_list<int>{1, 2, kTightCrop, kShadow, 6, 7, 9, 30, 31, 32, 33, 34, 35, 38})
        v[on] = 1;
    v[28] = 50;
    v[29] = 100;
    capture.SetStage(kResize1, 0, 300, 0, 0);
    CCapturePostProcess::SetNoteText(capture.document, L"note");
    capture.document.Capture.QuickNote = 1;
    // 3 x 3, the shadow around it, the note under it.
    const CSize size = capture.Processed();
    EXPECT_EQ(23, size.cx);
    EXPECT_GT(size.cy, 28);
    v[kFeather] = 1;
    EXPECT_EQ(CSize(3, 3), capture.Processed());
}

// A capture too large for memory (beyond the address space, so that its
// allocation fails at once) says so and leaves no processed image.
TEST(CapturePostProcess, ACaptureTooLargeForMemorySaysSo)
{
    CaptureDocument capture(FramedImage(2, 2, 0));
    const ScopedUserPrompt prompt;
    capture.document.CaptureRawWidth = 1 << 24;
    capture.document.CaptureRawHeight = 1 << 24;
    EXPECT_NO_THROW(CCapturePostProcess::Run(capture.document, nullptr));
    EXPECT_EQ(std::vector<CString>{L"Insufficient memory to perform operation."}, prompt.prompt.texts);
    EXPECT_FALSE(capture.document.HasCaptureImage());
}
