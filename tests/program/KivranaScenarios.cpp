// The effect browser as a user meets it: Bitmap > Kivrana... lists the
// factory effects and runs the chosen one on a placed picture; Polynome >
// Shape Kivrana... grows a drawn shape with a shape effect.
#include <string>
#include <vector>

#include "resources/Resource.h"
#include "tests/program/ProgramScenario.h"

namespace {

class Kivrana : public ProgramScenario
{
protected:
    // A 24-bit BMP of one flat colour.
    static bool WriteFlatPicture(const std::wstring& path, int width, int height)
    {
        return WriteBmp(path, width, height, [](int, int, unsigned char* p) {
            p[0] = 180;
            p[1] = 120;
            p[2] = 60;
        });
    }

    static HWND WaitForBrowser(const wchar_t* caption)
    {
        HWND dialog = nullptr;
        Waiting::Until([&] {
            dialog = ::FindWindowW(L"#32770", caption);
            return dialog != nullptr && ::IsWindowVisible(dialog);
        });
        return dialog;
    }
    static std::wstring Text(HWND dialog, int id)
    {
        WCHAR text[128] = {};
        ::GetDlgItemTextW(dialog, id, text, 128);
        return text;
    }
    // Clicks the first effect of the list, which lies over its placeholder.
    void ChooseFirstEffect(HWND dialog)
    {
        RECT list;
        ::GetWindowRect(::GetDlgItem(dialog, IDC_KIVRANA_LIST), &list);
        XInput::Click({(list.left + list.right) / 2, list.top + 30});
        Settle();
    }
};

} // namespace

TEST_F(Kivrana, AnEffectFromTheBrowserChangesAPlacedPicture)
{
    const std::wstring picture = WorkFile(L"flat.bmp");
    ASSERT_TRUE(WriteFlatPicture(picture, 160, 120));
    const RECT page = PageRect();
    const POINT placed = {page.left + (page.right - page.left) / 4, page.top + (page.bottom - page.top) / 4};
    ChooseTool(L"Insert Bitmap");
    XInput::Click(placed);
    AnswerFileDialog(picture);
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    XInput::Click({placed.x + 10, placed.y + 10});
    Settle();
    ASSERT_TRUE(MenuItem({L"Bitmap", L"Kivrana..."}).Enabled()) << "the placed picture is selected";
    const RECT patch = {placed.x + 12, placed.y + 12, placed.x + 52, placed.y + 42};
    const size_t coloursBefore = DistinctColours(ScreenPicture::Take(patch));
    EXPECT_LE(coloursBefore, 3u) << "a flat picture";

    ChooseMenu({L"Bitmap", L"Kivrana..."});
    HWND dialog = WaitForBrowser(L"Kivrana");
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(L"Loaded 6 Kivrana filters", Text(dialog, IDC_KIVRANA_STATUS));
    EXPECT_EQ(L"Version 1.00", Text(dialog, IDC_KIVRANA_VERSION));
    // The first effect, Film Grain, then Process.
    ChooseFirstEffect(dialog);
    ClickDialogButton(dialog, L"Process");
    ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(dialog); })) << "the browser stays open";
    Settle();
    EXPECT_TRUE(Waiting::Until([&] { return DistinctColours(ScreenPicture::Take(patch)) > coloursBefore + 10; }))
        << "the picture shows no grain: " << DistinctColours(ScreenPicture::Take(patch)) << " colours";
}

TEST_F(Kivrana, AShapeEffectGrowsADrawnRectangle)
{
    const RECT shape = DrawRectangle(0.3, 0.3, 0.5, 0.5);
    ASSERT_TRUE(MenuItem({L"Polynome", L"Shape Kivrana..."}).Enabled()) << "the drawn rectangle is selected";
    // A band around the rectangle's left edge, below the handles' corner.
    const int midY = (shape.top + shape.bottom) / 2;
    const RECT band = {shape.left - 12, midY + 6, shape.left + 12, midY + 20};
    const ScreenPicture inside = ScreenPicture::Take({shape.left + 20, midY, shape.left + 21, midY + 1});
    const COLORREF fill = inside.At(0, 0);
    const int before = ScreenPicture::Take(band).CountNear(fill, 20);

    ChooseMenu({L"Polynome", L"Shape Kivrana..."});
    HWND dialog = WaitForBrowser(L"Shape Kivrana");
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(L"Loaded 3 Kivrana filters", Text(dialog, IDC_KIVRANA_STATUS));
    // The first shape effect, Grow, then Process.
    ChooseFirstEffect(dialog);
    ClickDialogButton(dialog, L"Process");
    ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(dialog); })) << "the browser stays open";
    Settle();
    EXPECT_TRUE(Waiting::Until([&] { return ScreenPicture::Take(band).CountNear(fill, 20) > before + 20; }))
        << "the shape did not grow: " << ScreenPicture::Take(band).CountNear(fill, 20) << " pixels";
}
