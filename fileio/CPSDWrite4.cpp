/*
 * Writes a layered PSD to a path it opens itself, through C stdio. Unlike CPSDWrite it packs a
 * whole plane in memory before it chooses between packed and raw, and keeps the packed form only
 * where that is smaller. Output goes through Put, which notes a failure in m_failed and lets the
 * writing run on; Write turns that flag into its result at the end. The file, the size and the
 * layer count are members that Write sets first, so the writing helpers work only within it.
 */
#include "fileio/CPSDWrite4.h"

#include <algorithm>
#include <cstring>

#include "fileio/CPSDWrite.h"

namespace {

// Pixel bytes of a layer's channels in the order they are written, and
// their ids.
constexpr int kLayerBytes[4] = {3, 2, 1, 0};
constexpr short kLayerIds[4] = {-1, 0, 1, 2};
constexpr int kMergedBytes[3] = {2, 1, 0};
// The longest run has header 1 - 128 = -127, stored as 0x81, and the longest literal 127, so the
// no-op 0x80 does not come up.
constexpr int kRun = 128;

// Row counts are stored in 16 bits, so one row packed to more than 65535 bytes rules the packed
// form out.
bool CountsFit(const std::vector<UINT>& counts)
{
    return std::all_of(counts.begin(), counts.end(), [](UINT count) { return count <= 0xFFFF; });
}

// A top-down plane of one pixel byte.
std::vector<BYTE> GatherPlane(const BYTE* bits, int width, int height, int byteIndex)
{
    std::vector<BYTE> plane(static_cast<size_t>(width) * height);
    for (int r = 0; r < height; ++r)
        CPSDWrite::GatherRow(bits, width, height, r, byteIndex, plane.data() + static_cast<size_t>(r) * width);
    return plane;
}

} // namespace

// A literal stops short of the next equal pair, which then becomes a repeat: A B B C gives 00 A FF
// B 00 C. A literal of n bytes takes n + 1 and a repeat takes 2, so the output stays within twice
// the input, the room its callers provide.
int CPSDWrite4::PackRow(const BYTE* row, int length, BYTE* out)
{
    int n = 0;
    for (int i = 0; i < length;) {
        int run = 1;
        while (i + run < length && run < kRun && row[i + run] == row[i])
            ++run;
        if (run >= 2) {
            out[n++] = static_cast<BYTE>(1 - run);
            out[n++] = row[i];
            i += run;
            continue;
        }
        int literal = 1;
        while (i + literal < length && literal < kRun &&
               !(i + literal + 1 < length && row[i + literal] == row[i + literal + 1]))
            ++literal;
        out[n++] = static_cast<BYTE>(literal - 1);
        std::memcpy(out + n, row + i, static_cast<size_t>(literal));
        n += literal;
        i += literal;
    }
    return n;
}

// The result is the stored size, not the packed bytes alone: it adds two bytes per row count and
// two for the compression word. A plane of 100 x 10 equal bytes packs to 20 and returns 42.
ULONGLONG CPSDWrite4::PackPlane(const BYTE* plane, int width, int height, BYTE* out, std::vector<UINT>& counts)
{
    counts.assign(static_cast<size_t>(std::max(height, 0)), 0);
    ULONGLONG packed = 0;
    for (int r = 0; r < height; ++r) {
        const int length = PackRow(plane + static_cast<size_t>(r) * width, width, out + packed);
        counts[static_cast<size_t>(r)] = static_cast<UINT>(length);
        packed += static_cast<ULONGLONG>(length);
    }
    return packed + 2 * static_cast<ULONGLONG>(std::max(height, 0)) + 2;
}

void CPSDWrite4::Put(const void* bytes, size_t count)
{
    if (count > 0 && std::fwrite(bytes, 1, count, m_file) != count)
        m_failed = true;
}

void CPSDWrite4::PutLong(DWORD value)
{
    const BYTE bytes[4] = {static_cast<BYTE>(value >> 24), static_cast<BYTE>(value >> 16),
                           static_cast<BYTE>(value >> 8), static_cast<BYTE>(value)};
    Put(bytes, 4);
}

void CPSDWrite4::PutShort(WORD value)
{
    const BYTE bytes[2] = {static_cast<BYTE>(value >> 8), static_cast<BYTE>(value)};
    Put(bytes, 2);
}

