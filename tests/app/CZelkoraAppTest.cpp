/*
 * Exercises the static side of CZelkoraApp, so no application object is created. Settings go
 * through the real registry under HKEY_CURRENT_USER and library files through the real disk, so
 * these tests delete their keys and file themselves. The missing-texture lists and the caller link
 * are state shared by the whole process, which is why the tests using them put them back to empty
 * or zero.
 */
#include <gtest/gtest.h>

#include "app/CZelkoraApp.h"

namespace {

TEST(ApplicationState, SettingsLiveUnderTheProgramKey)
{
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\AppTest");
    EXPECT_EQ(17, CZelkoraApp::GetSettingInt(L"AppTest", L"Number", 17));
    EXPECT_EQ(L"fallback", CZelkoraApp::GetSettingString(L"AppTest", L"Text", L"fallback"));
    ASSERT_TRUE(CZelkoraApp::WriteSettingInt(L"AppTest", L"Number", -5));
    ASSERT_TRUE(CZelkoraApp::WriteSettingString(L"AppTest", L"Text", L"DejaVu Sans"));
    EXPECT_EQ(-5, CZelkoraApp::GetSettingInt(L"AppTest", L"Number", 17));
    EXPECT_EQ(L"DejaVu Sans", CZelkoraApp::GetSettingString(L"AppTest", L"Text", L"fallback"));
    // A value of the other type counts as absent.
    EXPECT_EQ(3, CZelkoraApp::GetSettingInt(L"AppTest", L"Text", 3));
    DWORD value = 0, size = sizeof(value);
    // Reads past the class to pin down the key path and the REG_DWORD type; a round trip through
    // the class alone would not show either.
    EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\AppTest", L"Number",
                                            RRF_RT_REG_DWORD, nullptr, &value, &size));
    // The sign survives as two's complement: -5 is stored as 0xFFFFFFFB.
    EXPECT_EQ(static_cast<DWORD>(-5), value);
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\AppTest");
}

TEST(ApplicationState, MissingTexturesAreListedOnceEach)
{
    CZelkoraApp::ClearMissingTextures();
    CZelkoraApp::AddMissingTexture(L"Wood.jpg");
    // Differs from the first name only in case, so it counts as a duplicate and Stone.png lands at
    // index 1.
    CZelkoraApp::AddMissingTexture(L"wood.JPG");
    CZelkoraApp::AddMissingTexture(L"Stone.png");
    // The transparent textures have a list of their own, so a name already in the other list is
    // still added.
    CZelkoraApp::AddMissingTranspTexture(L"Wood.jpg");
    ASSERT_EQ(2, CZelkoraApp::m_missingTextures.GetSize());
    EXPECT_EQ(L"Stone.png", CZelkoraApp::m_missingTextures[1]);
    EXPECT_EQ(1, CZelkoraApp::m_missingTranspTextures.GetSize());
    CZelkoraApp::ClearMissingTextures();
    EXPECT_EQ(0, CZelkoraApp::m_missingTextures.GetSize());
    EXPECT_EQ(0, CZelkoraApp::m_missingTranspTextures.GetSize());
}

TEST(ApplicationState, LibraryFoldersByKind)
{
    // The index is the kind; kinds 0 and 10 share a folder, and a kind outside 0 to 11 falls back
    // to Textures.
    const wchar_t* names[] = {L"Textures", L"Transp",   L"Styles", L"Objects",  L"Swatches", L"Surface",
                              L"Bumpmap",  L"Colormap", L"NPR",    L"FBFcache", L"Textures", L"Temp"};
    for (int kind = 0; kind < 12; ++kind)
        EXPECT_EQ(names[kind], CZelkoraApp::GetLibraryFolderName(kind)) << kind;
    EXPECT_EQ(L"Textures", CZelkoraApp::GetLibraryFolderName(12));
    EXPECT_EQ(L"Textures", CZelkoraApp::GetLibraryFolderName(-1));

    const CString name = L"AppTestSurface.png";
    const CString userPath = CZelkoraApp::GetLibraryFilePath(5, name, FALSE);
    // The 9 is the length of the folder name Surface with a backslash on either side.
    EXPECT_EQ(L"\\Surface\\" + name, userPath.Right(name.GetLength() + 9));
    // With TRUE the path comes back only if the file exists, so the same call succeeds once the
    // file is created below.
    EXPECT_TRUE(CZelkoraApp::GetLibraryFilePath(5, name, TRUE).IsEmpty());
    HANDLE file = ::CreateFileW(userPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    ::CloseHandle(file);
    EXPECT_EQ(userPath, CZelkoraApp::GetLibraryFilePath(5, name, TRUE));
    ::DeleteFileW(userPath);
}

TEST(ApplicationState, SkinsFontCacheAndProfileCallsForTheControls)
{
    EXPECT_EQ(nullptr, CZelkoraApp::LoadSkinBitmap(L"sharpen.bmp"));
    EXPECT_TRUE(CZelkoraApp::m_fontCache.IsEmpty());

    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\AppTestFont");
    EXPECT_EQ(1000, CZelkoraApp::GetSettingInt(L"AppTestFont", L"maxFont", 1000));
    EXPECT_EQ(L"", CZelkoraApp::GetSettingString(L"AppTestFont", L"MRU0", L""));
    ASSERT_TRUE(CZelkoraApp::WriteSettingString(L"AppTestFont", L"MRU0", L"DejaVu Sans"));
    EXPECT_EQ(L"DejaVu Sans", CZelkoraApp::GetSettingString(L"AppTestFont", L"MRU0", L"x"));
    // Reading again gives the same text: a read does not use up the value.
    EXPECT_EQ(L"DejaVu Sans", CZelkoraApp::GetSettingString(L"AppTestFont", L"MRU0", L"x"));
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\AppTestFont");
}

} // namespace

