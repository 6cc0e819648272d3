/*
 * Streams a PSD file in format order: header, two empty sections, the layer section and the merged
 * picture. Write leads; for the layer section it has all layer records written first, which note
 * in m_channelLengths where each channel's length belongs, and then the channel pixels, which fill
 * those slots. Layers and merged picture share GatherRow for taking one channel's row and
 * WritePackedRow for packing it. The layer list must not change during a write, because the slots
 * are found by index.
 */
#include "fileio/CPSDWrite.h"

#include <algorithm>
#include <cstring>

namespace {

// Pixel bytes of the channels in the order they are written.
constexpr int kChannelBytes[4] = {2, 1, 0, 3};
// Matches kChannelBytes place by place: red, green, blue, then -1 for transparency.
constexpr short kChannelIds[4] = {0, 1, 2, -1};
// With at most 127 bytes, a repeat header goes no lower than 1 - 127 = -126 and a literal header
// no higher than 126.
constexpr int kChunk = 127;
constexpr size_t kMaxNameLength = 24;
// Mask length, blending ranges with their length, and the layer id block.
constexpr DWORD kRecordExtraFixed = 4 + 4 + 40 + 16;

} // namespace

void CPSDWrite::WriteLong(CFile& file, DWORD value)
{
    const BYTE bytes[4] = {static_cast<BYTE>(value >> 24), static_cast<BYTE>(value >> 16),
                           static_cast<BYTE>(value >> 8), static_cast<BYTE>(value)};
    file.Write(bytes, 4);
}

void CPSDWrite::WriteShort(CFile& file, WORD value)
{
    const BYTE bytes[2] = {static_cast<BYTE>(value >> 8), static_cast<BYTE>(value)};
    file.Write(bytes, 2);
}

// The position is restored afterwards, so the caller goes on appending where it was.
void CPSDWrite::PatchLong(CFile& file, ULONGLONG at, DWORD value)
{
    const ULONGLONG end = file.GetPosition();
    file.Seek(static_cast<LONGLONG>(at), CFile::begin);
    WriteLong(file, value);
    file.Seek(static_cast<LONGLONG>(end), CFile::begin);
}

// Out must hold width bytes. Row 0 of a 3-row picture is stored row 2 and starts at 2 x width x 4
// bytes; four-byte pixels leave no padding between rows.
void CPSDWrite::GatherRow(const BYTE* bits, int width, int height, int row, int byteIndex, BYTE* out)
{
    if (width <= 0)
        return;
    if (bits == nullptr || row < 0 || row >= height) {
        std::memset(out, 0, static_cast<size_t>(width));
        return;
    }
    // The pictures are stored bottom row first.
    const BYTE* pixel = bits + static_cast<size_t>(height - 1 - row) * width * 4 + byteIndex;
    for (int x = 0; x < width; ++x, pixel += 4)
        out[x] = *pixel;
}

bool CPSDWrite::PackedRowsFit(int width)
{
    // A chunk packs to at most one byte more than it holds, and a row gets
    // at most one pad byte.
    const long long worst = static_cast<long long>(width) + (width + kChunk - 1) / kChunk + 1;
    // A width of 65022 gives 65022 + 512 + 1 = 65535 and fits; 65023 gives 65536 and does not.
    return worst <= 0xFFFF;
}

// Each chunk is split into runs of equal bytes. Runs of one or two wait in a pending stretch that
// begins at start, and a longer run flushes it first. For A A B C C C C the pair waits, B turns it
// into a literal of three, and the four Cs become a repeat with header 1 - 4 = -3: 02 A A B FD C,
// six bytes, so no pad.
int CPSDWrite::PackRow(const BYTE* row, int length, BYTE* out)
{
    int n = 0;
    auto repeat = [&](int count, BYTE value) {
        out[n++] = static_cast<BYTE>(1 - count);
        out[n++] = value;
    };
    for (int chunk = 0; chunk < length; chunk += kChunk) {
        const int end = std::min(length, chunk + kChunk);
        enum { None, Literal, Pairs } state = None;
        int start = 0;
        int pending = 0;
        auto flush = [&]() {
            if (state == Literal) {
                out[n++] = static_cast<BYTE>(pending - 1);
                std::memcpy(out + n, row + start, static_cast<size_t>(pending));
                n += pending;
            } else if (state == Pairs) {
                for (int k = 0; k < pending; k += 2)
                    repeat(2, row[start + k]);
            }
            state = None;
        };
        for (int i = chunk; i < end;) {
            int j = i + 1;
            while (j < end && row[j] == row[i])
                ++j;
            const int run = j - i;
            if (state == None && run <= 2) {
                state = run == 1 ? Literal : Pairs;
                start = i;
                pending = run;
            } else if (run > 2) {
                flush();
                repeat(run, row[i]);
            } else if (state == Pairs && run == 1) {
                // A lone byte after pairs makes the whole stretch literal, including the pairs
                // already waiting; nothing has been written for them yet.
                state = Literal;
                pending += 1;
            } else {
                // Either a literal takes one or two more bytes, or pairs take another pair; the
                // stretch is contiguous, so its length is enough.
                pending += run;
            }
            i = j;
        }
        flush();
    }
    // The pad is the no-op header, so that strict readers skip it too.
    if (n % 2 != 0)
        out[n++] = 0x80;
    return n;
}

