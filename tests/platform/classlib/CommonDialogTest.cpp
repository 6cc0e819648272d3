/*
 * Checks the wrappers around the Windows common dialogs without putting a system dialog on screen.
 * The file dialog tests fill the public m_ofn record directly or through the constructor, then
 * read names and paths back from it. The redirect test installs a callback that DoModal consults
 * instead of the system, so a result can be planted in the dialog's own record and read through
 * its getters. That redirect outlives a single dialog, so the test removes it before it ends. The
 * remaining tests look at starting values in the colour and print records.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "platform/classlib/classlib_framework.h"

namespace {

TEST(FileDialog, FiltersBecomeNullSeparatedLists)
{
    CFileDialog dlg(TRUE, L".vkp", L"*.vkp", OFN_FILEMUSTEXIST,
                    L"Skarnel Project (*.vkp)| *.vkp|Bitmap File (*.bmp)|*.bmp||");
    // sizeof counts the terminator the compiler adds, so the comparison also covers the second
    // null that ends the list.
    const WCHAR expected[] = L"Skarnel Project (*.vkp)\0 *.vkp\0Bitmap File (*.bmp)\0*.bmp\0";
    ASSERT_NE(dlg.m_ofn.lpstrFilter, nullptr);
    EXPECT_EQ(std::memcmp(dlg.m_ofn.lpstrFilter, expected, sizeof(expected)), 0);
    // The extension was passed as ".vkp" but is stored without its dot.
    EXPECT_STREQ(dlg.m_ofn.lpstrDefExt, L"vkp");
    EXPECT_STREQ(dlg.m_ofn.lpstrFile, L"*.vkp");
    EXPECT_TRUE(dlg.m_ofn.Flags & OFN_FILEMUSTEXIST);

    // A filter without the closing bars gets them.
    dlg.SetFilter(L"All files (*.*)|*.*");
    const WCHAR expected2[] = L"All files (*.*)\0*.*\0";
    EXPECT_EQ(std::memcmp(dlg.m_ofn.lpstrFilter, expected2, sizeof(expected2)), 0);
}

TEST(FileDialog, ChosenNamesComeBackAsFullPaths)
{
    struct Case
    {
        DWORD dwFlags;
        std::vector<WCHAR> buffer;
        std::vector<CString> expected;
    };
    auto chars = [](const WCHAR* p, size_t n) { return std::vector<WCHAR>(p, p + n); };
    // The embedded nulls rule out string functions here; chars copies by explicit length, so the
    // folder, the names and the closing nulls stay together.
    const WCHAR multi[] = L"C:\\Pics\0a.png\0b.jpg\0\0";
    const WCHAR single[] = L"C:\\Pics\\only.png\0\0";
    // A root folder already ends in a backslash, so joining must not add another: "C:\" and
    // "x.bmp" give "C:\x.bmp".
    const WCHAR root[] = L"C:\\\0x.bmp\0\0";
    const Case cases[] = {
        {OFN_ALLOWMULTISELECT | OFN_EXPLORER,
         chars(multi, sizeof(multi) / sizeof(WCHAR)),
         {L"C:\\Pics\\a.png", L"C:\\Pics\\b.jpg"}},
        {OFN_ALLOWMULTISELECT | OFN_EXPLORER, chars(single, sizeof(single) / sizeof(WCHAR)), {L"C:\\Pics\\only.png"}},
        {OFN_EXPLORER, chars(single, sizeof(single) / sizeof(WCHAR)), {L"C:\\Pics\\only.png"}},
        {OFN_ALLOWMULTISELECT | OFN_EXPLORER, chars(root, sizeof(root) / sizeof(WCHAR)), {L"C:\\x.bmp"}},
    };
    for (const Case& c : cases) {
        CFileDialog dlg(TRUE);
        // m_ofn.lpstrFile points into this copy, so it has to live until the last name is read.
        std::vector<WCHAR> buffer = c.buffer;
        dlg.m_ofn.lpstrFile = buffer.data();
        dlg.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
        dlg.m_ofn.Flags = c.dwFlags;
        std::vector<CString> names;
        POSITION pos = dlg.GetStartPosition();
        // The limit of 10 stops the loop if the position never becomes null.
        while (pos != nullptr && names.size() < 10)
            names.push_back(dlg.GetNextPathName(pos));
        ASSERT_EQ(names.size(), c.expected.size());
        for (size_t i = 0; i < names.size(); i++)
            EXPECT_EQ(names[i], c.expected[i]);
    }

    // The name splits at its last dot, so "photo.Final.JPG" has the title "photo.Final" and the
    // extension "JPG".
    CFileDialog dlg(FALSE, nullptr, L"C:\\Pics\\photo.Final.JPG");
    EXPECT_EQ(dlg.GetFileName(), L"photo.Final.JPG");
    EXPECT_EQ(dlg.GetFileExt(), L"JPG");
    EXPECT_EQ(dlg.GetFileTitle(), L"photo.Final");
    EXPECT_EQ(dlg.GetFolderPath(), L"C:\\Pics");
}

TEST(CommonDialogRedirect, AnswersInPlaceOfTheSystemDialogs)
{
    std::vector<DWORD> flags;
    auto previous = CCommonDialog::SetRedirect([&](CCommonDialog& dialog) -> INT_PTR {
        auto* pColour = dynamic_cast<CColorDialog*>(&dialog);
        if (pColour == nullptr)
            return IDCANCEL;
        flags.push_back(pColour->m_cc.Flags);
        pColour->m_cc.rgbResult = RGB(1, 2, 3);
        return IDOK;
    });
    EXPECT_FALSE(previous);
    CColorDialog colour(RGB(10, 20, 30), CC_FULLOPEN);
    EXPECT_EQ(colour.DoModal(), IDOK);
    EXPECT_EQ(colour.GetColor(), RGB(1, 2, 3));
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_TRUE(flags[0] & CC_FULLOPEN);
    CFileDialog file(TRUE);
    EXPECT_EQ(file.DoModal(), IDCANCEL);
    CFontDialog font;
    EXPECT_EQ(font.DoModal(), IDCANCEL);
    CPrintDialog print(FALSE);
    EXPECT_EQ(print.DoModal(), IDCANCEL);
    // The installed handler comes back, hence the true result. It must go before flags does,
    // because it captured that local by reference.
    EXPECT_TRUE(CCommonDialog::SetRedirect(nullptr));
}

TEST(ColorDialog, StartsFromTheGivenColour)
{
    CColorDialog dlg(RGB(10, 20, 30));
    EXPECT_TRUE(dlg.m_cc.Flags & CC_RGBINIT);
    EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));
    // The pointers are compared, not the colours: the dialog works on the saved table itself.
    EXPECT_EQ(dlg.m_cc.lpCustColors, CColorDialog::GetSavedCustomColors());
}

TEST(PrintInfo, PageRangeFollowsTheDialogRecord)
{
    CPrintInfo info;
    EXPECT_EQ(info.GetMinPage(), 1u);
    EXPECT_EQ(info.GetMaxPage(), 0xFFFFu);
    info.SetMaxPage(3);
    EXPECT_EQ(info.m_pPD->m_pd.nMaxPage, 3);
    EXPECT_EQ(info.GetMaxPage(), 3u);
}

} // namespace
