/*
 * Checks a font list that shows recently used fonts in a block above the full list, together with
 * the tip that previews a font name. The font table is a static map shared by every test, and its
 * recent marks outlive a combo box, so each combo test starts by clearing the marks and the stored
 * settings. Creating a combo reads the recent names from the settings, and destroying it writes
 * them back.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "controls/CFontCombo.h"
#include "controls/CFontObj.h"
#include "core/CAppServices.h"
#include "core/CSettings.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

// CBS_SORT orders only strings added with CB_ADDSTRING; the recent block keeps its own order by
// use.
const DWORD kStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT;

// Missing keys are no error here, so the results are ignored. From the shared settings key only
// the one value is removed.
void ClearFontSettings()
{
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\Font");
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\Settings", 0, KEY_WRITE, &hKey) ==
        ERROR_SUCCESS) {
        ::RegDeleteValueW(hKey, L"maxFont");
        ::RegCloseKey(hKey);
    }
}

// The font table's names in its own order, with every recent mark cleared.
std::vector<CString> FreshTable()
{
    CFontCombo::FillFontTable();
    std::vector<CString> names;
    POSITION pos = CAppServices::m_fontCache.GetStartPosition();
    while (pos != nullptr) {
        CString name;
        CFontObj* pObj = nullptr;
        CAppServices::m_fontCache.GetNextAssoc(pos, name, pObj);
        pObj->m_bRecent = FALSE;
        names.push_back(name);
    }
    return names;
}

// The entries of the recent block at the top (item data 1).
std::vector<CString> RecentBlock(const CFontCombo& combo)
{
    std::vector<CString> names;
    // The block ends at the first entry with other item data, so a marked entry further down would
    // not be counted.
    for (int i = 0; i < combo.GetCount() && combo.GetItemData(i) == 1; ++i) {
        CString text;
        combo.GetLBText(i, text);
        names.push_back(text);
    }
    return names;
}

} // namespace

TEST(CFontComboTest, TheTableHoldsTheInstalledTrueTypeFamilies)
{
    FreshTable();
    CFontObj* pObj = CFontCombo::FindFont(L"DejaVu Sans");
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_nKind, CFontObj::kindTrueType);
    EXPECT_EQ(CFontCombo::FindFont(L"No Such Font"), nullptr);
}

TEST(CFontComboTest, RecentFontsComeFirstAndASeventhDropsTheOldest)
{
    ClearFontSettings();
    const std::vector<CString> names = FreshTable();
    // The test uses indexes 0 to 6, so seven installed families are needed.
    ASSERT_GE(names.size(), 7u);
    // MRU0 names a font that is not installed: it is ignored.
    CSettings::WriteString(L"Font", L"MRU0", L"No Such Font");
    for (int j = 1; j <= 5; ++j) {
        CString key;
        key.Format(L"MRU%d", j);
        CSettings::WriteString(L"Font", key, names[static_cast<size_t>(j - 1)]);
    }
    CTestHost host;
    {
        CFontCombo combo;
        ASSERT_TRUE(combo.Create(kStyle, CRect(10, 10, 250, 300), &host, 1079));
        // Each stored name is put on top of the one before, so MRU5 ends up first and MRU1 last.
        EXPECT_EQ(RecentBlock(combo), (std::vector<CString>{names[4], names[3], names[2], names[1], names[0]}));
        // Recent fonts appear twice, once in the block and once in the full list.
        EXPECT_EQ(combo.GetCount(), static_cast<int>(names.size()) + 5);

        combo.AddToRecent(names[5]); // a sixth: nothing drops
        combo.AddToRecent(names[6]); // a seventh: the oldest goes
        EXPECT_EQ(RecentBlock(combo),
                  (std::vector<CString>{names[6], names[5], names[4], names[3], names[2], names[1]}));
        // Dropping out of the block also clears the mark in the shared table.
        EXPECT_FALSE(CFontCombo::FindFont(names[0])->m_bRecent);
        EXPECT_TRUE(CFontCombo::FindFont(names[6])->m_bRecent);

        // Choosing a recent font again moves it to the top.
        combo.AddToRecent(names[3]);
        EXPECT_EQ(RecentBlock(combo),
                  (std::vector<CString>{names[3], names[6], names[5], names[4], names[2], names[1]}));

        combo.SetCurSel(0);
        LOGFONT lf;
        EXPECT_EQ(combo.GetSelectedLogFont(lf), 0);
        EXPECT_EQ(CString(lf.lfFaceName), names[3]);
        EXPECT_EQ(lf.lfHeight, 10);
        EXPECT_EQ(lf.lfWeight, FW_NORMAL);
        EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
        combo.DestroyWindow();
    }
    // Saved at destruction, in the table's order.
    std::set<CString> saved;
    // The slots hold the six marked fonts in no order of use, so they are compared as a set. The
    // name in MRU0 that was not installed is overwritten.
    for (int j = 0; j < 6; ++j) {
        CString key;
        key.Format(L"MRU%d", j);
        saved.insert(CSettings::GetString(L"Font", key, L""));
    }
    EXPECT_EQ(saved, (std::set<CString>{names[1], names[2], names[3], names[4], names[5], names[6]}));
    ClearFontSettings();
}

TEST(CFontComboTest, MaxFontZeroAddsOneName)
{
    ClearFontSettings();
    FreshTable();
    CSettings::WriteInt(L"Settings", L"maxFont", 0);
    CTestHost host;
    CFontCombo combo;
    ASSERT_TRUE(combo.Create(kStyle, CRect(10, 10, 250, 300), &host, 1079));
    // A limit of 0 still lets the first name in.
    EXPECT_EQ(combo.GetCount(), 1);
    LOGFONT lf = {};
    lf.lfHeight = 77;
    // Nothing is selected, so the call fails and leaves the caller's structure untouched, as the
    // height of 77 shows.
    EXPECT_EQ(combo.GetSelectedLogFont(lf), CB_ERR);
    EXPECT_EQ(lf.lfHeight, 77);
    combo.DestroyWindow();
    ClearFontSettings();
}

TEST(CFontComboTest, ThePreviewTipShowsANameOnceInItsOwnFace)
{
    CTipWnd tip;
    ASSERT_TRUE(tip.Create());
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.ShowText(CPoint(300, 200), L"DejaVu Sans");
    EXPECT_TRUE(tip.IsWindowVisible());
    CRect rc;
    tip.GetWindowRect(&rc);
    EXPECT_EQ(rc.TopLeft(), CPoint(300, 200));
    LOGFONT lf = {};
    tip.m_font.GetLogFont(&lf);
    // A negative height asks for the character height without the internal leading.
    EXPECT_EQ(lf.lfHeight, -32);
    EXPECT_EQ(CString(lf.lfFaceName), L"DejaVu Sans");
    // The same text again changes nothing, even at another point.
    tip.ShowText(CPoint(10, 10), L"DejaVu Sans");
    tip.GetWindowRect(&rc);
    EXPECT_EQ(rc.TopLeft(), CPoint(300, 200));
    tip.Hide();
    EXPECT_FALSE(tip.IsWindowVisible());
    // Hiding forgets the last text, so the same name is shown again.
    tip.ShowText(CPoint(10, 10), L"DejaVu Sans");
    EXPECT_TRUE(tip.IsWindowVisible());
    tip.DestroyWindow();
}
