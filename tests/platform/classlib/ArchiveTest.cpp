/*
 * Pins down the byte format of CArchive by storing values, comparing the result with hand-written
 * bytes and loading them back. StoreBytes runs a callback on a storing archive and returns its
 * bytes, LoadBytes runs one on a loading archive over given bytes, and ArchiveFailure returns the
 * cause of the exception that a load throws. Concat and ClassHeader build the object streams, both
 * the expected and the broken ones. Those streams rest on one numbering shared by classes and
 * objects: it starts at 1, a new class or object takes the next index, and 0 means null.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/platform/classlib/ArchiveTestSupport.h"

// The 1 is the schema that goes into the class header; a stream that gives 2 for CTestItem is
// refused with badSchema.
IMPLEMENT_SERIAL(CTestItem, CObject, 1)
IMPLEMENT_SERIAL(CTestOther, CObject, 1)

namespace {

// Serialisable with a versionable schema, recording the schema it was read with.
class CVersioned : public CObject
{
    DECLARE_SERIAL(CVersioned)
public:
    // Stores nothing, so an object of this class is only a class tag in the stream. The schema can
    // be fetched once per object: a second GetObjectSchema call gives -1.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            m_loadedSchema = ar.GetObjectSchema();
    }
    UINT m_loadedSchema = 0;
};
// The flag makes loading accept a schema other than 0x2A and leaves the decision to Serialize.
IMPLEMENT_SERIAL(CVersioned, CObject, VERSIONABLE_SCHEMA | 0x2A)

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Builds what precedes the first object of a class: the tag 0xFFFF, the schema and the name length
// as little-endian WORDs, then the name without a terminator. Schema 1 and "CTestItem" give FF FF
// 01 00 09 00 and nine letters, 15 bytes. The high length byte is fixed at 0, so names must stay
// below 256 characters.
Bytes ClassHeader(WORD schema, const char* name)
{
    Bytes b = {
        0xFF, 0xFF, static_cast<BYTE>(schema), static_cast<BYTE>(schema >> 8), static_cast<BYTE>(std::strlen(name)), 0};
    for (const char* p = name; *p != 0; ++p)
        b.push_back(static_cast<BYTE>(*p));
    return b;
}

} // namespace

TEST(Archive, ScalarsAreLittleEndianWithFixedWidths)
{
    Bytes bytes = StoreBytes([](CArchive& ar) {
        // The casts pick the overload and with it the stored width. The widths add up to 53 bytes,
        // with no padding or type marks between values, so one wrong width would shift everything
        // after it.
        ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<LONG>(-2)
           << static_cast<DWORD>(0x89ABCDEF) << 7 << 8u << static_cast<short>(-3) << 'A' << L'Z' << true << 1.5f << 2.0
           << static_cast<LONGLONG>(-1) << static_cast<ULONGLONG>(0x0102030405060708ULL);
    });
    const Bytes expected = {0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0x07, 0x00, 0x00,
                            0x00, 0x08, 0x00, 0x00, 0x00, 0xFD, 0xFF, 0x41, 0x5A, 0x00, 0x01, 0x00, 0x00, 0xC0,
                            0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                            0xFF, 0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(expected, bytes);

    LoadBytes(bytes, [](CArchive& ar) {
        BYTE by;
        WORD w;
        LONG l;
        DWORD dw;
        int i;
        unsigned u;
        short s;
        char c;
        wchar_t wc;
        bool b;
        float f;
        double d;
        LONGLONG ll;
        ULONGLONG ull;
        // The stream carries no types, so the reads must repeat the order and types of the writes.
        ar >> by >> w >> l >> dw >> i >> u >> s >> c >> wc >> b >> f >> d >> ll >> ull;
        EXPECT_EQ(0x12, by);
        EXPECT_EQ(0x3456, w);
        EXPECT_EQ(-2, l);
        EXPECT_EQ(0x89ABCDEFu, dw);
        EXPECT_EQ(7, i);
        EXPECT_EQ(8u, u);
        EXPECT_EQ(-3, s);
        EXPECT_EQ('A', c);
        EXPECT_EQ(L'Z', wc);
        EXPECT_TRUE(b);
        EXPECT_EQ(1.5f, f);
        EXPECT_EQ(2.0, d);
        EXPECT_EQ(-1, ll);
        EXPECT_EQ(0x0102030405060708ULL, ull);
        EXPECT_TRUE(ar.IsBufferEmpty());
    });
}

// A wide string starts with the marker FF FE FF, then its length in characters: one byte up to
// 254, else FF and a WORD, else FF FF FF and a DWORD. 65534 already needs the DWORD, because FF
// followed by the WORD 0xFFFE would be the marker itself. 70000 is 0x11170, stored as 70 11 01 00.
TEST(Archive, StringLengthForms)
{
    struct Case
    {
        int length;
        Bytes header;
    };
    const Case cases[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {65534, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        CString text;
        // Every seventh character lies above 0xFF, so a lost high byte would show: index 0 is
        // 0x161, index 1 is 0x62.
        for (int i = 0; i < c.length; ++i)
            text.AppendChar(static_cast<wchar_t>(L'a' + i % 26 + (i % 7 == 0 ? 0x100 : 0)));
        Bytes bytes = StoreBytes([&](CArchive& ar) { ar << text; });
        // Checked with ASSERT because the header comparison below takes a range that must exist.
        ASSERT_EQ(c.header.size() + 2 * static_cast<size_t>(c.length), bytes.size());
        EXPECT_EQ(c.header, Bytes(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(c.header.size())));
        if (c.length > 7) {
            size_t h = c.header.size();
            EXPECT_EQ(0x61, bytes[h]); // 'a' + 0x100: UTF-16LE
            EXPECT_EQ(0x01, bytes[h + 1]);
            EXPECT_EQ(0x62, bytes[h + 2]);
            EXPECT_EQ(0x00, bytes[h + 3]);
        }
        // Old content must be replaced, even by the empty string.
        CString back(L"stale");
        LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
        EXPECT_TRUE(back == text);
    }
}

TEST(Archive, EightBitStringsReadWithoutMarker)
{
    // Widened by the same kind of conversion as the loaded text, so the test does not depend on
    // one particular code page.
    CString expectedHigh("\xE9t\xE9"); // through the ANSI code page
    struct Case
    {
        Bytes bytes;
        CString expected;
    };
    // A length of 256 does not fit the byte form: FF announces the WORD 0x0100, stored as 00 01.
    Bytes long8 = {0xFF, 0x00, 0x01};
    long8.insert(long8.end(), 256, 'x');
    const Case cases[] = {
        {{0x00}, L""},
        {{0x03, 'a', 'b', 'c'}, L"abc"},
        {{0x03, 0xE9, 't', 0xE9}, expectedHigh},
        {long8, CString(L'x', 256)},
    };
    for (const Case& c : cases) {
        CString s;
        LoadBytes(c.bytes, [&](CArchive& ar) {
            ar >> s;
            EXPECT_TRUE(ar.IsBufferEmpty());
        });
        EXPECT_TRUE(s == c.expected) << CStringA(s).GetString();
    }
    // A narrow string is written in that form, and read back into a wide one.
    Bytes bytes = StoreBytes([](CArchive& ar) { ar << CStringA("hi"); });
    EXPECT_EQ((Bytes{0x02, 'h', 'i'}), bytes);
    CStringA narrow;
    // The stored form does not bind the reader: text with the wide marker is converted when the
    // target is narrow.
    LoadBytes(StoreBytes([](CArchive& ar) { ar << CString(L"wide"); }), [&](CArchive& ar) { ar >> narrow; });
    EXPECT_TRUE(narrow == "wide");
}

// A count is a WORD up to 0xFFFE; 0xFFFF announces a DWORD, and 0xFFFFFFFF in that announces eight
// bytes. A count equal to an announcing value therefore has to move to the next width. Unlike a
// string length, 0xFFFE stays a WORD here, as there is no marker to confuse it with.
TEST(Archive, CountForms)
{
    struct Case
    {
        DWORD_PTR count;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0xFFFFFFFE, {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(c.bytes, bytes);
        DWORD_PTR back = 0;
        LoadBytes(bytes, [&](CArchive& ar) { back = ar.ReadCount(); });
        EXPECT_EQ(c.count, back);
    }
}

TEST(Archive, ShortDataThrowsEndOfFile)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        std::function<void(CArchive&)> read;
    };
    auto readInt = [](CArchive& ar) {
        int i;
        ar >> i;
    };
    auto readString = [](CArchive& ar) {
        CString s;
        ar >> s;
    };
    auto readDouble = [](CArchive& ar) {
        double d;
        ar >> d;
    };
    // Each stream stops inside an item. In "cut body" the length 3 calls for six bytes and three
    // are left. In "cut class name" nine letters are due and two are there, so the end of the data
    // is reported before the class can be looked up.
    const Case cases[] = {
        {"int from 3 bytes", {1, 2, 3}, readInt},
        {"int from nothing", {}, readInt},
        {"double from 7 bytes", {1, 2, 3, 4, 5, 6, 7}, readDouble},
        {"string: marker only", {0xFF, 0xFE, 0xFF}, readString},
        {"string: cut 16-bit length", {0xFF, 0xFE, 0xFF, 0xFF, 0x10}, readString},
        {"string: cut body", {0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b'}, readString},
        {"string: cut 8-bit body", {0x05, 'a', 'b'}, readString},
        {"count: cut", {0xFF, 0xFF, 0x01}, [](CArchive& ar) { ar.ReadCount(); }},
        {"object: cut class name",
         {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C', 'T'},
         [](CArchive& ar) {
             CObject* p;
             ar >> p;
         }},
        {"EnsureRead",
         {1, 2},
         [](CArchive& ar) {
             BYTE b[3];
             ar.EnsureRead(b, 3);
         }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CArchiveException::endOfFile, ArchiveFailure(c.bytes, c.read)) << c.what;
}

// Read reports a short count and then 0 at the end, where EnsureRead throws endOfFile.
TEST(Archive, ReadReturnsWhatIsThere)
{
    LoadBytes({1, 2, 3}, [](CArchive& ar) {
        BYTE buf[8] = {};
        EXPECT_EQ(3u, ar.Read(buf, 8));
        EXPECT_EQ(3, buf[2]);
        EXPECT_EQ(0u, ar.Read(buf, 8));
    });
}

TEST(Archive, LargeBlocksPassTheBuffer)
{
    Bytes block(10000);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<BYTE>(i * 7);
    // The small values on both sides show that the block keeps its place in the stream: 4 + 10000
    // + 4 bytes.
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar << 1;
        ar.Write(block.data(), static_cast<UINT>(block.size()));
        ar << 2;
    });
    ASSERT_EQ(10008u, bytes.size());
    LoadBytes(bytes, [&](CArchive& ar) {
        int a, b;
        Bytes back(block.size());
        ar >> a;
        ar.EnsureRead(back.data(), static_cast<UINT>(back.size()));
        ar >> b;
        EXPECT_EQ(1, a);
        EXPECT_EQ(block, back);
        EXPECT_EQ(2, b);
    });
}

TEST(Archive, WrongDirectionThrows)
{
    // The cause names what the archive can do, so reading from a storing one gives writeOnly. It
    // is copied before Delete releases the exception, and -1 means that nothing was thrown.
    EXPECT_EQ(CArchiveException::writeOnly, [] {
        try {
            StoreBytes([](CArchive& ar) {
                int i;
                ar >> i;
            });
        } catch (CArchiveException* e) {
            int cause = e->m_cause;
            e->Delete();
            return cause;
        }
        return -1;
    }());
    EXPECT_EQ(CArchiveException::readOnly, ArchiveFailure({}, [](CArchive& ar) { ar << 1; }));
}

TEST(Archive, CloseOfLoadingArchiveGivesBackReadAhead)
{
    CMemFile file;
    BYTE data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    file.Write(data, 10);
    file.SeekToBegin();
    // Built directly on the file, since the position has to be looked at after Close.
    CArchive ar(&file, CArchive::load);
    int i;
    ar >> i;
    ar.Close();
    // Of the ten bytes only the four of the int were consumed, so the next reader of the file must
    // start at 4, however much the archive had buffered.
    EXPECT_EQ(4u, file.GetPosition());
    EXPECT_EQ(nullptr, ar.GetFile());
}

TEST(Archive, TextLines)
{
    Bytes bytes = StoreBytes([](CArchive& ar) {
        ar.WriteString(L"first\r\nsecond\n");
        ar.WriteString(L"last");
    });
    // WriteString adds no marker, length or line end: 7 + 7 + 4 characters of two bytes each.
    EXPECT_EQ(2u * 18, bytes.size());
    LoadBytes(bytes, [](CArchive& ar) {
        // ReadString drops the line end, with or without the carriage return. A last line without
        // one still counts as a line; only the call after it returns false.
        CString line;
        ASSERT_TRUE(ar.ReadString(line));
        EXPECT_TRUE(line == L"first");
        ASSERT_TRUE(ar.ReadString(line));
        EXPECT_TRUE(line == L"second");
        ASSERT_TRUE(ar.ReadString(line));
        EXPECT_TRUE(line == L"last");
        EXPECT_FALSE(ar.ReadString(line));
    });
}

TEST(Archive, ObjectsWithClassTagsAndReferences)
{
    CTestItem a(0x11);
    CTestItem b(0x22);
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &a << &b << &a << static_cast<CObject*>(nullptr); });
    const Bytes expected = Concat({
        ClassHeader(1, "CTestItem"),
        {0x11, 0, 0, 0}, // new class (index 1), object a (index 2)
        {0x01, 0x80, 0x22, 0, 0, 0}, // class reference 1, object b (index 3)
        {0x02, 0x00}, // a again: object reference 2
        {0x00, 0x00}, // null
    });
    EXPECT_EQ(expected, bytes);

    LoadBytes(bytes, [](CArchive& ar) {
        CTestItem* p1 = nullptr;
        CTestItem* p2 = nullptr;
        CTestItem* p3 = nullptr;
        CTestItem dummy;
        // Starts out non-null, so the check below proves that a stored null is assigned.
        CObject* p4 = &dummy;
        ar >> p1 >> p2 >> p3 >> p4;
        // The third pointer is the first object again, so owning it too would delete that object
        // twice.
        std::unique_ptr<CTestItem> own1(p1), own2(p2);
        ASSERT_NE(nullptr, p1);
        ASSERT_NE(nullptr, p2);
        EXPECT_EQ(0x11, p1->m_value);
        EXPECT_EQ(0x22, p2->m_value);
        EXPECT_EQ(p1, p3);
        EXPECT_EQ(nullptr, p4);
        EXPECT_TRUE(p1->IsKindOf(RUNTIME_CLASS(CTestItem)));
    });
}

TEST(Archive, BigIndicesUseTheLongTags)
{
    // 0x8000 objects fill indices 2..0x8001; the next new class gets 0x8002.
    std::vector<std::unique_ptr<CTestItem>> items;
    // A WORD tag uses its high bit for classes and 0x7FFF to announce a DWORD index, so 0x7FFE is
    // the last index that fits. This many objects go past it.
    for (int i = 0; i < 0x8000; ++i)
        items.push_back(std::make_unique<CTestItem>(i));
    CTestOther other;
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        for (auto& p : items)
            ar << p.get();
        ar << items.back().get();
        ar.WriteClass(RUNTIME_CLASS(CTestOther));
        ar.WriteClass(RUNTIME_CLASS(CTestOther));
        ar << &other;
    });
    // Only the end is compared, as the objects before it are checked by loading them. CTestOther's
    // header takes index 0x8002 although no object follows it, and both later uses refer to that
    // index.
    Bytes tail = Concat({
        {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00}, // object 0x8001
        ClassHeader(1, "CTestOther"), // class 0x8002
        {0xFF, 0x7F, 0x02, 0x80, 0x00, 0x80}, // class reference 0x80000000 | 0x8002
        {0xFF, 0x7F, 0x02, 0x80, 0x00, 0x80}, // the object's class, then no data
    });
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(tail, Bytes(bytes.end() - static_cast<ptrdiff_t>(tail.size()), bytes.end()));

    LoadBytes(bytes, [](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> loaded;
        CTestItem* p = nullptr;
        for (int i = 0; i < 0x8000; ++i) {
            ar >> p;
            loaded.emplace_back(p);
            ASSERT_EQ(i, p->m_value);
        }
        CTestItem* again = nullptr;
        // Not added to the owners, because it is the object that was loaded last.
        ar >> again;
        EXPECT_EQ(p, again);
        EXPECT_EQ(RUNTIME_CLASS(CTestOther), ar.ReadClass());
        EXPECT_EQ(RUNTIME_CLASS(CTestOther), ar.ReadClass());
        CTestOther* o = nullptr;
        ar >> o;
        loaded.emplace_back(o);
        EXPECT_NE(nullptr, o);
    });
}

TEST(Archive, ClassReferencesAndSchema)
{
    Bytes bytes = StoreBytes([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CVersioned));
        // The class is already in the table, so this stores only the reference 0x8001 to index 1.
        ar.SerializeClass(RUNTIME_CLASS(CVersioned));
    });
    // VERSIONABLE_SCHEMA is not stored: the WORD holds 42.
    EXPECT_EQ(Concat({ClassHeader(0x2A, "CVersioned"), {0x01, 0x80}}), bytes);

    // A stream with an older schema: accepted, and the object sees the number.
    Bytes older = Concat({ClassHeader(7, "CVersioned"), {0x01, 0x80}, {0x01, 0x80}});
    LoadBytes(older, [](CArchive& ar) {
        UINT schema = 0;
        // Asking for CObject accepts the class because it derives from it.
        EXPECT_EQ(RUNTIME_CLASS(CVersioned), ar.ReadClass(RUNTIME_CLASS(CObject), &schema));
        EXPECT_EQ(7u, schema);
        ar.SerializeClass(RUNTIME_CLASS(CVersioned));
        EXPECT_EQ(7u, ar.GetObjectSchema());
        // The first call used up the number.
        EXPECT_EQ(static_cast<UINT>(-1), ar.GetObjectSchema());
        CVersioned* p = nullptr;
        ar >> p;
        std::unique_ptr<CVersioned> own(p);
        // The object's tag is only a reference, so its schema comes from the header read earlier.
        EXPECT_EQ(7u, p->m_loadedSchema);
    });
}

TEST(Archive, BadStreamsThrowTheirCause)
{
    auto readItem = [](CArchive& ar) {
        CTestItem* p = nullptr;
        ar >> p;
        delete p;
    };
    struct Case
    {
        const char* what;
        Bytes bytes;
        int cause;
    };
    const Case cases[] = {
        {"unknown class", ClassHeader(1, "CNoSuchClass"), CArchiveException::badClass},
        {"wrong schema", Concat({ClassHeader(2, "CTestItem"), {0, 0, 0, 0}}), CArchiveException::badSchema},
        {"other class", ClassHeader(1, "CTestOther"), CArchiveException::badClass},
        {"object index out of range", {0x05, 0x00}, CArchiveException::badIndex},
        {"class index out of range", {0x03, 0x80}, CArchiveException::badIndex},
        {"object index naming a class", Concat({ClassHeader(1, "CTestItem"), {1, 0, 0, 0}, {0x01, 0x00}}),
         CArchiveException::badIndex},
    };
    // Two reads, because the last case needs a good item first: it puts the class at index 1 and
    // the object at 2, and then the tag 1 names a class where an object is due. The other cases
    // fail in the first read.
    for (const Case& c : cases) {
        EXPECT_EQ(c.cause, ArchiveFailure(c.bytes,
                                          [&](CArchive& ar) {
                                              readItem(ar);
                                              readItem(ar);
                                          }))
            << c.what;
    }
}

TEST(Archive, MapObjectTakesTheNextIndex)
{
    CTestItem a(5);
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        // Takes index 1 without writing anything, so storing the object afterwards gives only a
        // reference to it.
        ar.MapObject(&a);
        ar << &a;
    });
    EXPECT_EQ((Bytes{0x01, 0x00}), bytes);
    CTestItem existing(9);
    LoadBytes(bytes, [&](CArchive& ar) {
        // Loading has to map its object at the same point, or the reference 1 would be out of
        // range. The pointer read is then the existing object and must not be deleted.
        ar.MapObject(&existing);
        CTestItem* p = nullptr;
        ar >> p;
        EXPECT_EQ(&existing, p);
    });
}
