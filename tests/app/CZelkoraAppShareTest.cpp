// New from Share and Open from share: the caller link and the path read from
// the 528-byte block every instance of the program maps.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/CZelkoraApp.h"

namespace {

const wchar_t kBlockName[] = L"PantelloShareBlock";
constexpr DWORD kBlockSize = 528;
constexpr int kPathChars = (kBlockSize - 16) / 2;

// Records the files it is asked to open instead of opening them.
class ShareApp : public CZelkoraApp
{
public:
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override
    {
        opened.push_back(lpszFileName);
        return nullptr;
    }
    std::vector<CString> opened;
};

// The block as a caller fills it; mapped larger than the program reads so
// that a path without a terminator runs on past the block's end.
class ShareBlock
{
public:
    explicit ShareBlock(DWORD cb) : m_cb(cb)
    {
        m_hMapping = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, cb, kBlockName);
        m_pBytes =
            m_hMapping != nullptr ? static_cast<BYTE*>(::MapViewOfFile(m_hMapping, FILE_MAP_WRITE, 0, 0, cb)) : nullptr;
    }
    ~ShareBlock()
    {
        if (m_pBytes != nullptr)
            ::UnmapViewOfFile(m_pBytes);
        if (m_hMapping != nullptr)
            ::CloseHandle(m_hMapping);
    }
    bool IsReady() const { return m_pBytes != nullptr; }

    // Window and item, then the path's characters from byte 16, each as given.
    void Fill(ULONGLONG window, UINT item, const std::wstring& path)
    {
        std::memset(m_pBytes, 0, m_cb);
        std::memcpy(m_pBytes, &window, sizeof(window));
        std::memcpy(m_pBytes + 8, &item, sizeof(item));
        const size_t cb = std::min<size_t>(path.size() * sizeof(wchar_t), m_cb - 16);
        std::memcpy(m_pBytes + 16, path.data(), cb);
    }

private:
    DWORD m_cb;
    HANDLE m_hMapping = nullptr;
    BYTE* m_pBytes = nullptr;
};

class ShareCommandsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CZelkoraApp::m_hCallerWnd = nullptr;
        CZelkoraApp::m_nCallerItem = 0;
    }
};

} // namespace

TEST_F(ShareCommandsTest, OpenFromShareReadsTheLinkAndAPathOfAtMostTheBlock)
{
    ShareBlock block(4096);
    ASSERT_TRUE(block.IsReady());
    struct Case
    {
        std::wstring written;
        std::wstring opened; // empty: nothing opened
    };
    const std::wstring full(kPathChars, L'p');
    const Case cases[] = {
        {std::wstring(L"C:\\work\\tree.vkp") + L'\0' + L"junk", L"C:\\work\\tree.vkp"},
        // No terminator: the path ends where the block ends.
        {full + L"beyond the block", full},
        {std::wstring(1, L'\0') + L"junk", L""},
    };
    for (const Case& c : cases) {
        block.Fill(0x12345678ULL, 7, c.written);
        ShareApp app;
        app.OnOpenFromShare();
        EXPECT_EQ(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x12345678)), CZelkoraApp::m_hCallerWnd);
        EXPECT_EQ(7u, CZelkoraApp::m_nCallerItem);
        if (c.opened.empty()) {
            EXPECT_TRUE(app.opened.empty());
            continue;
        }
        ASSERT_EQ(1u, app.opened.size());
        EXPECT_EQ(static_cast<int>(c.opened.size()), app.opened[0].GetLength());
        EXPECT_EQ(CString(c.opened.c_str()), app.opened[0]);
    }
}

TEST_F(ShareCommandsTest, NewFromShareTakesTheLinkOnly)
{
    ShareBlock block(kBlockSize);
    ASSERT_TRUE(block.IsReady());
    block.Fill(0xABCDEFULL, 0xFFFFFFFFu, L"C:\\never\\opened.vkp");
    ShareApp app;
    app.OnNewFromShare();
    EXPECT_EQ(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0xABCDEF)), CZelkoraApp::m_hCallerWnd);
    EXPECT_EQ(0xFFFFFFFFu, CZelkoraApp::m_nCallerItem);
    EXPECT_TRUE(app.opened.empty());
}
