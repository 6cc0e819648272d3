/*
 * Checks property exchange over a binary archive, mostly by comparing exact bytes and then reading
 * them back. One exchange routine serves both directions, with the archive's mode deciding which.
 * Names are not stored, so values must be read in the order and with the types they were written.
 * StoreBytes and LoadBytes run a callback on a storing or loading archive. The later tests cover
 * short and damaged data, the archive's object map, counts and sections.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/COleDateTime.h"
#include "platform/classlib/COleVariant.h"
#include "tests/toolkit/foundation/PropExchangeTestSupport.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"

namespace {

// A serialisable toolkit-style class: schema 42, versionable.
class CSampleObject : public CObject
{
    DECLARE_SERIAL(CSampleObject)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nValue;
        else
            ar >> m_nValue;
    }
    int m_nValue = 0;
};
// The 42 is written beside the class name when an object is stored. VERSIONABLE_SCHEMA lets a
// class read other schema numbers itself, where a mismatch would otherwise raise an exception.
IMPLEMENT_SERIAL(CSampleObject, CObject, VERSIONABLE_SCHEMA | 42)

// Fails while reading, the way a damaged stream does.
class CFailingObject : public CObject
{
public:
    void Serialize(CArchive& ar) override
    {
        // Storing works and writes a number; loading throws before it reads anything.
        if (ar.IsLoading())
            AfxThrowArchiveException(CArchiveException::badSchema);
        ar << 5;
    }
};

// Runs f on a loading archive over the bytes and returns the cause of the archive exception it
// raises, or -1 if it raises none. Other exceptions pass through.
int ArchiveCause(const Bytes& bytes, const std::function<void(CXTPPropExchange*)>& f)
{
    try {
        LoadBytes(bytes, [&](CArchive& ar) {
            CXTPPropExchangeArchive px(ar);
            f(&px);
        });
    } catch (CArchiveException* e) {
        // The cause is copied first, because Delete frees the exception object.
        int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}

} // namespace

TEST(CXTPPropExchangeArchiveTest, ExchangeRoutineIsWrittenByteForByteAndReadBack)
{
    SampleSettings stored = SampleSettings::Filled();
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        stored.Exchange(&px);
    });
    // Numbers are stored lowest byte first: 640 is 0x280, hence 80 02 00 00. FF FE FF is the
    // archive's mark for Unicode text, followed by the length in characters. The byte block has a
    // 16 bit count in front, the item list a 32 bit one.
    const Bytes expected = {
        0xBF, 0xAD, 0xF0, 0x0F, 0x2A, 0x00, 0x00, 0x00, // tagged schema 42
        0x80, 0x02, 0x00, 0x00, // Width 640
        0xFE, 0xFF, // Short -2
        0x01, 0x00, 0x00, 0x00, // Customizable, written though default
        0xFF, 0xFE, 0xFF, 0x02, 0x48, 0x00, 0x69, 0x00, // "Hi"
        0x01, 0,    0,    0,    0x02, 0,    0,    0,    0x03, 0, 0, 0, 0x04, 0, 0, 0, // rectangle
        0x02, 0x00, 0x3C, 0x01, // count form, bytes
        0x03, 0x00, 0x00, 0x00, // Count
        0x07, 0,    0,    0,    0x08, 0,    0,    0,    0x09, 0, 0, 0, // the items, without names
    };
    EXPECT_EQ(bytes, expected);

    SampleSettings loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        loaded.Exchange(&px);
        EXPECT_EQ(px.GetSchema(), 42u);
    });
    EXPECT_TRUE(loaded == stored);
}

TEST(CXTPPropExchangeArchiveTest, DataWithoutSchemaMarkerReadsAsSchema17)
{
    // These four bytes are the value 640 itself. The search for the marker must leave them unread,
    // or PX_Int would find the stream empty.
    const Bytes old = {0x80, 0x02, 0x00, 0x00};
    LoadBytes(old, [](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        EXPECT_TRUE(px.ExchangeSchemaTagged());
        EXPECT_EQ(px.GetSchema(), 17u);
        int nWidth = 0;
        PX_Int(&px, L"Width", nWidth, 0);
        EXPECT_EQ(nWidth, 640);
    });
    // Shorter than a marker: nothing is consumed either.
    LoadBytes({0x07, 0x00}, [](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        px.ExchangeSchemaTagged();
        EXPECT_EQ(px.GetSchema(), 17u);
        short n = 0;
        PX_Short(&px, L"N", n, 0);
        EXPECT_EQ(n, 7);
    });
}

TEST(CXTPPropExchangeArchiveTest, ValueFormsOfEveryType)
{
    struct Values
    {
        BYTE by = 200;
        double d = 1.5;
        // The initialiser gives the low half, then the high half, which matches the order in the
        // stream.
        CY cy = {{0x01020304, -1}};
        COleDateTime dt = COleDateTime(1.5);
        COleVariant var = COleVariant(5L);
        CSize size = CSize(-1, 2);
    };
    // One exchange writes and reads the record.
    const auto exchange = [](CXTPPropExchange* pPX, Values& v) {
        PX_Byte(pPX, L"B", v.by, 0);
        pPX->ExchangeValue(L"D", VT_R8, &v.d, nullptr);
        pPX->ExchangeValue(L"C", VT_CY, &v.cy, nullptr);
        pPX->ExchangeValue(L"T", VT_DATE, &v.dt, nullptr);
        pPX->ExchangeValue(L"V", VT_VARIANT, &v.var, nullptr);
        PX_Size(pPX, L"S", v.size, CSize(0, 0));
    };
    Values in;
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        exchange(&px, in);
        BSTR bstr = nullptr;
        // A null string succeeds but adds no bytes, and the unsupported type is refused without
        // writing. That is why the expected bytes end with the size.
        EXPECT_TRUE(px.ExchangeValue(L"Nothing", VT_BSTR, &bstr, nullptr));
        int n = 0;
        EXPECT_FALSE(px.ExchangeValue(L"Unknown", VT_I8, &n, nullptr));
    });
    // The double 1.5 is 0x3FF8000000000000, so only its last two bytes are not zero. The date has
    // four bytes of status before the same double. The variant starts with its 16 bit type, 3 for
    // a 32 bit integer, followed by the value 5.
    const Bytes expected = {
        0xC8, // byte
        0,    0,    0,    0,    0,    0,    0xF8, 0x3F, // double
        0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, // currency, low half first
        0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0xF8, 0x3F, // date: status, days
        0x03, 0x00, 0x05, 0x00, 0x00, 0x00, // variant
        0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, // size
    };
    EXPECT_EQ(bytes, expected);

    Values out;
    // A new Values already holds the numbers that were stored, so each field is changed first;
    // otherwise a value that was never read would go unnoticed.
    out.by = 0;
    out.d = 0;
    out.cy.int64 = 0;
    out.dt = COleDateTime();
    out.var = COleVariant();
    out.size = CSize(0, 0);
    LoadBytes(bytes, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        exchange(&px, out);
    });
    EXPECT_EQ(out.by, in.by);
    EXPECT_EQ(out.d, in.d);
    EXPECT_EQ(out.cy.int64, in.cy.int64);
    EXPECT_EQ(out.dt, in.dt);
    EXPECT_TRUE(out.var == in.var);
    EXPECT_EQ(out.size, in.size);
}

TEST(CXTPPropExchangeArchiveTest, ShortStreamsRaiseTheArchiveException)
{
    // A rectangle needs four numbers of four bytes, and the stream ends after three.
    const Bytes threeInts = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    EXPECT_EQ(ArchiveCause(threeInts,
                           [](CXTPPropExchange* pPX) {
                               CRect rc(9, 9, 9, 9);
                               pPX->ExchangeValue(L"R", VT_DAV_RECT, static_cast<RECT*>(&rc), nullptr);
                           }),
              CArchiveException::endOfFile);
    EXPECT_EQ(ArchiveCause({5, 0, 0},
                           [](CXTPPropExchange* pPX) {
                               CSize size;
                               PX_Size(pPX, L"S", size, CSize());
                           }),
              CArchiveException::endOfFile);
    // The length promises five characters, but the data ends after the first, 41 00.
    EXPECT_EQ(ArchiveCause({0xFF, 0xFE, 0xFF, 0x05, 0x41, 0x00},
                           [](CXTPPropExchange* pPX) {
                               CString s;
                               PX_String(pPX, L"S", s, L"");
                           }),
              CArchiveException::endOfFile);
}

TEST(CXTPPropExchangeArchiveTest, BinaryCountsPastTheDataFail)
{
    // A count of 0xFFFFFFFE bytes over a stream of four: refused, nothing huge allocated.
    const Bytes damaged = {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4};
    LoadBytes(damaged, [](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        // A null pointer asks the call to allocate the block; after the failure it is still null,
        // so there is nothing to free.
        BYTE* p = nullptr;
        DWORD n = 0;
        EXPECT_FALSE(PX_Binary(&px, L"Data", p, n));
        EXPECT_EQ(p, nullptr);
    });
    // A caller buffer smaller than the block.
    LoadBytes({0x03, 0x00, 1, 2, 3}, [](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        BYTE buffer[2] = {};
        BYTE* p = buffer;
        // With a buffer passed in, n gives its capacity. The stored count of 3 exceeds 2, so the
        // read is refused.
        DWORD n = sizeof(buffer);
        EXPECT_FALSE(px.ExchangeBinary(L"Data", p, n));
    });
}

TEST(CXTPPropExchangeArchiveTest, ObjectsEnterTheArchivesObjectMap)
{
    CSampleObject object;
    object.m_nValue = 0x11;
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        CObject* p = &object;
        // This writes the class and enters the object in the map, but not its contents, so
        // Serialize has to follow.
        EXPECT_TRUE(px.ExchangeObject(p, RUNTIME_CLASS(CObject)));
        object.Serialize(ar);
        // The class took map entry 1 and the object entry 2, so this second store writes only the
        // number 2.
        ar << static_cast<const CObject*>(&object); // now a reference to map entry 2
    });
    // FF FF announces a new class, then come schema 42 as 2A 00 and the name's length of 13 as 0D
    // 00, followed by the name without a terminator.
    Bytes expected = {0xFF, 0xFF, 0x2A, 0x00, 0x0D, 0x00};
    for (char c : std::string("CSampleObject"))
        expected.push_back(static_cast<BYTE>(c));
    Bytes tail = {0x11, 0x00, 0x00, 0x00, 0x02, 0x00};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(bytes, expected);

    LoadBytes(bytes, [](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        CObject* p = nullptr;
        // Loading mirrors the store: the object is created from the stored class, and its value is
        // read only by the Serialize call below. The object must be in the map by then, or the
        // reference that follows would not resolve.
        ASSERT_TRUE(px.ExchangeObject(p, RUNTIME_CLASS(CObject)));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CSampleObject)));
        EXPECT_EQ(px.GetSchema(), 42u); // the class's stored schema
        p->Serialize(ar);
        CObject* pRef = nullptr;
        ar >> pRef;
        EXPECT_EQ(pRef, p);
        EXPECT_EQ(static_cast<CSampleObject*>(p)->m_nValue, 0x11);
        // The test owns the created object; pRef is the same pointer, so there is one delete.
        delete p;
    });

    // A stored class that is not of the expected kind.
    Bytes wrongKind = StoreBytes([](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        CRuntimeClass* pClass = RUNTIME_CLASS(CSampleObject);
        // A class reference alone is enough here, because the kind is checked before an object is
        // made.
        PX_ClassRef(&px, L"Class", pClass, nullptr);
    });
    EXPECT_EQ(ArchiveCause(wrongKind,
                           [](CXTPPropExchange* pPX) {
                               CObject* p = nullptr;
                               // CSampleObject derives from CObject but not from CException, so
                               // the stored class is refused.
                               pPX->ExchangeObject(p, RUNTIME_CLASS(CException));
                           }),
              CArchiveException::badClass);
}

TEST(CXTPPropExchangeArchiveTest, SerializeWritesInlineAndCountsUseTheCountForm)
{
    CSampleObject object;
    object.m_nValue = 3;
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        // Unlike ExchangeObject, this writes only the contents, with no class and no map entry, so
        // the reader must supply an object of the right type.
        EXPECT_TRUE(PX_Serialize(&px, L"Object", &object));
        // 0x10000 does not fit in 16 bits, so FF FF comes first and then the count in 32 bits.
        px.StoreCount(0x10000);
        // No count is stored with raw bytes: the reader has to know that there are two.
        EXPECT_TRUE(px.StoreBytes(L"Raw", "ab", 2));
    });
    const Bytes expected = {0x03, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00, 'a', 'b'};
    EXPECT_EQ(bytes, expected);
    LoadBytes(bytes, [](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        CSampleObject back;
        EXPECT_TRUE(PX_Serialize(&px, L"Object", &back));
        EXPECT_EQ(back.m_nValue, 3);
        EXPECT_EQ(px.LoadCount(), 0x10000u);
        char raw[2] = {};
        EXPECT_EQ(px.LoadBytes(L"Raw", raw, 2), 2u);
        EXPECT_EQ(raw[1], 'b');
    });
    // An archive exception inside Serialize becomes a false result.
    LoadBytes({5, 0, 0, 0}, [](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        CFailingObject failing;
        EXPECT_FALSE(PX_Serialize(&px, L"Object", &failing));
    });
}

TEST(CXTPPropExchangeArchiveTest, SectionsShareTheArchiveAndItsSettings)
{
    Bytes bytes = StoreBytes([](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        int nContext = 0;
        // The context is set before the section is created, and the section then reports the same
        // one.
        px.SetContext(&nContext);
        // Values have no names in the stream, so a reader could not tell that a default was left
        // out and would take the next value in its place.
        EXPECT_FALSE(px.CanOmitDefaults());
        EXPECT_TRUE(px.SupportsBinaryValues());
        CXTPPropExchangeSection section(px.CreateSection(L"Sub"));
        EXPECT_TRUE(section->IsChild());
        EXPECT_EQ(section->GetContext(), &nContext);
        int n = 4;
        PX_Int(section, L"N", n, 4); // written though equal to the default
    });
    // The section adds neither its name nor a marker, so the integer is all there is.
    EXPECT_EQ(bytes, Bytes({4, 0, 0, 0}));
}
