// The Rotate Object and Outline dialogs as a user meets them: a typed angle
// beyond one turn, the angle remembered for the next time, a preset button,
// and the outline dialog's Cancel that changes nothing. A frame-by-frame file
// placed on the canvas opens its settings dialog, which reads the file.
#include <cstring>
#include <string>

#include "resources/Resource.h"
#include "tests/imaging/FbfTestFile.h"
#include "tests/program/ProgramScenario.h"
#include "tests/program/ProjectSummary.h"

namespace {

class RotateOutline : public ProgramScenario
{
protected:
    HWND OpenDialog(std::initializer_list<std::wstring> menu, const std::wstring& title)
    {
        ChooseMenu(menu);
        HWND dialog = WaitForDialog();
        if (dialog == nullptr)
            return nullptr;
        WCHAR text[64] = {};
        ::GetWindowTextW(dialog, text, 64);
        EXPECT_EQ(title, std::wstring(text));
        return dialog;
    }
    void Close(HWND dialog, const std::wstring& button)
    {
        ClickDialogButton(dialog, button);
        ASSERT_TRUE(Waiting::Until([&] { return !::IsWindow(dialog); }));
        Settle();
    }
    static void ClickItem(HWND dialog, int id)
    {
        RECT r;
        ::GetWindowRect(::GetDlgItem(dialog, id), &r);
        XInput::Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    static int Number(HWND dialog, int id) { return static_cast<int>(::GetDlgItemInt(dialog, id, nullptr, TRUE)); }
    static LONG Width(const RECT& r) { return r.right - r.left; }
    static LONG Height(const RECT& r) { return r.bottom - r.top; }
};

constexpr int kAngle = IDC_ROTATE_ANGLE;
constexpr int kMinus90 = IDC_ROTATE_MINUS_90;
constexpr int kFbfFrames = IDC_FBF_FRAMES;
constexpr int kFbfStretch = IDC_FBF_STRETCH;

// Four 40 x 20 frames, each a grey of its own.
void WriteFourFrames(const std::wstring& path)
{
    std::vector<FbfFrameRecord> frames;
    for (int i = 0; i < 4; ++i) {
        CISImageEx image;
        image.Create(40, 20, 24);
        std::memset(image.GetBits(), 40 * (i + 1), 40 * 20 * 3);
        frames.push_back({FbfPngRecord(image), "Frame"});
    }
    WriteFbf(CString(path.c_str()), frames, 10);
}

} // namespace

TEST_F(RotateOutline, ATypedAngleTurnsTheShapeIsRememberedAndAPresetTurnsItBack)
{
    const RECT shape = DrawRectangle(0.2, 0.3, 0.6, 0.45);
    const POINT middle = {(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2};
    XInput::Click(middle);
    Settle();
    const ProjectSummary drawn = Saved(L"rotate-drawn.vkp");
    ASSERT_EQ(1u, drawn.objects.size()) << Narrow(drawn.Describe());
    const RECT before = drawn.objects[0].outer;
    ASSERT_GT(Width(before), Height(before) + 20);
    // A plain shape has no frame-by-frame file to edit or extract.
    EXPECT_FALSE(MenuItem({L"Object", L"FBF Animation Properties"}).Enabled());
    EXPECT_FALSE(MenuItem({L"Animation", L"Tools", L"Extract Frames from FBF"}).Enabled());

    // 450 degrees are a quarter turn: the shape stands upright.
    XInput::Click(middle);
    HWND rotate = OpenDialog({L"Object", L"Rotate..."}, L"Rotate Object");
    ASSERT_NE(nullptr, rotate);
    ClickItem(rotate, kAngle);
    XInput::Key("End");
    for (int i = 0; i < 8; ++i)
        XInput::Key("BackSpace");
    XInput::Type("450");
    EXPECT_TRUE(Waiting::Until([&] { return Number(rotate, kAngle) == 450; })) << Number(rotate, kAngle);
    Close(rotate, L"OK");
    const ProjectSummary turned = Saved(L"rotate-turned.vkp");
    ASSERT_EQ(1u, turned.objects.size()) << Narrow(turned.Describe());
    EXPECT_NEAR(Width(before), Height(turned.objects[0].outer), 3);
    EXPECT_NEAR(Height(before), Width(turned.objects[0].outer), 3);

    // The dialog opens on the angle it turned by; "-90" shows at once and turns it back.
    XInput::Click(middle);
    rotate = OpenDialog({L"Object", L"Rotate..."}, L"Rotate Object");
    ASSERT_NE(nullptr, rotate);
    EXPECT_EQ(90, Number(rotate, kAngle));
    ClickItem(rotate, kMinus90);
    EXPECT_TRUE(Waiting::Until([&] { return Number(rotate, kAngle) == -90; })) << Number(rotate, kAngle);
    Close(rotate, L"OK");
    const ProjectSummary back = Saved(L"rotate-back.vkp");
    ASSERT_EQ(1u, back.objects.size()) << Narrow(back.Describe());
    EXPECT_NEAR(Width(before), Width(back.objects[0].outer), 3);
    EXPECT_NEAR(Height(before), Height(back.objects[0].outer), 3);

    // The outline dialog offers the five styles; Cancel leaves the shape as it is.
    XInput::Click(middle);
    HWND outline = OpenDialog({L"Object", L"Change Object Outline"}, L"Outline ");
    ASSERT_NE(nullptr, outline);
    EXPECT_EQ(5, static_cast<int>(::SendMessageW(::GetDlgItem(outline, IDC_OUTLINE_STYLE), CB_GETCOUNT, 0, 0)));
    Close(outline, L"Cancel");
    const ProjectSummary kept = Saved(L"rotate-outline-cancel.vkp");
    ASSERT_EQ(1u, kept.objects.size()) << Narrow(kept.Describe());
    EXPECT_EQ(back.objects[0].outer.left, kept.objects[0].outer.left);
    EXPECT_EQ(back.objects[0].outer.right, kept.objects[0].outer.right);
}

TEST_F(RotateOutline, AFrameByFrameFilePlacedInAnAnimationShowsItsSettings)
{
    const std::wstring file = WorkFile(L"four.fbf");
    ASSERT_NO_FATAL_FAILURE(WriteFourFrames(file));
    const RECT page = PageRect();
    const POINT placed = {page.left + (page.right - page.left) / 4, page.top + (page.bottom - page.top) / 4};
    ChooseTool(L"Insert Bitmap");
    XInput::Click(placed);
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(file));

    // Placed in an animation, the object opens its settings at once.
    HWND settings = WaitForDialog();
    ASSERT_NE(nullptr, settings);
    WCHAR title[64] = {};
    ::GetWindowTextW(settings, title, 64);
    ASSERT_EQ(std::wstring(L"FBF Animation File"), title);
    EXPECT_EQ(4, Number(settings, kFbfFrames));
    WCHAR shown[MAX_PATH] = {};
    ::GetDlgItemTextW(settings, IDC_FBF_EXTERNAL_FILE, shown, MAX_PATH);
    EXPECT_NE(std::wstring::npos, std::wstring(shown).find(L"four.fbf")) << Narrow(shown);
    ClickItem(settings, kFbfStretch);
    EXPECT_TRUE(Waiting::Until([&] { return ::IsDlgButtonChecked(settings, kFbfStretch) == BST_CHECKED; }));
    Close(settings, L"OK");
    const ProjectSummary inserted = Saved(L"fbf-inserted.vkp");
    ASSERT_EQ(1u, inserted.objects.size()) << Narrow(inserted.Describe());
    // The object takes the frames' size at the canvas's corner.
    const RECT box = inserted.objects[0].inner;
    EXPECT_EQ(0, box.left);
    EXPECT_EQ(0, box.top);
    EXPECT_EQ(40, box.right - box.left);
    EXPECT_EQ(20, box.bottom - box.top);
}
