/*
 * Exports frames to an FBF file and reads it back in two ways: record by record through
 * CBlockStorage, and as pictures through CFBFLibrary. The first way shows the rate, the count, the
 * names, the tags and the leading marker of each record; the second shows that a reader gets the
 * right picture for an index. StopAtProgress hooks the progress bar to abort an export at a chosen
 * frame, since the export runs on the test's own thread and nobody could press Stop meanwhile.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "imaging/CBlockStorage.h"
#include "imaging/CFBFLibrary.h"
#include "tests/animexport/ExportFramesTest.h"

namespace {

// Sets the dialog's abort flag when its progress bar reaches a position, as
// Stop pressed right after that frame would.
class StopAtProgress
{
public:
    StopAtProgress(CExportAnimationDlg& dialog, int position)
    {
        // A window procedure gets no object pointer, so the state is static. Only one
        // StopAtProgress may therefore exist at a time.
        s_pDialog = &dialog;
        s_nPosition = position;
        m_hProgress = dialog.GetDlgItem(CExportAnimationDlg::kIdProgress)->m_hWnd;
        s_original = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(m_hProgress, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StopAtProgress::Proc)));
    }
    // Has to run while the progress bar still exists and before another hook is set, or the
    // control would keep calling Proc.
    ~StopAtProgress() { ::SetWindowLongPtrW(m_hProgress, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_original)); }

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Only raises the flag; the message still goes on to the original procedure. Position -1
        // serves as "do not stop".
        if (message == PBM_SETPOS && static_cast<int>(wParam) == s_nPosition)
            s_pDialog->m_bAbort = 1;
        return ::CallWindowProcW(s_original, hWnd, message, wParam, lParam);
    }
    static inline CExportAnimationDlg* s_pDialog = nullptr;
    static inline int s_nPosition = -1;
    static inline WNDPROC s_original = nullptr;
    HWND m_hProgress;
};

class FbfTest : public ExportFramesTest
{
protected:
    struct Stored
    {
        // The -1 values remain when the store cannot be opened, so a missing file cannot pass for
        // an empty one.
        int rate = -1, count = -1;
        std::vector<CStringA> names;
        std::vector<int> tags, markers;
    };
    static Stored ReadStore(const CString& path)
    {
        Stored stored;
        CBlockStorage store;
        if (!store.Open(path))
            return stored;
        store.GetInfo(stored.rate, stored.count);
        // Entries are numbered from 1. Those with a negative tag are not frames of the export and
        // are left out of all three lists, which therefore stay parallel.
        for (int r = 1; r <= store.GetEntryCount(); ++r) {
            const CBlockStorage::Entry* entry = store.GetEntry(r);
            if (entry == nullptr || entry->tag < 0)
                continue;
            stored.names.push_back(CStringA(entry->name));
            stored.tags.push_back(entry->tag);
            // Stays -1 for a record of fewer than 4 bytes, so it differs from the two markers
            // expected here: 0 for solid frames and 1 for transparent ones.
            int marker = -1;
            if (store.ReadRecord(r) >= 4)
                std::memcpy(&marker, store.GetData(), 4);
            stored.markers.push_back(marker);
        }
        store.Close();
        return stored;
    }
    static std::vector<CStringA> Names(int count)
    {
        std::vector<CStringA> names;
        for (int i = 1; i <= count; ++i) {
            CStringA name;
            name.Format("Frame %d", i);
            names.push_back(name);
        }
        return names;
    }
};

TEST_F(FbfTest, SolidExportStoresEveryFrameNumberedWithTheProjectRate)
{
    Open();
    const CString path = folder.File(L"solid.fbf");
    AnswerSaveWith(path);
    // The second round writes to the same path. Stopped at position 9 it keeps the frames 0 to 9,
    // so a count of 10 also shows that the 40 frames of the first round were replaced and not
    // added to.
    for (int stopAt : {-1, 9}) {
        MakeFrames(40);
        dialog.m_nProjectFps = 30;
        // A change from 30 to 12 fps would skip frames, but this format takes no notice of it: all
        // frames and the rate 30 are stored.
        dialog.m_nExportFps = 12;
        dialog.m_bChangeFps = 1;
        dialog.ShowValues();
        {
            StopAtProgress stop(dialog, stopAt);
            dialog.ExportFbfSolid();
        }
        const int expected = stopAt < 0 ? 40 : 10;
        const Stored stored = ReadStore(path);
        EXPECT_EQ(30, stored.rate);
        EXPECT_EQ(expected, stored.count);
        EXPECT_EQ(Names(expected), stored.names);
        ASSERT_EQ(static_cast<size_t>(expected), stored.tags.size());
        for (int k = 0; k < expected; ++k) {
            EXPECT_EQ(k + 1, stored.tags[k]);
            EXPECT_EQ(0, stored.markers[k]);
        }
        EXPECT_TRUE(Text(CExportAnimationDlg::kIdInfo).Find(L"Created 1 file ") == 0);
        EXPECT_FALSE(dialog.IsBusy());
    }

    // Read back as an animated object would: frame k is the k-th picture.
    CFBFLibrary library;
    CString opened = path;
    const int id = library.AddFile(opened);
    ASSERT_NE(0, id);
    int width = 0, height = 0, count = 0, rate = 0, bytes = 0;
    ASSERT_TRUE(library.GetInfo(id, width, height, count, rate));
    EXPECT_EQ(10, count);
    ASSERT_NE(nullptr, library.GetFrame(id, 4, width, height, bytes, FALSE, FALSE));
    // Test frames grow by one pixel each, starting at 8, so a width of 12 identifies index 4
    // counted from 0.
    EXPECT_EQ(12, width);
    EXPECT_EQ(3, bytes);

    // The file held open by the library cannot be replaced.
    dialog.ExportFbfSolid();
    EXPECT_TRUE(
        Said(L"The File is currently opened in Animation editor. Choose different name or close the "
             L"project that uses it."));
    // The dialog still has 40 frames, so a count of 10 proves that the refused export left the
    // file alone.
    EXPECT_EQ(10, ReadStore(path).count);
    library.RemoveAll();
}

TEST_F(FbfTest, MissingFramesAreLeftOutAndTheNumbersStayConsecutive)
{
    Open();
    MakeFrames(5);
    ::DeleteFileW(dialog.m_frames[1]);
    ::DeleteFileW(dialog.m_frames[3]);
    AnswerSaveWith(folder.File(L"gaps.fbf"));
    dialog.ExportFbfSolid();
    const Stored stored = ReadStore(folder.File(L"gaps.fbf"));
    EXPECT_EQ(3, stored.count);
    // The frames 1, 3 and 5 that remain are stored as 1, 2 and 3, with names and tags closing up
    // over the gaps.
    EXPECT_EQ(Names(3), stored.names);
    EXPECT_EQ(std::vector<int>({1, 2, 3}), stored.tags);
}

TEST_F(FbfTest, TransparentExportStoresPngFramesWithTheirAlpha)
{
    OpenWithDocument(3);
    const CString path = folder.File(L"clear.fbf");
    AnswerSaveWith(path);
    dialog.ExportFbfTransparent();
    const Stored stored = ReadStore(path);
    EXPECT_EQ(4, stored.count);
    EXPECT_EQ(Names(4), stored.names);
    EXPECT_EQ(std::vector<int>({1, 1, 1, 1}), stored.markers);

    CFBFLibrary library;
    CString opened = path;
    const int id = library.AddFile(opened);
    ASSERT_NE(0, id);
    int width = 0, height = 0, bytes = 0;
    const BYTE* pixels = library.GetFrame(id, 0, width, height, bytes, FALSE, FALSE);
    ASSERT_NE(nullptr, pixels);
    EXPECT_EQ(16, width);
    EXPECT_EQ(12, height);
    EXPECT_EQ(4, bytes);
    // The canvas outside the object is clear.
    EXPECT_EQ(0, pixels[(11 * 16 + 15) * 4 + 3]);
    library.RemoveAll();
}

} // namespace
