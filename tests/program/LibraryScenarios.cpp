// The factory libraries as a user meets them: File > Open Project starts in
// the sample projects, whose objects show the library's textures.
#include "tests/program/ProgramScenario.h"

#include "tests/program/SettingsBackup.h"

namespace {

class Libraries : public ProgramScenario
{
protected:
    // The open dialog starts where the last project was opened from; without
    // that setting it starts in the samples beside the program.
    void SetUp() override
    {
        m_load.Take();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kLoadKey);
        ProgramScenario::SetUp();
    }
    void TearDown() override
    {
        ProgramScenario::TearDown();
        EXPECT_TRUE(m_load.Restore());
    }

    std::wstring ActiveDocumentTitle() const
    {
        HWND view = CanvasView();
        wchar_t title[256] = {};
        if (view != nullptr)
            ::GetWindowTextW(::GetParent(view), title, 256);
        return title;
    }

    static constexpr const wchar_t* kLoadKey = L"Software\\Halvoren\\Quorvix\\Load";
    SettingsBackup m_load{kLoadKey};
};

} // namespace

TEST_F(Libraries, OpenProjectStartsInTheSamplesAndTheirObjectsShowTheLibraryTextures)
{
    ChooseMenu({L"File", L"Open Project..."});
    // A bare name: the dialog finds it only in the folder it starts in.
    AnswerFileDialog(L"Textures.vkp");
    ASSERT_TRUE(Waiting::Until([&] { return ActiveDocumentTitle().find(L"Textures") == 0; }))
        << Narrow(ActiveDocumentTitle());
    // No report of missing textures.
    ASSERT_TRUE(WaitForNoDialog());
    Settle();

    // The brick wall at (20, 20)-(200, 150) of the canvas shows the bricks'
    // red and the mortar's light grey between them, not one plain fill.
    const RECT page = PageBounds();
    const RECT wall = {page.left + 25, page.top + 25, page.left + 195, page.top + 145};
    const ScreenPicture bricks = ScreenPicture::Take(wall);
    const int area = bricks.Width() * bricks.Height();
    EXPECT_GT(bricks.CountNear(RGB(160, 68, 46), 40), area / 2);
    EXPECT_GT(bricks.CountNear(RGB(190, 184, 170), 30), area / 40);
    EXPECT_TRUE(program.Answers());
}
