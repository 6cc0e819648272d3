/*
 * Turns a list of item specs into the bytes of a zip archive held in memory. BuildZip walks the
 * items once, writing each local header and payload to one buffer and the matching directory entry
 * to a second, then joins the two and closes with the end record. The small writers append to
 * whichever buffer they are handed, and RawDeflate supplies the payload of deflated items. The
 * optional values of an item change the numbers recorded, not the payload.
 */
#pragma once
#include <windows.h>
#include <zlib.h>

#include <optional>
#include <string>
#include <vector>

// Zip archives built byte by byte in the tests, with whatever damage a
// test wants recorded in them.
namespace ZipTest {

using Bytes = std::vector<BYTE>;

// The year counts from 1980 (41 is 2021) and the seconds are halved (4 is 8). The date fills the
// high word, so one Put32 writes the time first and then the date.
constexpr DWORD kDosTime = (41u << 25) | (3u << 21) | (4u << 16) | (5u << 11) | (6u << 5) | 4u; // 2021-03-04 05:06:08

struct ItemSpec
{
    std::string name = {};
    std::string data = {};
    // With a method other than Z_DEFLATED the data goes in as it is, under that method number.
    WORD wMethod = Z_DEFLATED;
    WORD wVersionMadeBy = 0x0014; // host 0
    DWORD dwExternal = FILE_ATTRIBUTE_ARCHIVE;
    // Written to the local header alone; the directory entry records an extra length of 0, so the
    // two headers disagree about it.
    Bytes localExtra = {};
    std::optional<DWORD> crc = {}; // recorded instead of the real one
    std::optional<DWORD> recordedSize = {}; // both sizes, instead of the real ones
    std::optional<DWORD> localOffset = {};
};

inline void Put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}

// Low word first: 0x04034B50 comes out as the bytes 50 4B 03 04.
inline void Put32(Bytes& b, DWORD v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Negative window bits leave out the zlib header and checksum, which zip payloads do not have.
inline Bytes RawDeflate(const std::string& data)
{
    z_stream s = {};
    deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case, so a single Z_FINISH call can complete the stream; total_out then
    // trims the rest.
    Bytes out(deflateBound(&s, static_cast<uLong>(data.size())) + 16);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// An archive built here: optional bytes before it, the items, the central
// directory and the end record with an optional comment. Recorded offsets
// leave the prefix out, as in an archive that something was put in front of.
inline Bytes BuildZip(const std::vector<ItemSpec>& items, size_t nPrefix = 0, size_t nComment = 0)
{
    Bytes archive;
    Bytes central;
    for (const ItemSpec& item : items) {
        Bytes payload = item.wMethod == Z_DEFLATED ? RawDeflate(item.data) : Bytes(item.data.begin(), item.data.end());
        DWORD crc = item.crc.value_or(
            crc32(0, reinterpret_cast<const Bytef*>(item.data.data()), static_cast<uInt>(item.data.size())));
        DWORD nCompressed = item.recordedSize.value_or(static_cast<DWORD>(payload.size()));
        DWORD nUncompressed = item.recordedSize.value_or(static_cast<DWORD>(item.data.size()));
        DWORD nOffset = item.localOffset.value_or(static_cast<DWORD>(archive.size()));
        Put32(archive, 0x04034B50);
        Put16(archive, 20);
        Put16(archive, 0);
        Put16(archive, item.wMethod);
        Put32(archive, kDosTime);
        Put32(archive, crc);
        Put32(archive, nCompressed);
        Put32(archive, nUncompressed);
        Put16(archive, static_cast<unsigned>(item.name.size()));
        Put16(archive, static_cast<unsigned>(item.localExtra.size()));
        archive.insert(archive.end(), item.name.begin(), item.name.end());
        archive.insert(archive.end(), item.localExtra.begin(), item.localExtra.end());
        archive.insert(archive.end(), payload.begin(), payload.end());

        Put32(central, 0x02014B50);
        Put16(central, item.wVersionMadeBy);
        Put16(central, 20);
        Put16(central, 0);
        Put16(central, item.wMethod);
        Put32(central, kDosTime);
        Put32(central, crc);
        Put32(central, nCompressed);
        Put32(central, nUncompressed);
        Put16(central, static_cast<unsigned>(item.name.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, item.dwExternal);
        Put32(central, nOffset);
        central.insert(central.end(), item.name.begin(), item.name.end());
    }
    DWORD nDirectoryOffset = static_cast<DWORD>(archive.size());
    archive.insert(archive.end(), central.begin(), central.end());
    Put32(archive, 0x06054B50);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, static_cast<unsigned>(items.size()));
    Put16(archive, static_cast<unsigned>(items.size()));
    Put32(archive, static_cast<DWORD>(central.size()));
    Put32(archive, nDirectoryOffset);
    Put16(archive, static_cast<unsigned>(nComment));
    archive.insert(archive.end(), nComment, 'c');
    // Put in last, after the offsets are recorded: with a prefix of 10 the first header lies at 10
    // but is still recorded at 0.
    archive.insert(archive.begin(), nPrefix, 'p');
    return archive;
}

} // namespace ZipTest
