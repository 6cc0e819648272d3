/*
 * Checks the preset maker from both ends: the installed preset files must read back with the
 * values BuildPresets gives, and writing into a folder without textures must fail. The first test
 * needs the presets to be in the program's library already; the second makes its own temp folder
 * and clears it away.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/CLibraryFolders.h"
#include "effects/CNPRDlg.h"
#include "tools/npr-presets/CNPRPresetMaker.h"

namespace {

// The factory presets the program lists: each reads back as it was built,
// "None" among them, and each names a brush and a paper the library finds.
TEST(CNPRPresetMakerTest, FactoryPresetsReadBackAndNameLibraryTextures)
{
    CStringArray items;
    CLibraryFolders::ListItems(L"NPR\\Presets", L"prs", items);
    const auto built = CNPRPresetMaker::BuildPresets();
    // At least, not exactly: the folder may list more presets than the maker builds.
    ASSERT_GE(static_cast<size_t>(items.GetSize()), built.size());
    std::set<CString> names;
    // Keeps the part after the last backslash, as the listed items carry a path.
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        names.insert(items[i].Mid(items[i].ReverseFind(L'\\') + 1));
    EXPECT_EQ(1u, names.count(L"None.prs"));
    for (const auto& [name, preset] : built) {
        const CString file = CString(name) + L".prs";
        ASSERT_EQ(1u, names.count(file)) << static_cast<int>(preset.m_on);
        CNPRDlg record;
        ASSERT_TRUE(record.LoadPreset(TRUE, CLibraryFolders::GetFilePath(8, L"Presets\\" + file, TRUE)));
        const CNPRPreset& read = record.m_preset;
        EXPECT_EQ(preset.m_on, read.m_on);
        EXPECT_EQ(preset.m_pen, read.m_pen);
        EXPECT_EQ(preset.m_paper, read.m_paper);
        EXPECT_EQ(preset.m_paintType, read.m_paintType);
        EXPECT_EQ(preset.m_colorSource, read.m_colorSource);
        // A preset that is switched off need not name a brush or a paper.
        if (read.m_on == 0)
            continue;
        EXPECT_FALSE(CLibraryFolders::GetFilePath(8, L"Brushes\\" + read.m_pen, TRUE).IsEmpty());
        EXPECT_FALSE(CLibraryFolders::GetFilePath(8, L"Paper\\" + read.m_paper, TRUE).IsEmpty());
    }
}

TEST(CNPRPresetMakerTest, PresetNamingAMissingTextureIsNotWritten)
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const CString folder = CString(temp) + L"pantello-no-textures";
    ::CreateDirectoryW(folder, nullptr);
    // The new folder has no brushes or papers, so a preset that names one cannot be written. The
    // clean-up then goes from the deepest folder up, as only empty ones can be removed.
    EXPECT_FALSE(CNPRPresetMaker::WriteAll(folder));
    ::DeleteFileW(folder + L"\\NPR\\Presets\\None.prs");
    ::RemoveDirectoryW(folder + L"\\NPR\\Presets");
    ::RemoveDirectoryW(folder + L"\\NPR");
    ::RemoveDirectoryW(folder);
}

} // namespace
