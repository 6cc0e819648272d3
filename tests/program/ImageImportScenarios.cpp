// Pictures brought into a drawing with File > Import...: a one-page TIFF
// comes in as a bitmap object, a GIF's transparent colour stays see-through,
// a Photo CD stands as its rotation says, and a file that is no picture says
// so and adds nothing.
#include "tests/program/ProgramScenario.h"

#include <fstream>
#include <string>
#include <vector>

#include "imaging/CISImageEx.h"
#include "platform/imagelib/ImgSource.h"
#include "tests/platform/imagelib/PhotoCdFile.h"
#include "tests/program/ProjectSummary.h"

namespace {

const COLORREF kGreen = RGB(0, 160, 0);
const COLORREF kRed = RGB(220, 0, 0);
// The colour a GIF's transparent entry holds, never to be seen.
const COLORREF kHidden = RGB(0, 0, 255);

bool WriteTiff(const std::wstring& path)
{
    CISImageEx picture;
    if (picture.Create(80, 60, 24) != 0)
        return false;
    for (int i = 0; i < 80 * 60; ++i) {
        BYTE* p = picture.GetBits() + i * 3;
        p[0] = GetRValue(kGreen);
        p[1] = GetGValue(kGreen);
        p[2] = GetBValue(kGreen);
    }
    return picture.SaveFile(path.c_str(), CISImageEx::typeTIFF) == 0;
}

// Left half red, right half the transparent entry.
bool WriteGif(const std::wstring& path)
{
    std::vector<BYTE> indices(80 * 60);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = i % 80 < 40 ? 1 : 0;
    const RGBQUAD palette[2] = {{GetBValue(kHidden), GetGValue(kHidden), GetRValue(kHidden), 0},
                                {GetBValue(kRed), GetGValue(kRed), GetRValue(kRed), 0}};
    HISDEST dest = _is6_OpenFileDestW(path.c_str(), FALSE);
    if (dest == nullptr)
        return false;
    const UINT32 written = _is6_WriteGIF(dest, indices.data(), 80, 60, 80, 0, 0, 1, palette);
    _is6_CloseDest(dest);
    return written > 0;
}

class ImageImport : public ProgramScenario
{
protected:
    void Import(const std::wstring& path)
    {
        ChooseMenu({L"File", L"Import..."});
        ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(path));
    }
};

} // namespace

TEST_F(ImageImport, ATiffAndATransparentGifComeInAsBitmaps)
{
    const std::wstring tiff = WorkFile(L"green.tif");
    const std::wstring gif = WorkFile(L"half.gif");
    ASSERT_TRUE(WriteTiff(tiff));
    ASSERT_TRUE(WriteGif(gif));

    ScreenPicture before = CanvasPicture();
    ASSERT_NO_FATAL_FAILURE(Import(tiff));
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(WaitForCanvasChange(before)) << "the TIFF shows";
    Settle();
    EXPECT_GT(CanvasPicture().CountNear(kGreen, 30), 1000);

    before = CanvasPicture();
    ASSERT_NO_FATAL_FAILURE(Import(gif));
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(WaitForCanvasChange(before)) << "the GIF shows";
    Settle();
    const ScreenPicture after = CanvasPicture();
    // Both come in centred: through the GIF's transparent half the TIFF shows.
    EXPECT_GT(after.CountNear(kRed, 30), 1000);
    EXPECT_GT(after.CountNear(kGreen, 30), 1000) << "the transparent half is see-through";

    const ProjectSummary saved = Saved(L"imported.vkp");
    ASSERT_EQ(2u, saved.objects.size()) << Narrow(saved.Describe());
    for (const ProjectSummary::Object& object : saved.objects) {
        EXPECT_EQ(3, object.type) << Narrow(saved.Describe());
        EXPECT_EQ(80, object.inner.right - object.inner.left) << Narrow(saved.Describe());
    }
}

TEST_F(ImageImport, APhotoCdStandsAsItsRotationSays)
{
    // Stored 768 x 512, to be turned a quarter counter-clockwise; (44, 177, 29) in colour.
    const std::wstring photo = WorkFile(L"portrait.pcd");
    {
        const std::vector<BYTE> bytes = imagetest::PhotoCdFile(imagetest::PhotoCdSample{120, 100, 80}, 1);
        std::ofstream out(photo.c_str(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const ScreenPicture before = CanvasPicture();
    ASSERT_NO_FATAL_FAILURE(Import(photo));
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(WaitForCanvasChange(before)) << "the Photo CD shows";
    Settle();
    EXPECT_GT(CanvasPicture().CountNear(RGB(44, 177, 29), 30), 1000);

    const ProjectSummary saved = Saved(L"photo.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    const RECT box = saved.objects[0].inner;
    EXPECT_EQ(3, saved.objects[0].type);
    // Fitted into the view, it keeps the 512 x 768 of the turned picture.
    EXPECT_NEAR(1.5, double(box.bottom - box.top) / (box.right - box.left), 0.02) << Narrow(saved.Describe());
}

TEST_F(ImageImport, AFileThatIsNoPictureSaysSoAndAddsNothing)
{
    const std::wstring broken = WorkFile(L"broken.tif");
    {
        std::ofstream out(broken.c_str(), std::ios::binary);
        out << "this is no picture";
    }
    ASSERT_NO_FATAL_FAILURE(Import(broken));
    HWND message = nullptr;
    ASSERT_TRUE(Waiting::Until([&] {
        message = WaitForDialog(1000);
        return message != nullptr &&
               DialogText(message).find(L"Can't read the picture in the file") != std::wstring::npos;
    }));
    EXPECT_NE(std::wstring::npos, DialogText(message).find(L"broken.tif")) << Narrow(DialogText(message));
    ASSERT_NO_FATAL_FAILURE(ClickDialogButton(message, L"OK"));
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    EXPECT_TRUE(Saved(L"nothing.vkp").objects.empty());
}
