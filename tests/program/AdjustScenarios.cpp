// The still-image export's colour correction: the Color Correction dialog in
// its RGB-only form, opened from the Export dialog, its sliders, OK and Remove;
// and the same dialog with its HSL choice over a selected object; Auto Level
// and Enhance on a bitmap made from flat-coloured objects.
#include "objects/DrawObjectTypes.h"
#include "resources/Resource.h"
#include "tests/program/ProgramScenario.h"

#include <string>

namespace {

class Adjust : public ProgramScenario
{
protected:
    static HWND WaitForColorDialog()
    {
        HWND dialog = nullptr;
        Waiting::Until([&] {
            dialog = ::FindWindowW(L"#32770", L"Color Correction");
            return dialog != nullptr && ::IsWindowVisible(dialog);
        });
        return dialog;
    }
    static std::wstring Text(HWND dialog, int id)
    {
        WCHAR text[64] = {};
        ::GetDlgItemTextW(dialog, id, text, 64);
        return text;
    }
    static bool Visible(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE; }
    static void ClickItem(HWND dialog, int id, double across = 0.5)
    {
        RECT r;
        ::GetWindowRect(::GetDlgItem(dialog, id), &r);
        XInput::Click({r.left + static_cast<LONG>((r.right - r.left) * across), (r.top + r.bottom) / 2});
    }
    // Opens the colour dialog from the Export dialog's Define button.
    HWND Define(HWND exportDialog)
    {
        ClickItem(exportDialog, IDC_EXPORT_IMAGE_DEFINE_COLOR);
        return WaitForColorDialog();
    }
};

TEST_F(Adjust, ExportColorCorrectionEditsAndRemovesTheExponents)
{
    DrawRectangle(0.125, 1.0 / 3, 0.25, 0.5);
    ChooseMenu({L"File", L"Image Export..."});
    HWND exportDialog = WaitForDialog();
    ASSERT_NE(nullptr, exportDialog);
    // "Use Color Correction" enables Define.
    ClickItem(exportDialog, IDC_EXPORT_IMAGE_USE_COLOR, 0.1);
    ASSERT_TRUE(Waiting::Until(
        [&] { return ::IsWindowEnabled(::GetDlgItem(exportDialog, IDC_EXPORT_IMAGE_DEFINE_COLOR)) != FALSE; }));

    HWND color = Define(exportDialog);
    ASSERT_NE(nullptr, color);
    // RGB only: no HSL choice, no Colorize, the channels' labels.
    EXPECT_FALSE(Visible(color, IDC_CORRECTION_HSL));
    EXPECT_FALSE(Visible(color, IDC_CORRECTION_COLORIZE));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(color, IDC_CORRECTION_RGB)));
    EXPECT_EQ(std::wstring(L"Red"), Text(color, IDC_CORRECTION_TOP_LABEL));
    EXPECT_EQ(std::wstring(L"Blue"), Text(color, IDC_CORRECTION_BOTTOM_LABEL));
    const std::wstring neutral = Text(color, IDC_CORRECTION_TOP_VALUE);

    // A click near the red slider's right end raises the red exponent.
    ClickItem(color, IDC_CORRECTION_TOP_SLIDER, 0.9);
    EXPECT_TRUE(Waiting::Until([&] { return Text(color, IDC_CORRECTION_TOP_VALUE) != neutral; }))
        << Narrow(Text(color, IDC_CORRECTION_TOP_VALUE));
    EXPECT_GT(std::stod(Text(color, IDC_CORRECTION_TOP_VALUE)), 2.0);
    EXPECT_EQ(neutral, Text(color, IDC_CORRECTION_BOTTOM_VALUE));
    ClickDialogButton(color, L"OK");
    ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(color); }));

    // Opened again it shows the confirmed exponent; Remove makes all neutral.
    color = Define(exportDialog);
    ASSERT_NE(nullptr, color);
    EXPECT_GT(std::stod(Text(color, IDC_CORRECTION_TOP_VALUE)), 2.0);
    ClickDialogButton(color, L"Remove");
    ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(color); }));
    color = Define(exportDialog);
    ASSERT_NE(nullptr, color);
    EXPECT_EQ(neutral, Text(color, IDC_CORRECTION_TOP_VALUE));
    // Esc closes it without a Cancel button.
    XInput::Key("Escape");
    ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(color); }));

    ClickDialogButton(exportDialog, L"Cancel");
    EXPECT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(program.Answers());
}

TEST_F(Adjust, ObjectColorCorrectionOffersRgbAndHslAndEscapeClosesIt)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    XInput::Click({(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2});
    Settle();
    ChooseMenu({L"Object", L"Color Correction..."});
    HWND color = nullptr;
    ASSERT_TRUE(Waiting::Until([&] {
        color = ::FindWindowW(L"#32770", L"Object Color Correction");
        return color != nullptr && ::IsWindowVisible(color);
    })) << Narrow(Ui().Describe());
    EXPECT_TRUE(Visible(color, IDC_CORRECTION_HSL));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(color, IDC_CORRECTION_RGB)));
    EXPECT_EQ(std::wstring(L"Red"), Text(color, IDC_CORRECTION_TOP_LABEL));
    XInput::Key("Escape");
    EXPECT_TRUE(Waiting::Until([&] { return !::IsWindow(color); }));
    EXPECT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(program.Answers());
}

} // namespace

TEST_F(Adjust, AutoLevelAndEnhanceKeepAFlatColouredBitmap)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const RECT page = PageRect();
    const LONG w = page.right - page.left, h = page.bottom - page.top;
    ChooseTool(L"Add Ellipse");
    XInput::Drag({page.left + 11 * w / 20, page.top + h / 4}, {page.left + 3 * w / 4, page.top + h / 2});
    Settle();
    ChooseMenu({L"Edit", L"Select All"});
    Settle();
    ChooseMenu({L"Bitmap", L"Create from Objects"});
    Settle();
    // The objects stay; their picture is a new bitmap in front of them, selected.
    const ProjectSummary made = Saved(L"flat-bitmap.vkp");
    ASSERT_EQ(3u, made.objects.size()) << Narrow(made.Describe());
    EXPECT_NE(OBJ_BITMAPC, made.objects[0].type) << Narrow(made.Describe());
    EXPECT_NE(OBJ_BITMAPC, made.objects[1].type) << Narrow(made.Describe());
    ASSERT_EQ(OBJ_BITMAPC, made.objects[2].type) << Narrow(made.Describe());

    // The colour inside the rectangle, which was of one flat colour.
    const POINT inside = {(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2};
    const RECT spot = {inside.x - 5, inside.y - 5, inside.x + 5, inside.y + 5};
    const ScreenPicture before = ScreenPicture::Take(spot);
    for (const wchar_t* command : {L"Enhance Digital Photo", L"Auto Level"}) {
        ChooseMenu({L"Bitmap", L"Adjust", command});
        Settle();
        const ScreenPicture after = ScreenPicture::Take(spot);
        EXPECT_EQ(0, after.CountDifferent(before, 8)) << Narrow(command) << " keeps the flat colour";
        EXPECT_EQ(0, after.CountNear(RGB(0, 0, 0), 8)) << Narrow(command) << " turned it black";
    }
    EXPECT_TRUE(program.Answers());
}
