/*
 * Runs CFBFLibrary against real files in scratch folders: adding files, looking up frames,
 * decoding each kind of record, damaged input, the cache fallback and the animated GIF import.
 * Helpers turn small pictures or markers into record blobs, WriteFbf stores them, and the id from
 * AddFile then drives GetInfo and GetFrame. A picture is recognised by its first byte, so most
 * checks reduce to one red value. The import tests build a GIF in memory and queue the prompt
 * answers before calling ImportAnimatedGIF, since the answers are used up in the order given.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/CUserDiffData.h"
#include "imaging/CBlockStorage.h"
#include "imaging/CFBFLibrary.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/AfxMessageBox.h"
#include "tests/imaging/FbfTestFile.h"
#include "tests/imaging/ScratchFolder.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/support/MemoryArchive.h"

namespace {

using Blob = std::vector<BYTE>;

// A 2 x 1 picture whose red channel tells the frames apart.
void MakePicture(CISImageEx& image, int bpp, BYTE red, BYTE alpha = 255)
{
    // The height is 1, so stepping by bytes per pixel is enough and no row stride comes into play.
    image.Create(2, 1, bpp);
    const int bytes = bpp / 8;
    for (int x = 0; x < 2; ++x) {
        BYTE* p = image.GetBits() + x * bytes;
        p[0] = red;
        p[1] = 40;
        p[2] = 60;
        // At 24 bpp p[3] would be the next pixel's red for x = 0 and lie past the last pixel for x
        // = 1.
        if (bytes == 4)
            p[3] = alpha;
    }
}

Blob PngFrame(BYTE red)
{
    CISImageEx image;
    MakePicture(image, 24, red);
    return FbfPngRecord(image);
}

// Two ints back to back. Marker 3 followed by a frame tag makes a reference record; marker 9
// stands in these tests for one the library does not know.
Blob Marker(int marker, int value)
{
    return StoreBytes([&](CArchive& ar) { ar << marker << value; });
}

using FrameRecord = FbfFrameRecord;

// Frames 1..n with red 10, 20, ...
std::vector<FrameRecord> Pictures(int n)
{
    // Record numbers start at 1, so red / 10 gives the record number back. Keep n at 25 or below:
    // the 26th frame would wrap from 260 to 4.
    std::vector<FrameRecord> frames;
    for (int i = 1; i <= n; ++i)
        frames.push_back({PngFrame(static_cast<BYTE>(i * 10)), "Frame"});
    return frames;
}

// Red value of the frame shown, or -1 when nothing is.
int ShownRed(CFBFLibrary& library, int id, int k, BOOL loop = FALSE, BOOL reverse = FALSE)
{
    // -1 cannot collide with a real red value, which is a byte from 0 to 255.
    int w = 0, h = 0, bpp = 0;
    BYTE* bits = library.GetFrame(id, k, w, h, bpp, loop, reverse);
    return bits == nullptr ? -1 : bits[0];
}

// Identity is the file name without its folder plus the file size: b shares the id of a although
// it lies elsewhere, while c has the same name but one frame less and gets a new id.
TEST(FBFLibrary, FilesAreKnownByNameAndSize)
{
    ScratchFolder folder;
    ::CreateDirectoryW(folder.File(L"b"), nullptr);
    ::CreateDirectoryW(folder.File(L"c"), nullptr);
    CString a = folder.File(L"anim.fbf");
    CString b = folder.File(L"b\\anim.fbf");
    CString c = folder.File(L"c\\anim.fbf");
    WriteFbf(a, Pictures(5), 12);
    WriteFbf(b, Pictures(5), 12); // same name and size
    WriteFbf(c, Pictures(4), 12); // same name, other size

    CFBFLibrary library;
    EXPECT_EQ(library.AddFile(a), 1);
    EXPECT_EQ(library.AddFile(a), 1);
    EXPECT_EQ(library.AddFile(b), 1);
    // AddFile can rewrite the path it is given, as the cache test shows; a file found where the
    // path says leaves it alone.
    EXPECT_EQ(b, folder.File(L"b\\anim.fbf"));
    EXPECT_EQ(library.AddFile(c), 2);

    int w = 0, h = 0, frames = 0, rate = 0;
    ASSERT_TRUE(library.GetInfo(1, w, h, frames, rate));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(rate, 12);
    ASSERT_TRUE(library.GetInfo(2, w, h, frames, rate));
    EXPECT_EQ(frames, 4);

    // Closing releases the store but keeps the item and its id, so adding the same file again
    // reopens item 1 instead of making a third.
    EXPECT_TRUE(library.CloseFile(1));
    EXPECT_FALSE(library.m_items.GetHead()->m_store.IsOpen());
    EXPECT_EQ(library.AddFile(a), 1);
    EXPECT_TRUE(library.m_items.GetHead()->m_store.IsOpen());

    EXPECT_FALSE(library.CloseFile(9));
    // A value GetInfo would not produce here, so finding it afterwards proves that a failed lookup
    // leaves the width untouched.
    w = 77;
    EXPECT_FALSE(library.GetInfo(9, w, h, frames, rate));
    EXPECT_EQ(w, 77);
    EXPECT_EQ(ShownRed(library, 9, 0), -1);

    // 0 means that no file was found. The name has to be absent from the user's cache folder too,
    // because AddFile looks there by name.
    CString missing = folder.File(L"nowhere-at-all.fbf");
    EXPECT_EQ(library.AddFile(missing), 0);
}

TEST(FBFLibrary, LoopingAndReversing)
{
    ScratchFolder folder;
    CString path = folder.File(L"five.fbf");
    WriteFbf(path, Pictures(5), 10);
    CFBFLibrary library;
    const int id = library.AddFile(path);
    // With five records, k = 7 stops at record 5 without looping and becomes 7 % 5 = 2, record 3,
    // with it. Reversing counts from the end after that step: k = 12 looped gives 2, then 5 - 2 =
    // record 3, and k = 9 unlooped stops at 4, then 5 - 4 = record 1.
    const struct
    {
        int k;
        BOOL loop, reverse;
        int record;
    } cases[] = {
        {0, FALSE, FALSE, 1}, {2, FALSE, FALSE, 3}, {7, FALSE, FALSE, 5}, {7, TRUE, FALSE, 3},
        {0, FALSE, TRUE, 5},  {4, FALSE, TRUE, 1},  {12, TRUE, TRUE, 3},  {9, FALSE, TRUE, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownRed(library, id, c.k, c.loop, c.reverse), c.record * 10)
            << c.k << " loop " << c.loop << " reverse " << c.reverse;
        EXPECT_EQ(library.m_items.GetHead()->m_nCurrentRecord, c.record);
    }
    int w = 0, h = 0, bpp = 0;
    ASSERT_NE(library.GetFrame(id, 0, w, h, bpp, FALSE, FALSE), nullptr);
    // GetFrame reports bytes per pixel, not bits: a 24-bit picture gives 3.
    EXPECT_EQ(bpp, 3);
}

// A record that yields no picture must leave the last one on show rather than blank it or fail.
TEST(FBFLibrary, ReferencesAndUnreadableRecordsKeepAPicture)
{
    ScratchFolder folder;
    CString path = folder.File(L"refs.fbf");
    Blob truncated = PngFrame(70);
    // Twelve bytes keep the start of a picture record but not enough to decode it.
    truncated.resize(12);
    std::vector<FrameRecord> frames = {
        {PngFrame(10), "Frame 1"}, {PngFrame(20), "Frame 2"}, {Marker(3, 2), "RefTo 2)"},
        {Marker(9, 0), "Frame 4"}, {truncated, "Frame 5"},    {Marker(3, 99), "RefTo 99)"},
    };
    WriteFbf(path, frames, 10);
    CFBFLibrary library;
    const int id = library.AddFile(path);
    CFBFLibraryItem* item = library.m_items.GetHead();

    // The order matters, as each step inherits the picture of the one before. The first step puts
    // up red 10 for the next two to keep; the reference then changes it to 20, so the last step
    // shows that the latest picture is kept, not the first.
    const struct
    {
        int k;
        int red;
        const char* what;
    } steps[] = {
        {0, 10, "picture"},
        {3, 10, "unknown marker keeps the picture"},
        {4, 10, "truncated record keeps the picture"},
        {2, 20, "reference shows tag 2"},
        {5, 20, "reference to a missing tag keeps the picture"},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(ShownRed(library, id, s.k), s.red) << s.what;
        // The current record moves on to k + 1 even when the picture stays the same.
        EXPECT_EQ(item->m_nCurrentRecord, s.k + 1) << s.what;
    }
}

TEST(FBFLibrary, ColourAndGreyRecordsMakeAlpha)
{
    ScratchFolder folder;
    CString path = folder.File(L"alpha.fbf");
    CISImageEx colour, alpha;
    // Rows of 8 pixels take 24 bytes here and 8 bytes in the grey image, both multiples of 4, so
    // the flat indexing and the memset meet no row padding.
    colour.Create(8, 8, 24);
    for (int i = 0; i < 64; ++i) {
        colour.GetBits()[i * 3] = 200;
        colour.GetBits()[i * 3 + 1] = 40;
        colour.GetBits()[i * 3 + 2] = 40;
    }
    alpha.Create(8, 8, 8);
    std::memset(alpha.GetBits(), 128, 64);
    alpha.SetGrayPalette();
    Blob data = StoreBytes([&](CArchive& ar) {
        // Marker 2 announces a colour JPEG followed by a grey one that supplies the alpha, in that
        // order.
        ar << 2;
        colour.SerializeJPEG(ar);
        alpha.SerializeGrayJPEG(ar);
    });
    WriteFbf(path, {{data, "Frame 1"}}, 10);

    CFBFLibrary library;
    const int id = library.AddFile(path);
    int w = 0, h = 0, bpp = 0;
    BYTE* bits = library.GetFrame(id, 0, w, h, bpp, FALSE, FALSE);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(bpp, 4);
    // JPEG is lossy, hence the tolerances; flat colour keeps the error small.
    EXPECT_NEAR(bits[0], 200, 6);
    EXPECT_NEAR(bits[3], 128, 3);
    // Alpha of the last of the 64 pixels, to show that the grey image covers the whole picture.
    EXPECT_NEAR(bits[63 * 4 + 3], 128, 3);
}

// A file that exists gets an id even if nothing in it can be shown; the damage appears as a frame
// count of 0.
TEST(FBFLibrary, DamagedFilesGetAnIdButNoFrames)
{
    const struct
    {
        const char* what;
        std::function<void(const CString&)> make;
    } cases[] = {
        {"garbage", [](const CString& p) { WriteFileBytes(p, Blob(300, 0x5A)); }},
        {"empty", [](const CString& p) { WriteFileBytes(p, Blob()); }},
        {"references in a circle",
         [](const CString& p) {
             // Record 1 points to tag 2 and record 2 back to tag 1, so following the references
             // never reaches a picture, and the lookup has to end all the same.
             WriteFbf(p, {{Marker(3, 2), "RefTo 2)"}, {Marker(3, 1), "RefTo 1)"}}, 10);
         }},
        {"self reference",
         [](const CString& p) {
             WriteFbf(p, {{Marker(3, 1), "RefTo 1)"}}, 10);
         }},
        {"header only", [](const CString& p) { WriteFbf(p, {}, 10); }},
    };
    for (const auto& c : cases) {
        // A new folder and library for each case, so the id is 1 every time.
        ScratchFolder folder;
        CString path = folder.File(L"bad.fbf");
        c.make(path);
        CFBFLibrary library;
        const int id = library.AddFile(path);
        EXPECT_EQ(id, 1) << c.what;
        // Starting from -1 shows that the zeros below were really written by GetInfo.
        int w = -1, h = -1, frames = -1, rate = -1;
        EXPECT_TRUE(library.GetInfo(id, w, h, frames, rate)) << c.what;
        EXPECT_EQ(frames, 0) << c.what;
        EXPECT_EQ(w, 0) << c.what;
        // Looping would wrap k by the frame count, which is 0 here, so the lookup has to give up
        // before that.
        EXPECT_EQ(ShownRed(library, id, 3, TRUE, FALSE), -1) << c.what;
    }
}

TEST(FBFLibrary, MissingFilesAreFoundInTheUserCache)
{
    // This is the user's real cache folder, not a scratch one, so the process id in the file name
    // keeps parallel runs apart.
    CUserDiffData cache(L"Pantello", L"FBFcache");
    const CString folder = cache.GetUserFolder();
    wchar_t name[64];
    swprintf(name, 64, L"cached-%lu.fbf", static_cast<unsigned long>(::GetCurrentProcessId()));
    const CString cached = folder + L"\\" + name;
    WriteFbf(cached, Pictures(2), 8);

    CFBFLibrary library;
    CString path = CString(L"C:\\gone\\elsewhere\\") + name;
    EXPECT_EQ(library.AddFile(path), 1);
    // AddFile has replaced the dead folder in path with the place where the file was found; only
    // the name part survives.
    EXPECT_EQ(GetFileNamePart(path), CString(name));
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(ShownRed(library, 1, 1), 20);
    // Drops the library's hold on the file first, as Windows may refuse to delete a file that is
    // still open.
    library.RemoveAll();
    ::DeleteFileW(cached);
}

// ---- animated GIF import ----

class BitWriter
{
public:
    // Least significant bit first, as GIF expects: 4 in three bits sets bit 2, and a following 1
    // sets bit 3, giving the byte 12.
    void Put(unsigned code, int bits)
    {
        for (int i = 0; i < bits; ++i) {
            if (m_bit == 0)
                bytes.push_back(0);
            if (code & (1u << i))
                bytes.back() |= static_cast<BYTE>(1u << m_bit);
            m_bit = (m_bit + 1) % 8;
        }
    }
    Blob bytes;

private:
    int m_bit = 0;
};

// A 2 x 2 GIF of `frames` frames; frame i is filled with palette entry i % 4.
// The LZW stream is literal codes only, cleared every two codes so that the
// code size stays at 3 bits.
Blob MakeGif(int frames, int delay)
{
    // 0x91 announces a global colour table with size field 1, which means 2 << 1 = 4 entries, the
    // 12 bytes that follow.
    Blob g = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x91, 0, 0};
    const BYTE palette[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    g.insert(g.end(), palette, palette + 12);
    const BYTE loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
    g.insert(g.end(), loop, loop + sizeof(loop));
    for (int i = 0; i < frames; ++i) {
        // The delay is in hundredths of a second, low byte first.
        const BYTE control[] = {0x21, 0xF9, 4, 0x04, static_cast<BYTE>(delay), static_cast<BYTE>(delay >> 8), 0, 0};
        g.insert(g.end(), control, control + sizeof(control));
        // The descriptor proper is ten bytes; the final 2 is the LZW minimum code size, which
        // makes 4 the clear code and 5 the end code.
        const BYTE descriptor[] = {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2};
        g.insert(g.end(), descriptor, descriptor + sizeof(descriptor));
        const unsigned index = static_cast<unsigned>(i % 4);
        BitWriter bits;
        // Seven codes of 3 bits are 21 bits, so the data fits one sub-block of 3 bytes.
        const unsigned codes[] = {4, index, index, 4, index, index, 5};
        for (unsigned code : codes)
            bits.Put(code, 3);
        g.push_back(static_cast<BYTE>(bits.bytes.size()));
        g.insert(g.end(), bits.bytes.begin(), bits.bytes.end());
        g.push_back(0);
    }
    g.push_back(0x3B);
    return g;
}

// Answers every prompt with `answers` in turn (then IDNO) and records the texts.
// Answers the library's questions in turn, then No.
class PromptAnswers : public ScopedUserPrompt
{
public:
    explicit PromptAnswers(std::vector<int> answers) : ScopedUserPrompt(std::move(answers), IDNO) {}
    // References into the base class's recorder, so they also show prompts raised after
    // construction.
    const std::vector<CString>& texts = prompt.texts;
    const std::vector<UINT>& types = prompt.types;
};

const wchar_t kAskImport[] =
    L"This is an Animated GIF. Do you want to import it as an animation? (The GIF will be converted to FBF file)";

TEST(FBFLibrary, AnimatedGifBecomesAFrameByFrameFile)
{
    ScratchFolder folder;
    const CString gif = folder.File(L"spin.gif");
    WriteFileBytes(gif, MakeGif(10, 10));
    PromptAnswers prompts({IDYES});
    CFBFLibrary library;
    const CString fbf = library.ImportAnimatedGIF(gif);
    ASSERT_EQ(fbf, folder.File(L"spin.fbf"));
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_EQ(prompts.texts[0], CString(kAskImport));
    EXPECT_EQ(prompts.types[0], static_cast<UINT>(MB_YESNO));

    CBlockStorage store;
    ASSERT_TRUE(store.Open(fbf));
    int rate = 0, count = 0;
    store.GetInfo(rate, count);
    EXPECT_EQ(rate, 11); // (10 + 1) / 1.00 s + 0.5, truncated
    EXPECT_EQ(count, 10);
    // Entry 0 is not a frame; the ten frames are entries 1 to 10 and carry the same numbers as
    // tags.
    ASSERT_EQ(store.GetEntryCount(), 11);
    for (int i = 1; i <= 10; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "Frame %d", i);
        EXPECT_STREQ(store.GetEntry(i)->name, name);
        EXPECT_EQ(store.GetEntry(i)->tag, i);
    }
    // Lets go of the file before the library opens it.
    store.Close();

    CString path = fbf;
    const int id = library.AddFile(path);
    const BYTE expected[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int k = 0; k < 5; ++k) {
        int w = 0, h = 0, bpp = 0;
        BYTE* bits = library.GetFrame(id, k, w, h, bpp, FALSE, FALSE);
        ASSERT_NE(bits, nullptr);
        EXPECT_EQ(bpp, 4);
        // Bytes 12 to 15 are the last of the four pixels. Frame k = 4 is red again because the
        // palette index wraps at 4.
        EXPECT_EQ(Blob(bits + 12, bits + 16), Blob(expected[k % 4], expected[k % 4] + 4)) << k;
    }
}

TEST(FBFLibrary, GifImportDeclined)
{
    // The prompt count shows how far the import got: a single frame asks nothing, a refused import
    // asks once, and the overwrite question comes only after a yes to the first.
    const struct
    {
        const char* what;
        int frames;
        bool existing;
        std::vector<int> answers;
        size_t prompts;
    } cases[] = {
        {"single frame stays a picture", 1, false, {IDYES}, 0},
        {"import declined", 3, false, {IDNO}, 1},
        {"overwrite declined", 3, true, {IDYES, IDNO}, 2},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        const CString gif = folder.File(L"anim.gif");
        const CString fbf = folder.File(L"anim.fbf");
        WriteFileBytes(gif, MakeGif(c.frames, 5));
        if (c.existing)
            WriteFileBytes(fbf, {1, 2, 3});
        PromptAnswers prompts(c.answers);
        CFBFLibrary library;
        EXPECT_TRUE(library.ImportAnimatedGIF(gif).IsEmpty()) << c.what;
        EXPECT_EQ(prompts.texts.size(), c.prompts) << c.what;
        if (c.existing) {
            EXPECT_EQ(prompts.texts[1], L"File already exist. Overwrite?\n" + fbf);
            // Refusing must leave the old file byte for byte as it was.
            EXPECT_EQ(ReadFileBytes(fbf), (Blob{1, 2, 3}));
        } else {
            EXPECT_FALSE(FileExistsAt(fbf)) << c.what;
        }
    }
}

TEST(FBFLibrary, GifImportOverwritesWhenAllowed)
{
    ScratchFolder folder;
    const CString gif = folder.File(L"anim.gif");
    const CString fbf = folder.File(L"anim.fbf");
    WriteFileBytes(gif, MakeGif(2, 0));
    WriteFileBytes(fbf, {1, 2, 3});
    PromptAnswers prompts({IDYES, IDYES});
    CFBFLibrary library;
    EXPECT_EQ(library.ImportAnimatedGIF(gif), fbf);
    CBlockStorage store;
    // The three old bytes are no valid store, so a successful open proves that they were replaced.
    ASSERT_TRUE(store.Open(fbf));
    int rate = 0, count = 0;
    store.GetInfo(rate, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(rate, 10); // no delays at all
}

TEST(FBFLibrary, BrokenGifsStayQuiet)
{
    ScratchFolder folder;
    const CString gif = folder.File(L"broken.gif");
    Blob bytes = MakeGif(3, 5);
    // Header and palette take 25 bytes and the loop extension 19, so a cut at 40 falls inside that
    // extension, before any frame.
    bytes.resize(40);
    WriteFileBytes(gif, bytes);
    // Yes is queued so that a wrongly raised prompt would let the import go on; none may appear at
    // all.
    PromptAnswers prompts({IDYES, IDYES});
    CFBFLibrary library;
    EXPECT_TRUE(library.ImportAnimatedGIF(gif).IsEmpty());
    EXPECT_TRUE(library.ImportAnimatedGIF(folder.File(L"missing.gif")).IsEmpty());
    EXPECT_TRUE(prompts.texts.empty());
}

} // namespace
