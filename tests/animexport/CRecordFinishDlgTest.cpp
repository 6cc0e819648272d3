/*
 * Drives the dialog that packs recorded JPEG frames into one frame store file, and checks the
 * result by reading that file back. The fixture writes frames of one colour to a scratch folder
 * and lists their paths in the dialog; a test then calls WriteFrames or SaveFBF, and Read turns
 * the stored file into records to compare. Setup has to run before AddFrame, since it empties the
 * list from whose length AddFrame numbers its files. A successful write is expected to delete the
 * recorded files, so a later write needs new frames.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "animexport/CRecordFinishDlg.h"
#include "core/CSettings.h"
#include "core/CUserDiffData.h"
#include "imaging/CBlockStorage.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CCommonDialog.h"
#include "platform/classlib/CFileDialog.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/imaging/ScratchFolder.h"

namespace {

struct Record
{
    CStringA name;
    int tag;
    // First four bytes of the record: the tests expect 0 for a frame and 3 for a reference. It
    // stays -1 when the record is shorter than that.
    int marker;
    int target; // a reference's frame number, -1 for a frame
};

class RecordFinishTest : public DocumentTest
{
protected:
    // The redirect is shared by all common dialogs and may hold a lambda that refers to a test's
    // locals. Clearing it here also covers a test that an ASSERT ended early.
    void TearDown() override
    {
        CCommonDialog::SetRedirect(nullptr);
        DocumentTest::TearDown();
    }

    // A recorded frame of one colour, as the recorder names them.
    CString AddFrame(int width, int height, COLORREF colour)
    {
        CString path;
        // The number comes from the list length, so the first file after Setup is rec000001.jpg
        // and later ones never reuse a listed name.
        path.Format(L"%s\\rec%06d.jpg", folder.path.GetString(), static_cast<int>(dialog.m_frames.GetSize()) + 1);
        CISImageEx image;
        EXPECT_EQ(0u, image.Create24(CSize(width, height)));
        for (int p = 0; p < width * height; ++p) {
            BYTE* px = image.GetBits() + (p / width) * image.BytesPerRow() + (p % width) * 3;
            // Pixels are written red byte first, and rows are stepped by BytesPerRow because a row
            // may be wider than width * 3.
            px[0] = GetRValue(colour);
            px[1] = GetGValue(colour);
            px[2] = GetBValue(colour);
        }
        EXPECT_EQ(0u, image.SaveFile(path, CISImageEx::typeJPEG));
        dialog.m_frames.Add(path);
        return path;
    }

    void Setup(int projectRate, int captureRate, int removeRedundant, int addReferences)
    {
        dialog.m_frames.RemoveAll();
        dialog.m_projectRate = projectRate;
        dialog.m_captureRate = captureRate;
        dialog.m_removeRedundant = removeRedundant;
        dialog.m_addReferences = addReferences;
        dialog.m_frameFolder = folder.path;
    }

    // Walks the entries from 1, skips missing ones and those with a negative tag, and decodes the
    // marker and, for marker 3, the target that follows it. If the file does not open, the list is
    // empty and both rate and count are -1.
    static std::vector<Record> Read(const CString& path, int& rate, int& count)
    {
        std::vector<Record> records;
        CBlockStorage store;
        rate = count = -1;
        if (!store.Open(path))
            return records;
        store.GetInfo(rate, count);
        for (int r = 1; r <= store.GetEntryCount(); ++r) {
            const CBlockStorage::Entry* entry = store.GetEntry(r);
            if (entry == nullptr || entry->tag < 0)
                continue;
            Record record{CStringA(entry->name), entry->tag, -1, -1};
            const int size = store.ReadRecord(r);
            if (size >= 4)
                std::memcpy(&record.marker, store.GetData(), 4);
            if (record.marker == 3 && size >= 8)
                std::memcpy(&record.target, store.GetData() + 4, 4);
            records.push_back(record);
        }
        store.Close();
        return records;
    }

    static std::vector<CStringA> Names(const std::vector<Record>& records)
    {
        std::vector<CStringA> names;
        for (const Record& r : records)
            names.push_back(r.name);
        return names;
    }

    // Frames and output live in separate folders. The dialog is declared after both and is
    // therefore destroyed before them.
    ScratchFolder folder;
    ScratchFolder target;
    CRecordFinishDlg dialog;
};

const COLORREF kRed = RGB(220, 20, 20), kGreen = RGB(20, 200, 40), kBlue = RGB(30, 40, 220);

} // namespace

TEST_F(RecordFinishTest, HalfTheProjectRateGivesAReferenceAfterEveryFrame)
{
    Setup(30, 15, 1, 1);
    AddFrame(16, 16, kRed);
    // The same red again makes this frame redundant: both of its slots become references to record
    // 1.
    AddFrame(16, 16, kRed);
    AddFrame(16, 16, kGreen);
    const CString path = target.File(L"half.fbf");
    ASSERT_TRUE(dialog.WriteFrames(path));
    int rate = 0, count = 0;
    const std::vector<Record> records = Read(path, rate, count);
    // The stored rate is the capture rate, although each captured frame fills 30 / 15 = 2 records.
    EXPECT_EQ(15, rate);
    EXPECT_EQ(6, count);
    EXPECT_EQ((std::vector<CStringA>{"Frame 1", "RefTo 1)", "RefTo 1)", "RefTo 1)", "Frame 5", "RefTo 5)"}),
              Names(records));
    ASSERT_EQ(6u, records.size());
    const int markers[] = {0, 3, 3, 3, 0, 3};
    // Targets count records, not captured frames: green is the third capture but lands in record
    // 5, after two slots for each red frame, so its reference points to 5.
    const int targets[] = {-1, 1, 1, 1, -1, 5};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(k + 1, records[k].tag);
        EXPECT_EQ(markers[k], records[k].marker);
        EXPECT_EQ(targets[k], records[k].target);
    }
    EXPECT_EQ(path, dialog.m_resultPath);
}

TEST_F(RecordFinishTest, OptionsDecideFramesAndReferences)
{
    struct OptionCase
    {
        int projectRate, captureRate, removeRedundant, addReferences;
        std::vector<CStringA> names;
        int rate;
    };
    // Each case loads four equal blue frames. A redundant frame becomes a reference even with
    // references off; that option only governs the extra slots. The last case has 2 / 1 = 2 slots
    // per frame, hence eight records with frames at the odd numbers.
    const OptionCase cases[] = {
        // Nothing moved, references off.
        {30, 15, 1, 0, {"Frame 1", "RefTo 1)", "RefTo 1)", "RefTo 1)"}, 15},
        // Every loaded frame kept.
        {30, 30, 0, 1, {"Frame 1", "Frame 2", "Frame 3", "Frame 4"}, 30},
        // A project slower than the capture: copies = 1.
        {10, 15, 1, 1, {"Frame 1", "RefTo 1)", "RefTo 1)", "RefTo 1)"}, 15},
        // A recorder rate of 0 is one frame a second.
        {2, 0, 0, 1, {"Frame 1", "RefTo 1)", "Frame 3", "RefTo 3)", "Frame 5", "RefTo 5)", "Frame 7", "RefTo 7)"}, 1},
    };
    int n = 0;
    for (const OptionCase& c : cases) {
        Setup(c.projectRate, c.captureRate, c.removeRedundant, c.addReferences);
        for (int i = 0; i < 4; ++i)
            AddFrame(12, 10, kBlue);
        CString path;
        path.Format(L"%s\\options%d.fbf", target.path.GetString(), ++n);
        ASSERT_TRUE(dialog.WriteFrames(path));
        int rate = 0, count = 0;
        const std::vector<Record> records = Read(path, rate, count);
        EXPECT_EQ(c.names, Names(records)) << n;
        EXPECT_EQ(c.rate, rate) << n;
        EXPECT_EQ(static_cast<int>(c.names.size()), count) << n;
    }
}

TEST_F(RecordFinishTest, TwoDifferingPixelsAreARepeatAndThreeAreNot)
{
    // Whole frames of one colour differ in every pixel: a 2 x 1 frame in two.
    for (int width : {2, 3}) {
        // Black against white keeps the difference large after JPEG compression, so only the
        // number of differing pixels decides: two still count as a repeat, three make a new frame.
        Setup(30, 30, 1, 1);
        AddFrame(width, 1, RGB(0, 0, 0));
        AddFrame(width, 1, RGB(255, 255, 255));
        const CString path = target.File(width == 2 ? L"two.fbf" : L"three.fbf");
        ASSERT_TRUE(dialog.WriteFrames(path));
        int rate = 0, count = 0;
        const std::vector<CStringA> expected = width == 2 ? std::vector<CStringA>{"Frame 1", "RefTo 1)"}
                                                          : std::vector<CStringA>{"Frame 1", "Frame 2"};
        EXPECT_EQ(expected, Names(Read(path, rate, count))) << width;
    }
}

TEST_F(RecordFinishTest, UnreadableFramesAreSkippedAndTheRecordedFilesGoAfterASave)
{
    Setup(30, 30, 0, 0);
    AddFrame(8, 8, kRed);
    // Deleting the middle file leaves its path in the list, so the writer meets a name it cannot
    // load.
    const CString gone = AddFrame(8, 8, kGreen);
    AddFrame(8, 8, kBlue);
    ::DeleteFileW(gone);
    // Files of the folder that are no recorded frames stay.
    const CString other = folder.File(L"keep.jpg");
    // One decoy is a real JPEG without the recorder's name pattern, the other starts with "rec"
    // but is no JPEG; neither may be deleted along with the frames.
    const CString text = folder.File(L"rec-notes.txt");
    ::CopyFileW(dialog.m_frames[0], other, FALSE);
    ::CloseHandle(::CreateFileW(text, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(dialog.WriteFrames(target.File(L"gaps.fbf")));
    int rate = 0, count = 0;
    // Blue was captured third but becomes "Frame 2", because a skipped frame uses up no record
    // number.
    EXPECT_EQ((std::vector<CStringA>{"Frame 1", "Frame 2"}), Names(Read(target.File(L"gaps.fbf"), rate, count)));
    EXPECT_FALSE(FileExists(dialog.m_frames[0]));
    EXPECT_FALSE(FileExists(dialog.m_frames[2]));
    EXPECT_TRUE(FileExists(other));
    EXPECT_TRUE(FileExists(text));
}

TEST_F(RecordFinishTest, ATargetThatCannotBeCreatedKeepsTheFrames)
{
    Setup(30, 15, 1, 1);
    AddFrame(8, 8, kRed);
    const CString path = target.File(L"held.fbf");
    ASSERT_TRUE(dialog.WriteFrames(path));
    AddFrame(8, 8, kGreen);
    // Held open by another reader, as the frame-by-frame library holds a file it plays.
    HANDLE held = ::CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    // The first, successful write may have left messages and did set the result path. Both are
    // cleared so that the checks below see only the failed attempt.
    messages.clear();
    dialog.m_resultPath.Empty();
    EXPECT_FALSE(dialog.WriteFrames(path));
    ::CloseHandle(held);
    EXPECT_TRUE(
        Said(L"The File is currently opened. Choose different name or close the project that uses it."));
    EXPECT_TRUE(FileExists(dialog.m_frames[1]));
    EXPECT_TRUE(dialog.m_resultPath.IsEmpty());
    // The handle had share mode 0, so the file can be read only after it is closed. Two records,
    // the red frame and its reference, show that the earlier content survived.
    int rate = 0, count = 0;
    EXPECT_EQ(2, static_cast<int>(Read(path, rate, count).size()));
}

TEST_F(RecordFinishTest, SaveAsksForTheFileAndShowsTheTotals)
{
    Setup(30, 15, 1, 1);
    AddFrame(8, 8, kRed);
    AddFrame(8, 8, kRed);
    ASSERT_TRUE(dialog.Create(CRecordFinishDlg::IDD, nullptr));
    CString shown;
    dialog.GetDlgItemText(CRecordFinishDlg::kIdFrameCount, shown);
    EXPECT_STREQ(L"2", shown.GetString());
    dialog.GetDlgItemText(CRecordFinishDlg::kIdProjectRate, shown);
    EXPECT_STREQ(L"30", shown.GetString());
    CString title, filter;
    const CString path = target.File(L"asked.fbf");
    // Stands in for the user: it supplies a path and answers OK for a file dialog, and cancels any
    // other common dialog. The title is copied here, while the dialog object still exists.
    CCommonDialog::SetRedirect([&](CCommonDialog& common) -> INT_PTR {
        auto* file = dynamic_cast<CFileDialog*>(&common);
        if (file == nullptr)
            return IDCANCEL;
        title = file->m_ofn.lpstrTitle;
        file->SetInitialFileName(path);
        return IDOK;
    });
    EXPECT_TRUE(dialog.SaveFBF());
    EXPECT_STREQ(L"Export FBF Sequence Animation", title.GetString());
    // The folder alone is remembered, without the file name.
    EXPECT_STREQ(target.path.GetString(), CSettings::GetString(L"Export", L"Path", L"").GetString());
    dialog.GetDlgItemText(CRecordFinishDlg::kIdStatus, shown);
    // The totals count captured frames, not records: one red frame is added and one is redundant,
    // while the extra reference slots go uncounted. Only the start is compared because the size
    // follows.
    EXPECT_EQ(0, shown.Find(L"Added: 1, Redundant: 1, Size: "));
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    // A cancelled file dialog writes nothing.
    CCommonDialog::SetRedirect([](CCommonDialog&) -> INT_PTR { return IDCANCEL; });
    EXPECT_FALSE(dialog.SaveFBF());
    dialog.DestroyWindow();
}

TEST_F(RecordFinishTest, ByteSizesAreShownInTheLargestUnit)
{
    struct SizeCase
    {
        UINT32 bytes;
        const wchar_t* text;
    };
    // The unit changes exactly at 1024, so 1023 is still in bytes. The largest value is just below
    // 4 GB and rounds up to 4.00, and values from 2 GB on need the unsigned type.
    const SizeCase cases[] = {
        {0, L"0.00 B"},          {1023, L"1023.00 B"},          {1024, L"1.00 KB"},
        {1536, L"1.50 KB"},      {5u * 1024 * 1024, L"5.00 MB"}, {3u * 1024 * 1024 * 1024, L"3.00 GB"},
        {0xFFFFFFFFu, L"4.00 GB"},
    };
    for (const SizeCase& c : cases)
        EXPECT_STREQ(c.text, CRecordFinishDlg::FormatByteSize(c.bytes).GetString()) << c.bytes;
}