long long CPSDWrite4::Tell()
{
    return _ftelli64(m_file);
}

void CPSDWrite4::PatchLong(long long at, DWORD value)
{
    const long long end = Tell();
    _fseeki64(m_file, at, SEEK_SET);
    PutLong(value);
    _fseeki64(m_file, end, SEEK_SET);
}

void CPSDWrite4::WriteHeader()
{
    Put("8BPS", 4);
    PutShort(1);
    const BYTE reserved[6] = {};
    Put(reserved, 6);
    PutShort(3);
    PutLong(static_cast<DWORD>(m_height));
    PutLong(static_cast<DWORD>(m_width));
    PutShort(8);
    PutShort(3);
}

void CPSDWrite4::WriteImageResources()
{
    const long long lengthAt = Tell();
    PutLong(0);
    // Layer state: the target layer is the first.
    Put("8BIM", 4);
    PutShort(0x0400);
    PutShort(0);
    PutLong(2);
    PutShort(0);
    // Counts what follows the length field, here 4 + 2 + 2 + 4 + 2 = 14 bytes.
    PatchLong(lengthAt, static_cast<DWORD>(Tell() - lengthAt - 4));
}

void CPSDWrite4::WriteLayerName(const std::string& name)
{
    const size_t length = std::min<size_t>(name.size(), 255);
    const BYTE size = static_cast<BYTE>(length);
    Put(&size, 1);
    Put(name.data(), length);
    const BYTE zeros[3] = {};
    // Pads the length byte and the name to a multiple of four: ab takes one zero, abc none.
    Put(zeros, (4 - (length + 1) % 4) % 4);
}

// The field at lengthAt already holds the raw size plus two, so only the packed branch patches it.
// At equal size the raw form is taken.
void CPSDWrite4::WriteChannel(const BYTE* plane, int width, int height, long long lengthAt)
{
    const ULONGLONG raw = static_cast<ULONGLONG>(width) * height;
    std::vector<BYTE> packed(raw * 2);
    std::vector<UINT> counts;
    const ULONGLONG total = PackPlane(plane, width, height, packed.data(), counts);
    if (total < raw + 2 && CountsFit(counts)) {
        PutShort(1);
        for (const UINT count : counts)
            PutShort(static_cast<WORD>(count));
        Put(packed.data(), static_cast<size_t>(total - 2 * static_cast<ULONGLONG>(height) - 2));
        PatchLong(lengthAt, static_cast<DWORD>(total));
        return;
    }
    PutShort(0);
    Put(plane, static_cast<size_t>(raw));
}

