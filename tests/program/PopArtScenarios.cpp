// Bitmap > Effects > Pop Art as a user meets it: a placed photo-like
// picture, full of slightly different colours, comes back as a few flat areas.
#include <string>
#include <vector>

#include "tests/program/ProgramScenario.h"
#include "tests/program/ProjectSummary.h"

namespace {

class PopArt : public ProgramScenario
{
protected:
    // A 24-bit BMP of four tinted areas with gradients and grain.
    static bool WritePhoto(const std::wstring& path, int width, int height)
    {
        const int tints[4][3] = {{60, 110, 210}, {70, 170, 60}, {200, 60, 50}, {230, 210, 90}};
        unsigned state = 12345;
        return WriteBmp(path, width, height, [&](int x, int y, unsigned char* p) {
            const int* tint = tints[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
            for (int c = 0; c < 3; ++c) {
                state = state * 1103515245u + 12345u;
                const int grain = static_cast<int>((state >> 16) % 21) - 10;
                const int value = tint[c] + grain + (x % (width / 2)) / 8;
                p[2 - c] = static_cast<unsigned char>(value < 0 ? 0 : (value > 255 ? 255 : value));
            }
        });
    }
};

} // namespace

TEST_F(PopArt, APlacedPhotoComesBackAsAFewFlatAreas)
{
    const std::wstring photo = WorkFile(L"photo.bmp");
    ASSERT_TRUE(WritePhoto(photo, 160, 120));
    const RECT page = PageRect();
    const POINT placed = {page.left + (page.right - page.left) / 4, page.top + (page.bottom - page.top) / 4};
    ChooseTool(L"Insert Bitmap");
    XInput::Click(placed);
    AnswerFileDialog(photo);
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    XInput::Click({placed.x + 10, placed.y + 10});
    Settle();
    ASSERT_TRUE(MenuItem({L"Bitmap", L"Effects", L"Pop Art"}).Enabled()) << "the placed picture is selected";

    // A patch inside the picture's first area, clear of the selection frame.
    const RECT patch = {placed.x + 12, placed.y + 12, placed.x + 42, placed.y + 36};
    const ScreenPicture before = ScreenPicture::Take(patch);
    const size_t coloursBefore = DistinctColours(before);
    EXPECT_GT(coloursBefore, 100u) << "the photo shows its grain";

    ChooseMenu({L"Bitmap", L"Effects", L"Pop Art"});
    EXPECT_TRUE(Waiting::Until([&] { return DistinctColours(ScreenPicture::Take(patch)) < coloursBefore / 4; }))
        << "Pop Art left the picture as it was";
    ASSERT_TRUE(Waiting::Until([&] { return Ui().Dialog() == nullptr; })) << "the progress window stays";
    Settle();
    const ScreenPicture after = ScreenPicture::Take(patch);
    EXPECT_LE(DistinctColours(after), 3u) << "one flat area";

    const ProjectSummary saved = Saved(L"pop-art-1.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_EQ(3, saved.objects[0].type);
}
