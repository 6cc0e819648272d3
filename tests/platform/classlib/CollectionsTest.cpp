/*
 * Checks the arrays, lists and maps of the class library, both in memory and in their archive
 * form. The tests build a container, change it step by step and compare its whole content with a
 * plain vector, so later results depend on the earlier steps. The serialisation tests compare the
 * exact bytes as well as the content read back. Containers of pointers hold objects that the tests
 * own, which matters most where loading has created the objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "tests/platform/classlib/ArchiveTestSupport.h"

// A key type of the caller's own, hashed through a specialisation.
template <>
inline UINT HashKey<const POINT&>(const POINT& key)
{
    // The order of the coordinates matters: {1, 2} gives 33 and {2, 1} gives 63.
    return static_cast<UINT>(key.x * 31 + key.y);
}
// Equality is needed besides the hash, as different points can share one: {0, 31} and {1, 0} both
// give 31. Both specialisations must come before the first use of a map with POINT keys.
template <>
inline BOOL CompareElements<POINT, POINT>(const POINT* a, const POINT* b)
{
    return a->x == b->x && a->y == b->y;
}

namespace {

// Tells whether f throws a CInvalidArgException, which is released here. Other exceptions pass on
// to the test.
template <class F>
bool ThrowsInvalidArg(F f)
{
    try {
        f();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

std::vector<int> ToVector(const CArray<int>& a)
{
    return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

template <class LIST>
std::vector<int> Values(const LIST& list)
{
    std::vector<int> v;
    // GetNext returns the element at pos and then moves pos on, to null after the last, so the
    // loop has no step of its own. The cast requires a list that holds nothing but CTestItem
    // objects.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        v.push_back(static_cast<const CTestItem*>(list.GetNext(pos))->m_value);
    return v;
}

} // namespace

TEST(Collections, ArrayGrowsInsertsAndRemoves)
{
    CArray<int> a;
    EXPECT_TRUE(a.IsEmpty());
    // Add returns the index of the new element.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i, a.Add(i * 10));
    EXPECT_EQ(4, a.GetUpperBound());
    // Puts two copies of 5 in front of index 1.
    a.InsertAt(1, 5, 2);
    EXPECT_EQ((std::vector<int>{0, 5, 5, 10, 20, 30, 40}), ToVector(a));
    // The second argument is a count: 0, 5 and 5 go.
    a.RemoveAt(0, 3);
    EXPECT_EQ((std::vector<int>{10, 20, 30, 40}), ToVector(a));
    a.InsertAt(6, 99); // past the end: the gap is zero-filled
    EXPECT_EQ((std::vector<int>{10, 20, 30, 40, 0, 0, 99}), ToVector(a));
    // The 100 is the step for later growth and does not affect the size.
    a.SetSize(2, 100);
    EXPECT_EQ((std::vector<int>{10, 20}), ToVector(a));
    // The regained elements are zero; the 30 and 40 that were cut off do not come back.
    a.SetSize(4);
    EXPECT_EQ((std::vector<int>{10, 20, 0, 0}), ToVector(a));
    a[3] = 7;
    a.SetAt(2, 6);
    a.ElementAt(0) += 1;
    // Index 5 lies beyond the four elements, so the array grows to six and index 4 is filled with
    // zero.
    a.SetAtGrow(5, 1);
    EXPECT_EQ((std::vector<int>{11, 20, 6, 7, 0, 1}), ToVector(a));

    CArray<int> b;
    b.Copy(a);
    // Append returns the index of the first appended element, which is the old size.
    EXPECT_EQ(6, b.Append(a));
    EXPECT_EQ(12, b.GetSize());
    // Inserts all six elements of a, giving 12 + 6 = 18, and b[2] is then a[1].
    b.InsertAt(1, &a);
    EXPECT_EQ(18, b.GetSize());
    EXPECT_EQ(20, b[2]);
    b.RemoveAll();
    EXPECT_EQ(0, b.GetSize());

    // The size is 6, so index 6 is the first one outside. The removal further down starts inside
    // at 5 but would run to 7.
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.GetAt(6); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a[-1] = 0; }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.RemoveAt(5, 2); }));
}

TEST(Collections, ArrayOfStringsMovesElements)
{
    CStringArray a;
    for (int i = 0; i < 20; ++i) {
        CString s;
        s.Format(L"item %d", i);
        a.Add(s);
    }
    a.Add(a[0]); // an element of the array itself, while it grows
    a.InsertAt(0, L"first");
    // The insertion has moved item k to index k + 1, so indexes 5 to 14 hold items 4 to 13. Of the
    // 22 elements 12 remain, and item 14 follows item 3.
    a.RemoveAt(5, 10);
    ASSERT_EQ(12, a.GetSize());
    EXPECT_STREQ(L"first", a[0]);
    EXPECT_STREQ(L"item 3", a[4]);
    EXPECT_STREQ(L"item 14", a[5]);
    EXPECT_STREQ(L"item 0", a[11]);
}

TEST(Collections, ArraySerialize)
{
    CDWordArray dw;
    dw.Add(1);
    dw.Add(0xA0B0C0D0);
    Bytes bytes = StoreBytes([&](CArchive& ar) { dw.Serialize(ar); });
    // A two-byte count comes first, then the elements with their low byte first and nothing in
    // between.
    EXPECT_EQ((Bytes{0x02, 0x00, 0x01, 0, 0, 0, 0xD0, 0xC0, 0xB0, 0xA0}), bytes);
    CDWordArray dwBack;
    LoadBytes(bytes, [&](CArchive& ar) { dwBack.Serialize(ar); });
    ASSERT_EQ(2, dwBack.GetSize());
    EXPECT_EQ(0xA0B0C0D0u, dwBack[1]);

    CStringArray strings;
    strings.Add(L"ab");
    strings.Add(L"");
    bytes = StoreBytes([&](CArchive& ar) { strings.Serialize(ar); });
    // A string has the mark FF FE FF, one byte for the length in characters, and UTF-16 text; the
    // empty one ends after its length.
    EXPECT_EQ((Bytes{0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b', 0, 0xFF, 0xFE, 0xFF, 0x00}), bytes);
    CStringArray stringsBack;
    // Loading must replace this element, not add to it.
    stringsBack.Add(L"old");
    LoadBytes(bytes, [&](CArchive& ar) { stringsBack.Serialize(ar); });
    ASSERT_EQ(2, stringsBack.GetSize());
    EXPECT_STREQ(L"ab", stringsBack[0]);
    EXPECT_STREQ(L"", stringsBack[1]);

    CByteArray by;
    by.Add(9);
    EXPECT_EQ((Bytes{0x01, 0x00, 0x09}), StoreBytes([&](CArchive& ar) { by.Serialize(ar); }));
    CWordArray w;
    w.Add(0x1234);
    EXPECT_EQ((Bytes{0x01, 0x00, 0x34, 0x12}), StoreBytes([&](CArchive& ar) { w.Serialize(ar); }));

    // The count promises three elements, but the data ends after one.
    EXPECT_EQ(CArchiveException::endOfFile, ArchiveFailure({0x03, 0x00, 1, 0, 0, 0}, [](CArchive& ar) {
                  CDWordArray a;
                  a.Serialize(ar);
              }));
}

TEST(Collections, ListPositions)
{
    CTestItem items[6] = {CTestItem(0), CTestItem(1), CTestItem(2), CTestItem(3), CTestItem(4), CTestItem(5)};
    CObList list;
    // A position stays valid while other elements are added or removed, so p2 and p3 are used
    // again further down.
    POSITION p2 = list.AddTail(&items[2]);
    list.AddHead(&items[0]);
    list.AddTail(&items[4]);
    list.InsertBefore(p2, &items[1]);
    POSITION p3 = list.InsertAfter(p2, &items[3]);
    list.InsertAfter(list.GetTailPosition(), &items[5]);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), Values(list));
    EXPECT_EQ(6, list.GetCount());
    EXPECT_EQ(&items[0], list.GetHead());
    EXPECT_EQ(&items[5], list.GetTail());
    EXPECT_EQ(p3, list.Find(&items[3]));
    // A search with a position looks at the elements after it, and item 1 lies before p2.
    EXPECT_EQ(nullptr, list.Find(&items[1], p2));
    EXPECT_EQ(p2, list.FindIndex(2));
    EXPECT_EQ(nullptr, list.FindIndex(6));

    std::vector<int> backwards;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        backwards.push_back(static_cast<CTestItem*>(list.GetPrev(pos))->m_value);
    EXPECT_EQ((std::vector<int>{5, 4, 3, 2, 1, 0}), backwards);

    // This ends the use of p2, but p3 still holds. The list goes from 0 1 2 3 4 5 to 0 1 3 4 5,
    // then SetAt makes it 0 1 1 4 5, and removing both ends leaves 1 1 4.
    list.RemoveAt(p2);
    list.SetAt(p3, &items[1]);
    EXPECT_EQ(&items[0], list.RemoveHead());
    EXPECT_EQ(&items[5], list.RemoveTail());
    EXPECT_EQ((std::vector<int>{1, 1, 4}), Values(list));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveHead(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetTail(); }));

    CList<CString> names;
    names.AddTail(L"b");
    names.AddHead(L"a");
    CList<CString> more;
    more.AddTail(L"c");
    more.AddTail(L"d");
    names.AddTail(&more);
    // A list added at the head keeps its own order, so c comes before d at the front as well.
    names.AddHead(&more);
    CString joined;
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
        joined += names.GetNext(pos);
    EXPECT_STREQ(L"cdabcd", joined);
    EXPECT_NE(nullptr, names.Find(L"a"));
}

TEST(Collections, ObListSerializeKeepsSharedObjects)
{
    CTestItem a(1);
    CTestItem b(2);
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&a);
    Bytes bytes = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(0x03, bytes[0]);
    EXPECT_EQ(0x00, bytes[1]);
    // The archive numbers what it stores: the class got 1 and the first object 2. The third entry
    // is therefore just the number 2, without a second copy of the object.
    EXPECT_EQ((Bytes{0x02, 0x00}), Bytes(bytes.end() - 2, bytes.end())); // a by reference

    CObList back;
    LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(3, back.GetCount());
    EXPECT_EQ((std::vector<int>{1, 2, 1}), Values(back));
    // Head and tail must be one object again, not two equal ones.
    EXPECT_EQ(back.GetHead(), back.GetTail());
    // Loading created the objects and the list does not delete them. Three entries share two
    // objects, so there are two owners; a third for the tail would delete the first object twice.
    std::unique_ptr<CObject> own1(back.GetHead());
    std::unique_ptr<CObject> own2(back.GetAt(back.FindIndex(1)));
}

TEST(Collections, MapsLookupRemoveIterate)
{
    CMap<int, int, CString, const CString&> map;
    for (int i = 0; i < 50; ++i) {
        CString s;
        s.Format(L"v%d", i);
        map.SetAt(i, s);
    }
    // Key 7 exists already, so its value is replaced and the count stays 50.
    map[7] = L"seven";
    EXPECT_EQ(50, map.GetCount());
    CString value;
    EXPECT_TRUE(map.Lookup(7, value));
    EXPECT_STREQ(L"seven", value);
    EXPECT_FALSE(map.Lookup(50, value));
    EXPECT_TRUE(map.RemoveKey(3));
    EXPECT_FALSE(map.RemoveKey(3));
    EXPECT_EQ(49, map.GetCount());
    // A map promises no order, so the keys are collected in a set. Its 49 members show that no key
    // was left out.
    std::set<int> seen;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        int key;
        CString v;
        map.GetNextAssoc(pos, key, v);
        seen.insert(key);
    }
    EXPECT_EQ(49u, seen.size());
    EXPECT_EQ(0u, seen.count(3));
    int visited = 0;
    for (auto* pair = map.PGetFirstAssoc(); pair != nullptr; pair = map.PGetNextAssoc(pair))
        ++visited;
    EXPECT_EQ(49, visited);
    map.RemoveAll();
    EXPECT_EQ(nullptr, map.GetStartPosition());

    CMapStringToPtr byName;
    int x = 1;
    byName.SetAt(L"Arial", &x);
    void* p = nullptr;
    EXPECT_TRUE(byName.Lookup(L"Arial", p));
    EXPECT_EQ(&x, p);
    // Keys are compared with regard to case.
    EXPECT_FALSE(byName.Lookup(L"arial", p));

    CTypedPtrMap<CMapStringToPtr, CString, CTestItem*> typed;
    CTestItem item(4);
    // The typed map returns a reference to the stored pointer, which can be assigned without a
    // cast.
    typed[L"four"] = &item;
    CTestItem* found = nullptr;
    EXPECT_TRUE(typed.Lookup(L"four", found));
    EXPECT_EQ(&item, found);
    POSITION pos = typed.GetStartPosition();
    CString key;
    typed.GetNextAssoc(pos, key, found);
    EXPECT_STREQ(L"four", key);
    // The map has one entry, so the position is null after it.
    EXPECT_EQ(nullptr, pos);

    CMap<POINT, const POINT&, int, int> points;
    // The table size is set while the map is still empty.
    points.InitHashTable(31);
    points[POINT{1, 2}] = 12;
    points[POINT{2, 1}] = 21;
    int v = 0;
    EXPECT_TRUE(points.Lookup(POINT{2, 1}, v));
    EXPECT_EQ(21, v);
    EXPECT_EQ(31u, points.GetHashTableSize());
}

TEST(Collections, MapSerialize)
{
    CMapStringToString map;
    map[L"k"] = L"v";
    Bytes bytes = StoreBytes([&](CArchive& ar) { map.Serialize(ar); });
    // The count is followed by the key and then its value, both in the string form used for
    // arrays.
    EXPECT_EQ((Bytes{0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'k', 0, 0xFF, 0xFE, 0xFF, 0x01, 'v', 0}), bytes);
    CMapStringToString back;
    LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    CString v;
    EXPECT_TRUE(back.Lookup(L"k", v));
    EXPECT_STREQ(L"v", v);
}

TEST(Collections, TypedPointerContainers)
{
    int a = 1;
    int b = 2;
    CTypedPtrArray<CPtrArray, int*> array;
    array.Add(&a);
    array.Add(&b);
    EXPECT_EQ(&b, array[1]);
    *array.GetAt(0) = 5;
    // The array holds the address of a, so the write through it changes the variable itself.
    EXPECT_EQ(5, a);

    CTestItem item(3);
    CTypedPtrList<CObList, CTestItem*> list;
    list.AddTail(&item);
    POSITION pos = list.GetHeadPosition();
    // The typed list returns CTestItem*, so m_value is reached without a cast.
    EXPECT_EQ(3, list.GetNext(pos)->m_value);
    EXPECT_EQ(&item, list.RemoveHead());

    CPtrList ptrs;
    ptrs.AddTail(&a);
    EXPECT_EQ(&a, ptrs.GetHead());
    EXPECT_TRUE(ptrs.IsKindOf(RUNTIME_CLASS(CPtrList)));
    EXPECT_TRUE(CObList().IsSerializable());
}
