// File > Image Export...: the Export dialog with its preview, a format
// chosen from its list, and the written file.
#include "tests/program/ProgramScenario.h"

#include <string>

#include "imaging/CISImageEx.h"
#include "resources/Resource.h"

namespace {

class ExportStill : public ProgramScenario
{
protected:
    // Where a screen point of the page lies in a picture of the canvas size.
    static POINT OnPicture(const RECT& page, POINT at, int width, int height)
    {
        return {static_cast<LONG>((at.x - page.left) * static_cast<double>(width) / (page.right - page.left)),
                static_cast<LONG>((at.y - page.top) * static_cast<double>(height) / (page.bottom - page.top))};
    }

    static std::wstring Text(HWND dialog, int id)
    {
        WCHAR text[256] = {};
        ::GetDlgItemTextW(dialog, id, text, 256);
        return text;
    }
};

TEST_F(ExportStill, ImageExportWritesTheDrawingAsAPng)
{
    const RECT shape = DrawRectangle(0.125, 1.0 / 3, 0.25, 0.5);
    ChooseMenu({L"File", L"Image Export..."});
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    WCHAR caption[64] = {};
    ::GetWindowTextW(dialog, caption, 64);
    EXPECT_EQ(std::wstring(L"Export"), caption);
    // The first preview is the JPEG's, with its size on disk.
    EXPECT_TRUE(Waiting::Until([&] { return Text(dialog, IDC_EXPORT_IMAGE_STATUS).rfind(L"File Size: ", 0) == 0; }))
        << Narrow(Text(dialog, IDC_EXPORT_IMAGE_STATUS));
    EXPECT_EQ(std::wstring(L"JPEG format"), Text(dialog, IDC_EXPORT_IMAGE_FORMAT));

    // The format list with the keyboard: two down from JPEG is PNG.
    RECT combo;
    ::GetWindowRect(::GetDlgItem(dialog, IDC_EXPORT_IMAGE_FORMAT), &combo);
    XInput::Click({(combo.left + combo.right) / 2, (combo.top + combo.bottom) / 2});
    Settle();
    XInput::Key("Down");
    XInput::Key("Down");
    XInput::Key("Return");
    Settle();
    EXPECT_TRUE(Waiting::Until([&] { return Text(dialog, IDC_EXPORT_IMAGE_FORMAT) == L"PNG format"; }))
        << Narrow(Text(dialog, IDC_EXPORT_IMAGE_FORMAT));
    EXPECT_TRUE(
        Waiting::Until([&] { return Text(dialog, IDC_EXPORT_IMAGE_STATUS).find(L"Quality") == std::wstring::npos; }));
    // The colours of a PNG show, the JPEG's quality does not.
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog, IDC_EXPORT_IMAGE_COLORS24)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, IDC_EXPORT_IMAGE_QUALITY)));

    const std::wstring path = WorkFile(L"still.png");
    ::DeleteFileW(path.c_str());
    ClickDialogButton(dialog, L"Export");
    AnswerFileDialog(path);
    ASSERT_TRUE(Waiting::Until([&] { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }));
    EXPECT_TRUE(WaitForNoDialog());

    CISImageEx written;
    ASSERT_EQ(0u, written.LoadFile(path.c_str(), CISImageEx::typePNG, 0));
    ASSERT_EQ(24, written.m_bpp);
    const RECT page = PageBounds();
    auto pixel = [&](POINT p) {
        const BYTE* at = written.GetBits() + p.y * written.BytesPerRow() + p.x * 3;
        return RGB(at[0], at[1], at[2]);
    };
    const POINT inside = OnPicture(page, {(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2},
                                   written.m_width, written.m_height);
    EXPECT_NE(RGB(255, 255, 255), pixel(inside));
    EXPECT_EQ(RGB(255, 255, 255), pixel({written.m_width - 3, written.m_height - 3}));
    EXPECT_EQ(RGB(255, 255, 255), pixel({2, 2}));
    EXPECT_TRUE(program.Answers());
}

} // namespace