void CPSDWrite::WritePackedRow(CFile& file, const BYTE* row, int width, BYTE* out, ULONGLONG countAt)
{
    const int length = PackRow(row, width, out);
    file.Write(out, static_cast<UINT>(length));
    const ULONGLONG end = file.GetPosition();
    file.Seek(static_cast<LONGLONG>(countAt), CFile::begin);
    WriteShort(file, static_cast<WORD>(length));
    file.Seek(static_cast<LONGLONG>(end), CFile::begin);
}

// The result includes the compression word and any row counts, since a channel's length field
// covers them.
ULONGLONG CPSDWrite::WriteChannelRows(CFile& file, const BYTE* bits, int width, int height, int byteIndex)
{
    const ULONGLONG start = file.GetPosition();
    const size_t rowLength = static_cast<size_t>(std::max(width, 0));
    std::vector<BYTE> row(rowLength);
    if (!PackedRowsFit(width)) {
        WriteShort(file, 0);
        for (int r = 0; r < height; ++r) {
            GatherRow(bits, width, height, r, byteIndex, row.data());
            file.Write(row.data(), static_cast<UINT>(rowLength));
        }
        return file.GetPosition() - start;
    }
    WriteShort(file, static_cast<WORD>(m_compression));
    const ULONGLONG counts = file.GetPosition();
    for (int r = 0; r < height; ++r)
        WriteShort(file, 0);
    std::vector<BYTE> packed(rowLength * 2 + 2);
    for (int r = 0; r < height; ++r) {
        GatherRow(bits, width, height, r, byteIndex, row.data());
        WritePackedRow(file, row.data(), width, packed.data(), counts + 2 * static_cast<ULONGLONG>(r));
    }
    return file.GetPosition() - start;
}

void CPSDWrite::WriteLayerRecord(CFile& file, int index)
{
    const PSDLayerRecord& layer = *m_layers[index];
    // Positions are kept as given; the sums wrap rather than overflow.
    WriteLong(file, static_cast<DWORD>(layer.top));
    WriteLong(file, static_cast<DWORD>(layer.left));
    WriteLong(file, static_cast<DWORD>(layer.top) + static_cast<DWORD>(layer.Height()));
    WriteLong(file, static_cast<DWORD>(layer.left) + static_cast<DWORD>(layer.Width()));
    WriteShort(file, 4);
    for (int c = 0; c < 4; ++c) {
        WriteShort(file, static_cast<WORD>(kChannelIds[c]));
        // The slot is remembered while its length is still unknown; WriteLayerChannels finds it
        // again by the same index.
        m_channelLengths[static_cast<size_t>(index) * 4 + c] = file.GetPosition();
        WriteLong(file, 0);
    }
    file.Write("8BIM", 4);
    file.Write(PSDLayerRecord::BlendKey(layer.mode), 4);
    const BYTE flags[4] = {255, 0, 0, 0}; // opacity, clipping, flags, filler
    file.Write(flags, 4);
    // The name as readers take it: its length, its bytes, zeros to a multiple of four.
    const std::string text = layer.AnsiName().substr(0, kMaxNameLength);
    BYTE name[(kMaxNameLength + 4) / 4 * 4] = {static_cast<BYTE>(text.size())};
    std::memcpy(name + 1, text.data(), text.size());
    // The length byte counts too: 3 letters take 4 bytes, 4 letters take 8 and the longest name of
    // 24 takes 28. With 3 letters the extra data below is 64 + 4 = 68 bytes.
    const UINT nameLength = static_cast<UINT>((text.size() + 4) / 4 * 4);
    WriteLong(file, kRecordExtraFixed + nameLength);
    WriteLong(file, 0);
    WriteLong(file, 40);
    const BYTE range[4] = {0, 0, 255, 255};
    for (int i = 0; i < 10; ++i)
        file.Write(range, 4);
    file.Write(name, nameLength);
    file.Write("8BIMlyid", 8);
    WriteLong(file, 4);
    WriteLong(file, static_cast<DWORD>(index + 2));
}

