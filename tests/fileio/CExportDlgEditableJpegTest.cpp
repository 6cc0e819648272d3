// The JPEG that carries its project: the block and trailer, the round trip
// and every damaged file.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "fileio/CExportDlg.h"
#include "platform/classlib/CAtomicFile.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/imaging/ScratchFolder.h"

namespace {

// This is how a CArchive stores the wide string CMPCD: the marker FF FE FF, the length 5, then
// five two-byte characters, 14 bytes in all.
const BYTE kWideTag[14] = {0xFF, 0xFE, 0xFF, 5, 'C', 0, 'M', 0, 'P', 0, 'C', 0, 'D', 0};

// Reads a little-endian number; four bytes must exist from the given position. The top byte is
// widened to UINT32 before the shift, since a byte of 0x80 or more moved up by 24 would not fit in
// a signed int.
UINT32 Le32(const std::vector<BYTE>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (UINT32(b[at + 3]) << 24);
}

std::vector<BYTE> ReadMemoryFile(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Writing leaves the position at the end of the file, so it is moved back before reading.
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The counterpart of Le32, lowest byte first: 0x12345678 is appended as 78 56 34 12.
void PutInt(std::vector<BYTE>& bytes, UINT32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(BYTE(value >> (8 * i)));
}

std::vector<BYTE> Packed(const std::vector<BYTE>& raw)
{
    // compressBound gives the worst case. compress then replaces length with the size it really
    // used, and the buffer is cut to that.
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    std::vector<BYTE> packed(length);
    compress(packed.data(), &length, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(length);
    return packed;
}

// A block of the given parts: tag, R, P, payload.
std::vector<BYTE> Block(const std::vector<BYTE>& tag, UINT32 raw, UINT32 packed, const std::vector<BYTE>& payload)
{
    // R is the project's raw size and P its packed size, with P = 0 meaning the payload is stored
    // uncompressed. Both are written as given and not checked against the payload, which lets a
    // test build a header that lies.
    std::vector<BYTE> block = tag;
    PutInt(block, raw);
    PutInt(block, packed);
    block.insert(block.end(), payload.begin(), payload.end());
    return block;
}

// Appends the block and a 14 byte trailer: ten characters of the word without a terminator, then
// the block's length. A length of -1 stands for the true size; another value builds a false
// trailer. The word needs at least ten characters. The file is taken by value, so the caller's
// picture stays unchanged.
std::vector<BYTE> WithTrailer(std::vector<BYTE> file, const std::vector<BYTE>& block, const char* word = "STANDALONE",
                              UINT32 length = UINT32(-1))
{
    file.insert(file.end(), block.begin(), block.end());
    file.insert(file.end(), word, word + 10);
    PutInt(file, length == UINT32(-1) ? UINT32(block.size()) : length);
    return file;
}

// Provides a small source document with two shapes, bytes that stand in for a picture, and a
// scratch folder. Projects are compared by their stored bytes, which covers far more than checking
// single fields.
class EditableJpeg : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(source.OnNewDocument());
        source.SetCanvasSize(60, 40);
        AddShape(source, L"Key000000001", false, 5, 5, 20, 10);
        AddShape(source, L"Key000000002", true, 30, 10, 20, 20);
        // Any bytes stand for the picture: the writer copies them unread.
        for (int i = 0; i < 300; ++i)
            picture.push_back(BYTE(i * 13));
    }

    // The project as the block carries it: written without the preview.
    std::vector<BYTE> RawProject(CZelkoraDoc& doc)
    {
        // The preview setting is global, so it is switched off just for this store and then put
        // back. Several tests check that it is 1 after the code under test has run.
        const int saved = CAppServices::m_bStorePreview;
        CAppServices::m_bStorePreview = 0;
        std::vector<BYTE> bytes = StoreDocument(doc);
        CAppServices::m_bStorePreview = saved;
        return bytes;
    }

    // Opens the file into a fresh document, as the document's open does.
    int Open(const std::vector<BYTE>& file, CZelkoraDoc& into)
    {
        const CString path = folder.File(L"opened.jpg");
        WriteBytes(path, file);
        CExportDlg dialog;
        // The dialog loads into whatever document m_pDoc points to, so it has to be set before the
        // open.
        dialog.m_pDoc = &into;
        return dialog.OpenEditableJpeg(path);
    }

    CZelkoraDoc source;
    std::vector<BYTE> picture;
    ScratchFolder folder;
};

} // namespace

