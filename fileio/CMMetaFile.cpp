/*
 * Owns one enhanced metafile handle and moves it through an archive as its raw bits, writing and
 * reading the fields in the same order.
 */
#include "fileio/CMMetaFile.h"

#include <vector>

#include "platform/classlib/ArchiveBlob.h"
#include "platform/classlib/CMemoryGuard.h"

IMPLEMENT_SERIAL(CMMetaFile, CMetaFileDC, VERSIONABLE_SCHEMA | 1)

CMMetaFile::CMMetaFile() : Reserved{0, 0, 0}, Metafile(nullptr) {}

CMMetaFile::~CMMetaFile()
{
    if (Metafile != nullptr)
        ::DeleteEnhMetaFile(Metafile);
}

void CMMetaFile::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.Write(Reserved, sizeof Reserved);
        UINT32 size = 0;
        std::vector<BYTE> bytes;
        if (Metafile != nullptr) {
            size = ::GetEnhMetaFileBits(Metafile, 0, nullptr);
            const bool held = CMemoryGuard::Run(false, [&] {
                bytes.resize(size);
                return true;
            });
            // A failed allocation or a short copy is stored as size 0, so the archive stays
            // readable and loads back with no metafile.
            if (!held || (size != 0 && ::GetEnhMetaFileBits(Metafile, size, bytes.data()) != size))
                size = 0;
        }
        ar << size;
        if (size != 0)
            ar.Write(bytes.data(), size);
        return;
    }
    ar.Read(Reserved, sizeof Reserved);
    UINT32 size = 0;
    ar >> size;
    if (Metafile != nullptr) {
        ::DeleteEnhMetaFile(Metafile);
        // Cleared at once, since the read below can throw and the destructor would then delete the
        // same handle twice.
        Metafile = nullptr;
    }
    if (size == 0)
        return;
    // Read in slices: a damaged size fails here without allocating it.
    const std::vector<BYTE> bytes = ReadArchiveBlob(ar, size);
    Metafile = ::SetEnhMetaFileBits(size, bytes.data());
}
