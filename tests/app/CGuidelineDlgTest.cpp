/*
 * Checks the text form of guideline lists and then the guideline dialog that edits it. ReadGuides
 * turns text cut at carriage return and line feed into integers, and FormatGuides writes such
 * text, so the first tests need no window. The dialog tests set the public members, let
 * ModalDialogDriver change the controls and press OK, and look at the members afterwards. The
 * dialog hands its two lists over as raw text, while the grid distance is checked on OK.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "app/CGuidelineDlg.h"
#include "platform/classlib/AfxMessageBox.h"
#include "tests/geometry/ModalDialogDriver.h"

namespace {

std::vector<int> Read(const CString& text)
{
    CArray<int, int> guides;
    guides.Add(777); // an old list is replaced
    CGuidelineDlg::ReadGuides(text, guides);
    return std::vector<int>(guides.GetData(), guides.GetData() + guides.GetSize());
}

TEST(GuidelineText, LinesAreReadAsIntegersInOrder)
{
    // Blank lines are skipped, but a line with no leading number still counts as 0, so 10, a blank
    // line and x give {10, 0}. Numbers out of range stop at the limits of int: 4294967297 is 2^32
    // + 1 and would come out as 1 if it were merely cut to 32 bits.
    const struct
    {
        const wchar_t* text;
        std::vector<int> guides;
    } cases[] = {
        {L"100\r\n\r\n250", {100, 250}},
        {L"  42px\r\n", {42}},
        {L"x", {0}},
        {L"10\r\n\r\nx\r\n", {10, 0}},
        {L"-7\r\n+8\r\n 5\r\n5", {-7, 8, 5, 5}},
        {L"", {}},
        {L"\r\n\r\n", {}},
        {L"12\n13", {12}}, // a bare line feed does not cut
        {L"99999999999999999999\r\n-99999999999\r\n4294967297", {INT_MAX, INT_MIN, INT_MAX}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.guides, Read(c.text)) << CStringA(c.text).GetString();
}

TEST(GuidelineText, ThousandsOfLinesRoundTrip)
{
    CArray<int, int> guides;
    // Values run from -700 to 14297 in steps of 3, so both signs and several lengths of number are
    // covered.
    for (int i = 0; i < 5000; ++i)
        guides.Add(i * 3 - 700);
    const CString text = CGuidelineDlg::FormatGuides(guides);
    // Two lines of six characters each, line end included, make the 12.
    EXPECT_EQ(L"-700\r\n-697\r\n", text.Left(12));
    EXPECT_EQ(L"\r\n", text.Right(2));
    const std::vector<int> read = Read(text);
    ASSERT_EQ(5000u, read.size());
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(i * 3 - 700, read[i]);
    EXPECT_EQ(CString(), CGuidelineDlg::FormatGuides(CArray<int, int>()));
}

class GuidelineDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = AfxSetMessageBoxHook([this](const CString& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override { AfxSetMessageBoxHook(m_previous); }

    INT_PTR Run(const std::function<void(HWND)>& step, bool& keptOpen)
    {
        return ModalDialogDriver::RunWithOk(dialog, L"Guidelines & Grid", step, keptOpen);
    }

    CGuidelineDlg dialog;
    std::vector<CString> messages;
    AfxMessageBoxHook m_previous;
};

TEST_F(GuidelineDlgTest, ShowsAndReturnsItsValues)
{
    dialog.m_verticalText = L"10\r\n20\r\n";
    dialog.m_horizontalText = L"5\r\n";
    dialog.m_gridDistance = 20;
    dialog.m_lockGuides = 1;
    bool keptOpen = false;
    const INT_PTR result = Run(
        [](HWND hDialog) {
            EXPECT_EQ(L"10\r\n20\r\n", ItemText(hDialog, CGuidelineDlg::kIdVertical));
            EXPECT_EQ(L"5\r\n", ItemText(hDialog, CGuidelineDlg::kIdHorizontal));
            EXPECT_EQ(L"20", ItemText(hDialog, CGuidelineDlg::kIdDistance));
            EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(hDialog, CGuidelineDlg::kIdLock));
            // The two guideline pictures beside the lists: 80 x 1 and 1 x 90.
            std::vector<SIZE> pictures;
            for (HWND child = ::GetWindow(hDialog, GW_CHILD); child != nullptr;
                 child = ::GetWindow(child, GW_HWNDNEXT)) {
                // The walk follows the z-order of the child windows, which puts the 1 x 90 picture
                // first. Controls that give no bitmap are passed over.
                HBITMAP picture = reinterpret_cast<HBITMAP>(::SendMessageW(child, STM_GETIMAGE, IMAGE_BITMAP, 0));
                BITMAP info = {};
                if (picture != nullptr && ::GetObjectW(picture, sizeof(info), &info) != 0)
                    pictures.push_back({info.bmWidth, info.bmHeight});
            }
            // This ASSERT leaves only the lambda: on failure the texts below are not set, and the
            // checks after Run fail as well.
            ASSERT_EQ(2u, pictures.size());
            EXPECT_EQ(1, pictures[0].cx);
            EXPECT_EQ(90, pictures[0].cy);
            EXPECT_EQ(80, pictures[1].cx);
            EXPECT_EQ(1, pictures[1].cy);
            ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdVertical, L"1\r\n2");
            ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdHorizontal, L"");
            ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdDistance, L"12");
            ::CheckDlgButton(hDialog, CGuidelineDlg::kIdLock, BST_UNCHECKED);
        },
        keptOpen);
    EXPECT_EQ(IDOK, result);
    EXPECT_FALSE(keptOpen);
    // The text comes back as typed, with no line end added after the 2.
    EXPECT_EQ(L"1\r\n2", dialog.m_verticalText);
    EXPECT_EQ(L"", dialog.m_horizontalText);
    EXPECT_EQ(12, dialog.m_gridDistance);
    EXPECT_EQ(0, dialog.m_lockGuides);
    EXPECT_TRUE(messages.empty());
}

TEST_F(GuidelineDlgTest, GridDistanceBelowFiveKeepsTheDialogOpen)
{
    const CString minimal = L"Minimal Grid settings is 5 pixels.\nTo switch Grid On/Off use menu Edit - Snap to Grid";
    // 5 is the lowest distance accepted. The entry -3 gets the minimum message and not the integer
    // one, so it is read as a signed number before the limit is applied.
    const struct
    {
        const wchar_t* distance;
        bool accepted;
        CString message;
    } cases[] = {
        {L"5", true, L""},
        {L"4", false, minimal},
        {L"0", false, minimal},
        {L"-3", false, minimal},
        {L"abc", false, L"Please enter an integer."},
    };
    for (const auto& c : cases) {
        messages.clear();
        bool keptOpen = false;
        const INT_PTR result =
            Run([&](HWND hDialog) { ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdDistance, c.distance); },
                keptOpen);
        EXPECT_EQ(c.accepted ? IDOK : IDCANCEL, result) << CStringA(c.distance).GetString();
        EXPECT_EQ(!c.accepted, keptOpen) << CStringA(c.distance).GetString();
        if (c.accepted) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(5, dialog.m_gridDistance);
        } else {
            ASSERT_EQ(1u, messages.size()) << CStringA(c.distance).GetString();
            EXPECT_EQ(c.message, messages[0]);
        }
    }
}

} // namespace
