/*
 * Builds record payloads by writing through an archive into memory and returning the bytes. Both
 * public methods write the marker first, so that a reader knows what follows before reading it.
 */
#include "animexport/CFbfRecord.h"

#include <functional>

#include "imaging/CISImageEx.h"
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CMemFile.h"

namespace {

std::vector<BYTE> ArchiveBytes(const std::function<void(CArchive&)>& write)
{
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store, 4096);
        write(ar);
        // Closing flushes the archive's buffer into the memory file; without it the length taken
        // below could miss the last bytes.
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

} // namespace

std::vector<BYTE> CFbfRecord::Frame(int nMarker, CISImageEx& image)
{
    return ArchiveBytes([&](CArchive& ar) {
        ar << nMarker;
        if (nMarker == kMarkerPng)
            image.SerializePNG(ar);
        else
            image.SerializeJPEG(ar);
    });
}

std::vector<BYTE> CFbfRecord::Reference(int nFrame)
{
    return ArchiveBytes([&](CArchive& ar) {
        int marker = kMarkerReference;
        ar << marker << nFrame;
    });
}
