// The Quick Palette's "Global Paint Style" tab as a user meets it: a factory
// preset clicked paints the drawn rectangle in its style, and "None" takes
// the style off again.
#include "tests/program/ProgramScenario.h"

#include <vector>

#include "resources/Resource.h"
#include "tests/program/SettingsBackup.h"

namespace {

class PaintStyle : public ProgramScenario
{
protected:
    // The palette opens on the tab it showed last.
    void SetUp() override
    {
        m_style.Take();
        const DWORD paintStyleTab = 6;
        ::RegSetKeyValueW(HKEY_CURRENT_USER, kStyleKey, L"Tabsel", REG_DWORD, &paintStyleTab, sizeof(paintStyleTab));
        ProgramScenario::SetUp();
    }
    void TearDown() override
    {
        ProgramScenario::TearDown();
        EXPECT_TRUE(m_style.Restore());
    }

    // The shown style list of the Quick Palette, none when hidden.
    HWND StyleList() const { return ShownControl(IDC_STYLE_LIST); }

    static constexpr const wchar_t* kStyleKey = L"Software\\Halvoren\\Quorvix\\Style";
    SettingsBackup m_style{kStyleKey};
};

} // namespace

TEST_F(PaintStyle, APresetPaintsTheRectangleAndNoneTakesItOff)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    Settle();
    const ScreenPicture plain = ScreenPicture::Take(shape);

    HWND list = nullptr;
    ASSERT_TRUE(Waiting::Until([&] { return (list = StyleList()) != nullptr; })) << "no style list\n"
                                                                                 << Narrow(Ui().Describe());
    RECT cells = {};
    ::GetWindowRect(list, &cells);
    // "None" leads the presets; the next cell is a painted style.
    XInput::Click({cells.left + 75, cells.top + 25});
    EXPECT_TRUE(Waiting::Until([&] { return ScreenPicture::Take(shape).CountDifferent(plain) > 200; }))
        << "the preset left the rectangle as it was";
    EXPECT_EQ(nullptr, Ui().Dialog()) << "no message";

    XInput::Click({cells.left + 25, cells.top + 25});
    EXPECT_TRUE(Waiting::Until([&] { return ScreenPicture::Take(shape).CountDifferent(plain) < 100; }))
        << "None left the paint style on";
    EXPECT_TRUE(program.Answers());
}
