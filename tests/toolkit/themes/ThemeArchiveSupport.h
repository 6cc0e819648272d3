/*
 * Builds zip archives in memory, so that a test can have well-formed or deliberately damaged ones.
 * Build takes the items in order, lets Deflate compress those not marked stored, and writes each
 * header through Put16 and Put32 to the local part and to the central directory. The directory is
 * kept apart until the last item is in, then appended with the end record.
 */
#pragma once
#include <windows.h>
#include <zlib.h>

#include <string>
#include <vector>

// Zip archives made in the tests: every item deflated, or stored with a
// recorded CRC or size of the test's choosing to damage it.
namespace ThemeArchive {

// The damage fields work on deflated items too, and change only what the headers claim; the
// payload stays as it is.
struct Item
{
    std::string name;
    std::string data;
    bool bStored = false;
    DWORD dwCrcXor = 0; // spoils the recorded CRC when not 0
    DWORD dwRecordedSize = 0; // both recorded sizes instead of the real ones when not 0
};

inline void Put16(std::vector<BYTE>& b, unsigned v)
{
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}

// Zip fields are little-endian, so the low half goes first: 0x04034B50 comes out as 50 4B 03 04.
inline void Put32(std::vector<BYTE>& b, DWORD v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

inline std::vector<BYTE> Deflate(const std::string& data)
{
    z_stream s = {};
    // Negative window bits give a raw deflate stream without zlib header or trailer, which is what
    // a zip entry holds.
    deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case lets the single Z_FINISH call finish the stream; no loop collects
    // further output.
    std::vector<BYTE> out(deflateBound(&s, static_cast<uLong>(data.size())) + 16);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

inline std::vector<BYTE> Build(const std::vector<Item>& items)
{
    std::vector<BYTE> archive;
    std::vector<BYTE> central;
    for (const Item& item : items) {
        const std::vector<BYTE> payload =
            item.bStored ? std::vector<BYTE>(item.data.begin(), item.data.end()) : Deflate(item.data);
        const DWORD crc =
            crc32(0, reinterpret_cast<const Bytef*>(item.data.data()), static_cast<uInt>(item.data.size())) ^
            item.dwCrcXor;
        const DWORD nCompressed = item.dwRecordedSize != 0 ? item.dwRecordedSize : static_cast<DWORD>(payload.size());
        const DWORD nSize = item.dwRecordedSize != 0 ? item.dwRecordedSize : static_cast<DWORD>(item.data.size());
        // Taken before the local header is appended, so the directory entry points at that
        // header's first byte.
        const DWORD nOffset = static_cast<DWORD>(archive.size());
        const unsigned nMethod = item.bStored ? 0 : Z_DEFLATED;
        for (std::vector<BYTE>* pHeader : {&archive, &central}) {
            const bool bCentral = pHeader == &central;
            Put32(*pHeader, bCentral ? 0x02014B50 : 0x04034B50);
            if (bCentral)
                Put16(*pHeader, 20);
            Put16(*pHeader, 20);
            Put16(*pHeader, 0);
            Put16(*pHeader, nMethod);
            Put32(*pHeader, 0);
            Put32(*pHeader, crc);
            Put32(*pHeader, nCompressed);
            Put32(*pHeader, nSize);
            Put16(*pHeader, static_cast<unsigned>(item.name.size()));
            Put16(*pHeader, 0);
            if (bCentral) {
                Put16(*pHeader, 0);
                Put16(*pHeader, 0);
                Put16(*pHeader, 0);
                Put32(*pHeader, FILE_ATTRIBUTE_ARCHIVE);
                Put32(*pHeader, nOffset);
            }
            pHeader->insert(pHeader->end(), item.name.begin(), item.name.end());
        }
        archive.insert(archive.end(), payload.begin(), payload.end());
    }
    // One stored item named "a" with 3 bytes of data takes 30 + 1 + 3 = 34 bytes, so the directory
    // starts at 34 and is 46 + 1 = 47 long; the 22-byte end record brings the archive to 103.
    const DWORD nDirectory = static_cast<DWORD>(archive.size());
    archive.insert(archive.end(), central.begin(), central.end());
    Put32(archive, 0x06054B50);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, static_cast<unsigned>(items.size()));
    Put16(archive, static_cast<unsigned>(items.size()));
    Put32(archive, static_cast<DWORD>(central.size()));
    Put32(archive, nDirectory);
    Put16(archive, 0);
    return archive;
}

} // namespace ThemeArchive