TEST_F(EditableJpeg, PictureBlockAndTrailerByteForByte)
{
    const CString path = folder.File(L"drawing.jpg");
    WriteBytes(path, picture);
    CExportDlg dialog;
    dialog.m_pDoc = &source;
    // The picture must already be on disk at this path; the call adds the project behind it.
    dialog.MakeEditableJpeg(path);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(1, CAppServices::m_bStorePreview);

    const std::vector<BYTE> file = ReadFileBytes(path);
    const std::vector<BYTE> raw = RawProject(source);
    // 22 is the tag with R and P (14 + 4 + 4) and 14 is the trailer. Failing here also protects
    // the indexing below from a file that is too short.
    ASSERT_GT(file.size(), picture.size() + 22 + 14);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), file.begin()));
    // The file is read from its end: the last four bytes give the block's length, which does not
    // count the trailer, and so lead back to where the picture stops.
    const UINT32 blockLength = Le32(file, file.size() - 4);
    EXPECT_EQ(0, memcmp(&file[file.size() - 14], "STANDALONE", 10));
    ASSERT_EQ(file.size() - 14 - picture.size(), blockLength);
    const size_t at = picture.size();
    EXPECT_EQ(0, memcmp(&file[at], kWideTag, 14));
    EXPECT_EQ(raw.size(), Le32(file, at + 14));
    // P follows the 14 byte tag and the 4 byte R, hence offset 18, and the packed data starts at
    // 22.
    const UINT32 packedLength = Le32(file, at + 18);
    ASSERT_EQ(blockLength, 22 + packedLength);
    std::vector<BYTE> inflated(raw.size());
    uLongf produced = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(Z_OK, uncompress(inflated.data(), &produced, &file[at + 22], packedLength));
    EXPECT_EQ(raw, inflated);
    // The project carries no preview: the flag after the magic is 0.
    EXPECT_EQ(0u, Le32(raw, 4 + 16));

    // Nothing is left beside the picture.
    WIN32_FIND_DATAW data;
    // Looks for a leftover working file whose name starts with a tilde. An invalid handle means
    // that nothing matched, and just a valid one may be closed.
    HANDLE find = FindFirstFileW(folder.File(L"~*"), &data);
    EXPECT_EQ(INVALID_HANDLE_VALUE, find);
    if (find != INVALID_HANDLE_VALUE)
        FindClose(find);
}

TEST_F(EditableJpeg, WrittenProjectOpensAgainEqual)
{
    const CString path = folder.File(L"drawing.jpg");
    WriteBytes(path, picture);
    CExportDlg writer;
    writer.m_pDoc = &source;
    writer.MakeEditableJpeg(path);

    CZelkoraDoc loaded;
    ASSERT_TRUE(loaded.OnNewDocument());
    CExportDlg reader;
    reader.m_pDoc = &loaded;
    ASSERT_EQ(1, reader.OpenEditableJpeg(path));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(1, CAppServices::m_bStorePreview);
    EXPECT_EQ(2, loaded.Objects.GetCount());
    EXPECT_EQ(60, loaded.CanvasWidth);
    // Storing both documents again and comparing the bytes shows that nothing in the stored
    // project changed on the way through the file.
    EXPECT_EQ(RawProject(source), RawProject(loaded));
}

