/*
 * Tests that damaged size fields in an old project file can't make the reader claim large amounts
 * of memory. A document is stored in the present format and rewritten into the older one, and the
 * result must first open and store back unchanged. Single fields are then located by searching for
 * the bytes around them and overwritten one case at a time. The peak memory of the process is
 * compared before and after all cases.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "core/CAppServices.h"
#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"

namespace {

// The peak working set never falls during the life of the process, so a short-lived large buffer
// still shows after it has been freed.
SIZE_T PeakMemory()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return counters.PeakWorkingSetSize;
}

// The stored file with its wide strings in the 8-bit form of the oldest
// writers: 0xFF 0xFFFE n <n UTF-16 letters> becomes n <n bytes>.
std::vector<BYTE> NarrowStrings(const std::vector<BYTE>& bytes)
{
    std::vector<BYTE> out;
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = i + 4 <= bytes.size() ? bytes[i + 3] : 0;
        // The marker is FF FE FF followed by a one-byte length. The length tests come first, so
        // nothing beyond the end is read. FF FE FF 02 41 00 42 00 becomes 02 41 42, and the
        // position moves on by 4 + 2 * 2 = 8.
        bool wide = n < 0xFF && i + 4 + 2 * n <= bytes.size() && bytes[i] == 0xFF && bytes[i + 1] == 0xFE &&
                    bytes[i + 2] == 0xFF;
        // Requires letters with a zero high byte and a nonzero low byte, so that binary data that
        // happens to hold the marker is copied as it is.
        for (size_t k = 0; wide && k < n; ++k)
            wide = bytes[i + 5 + 2 * k] == 0 && bytes[i + 4 + 2 * k] != 0;
        if (!wide) {
            out.push_back(bytes[i++]);
            continue;
        }
        out.push_back(static_cast<BYTE>(n));
        for (size_t k = 0; k < n; ++k)
            out.push_back(bytes[i + 4 + 2 * k]);
        i += 4 + 2 * n;
    }
    return out;
}

// Where a byte pattern first starts in the file.
size_t Find(const std::vector<BYTE>& file, const std::vector<BYTE>& pattern)
{
    auto at = std::search(file.begin(), file.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, file.end());
    return static_cast<size_t>(at - file.begin());
}

class DamagedOldProjectFile : public DocumentTest
{
protected:
    TempFolder m_folder;
};

} // namespace

TEST_F(DamagedOldProjectFile, CostsNoMemoryBeyondItsBytes)
{
    // An old project: two shapes and a picture, 8-bit strings, magic W1.0.
    CAppServices::m_bStorePreview = 0;
    CZelkoraDoc source;
    source.CanvasWidth = 320;
    source.CanvasHeight = 200;
    AddShape(source, L"Key000000001", false, 0, 0, 40, 30);
    AddShape(source, L"Key000000002", true, 100, 50, 20, 20);
    auto* picture = new CDrawObject;
    picture->Key = L"Key000000003";
    FillPattern(picture->Image, 128, 16, 3);
    picture->InitAsBitmap({5, 5});
    source.Objects.AddTail(picture);
    const std::vector<BYTE> stored = StoreDocument(source);
    const std::vector<BYTE> narrow = NarrowStrings(stored);
    // Confirms the 9 bytes of the newer magic before they are cut off and replaced.
    ASSERT_EQ(std::vector<BYTE>(narrow.begin(), narrow.begin() + 9),
              (std::vector<BYTE>{8, 'V', 'I', 'D', 'I', 'R', 'A', 'R', '5'}));
    std::vector<BYTE> file = {11, 'V', 'I', 'D', 'I', 'R', 'A', 'R', 'W', '1', '.', '0'};
    // Skips the 9 magic bytes and the 4-byte preview flag, which the older form does not have.
    file.insert(file.end(), narrow.begin() + 9 + 4, narrow.end()); // no preview flag
    const CString path = m_folder.File(L"old.vkp");
    WriteBytes(path, file);
    {
        CZelkoraDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument(path));
        // Shows that the rewritten file is a valid one, so that a later refusal is due to the
        // damage.
        EXPECT_EQ(stored, StoreDocument(opened));
    }

    const CDrawObject& shape = *source.Objects.GetHead();
    const C2DBox& box = shape.Box;
    const size_t border =
        Find(file, RecordWriter().Doubles({box.m_left, box.m_top, box.m_right, box.m_bottom}).Int(box.m_border).data) +
        32;
    const size_t antiAlias =
        Find(file, RecordWriter().Ints({0, 0, shape.AntiAlias, shape.BevelAngle, shape.BevelIntensity}).data) + 8;
    // One byte before the name's length, so the damage changes that byte and the length, which
    // goes from 5 to 0x0F = 15.
    const size_t face = Find(file, {5, 'A', 'r', 'i', 'a', 'l', 0}) - 1;
    // Two integers are skipped, leaving the offset at the height; the data length follows 4 bytes
    // later.
    const size_t bitmap = Find(file, RecordWriter().Ints({0, 128, 16, 128 * 16 * 4}).data) + 8;
    struct Case
    {
        const char* name;
        std::function<void(std::vector<BYTE>&)> damage;
        bool opens;
    } cases[] = {
        // Height 0x108000 and length 0x21000000: a picture of 528 MB.
        {"bitmap size",
         [&](std::vector<BYTE>& b) {
             // The two fields still agree, as 128 * 0x108000 * 4 = 0x21000000, so checking one
             // against the other would not reveal the damage.
             b[bitmap] = 0;
             b[bitmap + 1] = 0x80;
             b[bitmap + 2] = 0x10;
             b[bitmap + 5] = 0;
             b[bitmap + 7] = 0x21;
         },
         false},
        {"border 4095",
         [&](std::vector<BYTE>& b) {
             b[border] = 0xFF;
             b[border + 1] = 0x0F;
         },
         false},
        // The face name swallows the next bytes: every later value shifts.
        {"face name length",
         [&](std::vector<BYTE>& b) {
             b[face] = 0xFF;
             b[face + 1] = 0x0F;
         },
         false},
        {"edge quality 127", [&](std::vector<BYTE>& b) { b[antiAlias] = 0x7F; }, true},
    };
    const SIZE_T before = PeakMemory();
    for (const Case& c : cases) {
        // Each case starts from the intact file, so damages don't add up.
        std::vector<BYTE> damaged = file;
        c.damage(damaged);
        WriteBytes(path, damaged);
        messages.clear();
        CZelkoraDoc doc;
        EXPECT_EQ(c.opens, doc.OnOpenDocument(path) != FALSE) << c.name;
        EXPECT_EQ(!c.opens, Said(L"Unexpected file format.")) << c.name;
        // Whatever objects the document holds after the attempt must be of modest size, also when
        // opening failed.
        for (POSITION pos = doc.Objects.GetHeadPosition(); pos != nullptr;) {
            const CDrawObject* object = doc.Objects.GetNext(pos);
            EXPECT_LE(object->WorkImage.m_nWidth, 200) << c.name;
            EXPECT_LE(object->WorkImage.m_nHeight, 200) << c.name;
            EXPECT_LE(object->AntiAlias, 6) << c.name;
        }
    }
    // Allows 64 MB of growth over all cases together, far below the 528 MB the damaged picture
    // asks for.
    EXPECT_LT(PeakMemory(), before + (64u << 20));
}