TEST(ApplicationState, CommandLineCallerLink)
{
    // The line reads file|window@item. The file ends at the first bar, so a|b|c@5 gives file a,
    // window 0 because b|c is no number, and item 5. NEW in capitals means no file, while new is
    // kept as a name.
    struct Case
    {
        const wchar_t* line;
        const wchar_t* file;
        UINT_PTR window;
        UINT item;
    } cases[] = {
        {L"C:\\a.vkp", L"C:\\a.vkp", 0, 0},
        {L"NEW|1234@7", L"", 1234, 7},
        {L"new|1234@7", L"new", 1234, 7},
        {L"C:\\b.vkp|  56", L"C:\\b.vkp", 56, 0},
        {L"|4294967295@-3", L"", 0xFFFFFFFFu, static_cast<UINT>(-3)},
        {L"x|abc@def", L"x", 0, 0},
        {L"picture.vkp|1234@7", L"picture.vkp", 1234, 7},
        {L"picture.vkp|1234", L"picture.vkp", 1234, 0},
        {L"a|b|c@5", L"a", 0, 5},
        {L"", L"", 0, 0},
        {L"|", L"", 0, 0},
        {L"|@", L"", 0, 0},
        {L"NEW", L"", 0, 0},
        {L"my \"odd\" \u00e9t\u00e9.vkp|12@3", L"my \"odd\" \u00e9t\u00e9.vkp", 12, 3},
        // Beyond 32 bits: the handle keeps its low 32 bits, the item saturates.
        {L"x|99999999999@99999999999", L"x", 1215752191u, 2147483647u},
    };
    for (const Case& c : cases) {
        // A stale handle is planted before each case, so a line without a link must reset it to
        // null.
        CZelkoraApp::m_hCallerWnd = reinterpret_cast<HWND>(99);
        EXPECT_EQ(c.file, CZelkoraApp::TakeCommandLine(c.line)) << c.line;
        EXPECT_EQ(c.window, reinterpret_cast<UINT_PTR>(CZelkoraApp::m_hCallerWnd)) << c.line;
        EXPECT_EQ(c.item, CZelkoraApp::m_nCallerItem) << c.line;
    }
    // A very long name must come through uncut with its link still parsed.
    const CString longName(L'n', 32000);
    EXPECT_EQ(longName, CZelkoraApp::TakeCommandLine(longName + L"|5@6"));
    EXPECT_EQ(reinterpret_cast<HWND>(5), CZelkoraApp::m_hCallerWnd);
    CZelkoraApp::m_hCallerWnd = nullptr;
    CZelkoraApp::m_nCallerItem = 0;
}

TEST(ApplicationState, TemporaryFolderEndsInABackslash)
{
    const CString folder = CZelkoraApp::GetTempFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(L"\\", folder.Right(1));
    // The folder must exist on disk, not just be well formed.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(folder));
}

TEST(ApplicationState, ClipboardFormatsAreRegisteredByName)
{
    CZelkoraApp::RegisterClipboardFormats();
    // Windows returns the same id for the same name, so registering again here yields the value to
    // compare with.
    EXPECT_EQ(::RegisterClipboardFormatW(L"RUZOVODODE"), CZelkoraApp::m_nClipFormatObjects);
    EXPECT_EQ(::RegisterClipboardFormatW(L"PNG"), CZelkoraApp::m_nClipFormatPng);
    // Also rules out that both registrations failed, as both ids would then be 0.
    EXPECT_NE(CZelkoraApp::m_nClipFormatObjects, CZelkoraApp::m_nClipFormatPng);
}
