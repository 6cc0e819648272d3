/*
 * Builds the whole archive in one string: a local header, name and data for each file, then the
 * central directory, then the end record. The directory grows in a second string during the same
 * loop, because its records repeat the header values and need each header's offset. Sizes and
 * offsets must fit 32 bits, name lengths and the file count 16.
 */
#pragma once
// A zip archive of stored (uncompressed) files, built in the test.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

inline DWORD ZipCrc32(const std::string& data)
{
    DWORD crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
        crc ^= byte;
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& files)
{
    const auto put16 = [](std::string& b, unsigned v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto put32 = [&](std::string& b, DWORD v) {
        put16(b, v & 0xFFFF);
        put16(b, v >> 16);
    };
    std::string archive, directory;
    for (const auto& [name, data] : files) {
        // Taken before the header is appended: a first file "a" holding "xyz" fills 30 + 1 + 3
        // bytes, so the second file's offset is 34.
        const DWORD offset = static_cast<DWORD>(archive.size());
        const DWORD crc = ZipCrc32(data);
        const DWORD size = static_cast<DWORD>(data.size());
        archive += "PK\3\4";
        put16(archive, 10);
        put16(archive, 0);
        put16(archive, 0);
        put32(archive, 0x00210000); // a DOS date
        put32(archive, crc);
        // Stored data is not compressed, so the packed and unpacked sizes are the same number.
        put32(archive, size);
        put32(archive, size);
        put16(archive, static_cast<unsigned>(name.size()));
        put16(archive, 0);
        archive += name + data;
        directory += "PK\1\2";
        put16(directory, 20);
        put16(directory, 10);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0x00210000);
        put32(directory, crc);
        put32(directory, size);
        put32(directory, size);
        put16(directory, static_cast<unsigned>(name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, FILE_ATTRIBUTE_ARCHIVE);
        put32(directory, offset);
        directory += name;
    }
    const DWORD directoryOffset = static_cast<DWORD>(archive.size());
    archive += directory;
    archive += "PK\5\6";
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, static_cast<unsigned>(files.size()));
    put16(archive, static_cast<unsigned>(files.size()));
    put32(archive, static_cast<DWORD>(directory.size()));
    put32(archive, directoryOffset);
    put16(archive, 0);
    return archive;
}
