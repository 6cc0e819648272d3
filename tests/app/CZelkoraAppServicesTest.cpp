/*
 * Runs the application object's services against the real registry, file system and dialogs:
 * format codes, saved history, drop folder cleanup, picture loading, library items, accelerators,
 * help and settings. The fixture gives a test its own application and a message box hook that
 * records the text and returns a chosen answer, so no prompt waits for a user. The history tests
 * work on raw file bytes, which pins the layout on disk and not just a round trip. Files, registry
 * values and static members outlive the application object, so the setup and cleanup lines keep
 * one test's leftovers out of the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/CUserDiffData.h"
#include "app/CZelkoraApp.h"
#include "imaging/CISImageEx.h"
#include "tests/document/FakeDocumentHost.h"
#include "resources/Resource.h"
#include "tests/support/LittleEndianBytes.h"
#include "tests/support/ModalStep.h"

namespace {

// Key under HKEY_CURRENT_USER that holds KeppTrack, the limit on saved history entries. The
// history test writes the value directly and TearDown deletes it.
const wchar_t kSettings[] = L"Software\\Halvoren\\Quorvix\\Settings";

// Returns an empty vector both for an empty file and for one that cannot be opened, so a
// comparison with expected bytes fails instead of crashing.
std::vector<BYTE> ReadAll(const CString& path)
{
    std::vector<BYTE> bytes;
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(::GetFileSize(file, nullptr));
    DWORD read = 0;
    if (!bytes.empty())
        ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    ::CloseHandle(file);
    return bytes;
}

// The ASSERT needs a function returning void. It leaves just this helper when the file cannot be
// created; the calling test is marked failed but carries on.
void WriteAll(const CString& path, const std::vector<BYTE>& bytes)
{
    // CREATE_ALWAYS cuts an existing file to zero length, so a short case is not followed by bytes
    // of a longer one written before it.
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    if (!bytes.empty())
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

// One application object per test, with the message box answered and recorded.
class AppServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hook captures this fixture, so TearDown has to put the old hook back before the
        // fixture is destroyed. m_answer is read when a prompt appears, which lets a test change
        // it between calls.
        m_oldHook = AfxSetMessageBoxHook([this](const CString& text, UINT) {
            m_prompts.push_back(text);
            return m_answer;
        });
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(m_oldHook);
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettings, L"KeppTrack");
    }

    // Google Test builds a new fixture for each test, so changes to these members never carry
    // over.
    CZelkoraApp m_app;
    std::vector<CString> m_prompts;
    int m_answer = IDYES;
    AfxMessageBoxHook m_oldHook;
};

// The match is exact in case and length: "vidirar3" gets 4 where "VIDIRAR3" gets 3, and the bare
// "VIDIRAR" also ends at 4.
TEST_F(AppServices, ProjectMagicsSetTheFormatCode)
{
    const struct
    {
        const wchar_t* magic;
        int code;
    } cases[] = {{L"VIDIRARW1.0", 1}, {L"VIDIRARW2.0", 2}, {L"VIDIRAR2.1", 21}, {L"VIDIRAR3", 3},
                 {L"VIDIRAR4", 4},    {L"VIDIRAR5", 4},    {L"vidirar3", 4},    {L"VIDIRAR", 4}};
    for (const auto& c : cases) {
        m_app.SetFormatCodeFromMagic(c.magic);
        EXPECT_EQ(c.code, m_app.m_nFormatCode) << c.magic;
    }
    // Format code and version are separate scales: the current magic VIDIRAR5 has version number 5
    // but sets format code 4.
    EXPECT_EQ(L"VIDIRAR5", CZelkoraApp::GetCurrentMagic());
    EXPECT_EQ(5, CZelkoraApp::m_nCurrentVersion);
}

TEST_F(AppServices, MembersStartWithTheirDefaults)
{
    EXPECT_EQ(1, m_app.m_nPdfPage);
    EXPECT_EQ(2, m_app.m_nFormatCode);
    EXPECT_EQ(96, m_app.m_nPrintDpi);
    EXPECT_DOUBLE_EQ(6.0, m_app.m_printWidth);
    EXPECT_DOUBLE_EQ(4.0, m_app.m_printHeight);
    EXPECT_EQ(1, m_app.m_nViewMode);
    EXPECT_EQ(1, m_app.m_bAutoResizeLayer);
    EXPECT_EQ(0, m_app.m_bTablet);
    EXPECT_EQ(0, m_app.m_nLoadScalePercent);
    // The static pointers and AfxGetApp must lead to this fixture's object, not to one destroyed
    // with an earlier test.
    EXPECT_EQ(&m_app.m_textureBank, CZelkoraApp::m_pTextureBank);
    EXPECT_EQ(&m_app.m_fbfLibrary, CZelkoraApp::m_pFBFLibrary);
    EXPECT_EQ(&m_app, AfxGetApp());
}

// With a limit of 3, four entries are put in the list and a fifth is added through the
// application. The file must then hold a count of 3 and f, e, d, newest first.
TEST_F(AppServices, SavedHistoryKeepsTheNewestEntriesByteForByte)
{
    const CString listPath = CZelkoraApp::GetSavedHistoryPath();
    EXPECT_EQ(L"\\Pantello\\save\\saved.lst", listPath.Right(24));
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kSettings, L"KeppTrack", REG_DWORD, "\x03\0\0\0", 4);
    // Adding to the list directly bypasses the limit and the save. The order runs from newest to
    // oldest, as the application keeps it.
    for (const wchar_t* path : {L"C:\\e.png", L"C:\\d.png", L"C:\\c.png", L"C:\\b.png"})
        m_app.m_savedHistory.Add(path);
    m_app.AddToSavedHistory(L"C:\\f.png");

    // The file opens with the entry count as a 32-bit little-endian number.
    std::vector<BYTE> expected = {3, 0, 0, 0};
    for (const wchar_t* path : {L"C:\\f.png", L"C:\\e.png", L"C:\\d.png"}) {
        // CArchive marks a Unicode string with FF FE FF and then its length, in one byte while it
        // is below 255. "C:\\f.png" has 8 characters, so its header is FF FE FF 08, followed by
        // two bytes per character, low byte first.
        expected.insert(expected.end(), {0xFF, 0xFE, 0xFF, static_cast<BYTE>(wcslen(path))});
        for (const wchar_t* p = path; *p != 0; ++p)
            expected.insert(expected.end(), {static_cast<BYTE>(*p), static_cast<BYTE>(*p >> 8)});
    }
    EXPECT_EQ(expected, ReadAll(listPath));
    // Only the first KeppTrack entries count as named.
    EXPECT_TRUE(m_app.IsInSavedHistory(L"C:\\d.png"));
    EXPECT_FALSE(m_app.IsInSavedHistory(L"C:\\c.png"));
    // The lookup is case-sensitive: f.png is the newest entry, yet the same path in other case is
    // not found.
    EXPECT_FALSE(m_app.IsInSavedHistory(L"c:\\F.PNG"));

    // Emptying the list first proves that the three entries come from the file and not from
    // memory.
    m_app.m_savedHistory.RemoveAll();
    ASSERT_TRUE(m_app.LoadSavedHistory());
    ASSERT_EQ(3, m_app.m_savedHistory.GetSize());
    EXPECT_EQ(L"C:\\d.png", m_app.m_savedHistory[2]);

    // A negative limit writes nothing rather than a negative count.
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kSettings, L"KeppTrack", REG_DWORD, "\xFF\xFF\xFF\xFF", 4);
    m_app.SaveSavedHistory();
    // The limit of -1 is written as a count of zero, so the whole file is four zero bytes.
    EXPECT_EQ((std::vector<BYTE>{0, 0, 0, 0}), ReadAll(listPath));
    ::DeleteFileW(listPath);
}

TEST_F(AppServices, RemoveSavedFileTakesOnlyTheFirstExactEntry)
{
    for (const wchar_t* path : {L"C:\\a.png", L"C:\\b.png", L"C:\\a.png"})
        m_app.m_savedHistory.Add(path);
    m_app.RemoveSavedFile(L"C:\\A.PNG");
    EXPECT_EQ(3, m_app.m_savedHistory.GetSize());
    // The call with the name in capitals removed nothing. This one takes the entry at index 0 and
    // leaves the equal one at the end, so b.png moves to the front.
    m_app.RemoveSavedFile(L"C:\\a.png");
    ASSERT_EQ(2, m_app.m_savedHistory.GetSize());
    EXPECT_EQ(L"C:\\b.png", m_app.m_savedHistory[0]);
    EXPECT_EQ(L"C:\\a.png", m_app.m_savedHistory[1]);
}

// A file that opens counts as loaded however damaged it is: the old list is dropped and the
// strings read before the damage stay. A file that is absent gives FALSE and leaves the list
// alone.
TEST_F(AppServices, DamagedHistoryFilesKeepWhatWasRead)
{
    const CString listPath = CZelkoraApp::GetSavedHistoryPath();
    const std::vector<BYTE> oneEntry = {0xFF, 0xFE, 0xFF, 1, 'A', 0};
    const struct
    {
        // The oversized count is 0x7FFFFFFF with one string behind it, so reading must stop at the
        // end of the file. In the truncated case the second string's length bytes are all FF,
        // which announces a 32-bit length that does not follow. The 8-bit string has no FF FE FF
        // marker, just its length 2 and two single-byte characters.
        const char* name;
        std::vector<BYTE> bytes;
        int entries;
    } cases[] = {
        {"empty", {}, 0},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}, 0},
        {"count beyond the file", {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFE, 0xFF, 1, 'A', 0}, 1},
        {"truncated string", {2, 0, 0, 0, 0xFF, 0xFE, 0xFF, 1, 'A', 0, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}, 1},
        {"8-bit string", {1, 0, 0, 0, 2, 'h', 'i'}, 1},
    };
    for (const auto& c : cases) {
        WriteAll(listPath, c.bytes);
        m_app.m_savedHistory.RemoveAll();
        // This entry must be gone after the load; if it survived, the counts below would be one
        // too high.
        m_app.m_savedHistory.Add(L"stale");
        EXPECT_TRUE(m_app.LoadSavedHistory()) << c.name;
        EXPECT_EQ(c.entries, m_app.m_savedHistory.GetSize()) << c.name;
    }
    // The list still holds the result of the last case, the 8-bit string widened to Unicode.
    EXPECT_EQ(L"hi", m_app.m_savedHistory[0]);
    ::DeleteFileW(listPath);
    m_app.m_savedHistory.RemoveAll();
    m_app.m_savedHistory.Add(L"kept");
    EXPECT_FALSE(m_app.LoadSavedHistory());
    EXPECT_EQ(1, m_app.m_savedHistory.GetSize());
}

// Cleanup deletes a file in the drop folder when its name has the ddimage pattern and the history
// does not name it. The directory ddimage9 fits the pattern but must stay, and other.png does not
// fit it.
TEST_F(AppServices, DropTempKeepsFilesTheHistoryNames)
{
    CUserDiffData dropTemp(L"Pantello", L"droptemp");
    const CString folder = dropTemp.GetUserFolder();
    const CString kept = folder + L"\\ddimage7.png";
    const CString doomed = folder + L"\\ddimage8.png";
    const CString readOnly = folder + L"\\ddimage6.png";
    const CString subFolder = folder + L"\\ddimage9";
    const CString other = folder + L"\\other.png";
    for (const CString& path : {kept, doomed, readOnly, other})
        WriteAll(path, {1});
    ::SetFileAttributesW(readOnly, FILE_ATTRIBUTE_READONLY);
    ::CreateDirectoryW(subFolder, nullptr);
    m_app.m_savedHistory.Add(kept);
    // The history comparison is case-sensitive, so this entry does not protect ddimage8.png and
    // the file is still deleted.
    m_app.m_savedHistory.Add(folder + L"\\DDIMAGE8.PNG");

    m_app.CleanDropTemp();
    EXPECT_TRUE(FileExists(kept));
    EXPECT_FALSE(FileExists(doomed));
    EXPECT_TRUE(FileExists(subFolder));
    EXPECT_TRUE(FileExists(other));

    ::SetFileAttributesW(readOnly, FILE_ATTRIBUTE_NORMAL);
    // DeleteFileW refuses a read-only file, which is why the attribute is reset first.
    for (const CString& path : {kept, readOnly, other})
        ::DeleteFileW(path);
    ::RemoveDirectoryW(subFolder);
}

TEST_F(AppServices, ImageLoadingResultsScaleAndCrop)
{
    CDIBSection bitmap;
    EXPECT_EQ(0, m_app.LoadImageIntoBitmap(nullptr, L"x.png"));
    // These kinds have their own import, and the caller learns which from a negative result. The
    // extension decides in either case of letters, and the path is remembered although no picture
    // is loaded.
    const struct
    {
        const wchar_t* path;
        int result;
    } ownImports[] = {{L"C:\\art\\photo.SVG", -2}, {L"font.TTF", -3}, {L"clip.fbf", -4}};
    for (const auto& c : ownImports) {
        EXPECT_EQ(c.result, m_app.LoadImageIntoBitmap(&bitmap, c.path)) << c.path;
        EXPECT_EQ(c.path, m_app.m_strLastImagePath);
    }
    // A file that cannot be read says so.
    const CString missing = CZelkoraApp::GetTempFolder() + L"no such picture.png";
    EXPECT_EQ(0, m_app.LoadImageIntoBitmap(&bitmap, missing));
    // Exactly one prompt so far also shows that the null bitmap and the three import kinds were
    // turned down silently.
    ASSERT_EQ(1u, m_prompts.size());
    EXPECT_EQ(L"Can't read the picture in the file\n" + missing, m_prompts[0]);
    m_prompts.clear();

    // A 101 x 33 picture with a colour step at x = 50.
    CISImageEx source;
    // Odd sizes make the rounding visible when the picture is halved or cropped. Create and
    // SaveFile return 0 on success.
    ASSERT_EQ(0u, source.Create(101, 33, 24));
    for (int y = 0; y < 33; ++y) {
        // Rows are stepped by BytesPerRow because a row may be padded beyond its 303 bytes of
        // pixels.
        BYTE* row = source.GetBits() + y * source.BytesPerRow();
        for (int x = 0; x < 101; ++x)
            row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = x < 50 ? 0 : 200;
    }
    const CString path = CZelkoraApp::GetTempFolder() + L"apptest load.bmp";
    ASSERT_EQ(0u, source.SaveFile(path, CISImageEx::typeBMP));

    // A scale of 0 means none was chosen; the load treats it as 100 and stores that back.
    m_app.m_nLoadScalePercent = 0;
    ASSERT_EQ(1, m_app.LoadImageIntoBitmap(&bitmap, path));
    EXPECT_EQ(101, bitmap.m_nWidth);
    EXPECT_EQ(33, bitmap.m_nHeight);
    EXPECT_EQ(100, m_app.m_nLoadScalePercent);
    // Byte 3 is the first pixel's alpha. The 24-bit source has none, so the loaded picture must be
    // fully opaque.
    EXPECT_EQ(255, bitmap.GetBits()[3]);

    m_app.m_nLoadScalePercent = 50;
    ASSERT_EQ(1, m_app.LoadImageIntoBitmap(&bitmap, path));
    // Scaled sizes are cut, not rounded: 50 percent of 101 is 50.5 and gives 50, and 16.5 gives
    // 16.
    EXPECT_EQ(50, bitmap.m_nWidth);
    EXPECT_EQ(16, bitmap.m_nHeight);

    // The crop can only come from an open dialog's preview while it runs:
    // the load itself starts from the whole picture.
    m_app.m_nLoadScalePercent = 100;
    // The crop holds left, top, right and bottom as percentages of the picture, not as pixels.
    m_app.m_imageCrop = {50, 0, 100, 100};
    ASSERT_EQ(1, m_app.LoadImageIntoBitmap(&bitmap, path));
    EXPECT_EQ(101, bitmap.m_nWidth);
    EXPECT_EQ(path, m_app.m_strLastImagePath);

    // A crop chosen in the open dialog's preview cuts the loaded picture.
    FakeDocumentHost documentHost;
    // Plays the user in the file dialog: it puts the path in the dialog's own buffer and sets the
    // crop while the load is already running, after the load has reset it to the whole picture.
    documentHost.OnRunFileDialog = [&](CFileDialog& dialog) {
        wcscpy_s(dialog.m_ofn.lpstrFile, dialog.m_ofn.nMaxFile, path);
        m_app.m_imageCrop = {50, 0, 100, 100};
        return static_cast<INT_PTR>(IDOK);
    };
    // An empty path makes the load ask for a file through the dialog.
    ASSERT_EQ(1, m_app.LoadImageIntoBitmap(&bitmap, L""));
    documentHost.OnRunFileDialog = nullptr;
    // The left edge at 50 percent of 101 falls on column 50, which leaves columns 50 to 100, or
    // 51. The first pixel is then 200, so the right half was kept.
    EXPECT_EQ(51, bitmap.m_nWidth);
    EXPECT_EQ(33, bitmap.m_nHeight);
    EXPECT_EQ(200, bitmap.GetBits()[0]);
    // The folder of the chosen file is remembered without its trailing backslash.
    EXPECT_EQ(CZelkoraApp::GetTempFolder().TrimRight(L'\\'),
              CZelkoraApp::GetSettingString(L"Document", L"PathImg", L""));
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\Document", L"PathImg");

    // A one-page TIFF is read from its first page.
    const CString tiff = CZelkoraApp::GetTempFolder() + L"apptest load.tif";
    ASSERT_EQ(0u, source.SaveFile(tiff, CISImageEx::typeTIFF));
    ASSERT_EQ(1, m_app.LoadImageIntoBitmap(&bitmap, tiff));
    EXPECT_EQ(101, bitmap.m_nWidth);
    EXPECT_EQ(33, bitmap.m_nHeight);
    // Pixel 60 at four bytes each lies right of the colour step. All rows are alike, so the row
    // order in memory does not matter.
    EXPECT_EQ(200, bitmap.GetBits()[60 * 4]);
    EXPECT_TRUE(m_prompts.empty());
    ::DeleteFileW(tiff);

    CDIBSection plain;
    EXPECT_EQ(1, m_app.LoadImageFile(path, &plain, 0));
    EXPECT_EQ(101, plain.m_nWidth);
    // An empty path is a failure here, whereas LoadImageIntoBitmap opens the file dialog for it.
    EXPECT_EQ(0, m_app.LoadImageFile(L"", &plain, 0));
    ::DeleteFileW(path);
}

TEST_F(AppServices, ImageLoadingKeepsThePicturesAlpha)
{
    // A 2 x 1 PNG: one clear pixel and one half-covered one.
    CISImageEx source;
    ASSERT_EQ(0u, source.Create(2, 1, 32));
    // Four bytes per pixel with alpha last: 0 for the first pixel and 128 for the second.
    const BYTE pixels[8] = {255, 0, 0, 0, 0, 0, 255, 128};
    memcpy(source.GetBits(), pixels, sizeof(pixels));
    const CString path = CZelkoraApp::GetTempFolder() + L"apptest alpha.png";
    ASSERT_EQ(0u, source.SaveFile(path, CISImageEx::typePNGRGBA));

    CDIBSection direct;
    ASSERT_EQ(1, m_app.LoadImageFile(path, &direct, 0));
    m_app.m_nLoadScalePercent = 100;
    CDIBSection inserted;
    ASSERT_EQ(1, m_app.LoadImageIntoBitmap(&inserted, path));
    for (CDIBSection* bitmap : {&direct, &inserted}) {
        ASSERT_EQ(2, bitmap->m_nWidth);
        int alphas[2] = {bitmap->GetBits()[3], bitmap->GetBits()[7]};
        // Sorting leaves the pixel order out of the test; what counts is that both loading routes
        // keep the values 0 and 128.
        std::sort(alphas, alphas + 2);
        EXPECT_EQ(0, alphas[0]);
        EXPECT_EQ(128, alphas[1]);
    }
    ::DeleteFileW(path);
}

TEST_F(AppServices, MissingTexturesAreShownOnceAndForgotten)
{
    // The lists are static, so names from an earlier test could still be in them.
    CZelkoraApp::ClearMissingTextures();
    CZelkoraApp::AddMissingTexture(L"wood.jpg");
    CZelkoraApp::AddMissingTranspTexture(L"fade.png");
    CString shown;
    // The first function blocks in the modal dialog, and the second runs while it is open. The
    // text must be copied out before IDOK closes the window.
    RunWithModalStep([&] { m_app.ReportMissingTextures(); },
                     [&] {
                         HWND dialog = ::GetActiveWindow();
                         wchar_t text[256] = {};
                         ::GetDlgItemTextW(dialog, IDC_MISSING_TEXTURES_LIST, text, 256);
                         shown = text;
                         ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                     });
    EXPECT_EQ(L"Missing Textures:\r\nwood.jpg\r\nMissing Transparency Textures:\r\nfade.png\r\n", shown);
    // Reporting empties both lists, so the same names are not shown again.
    EXPECT_EQ(0, CZelkoraApp::m_missingTextures.GetSize());
    EXPECT_EQ(0, CZelkoraApp::m_missingTranspTextures.GetSize());
    // Nothing missing: no dialog.
    m_app.ReportMissingTextures();
}

TEST_F(AppServices, RemovingLibraryItemsAsksFirst)
{
    CUserDiffData styles(L"Pantello", L"Styles");
    const CString userItem = styles.GetUserFilePath(L"AppTestMine.sty");
    const CString userThumb = styles.GetUserFilePath(L"AppTestMine.tmb");
    WriteAll(userItem, {1});
    WriteAll(userThumb, {1});

    // Refusing returns 0 and leaves the file. Agreeing returns 1 and also deletes the .tmb file
    // with the same base name.
    m_answer = IDNO;
    EXPECT_EQ(0, CZelkoraApp::RemoveLibraryItem(L"Styles", L"AppTestMine.sty"));
    EXPECT_TRUE(FileExists(userItem));
    ASSERT_EQ(1u, m_prompts.size());
    EXPECT_EQ(L"You are about to remove User added item.\nThe file will be deleted.\nContinue?", m_prompts[0]);

    m_answer = IDYES;
    EXPECT_EQ(1, CZelkoraApp::RemoveLibraryItem(L"Styles", L"AppTestMine.sty"));
    EXPECT_FALSE(FileExists(userItem));
    EXPECT_FALSE(FileExists(userThumb));

    m_prompts.clear();
    // With no such user file there is nothing to confirm, so the call returns 0 without a prompt.
    EXPECT_EQ(0, CZelkoraApp::RemoveLibraryItem(L"Styles", L"AppTestNowhere.sty"));
    EXPECT_TRUE(m_prompts.empty());
}

TEST_F(AppServices, AcceleratorLookupMatchesModifiersAndKey)
{
    // Ctrl+O appears twice on purpose: the first entry in table order wins, so 40002 is never
    // returned.
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
                       {FVIRTKEY | FCONTROL | FSHIFT, 'O', 40001},
                       {FVIRTKEY | FCONTROL, 'O', 40002},
                       {FVIRTKEY, VK_ESCAPE, ID_TOOL_CANCEL}};
    CFrameWnd frame;
    // Without a main window, and next with a frame that has no table, the lookup gives -1 instead
    // of failing.
    EXPECT_EQ(-1, m_app.FindAcceleratorCommand(FALSE, TRUE, FALSE, 'O'));
    m_app.m_pMainWnd = &frame;
    EXPECT_EQ(-1, m_app.FindAcceleratorCommand(FALSE, TRUE, FALSE, 'O'));
    frame.m_hAccelTable = ::CreateAcceleratorTableW(entries, 4);
    EXPECT_EQ(ID_FILE_OPEN, m_app.FindAcceleratorCommand(FALSE, TRUE, FALSE, 'O'));
    EXPECT_EQ(40001, m_app.FindAcceleratorCommand(FALSE, TRUE, TRUE, 'O'));
    EXPECT_EQ(ID_TOOL_CANCEL, m_app.FindAcceleratorCommand(FALSE, FALSE, FALSE, VK_ESCAPE));
    // Modifiers must match exactly: Alt, the first argument, together with Ctrl+O fits no entry.
    EXPECT_EQ(-1, m_app.FindAcceleratorCommand(TRUE, TRUE, FALSE, 'O'));
    ::DestroyAcceleratorTable(frame.m_hAccelTable);
    frame.m_hAccelTable = nullptr;
    // The frame is a local object, so the application must not keep a pointer to it.
    m_app.m_pMainWnd = nullptr;
}

TEST_F(AppServices, HelpWithoutItsFileSaysWhereItLooked)
{
    m_app.OnHelp();
    ASSERT_EQ(1u, m_prompts.size());
    EXPECT_EQ(L"Cannot find " + CZelkoraApp::GetHelpFilePath(), m_prompts[0]);
    EXPECT_EQ(L"\\Pantello.pdf", CZelkoraApp::GetHelpFilePath().Right(13));

    m_prompts.clear();
    // ShellExecute results above 32 mean success, so 42 stays silent and SE_ERR_NOASSOC alone
    // brings a prompt.
    CZelkoraApp::ReportHelpResult(reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC), L"x");
    CZelkoraApp::ReportHelpResult(reinterpret_cast<HINSTANCE>(42), L"x");
    ASSERT_EQ(1u, m_prompts.size());
    EXPECT_EQ(0, m_prompts[0].Find(L"There is no application associated with the chm filename extension.\n"));
}

TEST_F(AppServices, GeneralSettingsAndFontReload)
{
    m_app.m_bTablet = 1;
    m_app.m_nFreeform = 3;
    m_app.SaveGeneralSettings();
    // The default of -1 tells a value that was never stored from the saved 1 and 3.
    EXPECT_EQ(1, CZelkoraApp::GetSettingInt(L"GSettings", L"Tablet", -1));
    EXPECT_EQ(3, CZelkoraApp::GetSettingInt(L"GSettings", L"Freeform", -1));
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\GSettings", L"Tablet");
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\GSettings", L"Freeform");

    // The command flips the flag, which starts at 1, so two calls bring it back.
    m_app.OnAutoResizeLayer();
    EXPECT_EQ(0, m_app.m_bAutoResizeLayer);
    m_app.OnAutoResizeLayer();
    EXPECT_EQ(1, m_app.m_bAutoResizeLayer);
}

} // namespace