void CPSDWrite::WriteLayerRecords(CFile& file)
{
    const int count = static_cast<int>(m_layers.GetSize());
    m_channelLengths.assign(static_cast<size_t>(count) * 4 + 4, 0);
    WriteShort(file, static_cast<WORD>(count));
    for (int i = 0; i < count; ++i)
        WriteLayerRecord(file, i);
}

void CPSDWrite::WriteLayerChannels(CFile& file)
{
    for (int i = 0; i < static_cast<int>(m_layers.GetSize()); ++i) {
        const PSDLayerRecord& layer = *m_layers[i];
        for (int c = 0; c < 4; ++c) {
            const ULONGLONG length =
                WriteChannelRows(file, layer.Bits(), layer.Width(), layer.Height(), kChannelBytes[c]);
            PatchLong(file, m_channelLengths[static_cast<size_t>(i) * 4 + c], static_cast<DWORD>(length));
        }
    }
}

void CPSDWrite::WriteLayerAndMaskInfo(CFile& file)
{
    // Placeholder for the layer info length; Write patches it at m_layerInfoStart - 4.
    WriteLong(file, 0);
    m_layerInfoStart = file.GetPosition();
    WriteLayerRecords(file);
    WriteLayerChannels(file);
    // The layer info must have an even length. The pad is counted in it, the empty mask info after
    // it is not.
    if ((file.GetPosition() - m_layerInfoStart) % 2 != 0) {
        const BYTE pad = 0;
        file.Write(&pad, 1);
    }
    m_layerInfoLength = static_cast<DWORD>(file.GetPosition() - m_layerInfoStart);
    WriteLong(file, 0);
}

BOOL CPSDWrite::Write(CFile& file, const BYTE* bits, int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    m_layerInfoStart = 0;
    m_layerInfoLength = 0;
    file.Write("8BPS", 4);
    WriteShort(file, 1);
    const BYTE reserved[6] = {};
    file.Write(reserved, 6);
    WriteShort(file, 4);
    WriteLong(file, static_cast<DWORD>(height));
    WriteLong(file, static_cast<DWORD>(width));
    WriteShort(file, 8);
    WriteShort(file, 3);
    // Colour data and image resources are empty; the third zero is the layer section's length,
    // patched at the end through sectionStart - 4 and still 0 without layers.
    WriteLong(file, 0);
    WriteLong(file, 0);
    WriteLong(file, 0);
    const ULONGLONG sectionStart = file.GetPosition();
    if (m_layers.GetSize() > 0)
        WriteLayerAndMaskInfo(file);
    const DWORD sectionLength = static_cast<DWORD>(file.GetPosition() - sectionStart);

    const bool packed = PackedRowsFit(width);
    WriteShort(file, packed ? static_cast<WORD>(m_compression) : 0);
    const ULONGLONG counts = file.GetPosition();
    if (packed) {
        // The count table for all four channels comes before the first row, so row r of channel c
        // has slot c x height + r: with 10 rows, row 3 of channel 2 uses slot 23, 46 bytes in.
        for (int i = 0; i < 4 * height; ++i)
            WriteShort(file, 0);
    }
    const size_t rowLength = static_cast<size_t>(width);
    std::vector<BYTE> row(rowLength);
    std::vector<BYTE> out(packed ? rowLength * 2 + 2 : 0);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < height; ++r) {
            GatherRow(bits, width, height, r, kChannelBytes[c], row.data());
            if (!packed) {
                file.Write(row.data(), static_cast<UINT>(rowLength));
                continue;
            }
            WritePackedRow(file, row.data(), width, out.data(), counts + 2 * (static_cast<ULONGLONG>(c) * height + r));
        }
    }
    PatchLong(file, sectionStart - 4, sectionLength);
    // Offset 0 stands for a file without layers; a real one lies past the header.
    if (m_layerInfoStart != 0)
        PatchLong(file, m_layerInfoStart - 4, m_layerInfoLength);
    return TRUE;
}
