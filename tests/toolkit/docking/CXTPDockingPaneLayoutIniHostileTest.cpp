// Pane layouts read back from damaged INI files: each load either fails and
// leaves the layout as it was, or gives a sound tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/HostileInput.h"
#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/foundation/CXTPPropExchangeIniFile.h"

namespace {

// Each load ends within this time and raises committed memory by at most this much.
constexpr double kSecondsPerLoad = 1.0;
constexpr size_t kBytesPerLoad = size_t(32) << 20;

class DockingLayoutIniHostile : public DockingLayoutFixture
{
protected:
    void SetUp() override
    {
        DockingLayoutFixture::SetUp();
        wchar_t folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        m_path = std::wstring(folder) + L"docking_hostile.ini";
        // Panes left and bottom, one floating: three roots and a split tree.
        Create(1, DockSideLeft);
        Create(2, DockSideBottom);
        CXTPDockingPane* pFloating = Create(3, DockSideRight);
        m_pManager->FloatPane(pFloating, CRect(100, 100, 300, 250));
    }
    void TearDown() override
    {
        ::DeleteFileW(m_path.c_str());
        DockingLayoutFixture::TearDown();
    }

    HostileInput::Bytes SaveLive()
    {
        ::DeleteFileW(m_path.c_str());
        {
            CXTPPropExchangeIniFile px(FALSE, nullptr, L"Layout");
            px.AssignFile(m_path.c_str());
            Layout()->DoPropExchange(&px);
        }
        std::ifstream in(std::filesystem::path(m_path), std::ios::binary);
        return HostileInput::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Write(const HostileInput::Bytes& bytes)
    {
        std::ofstream out(std::filesystem::path(m_path), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Loads the file into the live layout.
    BOOL Load()
    {
        CXTPPropExchangeIniFile px(TRUE, nullptr, L"Layout");
        px.AssignFile(m_path.c_str());
        return Layout()->DoPropExchange(&px);
    }
    // The client lies in the tree below the top container.
    static bool Sound(CXTPDockingPaneLayout* pLayout)
    {
        if (!pLayout->IsValid())
            return false;
        CXTPDockingPaneBase* pNode = pLayout->GetClientContainer();
        for (INT_PTR n = pLayout->GetNodeList().GetCount(); pNode->GetContainer() && n > 0; --n)
            pNode = pNode->GetContainer();
        return pNode == static_cast<CXTPDockingPaneBase*>(pLayout->GetTopContainer());
    }

    int Int(const std::wstring& section, const std::wstring& key) const
    {
        return static_cast<int>(::GetPrivateProfileIntW(section.c_str(), key.c_str(), 0, m_path.c_str()));
    }

    std::wstring m_path;
};

TEST_F(DockingLayoutIniHostile, DamagedFilesFailOrLoadSound)
{
    const HostileInput::Bytes valid = SaveLive();
    ASSERT_GT(valid.size(), 100u);
    const std::wstring strSaved = DescribeLayout(Layout());
    Write(valid);
    ASSERT_TRUE(Load());
    EXPECT_EQ(DescribeLayout(Layout()), strSaved);

    HostileInput hostile(1001);
    int loaded = 0;
    std::wstring strBefore = strSaved;
    for (int i = 0; i < 150; ++i) {
        SCOPED_TRACE(i);
        Write(hostile.Mutate(valid));
        const ReaderBound bound;
        const BOOL bLoaded = Load();
        EXPECT_LE(bound.Seconds(), kSecondsPerLoad);
        EXPECT_LE(bound.PeakGrowth(), kBytesPerLoad);
        EXPECT_TRUE(Sound(Layout()));
        if (!bLoaded) {
            EXPECT_EQ(DescribeLayout(Layout()), strBefore);
            continue;
        }
        // Back to the saved layout for the next case.
        ++loaded;
        Write(valid);
        ASSERT_TRUE(Load());
        strBefore = DescribeLayout(Layout());
    }
    // Some damage lies in values that do not matter.
    EXPECT_GT(loaded, 0);
}

TEST_F(DockingLayoutIniHostile, LayoutWithoutTheClientIsRefused)
{
    const std::wstring strLive = DescribeLayout(Layout());
    SaveLive();
    // No client named.
    ::WritePrivateProfileStringW(L"Layout\\Summary", L"Client", nullptr, m_path.c_str());
    EXPECT_FALSE(Load());
    EXPECT_EQ(DescribeLayout(Layout()), strLive);

    SaveLive();
    const int nClient = Int(L"Layout\\Summary", L"Client");
    ASSERT_GT(nClient, 0);
    // Every container that lists the client lists something else instead.
    for (int nNode = 1; nNode <= 20; ++nNode) {
        const std::wstring section = L"Layout\\Pane-" + std::to_wstring(nNode);
        for (int nChild = 1; nChild <= 4; ++nChild) {
            const std::wstring key = L"Pane-" + std::to_wstring(nChild);
            if (Int(section, key) != nClient)
                continue;
            const int nCount = Int(section, L"Panes");
            const std::wstring last = L"Pane-" + std::to_wstring(nCount);
            ::WritePrivateProfileStringW(section.c_str(), key.c_str(), std::to_wstring(Int(section, last)).c_str(),
                                         m_path.c_str());
            ::WritePrivateProfileStringW(section.c_str(), L"Panes", std::to_wstring(nCount - 1).c_str(),
                                         m_path.c_str());
        }
    }
    EXPECT_FALSE(Load());
    EXPECT_EQ(DescribeLayout(Layout()), strLive);
    EXPECT_TRUE(Sound(Layout()));
}

} // namespace
