/*
 * Checks the bank that holds texture pictures under lower-case keys: how it stores and loads
 * itself, finds pictures by name and category, fetches them from library folders and drops those
 * not in use. Project pictures come straight from byte arrays, the others from small bitmap files
 * the tests write first. The list of missing textures and the application's bank are shared static
 * state, which their tests set back before they end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CAppServices.h"
#include "core/CLibraryFolders.h"
#include "core/CMissingTextures.h"
#include "core/CUserDiffData.h"
#include "objects/CTextureBank.h"
#include "tests/objects/ObjectRecordBytes.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

std::vector<BYTE> StoreBank(CTextureBank& bank)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        bank.Serialize(ar);
        // Close flushes the archive's buffer into the file; without it the length read below could
        // miss those bytes.
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void LoadBank(CTextureBank& bank, std::vector<BYTE> bytes)
{
    // The file works directly on this buffer and keeps no copy, so bytes must outlive it; as a
    // parameter it does. It is taken by value because the constructor needs a writable buffer.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    bank.Serialize(ar);
    ar.Close();
}

// A 2 x 1 picture whose pixels spell the given bytes.
void AddPicture(CTextureBank& bank, BYTE seed)
{
    const BYTE bgra[8] = {seed, 0, 0, 255, 0, seed, 0, 255};
    bank.AddProjectTexture(bgra, 2, 1);
}

COLORREF Gradient(int x, int y)
{
    return RGB(x * 40, y * 40, 200);
}

} // namespace

TEST(CTextureBank, RecordIsCountItemsAndEnd)
{
    CTextureBank bank;
    AddPicture(bank, 7);
    RecordWriter expected;
    // The 6 pixel bytes are 2 * 1 * 3, red first and with no alpha: the blue pixel becomes 0, 0, 7
    // and the green one 0, 7, 0.
    expected.Int(1).String(L"project-texture").Ints({2, 1, 6}).Bytes({0, 0, 7, 0, 7, 0}).Int(0).String(L"").Int(-1);
    expected.Int(-1);
    const std::vector<BYTE> bytes = StoreBank(bank);
    EXPECT_EQ(expected.data, bytes);

    CTextureBank loaded;
    // Two pictures are already in the bank, to show that loading replaces them and does not add to
    // them.
    AddPicture(loaded, 1);
    AddPicture(loaded, 2);
    LoadBank(loaded, bytes);
    ASSERT_EQ(1, loaded.GetCount());
    int w = 0, h = 0;
    const BYTE* pixels = loaded.FindTexture(L"Project-Texture", w, h, L"TXT");
    ASSERT_NE(nullptr, pixels);
    EXPECT_EQ(2, w);
    EXPECT_EQ(7, pixels[2]);
}

TEST(CTextureBank, ProjectTexturesGetTheFirstFreeKey)
{
    CTextureBank bank;
    const BYTE pixel[4] = {1, 2, 3, 4};
    EXPECT_EQ(L"project-texture", bank.AddProjectTexture(pixel, 1, 1));
    EXPECT_EQ(L"project-texture 1", bank.AddProjectTexture(pixel, 1, 1));
    EXPECT_EQ(L"project-texture 2", bank.AddProjectTexture(pixel, 1, 1));
    EXPECT_EQ(L"", bank.AddProjectTexture(nullptr, 1, 1));
    EXPECT_TRUE(bank.HasKey(L"PROJECT-TEXTURE 1"));
    EXPECT_EQ(3, bank.GetCount());
}

// A picture too large for memory (beyond the address space, so that its
// allocation fails at once) adds nothing.
TEST(CTextureBank, AProjectTextureTooLargeForMemoryAddsNothing)
{
    CTextureBank bank;
    const BYTE bgra[4] = {};
    CString key = L"unset";
    // 2^24 * 2^24 is 2^48 pixels, a product that is 0 in 32 bits. The array holds a single pixel,
    // so the failure has to come before the pixels are copied.
    EXPECT_NO_THROW(key = bank.AddProjectTexture(bgra, 1 << 24, 1 << 24));
    EXPECT_TRUE(key.IsEmpty());
    EXPECT_EQ(0, bank.GetCount());
}

TEST(CTextureBank, LookupsIgnoreCaseAndMatchCategories)
{
    TempFolder folder;
    const CString path = folder.File(L"Brick.BMP");
    ASSERT_TRUE(SaveTestTexture(path, 4, 3, Gradient));
    CTextureBank bank;
    int w = 0, h = 0;
    ASSERT_NE(nullptr, bank.LoadTexture(path, w, h, L"TXT", FALSE));
    EXPECT_EQ(4, w);
    EXPECT_EQ(3, h);
    EXPECT_EQ(L"brick.bmp", bank.GetItem(0)->TextureKey);
    struct Case
    {
        const wchar_t* name;
        const wchar_t* category;
        bool found;
    } cases[] = {
        {L"BRICK.bmp", L"TXT", true}, {L"brick.bmp", L"", true}, {L"brick.bmp", L"SKN", false},
        {L"", L"TXT", false},         {L"brick", L"TXT", false},
    };
    // An empty category matches whatever the picture was loaded under, but an empty name finds
    // nothing, and the extension is part of the name.
    for (const Case& c : cases) {
        EXPECT_EQ(c.found, bank.FindTexture(c.name, w, h, c.category) != nullptr) << c.name << " " << c.category;
    }
    // A full path keeps the whole path as its key.
    ASSERT_NE(nullptr, bank.LoadTexture(path, w, h, L"TR", TRUE));
    CString key(path);
    key.MakeLower();
    EXPECT_EQ(key, bank.GetItem(1)->TextureKey);
}

TEST(CTextureBank, LibraryTexturesAreCachedAndReportedWhenMissing)
{
    const CString user = CLibraryFolders::GetFilePath(0, L"BankTestWood.bmp", FALSE);
    ASSERT_TRUE(SaveTestTexture(user, 2, 2, Gradient));
    CTextureBank bank;
    int w = 0, h = 0;
    // Starts as text so that a successful fetch is seen to clear it.
    CString missing = L"x";
    ASSERT_NE(nullptr, bank.FetchLibraryTexture(L"BANKTESTWOOD.BMP", 0, L"TXT", w, h, missing));
    EXPECT_TRUE(missing.IsEmpty());
    ::DeleteFileW(user);
    // The file is gone; the bank still has it, under the lower-case key.
    EXPECT_NE(nullptr, bank.FetchLibraryTexture(L"banktestwood.bmp", 0, L"TXT", w, h, missing));
    EXPECT_EQ(1, bank.GetCount());

    // A failed fetch reports the name in the case it was asked for, and for a full path just the
    // file name.
    EXPECT_EQ(nullptr, bank.FetchLibraryTexture(L"NotThere.png", 0, L"TXT", w, h, missing));
    EXPECT_EQ(L"NotThere.png", missing);
    EXPECT_EQ(nullptr, bank.FetchLibraryTexture(L"D:\\elsewhere\\Gone.png", 1, L"TR", w, h, missing));
    EXPECT_EQ(L"Gone.png", missing);
}

TEST(CTextureBank, PathsOfOtherMachinesFallBackToTheProgramFolder)
{
    const CString folder = GetProgramFilePath(L"BankTestLibrary");
    ::CreateDirectoryW(folder, nullptr);
    const CString local = folder + L"\\moved.bmp";
    ASSERT_TRUE(SaveTestTexture(local, 3, 3, Gradient));
    CTextureBank bank;
    int w = 0, h = 0;
    CString missing;
    EXPECT_NE(nullptr, bank.FetchLibraryTexture(L"C:\\Users\\someone\\Documents\\Pantello\\BankTestLibrary\\moved.bmp",
                                                0, L"TXT", w, h, missing));
    // A width of 3 shows that the local picture was read. The file is deleted before its folder,
    // since a folder must be empty to be removed.
    EXPECT_EQ(3, w);
    ::DeleteFileW(local);
    ::RemoveDirectoryW(folder);
}

TEST(CTextureBank, SaveSweepKeepsOnlyMarkedTextures)
{
    CTextureBank bank;
    for (BYTE seed = 1; seed <= 4; ++seed)
        AddPicture(bank, seed);
    bank.ClearUsedMarks();
    // The four pictures have the keys project-texture and project-texture 1 to 3. The empty and
    // the unknown name mark nothing, so the first and third pictures go and the other two keep
    // their order.
    bank.MarkUsed(L"Project-Texture 1", L"", L"PROJECT-TEXTURE 3", L"nothing");
    bank.SweepUnused();
    ASSERT_EQ(2, bank.GetCount());
    EXPECT_EQ(L"project-texture 1", bank.GetItem(0)->TextureKey);
    EXPECT_EQ(L"project-texture 3", bank.GetItem(1)->TextureKey);
    bank.Clear();
    EXPECT_EQ(0, bank.GetCount());
}

TEST(CTextureBank, ApplicationBankIsTheApplicationsOnly)
{
    CTextureBank own;
    CAppServices::m_pTextureBank = &own;
    EXPECT_EQ(&own, CTextureBank::GetApplicationBank());
    // The static pointer must not outlive the local bank. With none set, the getter gives null and
    // makes no bank of its own.
    CAppServices::m_pTextureBank = nullptr;
    EXPECT_EQ(nullptr, CTextureBank::GetApplicationBank());
}

TEST(CTextureBank, MissingTexturesReportText)
{
    CMissingTextures::Clear();
    EXPECT_EQ(L"", CMissingTextures::GetText());
    CMissingTextures::Add(L"a.jpg");
    CMissingTextures::Add(L"b.png");
    EXPECT_EQ(L"Missing Textures:\r\na.jpg\r\nb.png\r\n", CMissingTextures::GetText());
    CMissingTextures::AddTransparency(L"t.bmp");
    // The second heading appears only once it has an entry, and it follows the first list.
    EXPECT_EQ(L"Missing Textures:\r\na.jpg\r\nb.png\r\nMissing Transparency Textures:\r\nt.bmp\r\n",
              CMissingTextures::GetText());
    CMissingTextures::Clear();
}
