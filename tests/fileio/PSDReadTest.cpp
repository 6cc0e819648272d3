#include <gtest/gtest.h>

#include <vector>

#include "fileio/PSDRead.h"

namespace {

// A file of the given bytes under the temporary folder, removed at the end
// of the scope.
class TempFile
{
public:
    TempFile(const wchar_t* name, const std::vector<BYTE>& bytes)
    {
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        m_path.Format(L"%sPantelloPsd%u-%s", folder, ::GetCurrentProcessId(), name);
        CFile file(m_path, CFile::modeCreate | CFile::modeWrite);
        if (!bytes.empty())
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Close();
    }
    ~TempFile() { ::DeleteFileW(m_path); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

TEST(PSDRead, FailsCleanlyOnMissingOrDamagedFiles)
{
    const BYTE header[26] = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 20, 0, 0, 0, 30, 0, 8, 0, 3};
    const TempFile empty(L"empty.psd", {});
    const TempFile shortFile(L"short.psd", std::vector<BYTE>(header, header + 10));
    const TempFile wrong(L"wrong.psd", std::vector<BYTE>{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0,
                                                         0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0});
    const TempFile head(L"head.psd", std::vector<BYTE>(header, header + 26));
    CString missing = head.Path();
    missing.Replace(L"head.psd", L"missing.psd");
    for (const CString& path : {missing, empty.Path(), shortFile.Path(), wrong.Path(), head.Path()}) {
        PSDRead reader;
        EXPECT_EQ(-1, reader.Read(path)) << CStringA(path);
    }
    PSDRead reader;
    EXPECT_EQ(-1, reader.Read(nullptr));
    reader.Read(head.Path());
    EXPECT_EQ(1, reader.Version);
    EXPECT_EQ(3, reader.Channels);
    EXPECT_EQ(20, reader.Rows);
    EXPECT_EQ(30, reader.Columns);
    EXPECT_EQ(8, reader.Depth);
    EXPECT_EQ(3, reader.ColorMode);
}

} // namespace
