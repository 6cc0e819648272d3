/*
 * Adds layers through the general layer list interface and checks that each becomes a record at
 * the end of the array given to the adapter.
 */
#include <gtest/gtest.h>

#include <memory>

#include "fileio/CPSDLayerRecordList.h"

namespace {

TEST(CPSDLayerRecordList, EveryLayerBecomesARecordAtTheEnd)
{
    CTypedPtrArray<CPtrArray, PSDLayerRecord*> records;
    CPSDLayerRecordList list(records);
    // Calls go through the base class reference, as code that knows just the interface would make
    // them.
    CPSDLayerList& layers = list;
    for (int i = 0; i < 2; ++i) {
        auto bitmap = std::make_unique<CDIBSection>();
        bitmap->Create(4 + i, 3);
        // The bitmap's ownership moves into the call. Width, left, name and mode differ between
        // the two layers, so a swapped order or a mixed-up field would show.
        layers.Add(std::move(bitmap), -5 + i, 7, i == 0 ? L"Shadow Box" : L"Box", i * 3);
    }
    ASSERT_EQ(2, records.GetSize());
    for (int i = 0; i < 2; ++i) {
        const PSDLayerRecord* record = records[i];
        ASSERT_NE(nullptr, record->bitmap);
        EXPECT_EQ(4 + i, record->bitmap->m_nWidth);
        EXPECT_EQ(-5 + i, record->left);
        EXPECT_EQ(7, record->top);
        EXPECT_EQ(i == 0 ? CString(L"Shadow Box") : CString(L"Box"), record->name);
        EXPECT_EQ(i * 3, record->mode);
        // The array holds plain pointers and does not delete them, so the test frees each record.
        delete record;
    }
}

} // namespace
