/*
 * Runs CAEPlugin against real plug-in libraries copied into a temporary program folder. The
 * constructor scans that folder's Extras folder, so a test puts its files there first and creates
 * the list afterwards. The tests then follow the list through scanning, running a plug-in on a
 * picture, and storing and loading. Message boxes are caught by a hook, which lets a test compare
 * the texts and keeps a box from blocking the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/CAEPlugin.h"
#include "platform/classlib/classlib_windows.h"
#include "tests/support/LittleEndianBytes.h"
#include "tests/support/MemoryArchive.h"

namespace {

// The result has no backslash at its end, so callers add one.
CString TestFolder()
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    CString folder = self;
    return folder.Left(folder.ReverseFind(L'\\'));
}

// A program folder of its own with the given plug-ins (from beside the test)
// in its Extras folder, and the messages shown meanwhile.
struct ExtrasFixture : testing::Test
{
    CString folder;
    std::vector<CString> messages;
    AfxMessageBoxHook previousHook;

    void SetUp() override
    {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        // GetTempPathW ends its path with a backslash, so none is added here. The process id keeps
        // test programs that run at the same time out of each other's folders.
        folder.Format(L"%sextras-test-%lu", temp, ::GetCurrentProcessId());
        // Clears what an interrupted run with the same process id may have left.
        RemoveAll();
        ::CreateDirectoryW(folder, nullptr);
        CAEPlugin::s_programFolder = [this] { return folder; };
        previousHook = AfxSetMessageBoxHook([this](const CString& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }

    void TearDown() override
    {
        AfxSetMessageBoxHook(previousHook);
        // The function set in SetUp captures this fixture, so it must not outlive it.
        CAEPlugin::s_programFolder = nullptr;
        RemoveAll();
    }

    CString Extras() const { return folder + L"\\Extras"; }

    void Put(const wchar_t* plugin, const wchar_t* as = nullptr)
    {
        ::CreateDirectoryW(Extras(), nullptr);
        // A failed assertion here returns from Put only; the test is marked as failed but goes on.
        ASSERT_TRUE(::CopyFileW(TestFolder() + L"\\" + plugin, Extras() + L"\\" + (as != nullptr ? as : plugin), FALSE))
            << CStringA(plugin).GetString();
    }

    void RemoveAll()
    {
        // RemoveDirectoryW removes only empty folders, so files go first and inner folders before
        // outer ones. A test that puts a file under a new name must add it here, or the folders
        // stay behind.
        for (const wchar_t* name : {L"Negative.xtr", L"Echo.xtr", L"Nameless.xtr", L"Broken.xtr"})
            ::DeleteFileW(Extras() + L"\\" + name);
        ::RemoveDirectoryW(Extras() + L"\\Folder.xtr");
        ::RemoveDirectoryW(Extras());
        ::RemoveDirectoryW(folder);
    }

    std::vector<CString> Names(const CAEPlugin& plugins) const
    {
        std::vector<CString> names;
        for (int i = 0; i < plugins.GetCount(); ++i)
            names.push_back(plugins.GetAt(i)->name);
        return names;
    }
};

// Builds a string as a Unicode CArchive stores it: the marker FF FE FF, a length byte, then two
// bytes for each character, low byte first. "Negative" gives FF FE FF 08 4E 00 and so on, 20 bytes
// in all. The single length byte limits this helper to strings shorter than 255 characters.
std::vector<BYTE> WideString(const wchar_t* text)
{
    LittleEndianBytes b;
    const size_t length = wcslen(text);
    b.Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(static_cast<BYTE>(length));
    for (size_t i = 0; i < length; ++i)
        b.Byte(static_cast<BYTE>(text[i] & 0xFF)).Byte(static_cast<BYTE>(text[i] >> 8));
    return b.data;
}

} // namespace

TEST_F(ExtrasFixture, MissingAndEmptyFoldersGiveAnEmptyListWithoutAMessage)
{
    CAEPlugin missing;
    EXPECT_EQ(0, missing.GetCount());
    ::CreateDirectoryW(Extras(), nullptr);
    CAEPlugin empty;
    EXPECT_EQ(0, empty.GetCount());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExtrasFixture, OnlyLoadableLibrariesWithANameAreListed)
{
    Put(L"Negative.xtr");
    Put(L"Echo.xtr");
    Put(L"Nameless.xtr");
    // The empty file and the folder below both match the extension, but neither can be loaded, and
    // the scan must pass over them without a message.
    HANDLE broken = ::CreateFileW(Extras() + L"\\Broken.xtr", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, broken);
    ::CloseHandle(broken);
    ::CreateDirectoryW(Extras() + L"\\Folder.xtr", nullptr);
    CAEPlugin plugins;
    CString fileNew;
    // Echo.xtr is listed under the text of this string resource, so the expected name is read from
    // the resource and not written out.
    fileNew.LoadString(57600);
    ASSERT_FALSE(fileNew.IsEmpty());
    std::vector<CString> names = Names(plugins);
    // Both lists are sorted so that the test doesn't depend on the order in which the folder is
    // read.
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    std::vector<CString> expected = {fileNew, L"Negative"};
    std::sort(expected.begin(), expected.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    EXPECT_EQ(expected, names);
    for (int i = 0; i < plugins.GetCount(); ++i) {
        EXPECT_EQ(0, plugins.GetAt(i)->path.Find(Extras() + L"\\"));
        EXPECT_EQ(0, plugins.GetAt(i)->flags);
    }
    EXPECT_TRUE(messages.empty());
    // A rescan lists what is there now.
    ::DeleteFileW(Extras() + L"\\Echo.xtr");
    EXPECT_TRUE(plugins.Rescan());
    EXPECT_EQ(std::vector<CString>{L"Negative"}, Names(plugins));
}

TEST_F(ExtrasFixture, ThePluginSeesBlueGreenRedRowsFromTheBottomAndItsResultComesBack)
{
    Put(L"Echo.xtr");
    Put(L"Negative.xtr");
    // Keeps the echo plug-in's memory alive across the run, to read what it saw.
    HMODULE echo = ::LoadLibraryW(Extras() + L"\\Echo.xtr");
    ASSERT_NE(nullptr, echo);
    using LastInputProc = const unsigned char* (*)(int&, int&);
    auto lastInput = reinterpret_cast<LastInputProc>(reinterpret_cast<void*>(::GetProcAddress(echo, "LastInput")));
    ASSERT_NE(nullptr, lastInput);

    CAEPlugin plugins;
    BYTE one[3] = {10, 20, 30};
    EXPECT_EQ(1, plugins.RunPlugin(one, 1, 1, Extras() + L"\\Echo.xtr", nullptr));
    int w = 0, h = 0;
    // This points into the plug-in's own memory, so it must be read before FreeLibrary.
    const unsigned char* seen = lastInput(w, h);
    ASSERT_EQ(1, w);
    ASSERT_EQ(1, h);
    EXPECT_EQ((std::vector<unsigned char>{30, 20, 10, 255}), std::vector<unsigned char>(seen, seen + 4));
    EXPECT_EQ((std::vector<BYTE>{10, 20, 30}), std::vector<BYTE>(one, one + 3));

    // 3 x 2: the plug-in's first row is the picture's bottom row.
    std::vector<BYTE> picture(18);
    // The values 1, 11, up to 171 all differ, so a swapped row or channel shows up.
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<BYTE>(10 * i + 1);
    const std::vector<BYTE> original = picture;
    EXPECT_EQ(1, plugins.RunPlugin(picture.data(), 3, 2, Extras() + L"\\Echo.xtr", nullptr));
    seen = lastInput(w, h);
    ASSERT_EQ(3, w);
    ASSERT_EQ(2, h);
    // A picture row is 3 x 3 = 9 bytes, so the bottom row starts at 9 and its first blue is byte
    // 11, value 111. The plug-in's rows are 3 x 4 = 12 bytes, so its second row starts at 12.
    EXPECT_EQ(original[9 + 2], seen[0]); // bottom row's first blue
    EXPECT_EQ(original[9 + 0], seen[2]); // and red
    EXPECT_EQ(original[2], seen[12]); // top row's first blue
    EXPECT_EQ(original, picture);
    ::FreeLibrary(echo);

    EXPECT_EQ(1, plugins.RunPlugin(picture.data(), 3, 2, Extras() + L"\\Negative.xtr", nullptr));
    for (size_t i = 0; i < picture.size(); ++i)
        EXPECT_EQ(255 - original[i], picture[i]) << i;
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExtrasFixture, PluginsThatCannotRunSayWhyAndLeaveThePicture)
{
    Put(L"Nameless.xtr");
    ::CreateDirectoryW(Extras(), nullptr);
    HANDLE broken = ::CreateFileW(Extras() + L"\\Broken.xtr", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, broken);
    DWORD written = 0;
    ::WriteFile(broken, "not a library", 13, &written, nullptr);
    ::CloseHandle(broken);

    CAEPlugin plugins;
    BYTE pixel[3] = {1, 2, 3};
    // Texts are compared whole and in order: Broken.xtr gives two messages, the other two files
    // one each.
    const struct
    {
        const wchar_t* file;
        std::vector<CString> said;
    } cases[] = {
        {L"Gone.xtr", {L"The file \n" + Extras() + L"\\Gone.xtr\ndoesn't exist on the system anymore.\nPlease go to "
                                                   L"Extras Manager to reload Extras.(Image->Extras->Extras Manager)"}},
        {L"Broken.xtr",
         {L"Can't find" + Extras() + L"\\Broken.xtr", L"There was a trouble loading the Extras Plug-In"}},
        {L"Nameless.xtr", {L"There was a trouble loading the Extras Plug-In"}},
    };
    for (const auto& c : cases) {
        // The hook keeps appending, so the last case's messages must go first.
        messages.clear();
        EXPECT_EQ(0, plugins.RunPlugin(pixel, 1, 1, Extras() + L"\\" + c.file, nullptr)) << CStringA(c.file).GetString();
        EXPECT_EQ(c.said, messages) << CStringA(c.file).GetString();
        EXPECT_EQ((std::vector<BYTE>{1, 2, 3}), std::vector<BYTE>(pixel, pixel + 3));
    }
}

TEST_F(ExtrasFixture, TheListArchiveHoldsFileNamesAndLoadsBesideTheProgram)
{
    Put(L"Negative.xtr");
    CAEPlugin plugins;
    ASSERT_EQ(1, plugins.GetCount());
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { plugins.Serialize(ar); });
    const std::vector<BYTE> expected =
        LittleEndianBytes().Int(1).Raw(WideString(L"Negative.xtr")).Raw(WideString(L"Negative")).Int(-1).data;
    EXPECT_EQ(expected, bytes);

    // The constructor has already found Negative.xtr by scanning. A count of 1 after loading shows
    // that loading replaces the list and doesn't add to it.
    CAEPlugin loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(1, loaded.GetCount());
    EXPECT_EQ(Extras() + L"\\Negative.xtr", loaded.GetAt(0)->path);
    EXPECT_EQ(CString(L"Negative"), loaded.GetAt(0)->name);

    // A negative count, or one beyond the data, ends in the archive's error.
    for (int count : {-1, 1000000}) {
        CAEPlugin bad;
        // After the count there is just one file name, so a million entries run out of data during
        // the first.
        const std::vector<BYTE> damaged = LittleEndianBytes().Int(count).Raw(WideString(L"A.xtr")).data;
        bool thrown = false;
        try {
            LoadBytes(damaged, [&](CArchive& ar) { bad.Serialize(ar); });
        } catch (CArchiveException* e) {
            thrown = true;
            // The exception is caught by pointer and has to be freed by whoever handles it.
            e->Delete();
        }
        EXPECT_TRUE(thrown) << count;
    }
}

// A picture too large for memory (beyond the address space, so that its
// allocation fails at once): no result, and nothing thrown across the
// plug-in's interface.
TEST_F(ExtrasFixture, APictureTooLargeForThePluginGivesNoResult)
{
    Put(L"Negative.xtr");
    HMODULE negative = ::LoadLibraryW(Extras() + L"\\Negative.xtr");
    ASSERT_NE(nullptr, negative);
    using StartProc = int (*)(const unsigned char*, int, int, HWND);
    auto start = reinterpret_cast<StartProc>(reinterpret_cast<void*>(::GetProcAddress(negative, "StartPlugin")));
    ASSERT_NE(nullptr, start);
    const unsigned char pixel[4] = {};
    int started = -1;
    // 2^24 x 2^24 pixels of 4 bytes are 2^50 bytes. The same product in 32 bits would wrap to 0,
    // so the size has to be worked out in a wider type. The input holds a single pixel, so the
    // call must give up before reading further.
    EXPECT_NO_THROW(started = start(pixel, 1 << 24, 1 << 24, nullptr));
    EXPECT_EQ(0, started);
    ::FreeLibrary(negative);
}