void CPSDWrite4::WriteLayerAndMaskInfo()
{
    const long long sectionAt = Tell();
    PutLong(0);
    const long long infoAt = Tell();
    PutLong(0);
    PutShort(static_cast<WORD>(m_layerCount));
    // Positions of the channel length fields, noted in the record pass and used in the pixel pass,
    // which must go by the same layer and channel order.
    std::vector<long long> lengthFields(static_cast<size_t>(m_layerCount) * 4);
    for (int i = 0; i < m_layerCount; ++i) {
        const PSDLayerRecord& layer = *m_layers[i];
        const int width = layer.Width();
        const int height = layer.Height();
        // Kept as left, top, width, height, while the file takes top, left, bottom, right.
        int* rect = &m_rects[static_cast<size_t>(i) * 4];
        rect[0] = layer.left;
        rect[1] = layer.top;
        rect[2] = width;
        rect[3] = height;
        // Positions are kept as given; the sums wrap rather than overflow.
        PutLong(static_cast<DWORD>(layer.top));
        PutLong(static_cast<DWORD>(layer.left));
        PutLong(static_cast<DWORD>(layer.top) + static_cast<DWORD>(height));
        PutLong(static_cast<DWORD>(layer.left) + static_cast<DWORD>(width));
        PutShort(4);
        for (int c = 0; c < 4; ++c) {
            PutShort(static_cast<WORD>(kLayerIds[c]));
            lengthFields[static_cast<size_t>(i) * 4 + c] = Tell();
            // Right for a raw channel, with two bytes for the compression word: 10 x 10 gives 102.
            PutLong(static_cast<DWORD>(static_cast<ULONGLONG>(width) * height + 2));
        }
        Put("8BIM", 4);
        Put(GetBlendKey(layer.mode), 4);
        BYTE flags[4] = {255, 0, 0, 0}; // opacity, clipping, flags, filler
        if (m_useOpacity && i < m_opacity.GetSize())
            flags[0] = static_cast<BYTE>(m_opacity[i]);
        // The bit of value 2 hides the layer; a list that is too short leaves it visible.
        if (m_useVisibility && i < m_visibility.GetSize() && m_visibility[i] == 0)
            flags[2] |= 2;
        Put(flags, 4);
        const long long extraAt = Tell();
        PutLong(0);
        // No mask and no blending ranges: both lengths are zero.
        PutLong(0);
        PutLong(0);
        WriteLayerName(layer.AnsiName());
        PatchLong(extraAt, static_cast<DWORD>(Tell() - extraAt - 4));
    }
    for (int i = 0; i < m_layerCount; ++i) {
        const PSDLayerRecord& layer = *m_layers[i];
        for (int c = 0; c < 4; ++c) {
            const std::vector<BYTE> plane = GatherPlane(layer.Bits(), layer.Width(), layer.Height(), kLayerBytes[c]);
            WriteChannel(plane.data(), layer.Width(), layer.Height(), lengthFields[static_cast<size_t>(i) * 4 + c]);
        }
    }
    const long long end = Tell();
    // The info length leaves out its own field; the section length includes that field and is 4
    // larger.
    PatchLong(infoAt, static_cast<DWORD>(end - infoAt - 4));
    PatchLong(sectionAt, static_cast<DWORD>(end - sectionAt - 4));
}

void CPSDWrite4::WriteMergedImage(const BYTE* bits)
{
    const ULONGLONG raw = static_cast<ULONGLONG>(m_width) * m_height;
    std::vector<BYTE> planes[3];
    std::vector<BYTE> packed[3];
    std::vector<UINT> counts[3];
    ULONGLONG total = 0;
    bool fit = true;
    for (int c = 0; c < 3; ++c) {
        planes[c] = GatherPlane(bits, m_width, m_height, kMergedBytes[c]);
        packed[c].resize(raw * 2);
        total += PackPlane(planes[c].data(), m_width, m_height, packed[c].data(), counts[c]);
        fit = fit && CountsFit(counts[c]);
    }
    // One compression word serves the three planes, so they go packed or raw together. The total
    // holds such a word per plane, six bytes in all, so a saving of six bytes or less still goes
    // raw.
    if (total < 3 * raw && fit) {
        PutShort(1);
        for (int c = 0; c < 3; ++c) {
            for (const UINT count : counts[c])
                PutShort(static_cast<WORD>(count));
        }
        for (int c = 0; c < 3; ++c) {
            ULONGLONG length = 0;
            for (const UINT count : counts[c])
                length += count;
            Put(packed[c].data(), static_cast<size_t>(length));
        }
        return;
    }
    PutShort(0);
    for (int c = 0; c < 3; ++c)
        Put(planes[c].data(), static_cast<size_t>(raw));
}

// Gives -1 when the file was not opened, 0 when a write or the close failed and 1 otherwise;
// exceptions pass on after the file is closed.
int CPSDWrite4::Write(LPCTSTR path, const BYTE* bits, int width, int height)
{
    m_file = path != nullptr ? _wfopen(path, L"wb") : nullptr;
    if (m_file == nullptr)
        return -1;
    m_failed = false;
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_layerCount = static_cast<int>(m_layers.GetSize());
    m_rects.assign(static_cast<size_t>(m_layerCount) * 4, 0);
    try {
        WriteHeader();
        PutLong(0);
        WriteImageResources();
        WriteLayerAndMaskInfo();
        WriteMergedImage(bits);
    } catch (...) {
        // An open file could be neither removed nor replaced by the caller.
        std::fclose(m_file);
        m_file = nullptr;
        throw;
    }
    // Buffered bytes go out on closing, so a full disk may show up first here.
    if (std::fclose(m_file) != 0)
        m_failed = true;
    m_file = nullptr;
    return m_failed ? 0 : 1;
}
