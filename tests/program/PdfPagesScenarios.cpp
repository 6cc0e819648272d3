// A PDF collected page by page: File > PDF > Add to PDF twice, the pages
// reordered in Manage PDF Pages, written by Save PDF through PDF Properties
// and a save dialog, then Start New PDF empties the collection.
#include "tests/program/ProgramScenario.h"

#include <string>
#include <vector>

#include "resources/Resource.h"

namespace {

class PdfPages : public ProgramScenario
{
protected:
    HWND OpenDialog(std::initializer_list<std::wstring> menu, const wchar_t* title)
    {
        ChooseMenu(menu);
        HWND dialog = WaitForDialog();
        return dialog != nullptr && UiMap::TextOf(dialog) == title ? dialog : nullptr;
    }
    static std::vector<std::wstring> Listed(HWND dialog)
    {
        std::vector<std::wstring> names;
        const int count = static_cast<int>(::SendDlgItemMessageW(dialog, IDC_PDF_PAGES_LIST, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            WCHAR text[MAX_PATH] = {};
            ::SendDlgItemMessageW(dialog, IDC_PDF_PAGES_LIST, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            names.push_back(text);
        }
        return names;
    }
};

} // namespace

TEST_F(PdfPages, CollectReorderSaveAndStartAnew)
{
    DrawRectangle(0.2, 0.2, 0.6, 0.5);
    ChooseMenu({L"File", L"PDF", L"Add to PDF"});
    Settle();
    ChooseMenu({L"File", L"PDF", L"Add to PDF"});
    Settle();

    // The second page moved up to the top of the list.
    HWND pages = OpenDialog({L"File", L"PDF", L"Manage PDF Pages..."}, L"PDF Pages");
    ASSERT_NE(nullptr, pages) << Narrow(Ui().Describe());
    ASSERT_EQ((std::vector<std::wstring>{L"page1.jpg", L"page2.jpg"}), Listed(pages));
    RECT list;
    ::GetWindowRect(::GetDlgItem(pages, IDC_PDF_PAGES_LIST), &list);
    const int row = static_cast<int>(::SendDlgItemMessageW(pages, IDC_PDF_PAGES_LIST, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_TRUE(XInput::Click({list.left + 20, list.top + row + row / 2 + 2}));
    ASSERT_TRUE(
        Waiting::Until([&] { return ::SendDlgItemMessageW(pages, IDC_PDF_PAGES_LIST, LB_GETCURSEL, 0, 0) == 1; }));
    ClickDialogButton(pages, L"Move Up");
    ASSERT_TRUE(Waiting::Until([&] { return Listed(pages).front() == L"page2.jpg"; }));
    EXPECT_EQ(0, ::SendDlgItemMessageW(pages, IDC_PDF_PAGES_LIST, LB_GETCURSEL, 0, 0));
    ClickDialogButton(pages, L"Close");
    ASSERT_TRUE(WaitForNoDialog());

    // Save PDF: the properties show the two pages; Legal paper is chosen.
    HWND properties = OpenDialog({L"File", L"PDF", L"Save PDF..."}, L"PDF Properties");
    ASSERT_NE(nullptr, properties) << Narrow(Ui().Describe());
    WCHAR count[16] = {};
    ::GetDlgItemTextW(properties, IDC_PDF_PROPERTIES_PAGES, count, 16);
    EXPECT_STREQ(L"2", count);
    ::SendDlgItemMessageW(properties, IDC_PDF_PROPERTIES_PRESET, CB_SETCURSEL, 2, 0);
    ::SendMessageW(properties, WM_COMMAND, MAKEWPARAM(IDC_PDF_PROPERTIES_PRESET, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(properties, IDC_PDF_PROPERTIES_PRESET)));
    WCHAR height[16] = {};
    ::GetDlgItemTextW(properties, IDC_PDF_PROPERTIES_HEIGHT, height, 16);
    EXPECT_STREQ(L"14", height);
    ClickDialogButton(properties, L"Save PDF");
    const std::wstring pdf = WorkFile(L"collected.pdf");
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(pdf));
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    const std::string bytes = FileBytes(pdf);
    EXPECT_EQ(0u, bytes.find("%PDF-1.4\n")) << bytes.size();
    EXPECT_NE(std::string::npos, bytes.find("/Count 2>>"));
    // Legal paper: 612 x 1008 points, turned for a wide canvas.
    EXPECT_NE(std::string::npos, bytes.find(" 1008.00"));
    EXPECT_EQ("%%EOF\n", bytes.size() >= 6 ? bytes.substr(bytes.size() - 6) : bytes);

    // Start New PDF answered Yes: nothing is left to save.
    ChooseMenu({L"File", L"PDF", L"Start New PDF..."});
    HWND question = WaitForDialog();
    ASSERT_NE(nullptr, question);
    EXPECT_NE(std::wstring::npos, DialogText(question).find(L"Start new PDF file?"));
    ClickDialogButton(question, L"Yes");
    ASSERT_TRUE(WaitForNoDialog());
    ChooseMenu({L"File", L"PDF", L"Save PDF..."});
    HWND none = WaitForDialog();
    ASSERT_NE(nullptr, none);
    EXPECT_NE(std::wstring::npos, DialogText(none).find(L"There are no pages in PDF."));
    ClickDialogButton(none, L"OK");
    ASSERT_TRUE(WaitForNoDialog());
}
