// Object > Draw Signature: a stroke drawn with the mouse in the signature
// dialog becomes one path object at the canvas's top left, with its writing
// animation; Cancel adds nothing.
#include "tests/program/ProgramScenario.h"

#include <string>
#include <vector>

#include "resources/Resource.h"
#include "tests/program/ProjectSummary.h"

namespace {

// The signature dialog's drawing panel and its animation check box.
constexpr int kDrawingPanel = 123456;
constexpr int kAnimateBox = IDC_SIGNATURE_ANIMATE;

class Signature : public ProgramScenario
{
protected:
    HWND OpenSignatureDialog()
    {
        ChooseMenu({L"Object", L"Draw Signature"});
        HWND dialog = WaitForDialog();
        return dialog != nullptr && UiMap::TextOf(dialog) == L"Hand Draw Signature or Shapes" ? dialog : nullptr;
    }
};

} // namespace

TEST_F(Signature, AStrokeDrawnInTheDialogBecomesAnAnimatedPathAndCancelAddsNothing)
{
    HWND dialog = OpenSignatureDialog();
    ASSERT_NE(nullptr, dialog) << Narrow(Ui().Describe());
    ClickDialogButton(dialog, L"Cancel");
    ASSERT_TRUE(WaitForNoDialog());

    dialog = OpenSignatureDialog();
    ASSERT_NE(nullptr, dialog) << Narrow(Ui().Describe());
    HWND panel = ::GetDlgItem(dialog, kDrawingPanel);
    ASSERT_NE(nullptr, panel);
    RECT r;
    ::GetWindowRect(panel, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // A wave across the middle of the panel.
    std::vector<POINT> stroke;
    for (int i = 0; i <= 12; ++i)
        stroke.push_back({r.left + w / 8 + i * (w * 3 / 4) / 12, r.top + h / 2 + ((i % 2) != 0 ? -h / 6 : h / 6)});
    ASSERT_TRUE(XInput::Stroke(stroke));
    Settle();
    if (::IsDlgButtonChecked(dialog, kAnimateBox) != BST_CHECKED) {
        RECT box;
        ::GetWindowRect(::GetDlgItem(dialog, kAnimateBox), &box);
        XInput::Click({box.left + 6, (box.top + box.bottom) / 2});
        Settle();
    }
    EXPECT_TRUE(Waiting::Until([&] { return ::IsDlgButtonChecked(dialog, kAnimateBox) == BST_CHECKED; }));
    ClickDialogButton(dialog, L"OK");
    ASSERT_TRUE(WaitForNoDialog());
    Settle();

    const ProjectSummary saved = Saved(L"signature.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    const ProjectSummary::Object& path = saved.objects[0];
    EXPECT_EQ(4, path.type) << Narrow(saved.Describe());
    // At most 400 pixels wide, near the canvas's top left, in the new objects' red.
    const int width = path.inner.right - path.inner.left;
    EXPECT_GT(width, 100) << Narrow(saved.Describe());
    EXPECT_LE(width, 400) << Narrow(saved.Describe());
    EXPECT_GE(path.inner.left, 0);
    EXPECT_LT(path.inner.left, 100);
    EXPECT_EQ(RGB(255, 0, 0), path.fill & 0xFFFFFF);
    // The writing animation: all lanes recorded 15 frames after the cursor.
    EXPECT_NE(0, path.trackId) << Narrow(saved.Describe());
    EXPECT_EQ((std::vector<int>{15}), path.motionFrames) << Narrow(saved.Describe());
    EXPECT_GE(path.keyframes, 3) << Narrow(saved.Describe());
}
