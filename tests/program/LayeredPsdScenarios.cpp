// File > Export Layered PSD... and File > Mega Render...: the drawing saved
// as a Photoshop file with its objects as layers, read back from the file.
#include "tests/program/ProgramScenario.h"

#include <cstdlib>
#include <string>

#include "resources/Resource.h"

namespace {

// What the header and layer section of a PSD file say; layers -1 when the
// file is not (yet) a whole PSD.
struct PsdSummary
{
    long rows = 0, columns = 0;
    int layers = -1;
};

unsigned long Big(const std::string& b, size_t at, int bytes)
{
    unsigned long value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

PsdSummary ReadPsd(const std::string& b)
{
    PsdSummary summary;
    if (b.size() < 26 || b.compare(0, 4, "8BPS") != 0)
        return summary;
    summary.rows = static_cast<long>(Big(b, 14, 4));
    summary.columns = static_cast<long>(Big(b, 18, 4));
    size_t at = 26;
    for (int skip = 0; skip < 2; ++skip) { // colour mode data, image resources
        if (b.size() < at + 4)
            return summary;
        at += 4 + Big(b, at, 4);
    }
    if (b.size() < at + 10)
        return summary;
    const unsigned long layerInfo = Big(b, at + 4, 4);
    const short count = static_cast<short>(Big(b, at + 8, 2));
    summary.layers = layerInfo == 0 ? 0 : std::abs(count);
    return summary;
}

class LayeredPsd : public ProgramScenario
{
protected:
    PsdSummary WaitForPsd(const std::wstring& path)
    {
        PsdSummary summary;
        Waiting::Until([&] {
            summary = ReadPsd(FileBytes(path));
            return summary.layers >= 0;
        });
        return summary;
    }
    HWND OpenDialog(std::initializer_list<std::wstring> menu, const wchar_t* title)
    {
        ChooseMenu(menu);
        HWND dialog = WaitForDialog();
        return dialog != nullptr && UiMap::TextOf(dialog) == title ? dialog : nullptr;
    }
    static std::wstring ItemText(HWND dialog, int id)
    {
        WCHAR text[64] = {};
        ::GetDlgItemTextW(dialog, id, text, 64);
        return text;
    }
};

} // namespace

// Two drawn shapes, shadows merged with their objects: two layers.
TEST_F(LayeredPsd, DrawingSavedWithOneLayerPerShape)
{
    DrawRectangle(0.1, 0.2, 0.4, 0.5);
    DrawRectangle(0.5, 0.3, 0.8, 0.7);
    HWND options = OpenDialog({L"File", L"Export Layered PSD..."}, L"Layered PSD");
    ASSERT_NE(nullptr, options) << Narrow(Ui().Describe());
    EXPECT_EQ(L"PhotoShop 5 and older", ItemText(options, IDC_LAYERED_PSD_FORMAT));
    ClickDialogButton(options, L"Merge Shadows with Objects");
    ASSERT_TRUE(
        Waiting::Until([&] { return ::IsDlgButtonChecked(options, IDC_LAYERED_PSD_MERGE_SHADOWS) == BST_CHECKED; }));
    ClickDialogButton(options, L"Export");
    const std::wstring path = WorkFile(L"layers.psd");
    ::DeleteFileW(path.c_str());
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(path));
    const PsdSummary psd = WaitForPsd(path);
    EXPECT_TRUE(WaitForNoDialog());
    EXPECT_GT(psd.columns, 0);
    EXPECT_EQ(2, psd.layers);
    EXPECT_TRUE(program.Answers());
}

// The Mega Render page shows the final size of its factor; Proceed and a
// ".psd" name write the picture that much larger, one layer a shape.
TEST_F(LayeredPsd, MegaRenderToAPsdThreeTimesLarger)
{
    DrawRectangle(0.2, 0.2, 0.6, 0.6);
    HWND page = OpenDialog({L"File", L"Mega Render..."}, L"MegaRender to JPG,PNG or Adobe PSD");
    ASSERT_NE(nullptr, page) << Narrow(Ui().Describe());
    long width = 0, height = 0;
    ASSERT_EQ(2, swscanf(ItemText(page, IDC_MEGARESIZE_FINAL_SIZE).c_str(), L"%ld x %ld", &width, &height))
        << Narrow(ItemText(page, IDC_MEGARESIZE_FINAL_SIZE));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_MEGARESIZE_TEXTURE_NAMES)));
    ::SendDlgItemMessageW(page, IDC_MEGARESIZE_FACTOR, CB_SETCURSEL, 1, 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_MEGARESIZE_FACTOR, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_MEGARESIZE_FACTOR)));
    EXPECT_EQ(std::to_wstring(width / 2 * 3) + L" x " + std::to_wstring(height / 2 * 3),
              ItemText(page, IDC_MEGARESIZE_FINAL_SIZE));
    ClickDialogButton(page, L"Proceed");
    const std::wstring path = WorkFile(L"mega.psd");
    ::DeleteFileW(path.c_str());
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(path));
    const PsdSummary psd = WaitForPsd(path);
    EXPECT_TRUE(WaitForNoDialog());
    EXPECT_EQ(width / 2 * 3, psd.columns);
    EXPECT_EQ(height / 2 * 3, psd.rows);
    EXPECT_GE(psd.layers, 1);
    EXPECT_TRUE(program.Answers());
}
