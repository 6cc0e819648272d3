#pragma once
// Frame-by-frame files written for a test: each frame one record of the
// block store, the store's information holding the frame rate and count.
#include <gtest/gtest.h>

#include <vector>

#include "imaging/CBlockStorage.h"
#include "imaging/CISImageEx.h"
#include "tests/support/MemoryArchive.h"

struct FbfFrameRecord
{
    std::vector<BYTE> data;
    const char* name;
};

// A picture record: the PNG marker and the picture.
inline std::vector<BYTE> FbfPngRecord(CISImageEx& image)
{
    return StoreBytes([&](CArchive& ar) {
        ar << 1;
        image.SerializePNG(ar);
    });
}

inline void WriteFbf(const CString& path, const std::vector<FbfFrameRecord>& frames, int frameRate)
{
    CBlockStorage store;
    ASSERT_TRUE(store.Create(path));
    int tag = 1;
    for (const FbfFrameRecord& f : frames) {
        ASSERT_EQ(store.WriteRecord(f.data.data(), static_cast<DWORD>(f.data.size()), f.name, tag), tag);
        ++tag;
    }
    store.SetInfo(frameRate, static_cast<int>(frames.size()));
    ASSERT_TRUE(store.Close());
}