TEST_F(EditableJpeg, StoredAndPackedBlocksInBothTagFormsLoadTheSameProject)
{
    const std::vector<BYTE> raw = RawProject(source);
    const std::vector<BYTE> packed = Packed(raw);
    const std::vector<BYTE> wide(kWideTag, kWideTag + 14);
    // The narrow form of the tag is one length byte and five single-byte characters, 6 bytes
    // instead of 14, so R and P sit at different offsets.
    const std::vector<BYTE> narrow = {5, 'C', 'M', 'P', 'C', 'D'};
    const std::vector<BYTE> blocks[] = {
        Block(wide, UINT32(raw.size()), 0, raw),
        Block(wide, UINT32(raw.size()), UINT32(packed.size()), packed),
        Block(narrow, UINT32(raw.size()), 0, raw),
    };
    for (const std::vector<BYTE>& block : blocks) {
        // A fresh document for each block, so that objects loaded from the one before cannot hide
        // a failed load.
        CZelkoraDoc loaded;
        ASSERT_TRUE(loaded.OnNewDocument());
        ASSERT_EQ(1, Open(WithTrailer(picture, block), loaded));
        EXPECT_EQ(raw, RawProject(loaded));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditableJpeg, EmptyProjectWritesNoBlockAndZeroLengthLoadsNothing)
{
    CExportDlg dialog;
    dialog.m_pDoc = &source;
    CMemFile file;
    const BYTE one = 1;
    // The second argument chooses the direction, 1 to write and 0 to read. A zero length writes
    // nothing and returns 0, whether or not the data pointer is null.
    EXPECT_EQ(0, dialog.SerializeProjectBlock(&file, 1, nullptr, 0));
    EXPECT_EQ(0, dialog.SerializeProjectBlock(&file, 1, &one, 0));
    EXPECT_EQ(0u, file.GetLength());

    // R = 0: success, the document as it was.
    const std::vector<BYTE> before = RawProject(source);
    const std::vector<BYTE> block = Block(std::vector<BYTE>(kWideTag, kWideTag + 14), 0, 0, {});
    // Reading works from the buffer alone, so the file may be null here. The block is a bare 22
    // byte header.
    EXPECT_EQ(1, dialog.SerializeProjectBlock(nullptr, 0, block.data(), UINT(block.size())));
    EXPECT_EQ(before, RawProject(source));

    // A block and its trailer, its length last.
    const std::vector<BYTE> raw = RawProject(source);
    // The memory file is still empty after the two refused writes, so the block starts at offset 0
    // and the offsets below need no base.
    ASSERT_EQ(1, dialog.SerializeProjectBlock(&file, 1, raw.data(), UINT(raw.size())));
    const std::vector<BYTE> written = ReadMemoryFile(file);
    // 36 is the 22 byte header plus the 14 byte trailer, so there must be some packed data as
    // well.
    ASSERT_GT(written.size(), 36u);
    EXPECT_EQ(written.size() - 14, Le32(written, written.size() - 4));
    EXPECT_EQ(22 + Le32(written, 18), written.size() - 14);
}

TEST_F(EditableJpeg, DamagedFilesOpenAsPicturesWithTheirMessage)
{
    const std::vector<BYTE> raw = RawProject(source);
    const std::vector<BYTE> packed = Packed(raw);
    const UINT32 r = UINT32(raw.size()), p = UINT32(packed.size());
    const std::vector<BYTE> wide(kWideTag, kWideTag + 14);
    const std::vector<BYTE> good = Block(wide, r, p, packed);
    std::vector<BYTE> broken = packed;
    // One byte is flipped in the middle and one just after the two-byte zlib header. The header
    // stays intact, so the damage lies in the compressed data and is met while inflating.
    broken[broken.size() / 2] ^= 0x5A;
    broken[2] ^= 0xFF;
    std::vector<BYTE> wrongTag = good;
    // Index 4 is the first letter, after the three marker bytes and the length, so the tag reads
    // XMPCD while its form stays right.
    wrongTag[4] = 'X';
    const std::vector<BYTE> shortFile = {'S', 'T', 'A', 'N', 'D'};

    // The damage falls into three groups. A trailer that does not fit means an ordinary picture,
    // so nothing is reported. A bad tag, or sizes that the block cannot satisfy, gives the
    // corrupted message. Data that fails to inflate to exactly R bytes gives the uncompression
    // message, which is why R + 1 and R - 1 are both tried. For the length one past the start, the
    // picture is empty and the block begins at 0, so its start would be -1.
    struct Case
    {
        const char* name;
        std::vector<BYTE> file;
        const wchar_t* message; // null: none
    } cases[] = {
        {"wrong trailer word", WithTrailer(picture, good, "STANDALONX"), nullptr},
        {"length before the start", WithTrailer(picture, good, "STANDALONE", 0x7FFFFFF0), nullptr},
        {"length one past the start", WithTrailer({}, good, "STANDALONE", UINT32(good.size() + 1)), nullptr},
        {"shorter than the trailer", shortFile, nullptr},
        {"block not CMPCD", WithTrailer(picture, wrongTag), L"Corrupted e-JPG file (2)"},
        {"block too short for its tag", WithTrailer(picture, {0xFF, 0xFE}), L"Corrupted e-JPG file (2)"},
        {"cut stored block", WithTrailer(picture, Block(wide, r, 0, std::vector<BYTE>(raw.begin(), raw.end() - 1))),
         L"Corrupted e-JPG file (2)"},
        {"cut packed block",
         WithTrailer(picture, Block(wide, r, p, std::vector<BYTE>(packed.begin(), packed.end() - 5))),
         L"Corrupted e-JPG file (2)"},
        {"cut before P", WithTrailer(picture, std::vector<BYTE>(good.begin(), good.begin() + 20)),
         L"Corrupted e-JPG file (2)"},
        {"R huge, stored", WithTrailer(picture, Block(wide, 0x7FFFFFFF, 0, raw)), L"Corrupted e-JPG file (2)"},
        {"R negative", WithTrailer(picture, Block(wide, 0x80000000u, 0, raw)), L"Corrupted e-JPG file (2)"},
        {"R huge, packed", WithTrailer(picture, Block(wide, 0x7FFFFFFF, p, packed)), L"Corrupted e-JPG file (2)"},
        {"P huge", WithTrailer(picture, Block(wide, r, 0xFFFFFFF0u, packed)), L"Corrupted e-JPG file (2)"},
        {"P above ten million", WithTrailer(picture, Block(wide, r, 10000001, packed)), L"Corrupted e-JPG file (2)"},
        {"damaged zlib data", WithTrailer(picture, Block(wide, r, p, broken)), L"Uncompression failed "},
        {"inflated shorter than R", WithTrailer(picture, Block(wide, r + 1, p, packed)), L"Uncompression failed "},
        {"inflated longer than R", WithTrailer(picture, Block(wide, r - 1, p, packed)), L"Uncompression failed "},
    };
    for (const Case& c : cases) {
        // Adds the case name to any failure below, as the loop would otherwise not show which file
        // was at fault.
        SCOPED_TRACE(c.name);
        // Messages pile up in the fixture, so the last case's text must go before this one is
        // counted.
        messages.clear();
        CZelkoraDoc loaded;
        ASSERT_TRUE(loaded.OnNewDocument());
        const std::vector<BYTE> before = RawProject(loaded);
        EXPECT_EQ(0, Open(c.file, loaded));
        if (c.message == nullptr) {
            EXPECT_TRUE(messages.empty());
        } else {
            // Stops the test before messages[0] is read if there is no message.
            ASSERT_EQ(1u, messages.size());
            EXPECT_EQ(CString(c.message), messages[0]);
        }
        // A refused file must leave the document exactly as it was, not emptied or partly loaded.
        EXPECT_EQ(before, RawProject(loaded));
        EXPECT_EQ(1, CAppServices::m_bStorePreview);
    }
}

TEST_F(EditableJpeg, AProjectThatBreaksOffIsReportedAndLeavesNoObjects)
{
    const std::vector<BYTE> raw = RawProject(source);
    // The last 20 bytes are dropped before the block is built and R is the shortened size. The
    // block itself is therefore consistent, and the trouble shows up when the project is read.
    // Objects read before the break must not stay in the document.
    const std::vector<BYTE> cut(raw.begin(), raw.begin() + raw.size() - 20);
    const std::vector<BYTE> block = Block(std::vector<BYTE>(kWideTag, kWideTag + 14), UINT32(cut.size()), 0, cut);
    CZelkoraDoc loaded;
    ASSERT_TRUE(loaded.OnNewDocument());
    EXPECT_EQ(0, Open(WithTrailer(picture, block), loaded));
    EXPECT_EQ(1u, messages.size());
    EXPECT_EQ(0, loaded.Objects.GetCount());
    EXPECT_EQ(1, CAppServices::m_bStorePreview);
}

TEST_F(EditableJpeg, FilesThatCannotBeOpenedOrCreatedSayWhich)
{
    CExportDlg dialog;
    dialog.m_pDoc = &source;
    const CString missing = folder.File(L"missing.jpg");
    EXPECT_EQ(0, dialog.OpenEditableJpeg(missing));
    ASSERT_EQ(1u, messages.size());
    // Find returning 0 means the message begins with this text; more follows after the line break
    // and is left unchecked.
    EXPECT_EQ(0, messages[0].Find(L"Cannot Open " + missing + L"\n"));

    messages.clear();
    dialog.MakeEditableJpeg(missing);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(L"Cannot Open " + missing, messages[0]);
    // The output is written under a separate working path, and that file must be gone too once the
    // picture turns out to be missing.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(CAtomicFile(missing).GetWritingPath()));

    messages.clear();
    // Both the folder and the picture are missing here, and the failure to create the output is
    // the one reported.
    const CString nowhere = folder.File(L"no folder\\drawing.jpg");
    dialog.MakeEditableJpeg(nowhere);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(L"Cannot Create " + nowhere, messages[0]);
}
