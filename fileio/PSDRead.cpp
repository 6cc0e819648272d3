#include "fileio/PSDRead.h"

#include <cstring>

#include "platform/classlib/CFile.h"

namespace {

int BigEndian(const BYTE* p, int count)
{
    unsigned value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | p[i];
    return static_cast<int>(value);
}

} // namespace

PSDRead::PSDRead() = default;

PSDRead::~PSDRead() = default;

int PSDRead::Read(LPCTSTR path)
{
    CFile file;
    if (path == nullptr || !file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return -1;
    BYTE header[26] = {};
    const UINT got = file.Read(header, sizeof(header));
    file.Close();
    std::memcpy(Signature, header, sizeof(Signature));
    if (got < sizeof(header) || std::memcmp(header, "8BPS", 4) != 0)
        return -1;
    Version = BigEndian(header + 4, 2);
    Channels = BigEndian(header + 12, 2);
    Rows = BigEndian(header + 14, 4);
    Columns = BigEndian(header + 18, 4);
    Depth = BigEndian(header + 22, 2);
    ColorMode = BigEndian(header + 24, 2);
    // The layers, resources and merged image are decoded with the file import subsystem.
    return -1;
}
