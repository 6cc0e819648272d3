// Animation > Export Animation into an MP4 through ffmpeg (Debian's, through
// the Wine launcher the run script also uses).
#include <fstream>
#include <string>

#include "resources/Resource.h"
#include "tests/program/ProgramScenario.h"
#include "tests/program/SettingsKeepingScenario.h"

namespace {

const wchar_t kSettings[] = L"Software\\Halvoren\\Quorvix\\Settings";

class ExportFfmpeg : public SettingsKeepingScenario
{
protected:
    // The export writes the format and folder it used; the scenarios that
    // follow find the settings as they were.
    void SetUp() override
    {
        m_settings.Take();
        std::wstring launcher = L"Z:" + std::wstring(PANTELLO_FFMPEG_LAUNCHER,
                                                     PANTELLO_FFMPEG_LAUNCHER + sizeof(PANTELLO_FFMPEG_LAUNCHER) - 1);
        for (wchar_t& c : launcher)
            c = c == L'/' ? L'\\' : c;
        ::RegSetKeyValueW(HKEY_CURRENT_USER, kSettings, L"ExpFFmpeg", REG_SZ, launcher.c_str(),
                          static_cast<DWORD>((launcher.size() + 1) * sizeof(wchar_t)));
        ProgramScenario::SetUp();
    }

    static std::string Head(const std::wstring& path)
    {
        std::ifstream in(path.c_str(), std::ios::binary);
        std::string bytes(12, '\0');
        in.read(bytes.data(), 12);
        return in ? bytes : std::string();
    }
};

TEST_F(ExportFfmpeg, OtherFormatsWritesAnMp4)
{
    DrawRectangle(0.125, 1.0 / 3, 0.25, 0.5);
    ChooseMenu({L"Animation", L"Export Animation"});
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog);

    // The last format of the list, picked from the drop-down with the keys.
    RECT combo;
    ::GetWindowRect(::GetDlgItem(dialog, IDC_EXPORT_ANIM_FORMAT), &combo);
    XInput::Click({(combo.left + combo.right) / 2, (combo.top + combo.bottom) / 2});
    Settle();
    XInput::Key("End");
    XInput::Key("Return");
    Settle();
    WCHAR format[64] = {};
    ::GetDlgItemTextW(dialog, IDC_EXPORT_ANIM_FORMAT, format, 64);
    ASSERT_EQ(std::wstring(L"Other ... MP4/MKV/WebM (ffmpeg)"), format);

    const std::wstring path = WorkFile(L"export.mp4");
    ::DeleteFileW(path.c_str());
    ClickDialogButton(dialog, L"Export");
    AnswerFileDialog(path);
    auto closeCaption = [&] {
        WCHAR text[32] = {};
        ::GetDlgItemTextW(dialog, IDCANCEL, text, 32);
        return std::wstring(text);
    };
    EXPECT_TRUE(Waiting::Until([&] { return Head(path).size() == 12 && closeCaption() == L"Close"; }));
    EXPECT_EQ("ftyp", Head(path).substr(4, 4));
    // The end is told in the dialog, as the other formats tell theirs.
    auto info = [&] {
        WCHAR text[256] = {};
        ::GetDlgItemTextW(dialog, IDC_EXPORT_ANIM_INFO, text, 256);
        return std::wstring(text);
    };
    EXPECT_TRUE(Waiting::Until([&] { return info().rfind(L"Created 1 file ", 0) == 0; })) << Narrow(info());

    ClickDialogButton(::IsWindow(dialog) ? dialog : WaitForDialog(), L"Close");
    EXPECT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(program.Answers());
}

} // namespace
