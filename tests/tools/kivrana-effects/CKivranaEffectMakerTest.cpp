/*
 * Writes the factory effects to a scratch folder under the user's temp folder and reads them back
 * through the dialog's and the effect engine's own loaders. Both tests go through the same steps:
 * clear the folder, write every effect, load the listed ones, clear again. The first looks at
 * loading and thumbnails, the second at the pixels the shape effects produce from a sample
 * silhouette.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "effects/CKivranaDlg.h"
#include "effects/CVFBoxProcess.h"
#include "imaging/CISImageEx.h"
#include "tools/kivrana-effects/CKivranaEffectMaker.h"

namespace {

std::wstring TempFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"PantelloKivranaEffects";
}

// Empties the two subfolders first, because RemoveDirectoryW takes only an empty directory.
// Results are ignored, so a folder that does not exist yet does no harm. An effect subfolder with
// another name has to be added to the list, or the outer folder stays behind.
void Remove(const std::wstring& folder)
{
    for (const wchar_t* sub : {L"\\Kivrana", L"\\KivranaShape"}) {
        WIN32_FIND_DATAW found;
        const std::wstring inner = folder + sub;
        HANDLE find = FindFirstFileW((inner + L"\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileW((inner + L"\\" + found.cFileName).c_str());
            } while (FindNextFileW(find, &found));
            FindClose(find);
        }
        RemoveDirectoryW(inner.c_str());
    }
    RemoveDirectoryW(folder.c_str());
}

TEST(CKivranaEffectMaker, EveryFactoryEffectLoadsAndShowsItsRenderedThumbnail)
{
    const std::wstring folder = TempFolder();
    // An ASSERT that fails returns before the closing Remove, so files of an earlier run may still
    // be here.
    Remove(folder);
    ASSERT_TRUE(CKivranaEffectMaker::WriteAll(folder));
    CVFBoxProcess bridge;
    int shapes = 0;
    for (const CKivranaEffectMaker::Effect& effect : CKivranaEffectMaker::FactoryEffects()) {
        const CString path = CString((folder + L"\\" + effect.subFolder + L"\\" + effect.fileName).c_str());
        CISImageEx thumbnail;
        BOOL hasThumbnail = FALSE;
        EXPECT_TRUE(CKivranaDlg::ReadEffectPreview(path, thumbnail, hasThumbnail)) << static_cast<LPCTSTR>(path);
        ASSERT_TRUE(hasThumbnail) << static_cast<LPCTSTR>(path);
        EXPECT_EQ(thumbnail.GetSize(), CSize(CKivranaEffectMaker::kThumbWidth, CKivranaEffectMaker::kThumbHeight));
        EXPECT_NE(bridge.LoadVfBox(path), 0) << static_cast<LPCTSTR>(path);
        shapes += std::wstring(effect.subFolder) == L"KivranaShape" ? 1 : 0;
    }
    EXPECT_GE(shapes, 3);
    EXPECT_GE(static_cast<int>(CKivranaEffectMaker::FactoryEffects().size()) - shapes, 5);
    Remove(folder);
}

TEST(CKivranaEffectMaker, ShapeEffectsGiveAGreyMask)
{
    // A shape effect keeps black black and white white, so that its result traces.
    const std::wstring folder = TempFolder();
    Remove(folder);
    ASSERT_TRUE(CKivranaEffectMaker::WriteAll(folder));
    CVFBoxProcess bridge;
    for (const CKivranaEffectMaker::Effect& effect : CKivranaEffectMaker::FactoryEffects()) {
        if (std::wstring(effect.subFolder) != L"KivranaShape")
            continue;
        ASSERT_NE(bridge.LoadVfBox(CString((folder + L"\\" + effect.subFolder + L"\\" + effect.fileName).c_str())), 0);
        std::vector<BYTE> pixels = CKivranaEffectMaker::SampleSilhouette();
        bridge.ProcessQuickImage(pixels.data(), CKivranaEffectMaker::kThumbWidth, CKivranaEffectMaker::kThumbHeight,
                                 nullptr, CKivranaEffectMaker::kThumbWidth, CKivranaEffectMaker::kThumbHeight, 1.0);
        bridge.GetOutputBuffer(pixels.data(), CKivranaEffectMaker::kThumbWidth, CKivranaEffectMaker::kThumbHeight);
        // Four bytes a pixel: the three colour bytes must be equal for a grey, and the fourth is
        // not compared.
        for (size_t i = 0; i < pixels.size(); i += 4) {
            EXPECT_EQ(pixels[i], pixels[i + 1]);
            EXPECT_EQ(pixels[i], pixels[i + 2]);
        }
        EXPECT_EQ(pixels[0], 0) << "the corner stays outside the shape";
    }
    Remove(folder);
}

} // namespace
