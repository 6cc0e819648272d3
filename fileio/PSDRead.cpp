/*
 * Reads a layered PSD file into memory and decodes its header, resources, layers and merged
 * picture into the reader's members. Read drives the sections in file order through one Cursor,
 * since each section starts where the previous one ended. Layer records come first and only note
 * where their channel data lies; ReadLayerImages decodes it later from the whole file. Data that
 * ends too early throws PSDCutShort, and Read reports this and every other result in Outcome.
 */
#include "fileio/PSDRead.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/classlib/CFile.h"

namespace {

constexpr int kMaxAlphaNames = 30;
constexpr int kMaxGuides = 200;
constexpr int kMaxLayers = 100;
constexpr int kMaxLayerChannels = 30;
constexpr int kGuideHeadSize = 16;
// PackBits makes at most 128 bytes of two.
constexpr size_t kMostUnpackedPerByte = 64;
// Files beyond this are not read into memory.
constexpr ULONGLONG kLargestFile = 0x7FFFFFFF;

// Thrown by the cursor at the end of the data.
struct PSDCutShort
{};

} // namespace

// Big-endian fields one after another over the file's bytes.
class PSDRead::Cursor
{
public:
    // Keeps a reference only, so the byte vector must outlive the cursor.
    explicit Cursor(const std::vector<BYTE>& data) : m_data(data) {}

    // Takes up to four bytes, the first being the highest: 01 02 gives 258. The check covers the
    // whole field first, so a field cut short leaves the position unmoved.
    unsigned Number(int count)
    {
        Need(static_cast<size_t>(count));
        unsigned value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 8) | m_data[m_pos++];
        return value;
    }
    // The cast through short brings back the sign: FF FE gives -2, which is how the mask channel's
    // id is recognised.
    int Signed16() { return static_cast<short>(Number(2)); }
    int Signed32() { return static_cast<int>(Number(4)); }
    std::string Text(size_t count)
    {
        Need(count);
        std::string text(reinterpret_cast<const char*>(m_data.data() + m_pos), count);
        m_pos += count;
        return text;
    }
    // A length-prefixed string.
    std::string Pascal() { return Text(Number(1)); }
    void Skip(size_t count)
    {
        Need(count);
        m_pos += count;
    }
    // The end itself is a valid position, as a section may finish exactly with the file.
    void MoveTo(size_t pos)
    {
        if (pos > m_data.size())
            throw PSDCutShort();
        m_pos = pos;
    }
    size_t Pos() const { return m_pos; }
    size_t Left() const { return m_data.size() - m_pos; }

private:
    // m_pos never passes the size, so the subtraction cannot wrap, whereas m_pos + count could for
    // a huge count.
    void Need(size_t count) const
    {
        if (count > m_data.size() - m_pos)
            throw PSDCutShort();
    }

    const std::vector<BYTE>& m_data;
    size_t m_pos = 0;
};

PSDRead::PSDRead() = default;

PSDRead::~PSDRead() = default;

int PSDRead::Read(LPCTSTR path)
{
    // Set first, so each early return below, including a short read or a file over the size limit,
    // reports CannotOpen.
    Outcome = Result::CannotOpen;
    CFile file;
    if (path == nullptr || !file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return -1;
    std::vector<BYTE> data;
    try {
        const ULONGLONG length = file.GetLength();
        if (length > kLargestFile)
            return -1;
        data.resize(static_cast<size_t>(length));
        if (!data.empty() && file.Read(data.data(), static_cast<UINT>(data.size())) != data.size())
            return -1;
    } catch (CFileException* error) {
        error->Delete();
        return -1;
    }
    file.Close();

    Cursor in(data);
    try {
        ReadHeader(in);
        // ReadHeader leaves the remaining fields untouched on a wrong signature, so this test must
        // come before anything uses them.
        if (std::memcmp(Signature, "8BPS", 4) != 0) {
            Outcome = Result::BadSignature;
            return -1;
        }
        const size_t modeLength = in.Number(4);
        const std::string modeData = in.Text(modeLength);
        ColorModeData.assign(modeData.begin(), modeData.end());
        ReadImageResources(in);
        ReadLayerAndMaskInfo(in);
        Compression = static_cast<int>(in.Number(2));
        // Compressed merged data starts with one 16-bit byte count per row of every channel: 3
        // channels of 100 rows make 300 counts in 600 bytes. The count is checked against the
        // bytes left before the vector is sized.
        if (Compression == 1) {
            const size_t count = static_cast<size_t>(Channels) * static_cast<size_t>(Rows);
            if (count > in.Left() / 2)
                throw PSDCutShort();
            RowCounts.resize(count);
            for (WORD& rowCount : RowCounts)
                rowCount = static_cast<WORD>(in.Number(2));
        }
        const size_t imageStart = in.Pos();
        ImageDataSize = in.Left();
        // The merged picture is decoded only if there are no layers, or if the layers are of a
        // supported kind and alpha names were found. In the other cases MergedPixels is not filled
        // by this read.
        if (!Layers.empty() && !ReadLayerImages(data))
            Outcome = Result::UnsupportedLayers;
        else if (!Layers.empty() && AlphaNames.empty())
            Outcome = Result::NoAlphaNames;
        else
            Outcome = ReadMergedImage(data, imageStart) ? Result::Decoded : Result::UnsupportedImage;
    } catch (PSDCutShort) {
        Outcome = Result::CutShort;
    }
    // Runs after a cut-short file too, so planes decoded before the end was hit are also dropped
    // unless KeepPlanes is set.
    if (!KeepPlanes)
        ReleasePlanes();
    // Nothing of the file goes to the document.
    return -1;
}

void PSDRead::ReadHeader(Cursor& in)
{
    const std::string signature = in.Text(4);
    std::memcpy(Signature, signature.data(), 4);
    if (signature != "8BPS")
        return;
    Version = static_cast<int>(in.Number(2));
    in.Skip(6);
    Channels = static_cast<int>(in.Number(2));
    Rows = static_cast<int>(in.Number(4));
    Columns = static_cast<int>(in.Number(4));
    Depth = static_cast<int>(in.Number(2));
    ColorMode = static_cast<int>(in.Number(2));
}

void PSDRead::ReadImageResources(Cursor& in)
{
    const size_t length = in.Number(4);
    const size_t end = in.Pos() + length;
    if (length > in.Left())
        throw PSDCutShort();
    if (length == 0 || length == 1) {
        in.MoveTo(end);
        return;
    }
    // Each block is a 4-byte mark, an id, a padded name, a size and the data padded to an even
    // length. A block uses at least 12 bytes, so the loop always ends.
    while (in.Pos() < end) {
        in.Skip(4);
        const int id = static_cast<int>(in.Number(2));
        const size_t nameLength = in.Number(1);
        // The name's field, length byte included, is even.
        in.Skip(nameLength + ((nameLength + 1) % 2));
        // An empty name has skipped one padding byte by now, making 2 bytes with its length; a
        // name of 3 skipped none, making 4.
        const size_t size = in.Number(4);
        const size_t dataStart = in.Pos();
        const size_t padded = size + (size % 2);
        // A block reaching beyond the section ends the scan but not the read: the MoveTo after the
        // loop still finds the next section.
        if (padded > end - std::min(end, dataStart))
            break;
        try {
            ReadResource(in, id, size);
        } catch (PSDCutShort) {
            // A block that says less than it holds: the next one starts where its size says.
        }
        // The position is set from the block's size, not from what ReadResource consumed, so
        // unknown ids and blocks read only in part need no skipping of their own.
        in.MoveTo(dataStart + padded);
    }
    in.MoveTo(end);
}

void PSDRead::ReadResource(Cursor& in, int id, size_t size)
{
    const size_t end = in.Pos() + size;
    switch (id) {
    case 1005:
        HorizontalResolution = in.Signed32();
        HorizontalUnit = static_cast<int>(in.Number(2));
        WidthUnit = static_cast<int>(in.Number(2));
        VerticalResolution = in.Signed32();
        VerticalUnit = static_cast<int>(in.Number(2));
        HeightUnit = static_cast<int>(in.Number(2));
        break;
    case 1006:
        // The names fill the block without a count, so its end or the limit of 30 stops the loop.
        while (in.Pos() < end && static_cast<int>(AlphaNames.size()) < kMaxAlphaNames)
            AlphaNames.push_back(in.Pascal());
        break;
    case 1008:
        Caption = in.Pascal();
        break;
    case 1024:
        TargetLayer = static_cast<int>(in.Number(2));
        break;
    case 1032: {
        if (size < kGuideHeadSize)
            break;
        const std::string head = in.Text(kGuideHeadSize);
        auto word = [&head](int at) { return (static_cast<BYTE>(head[at]) << 8) | static_cast<BYTE>(head[at + 1]); };
        HorizontalGridCycle = word(6);
        VerticalGridCycle = word(10);
        const unsigned count = (static_cast<unsigned>(word(12)) << 16) | static_cast<unsigned>(word(14));
        // Each guide takes 5 bytes, a 4-byte position and a direction byte, so two guides need a
        // block of exactly 16 + 10 = 26 bytes. With any other size no guide is read, though the
        // grid cycles are already stored.
        if (count > kMaxGuides || size - kGuideHeadSize != 5 * count)
            break;
        for (unsigned i = 0; i < count; ++i) {
            Guide guide;
            const int stored = in.Signed32();
            guide.direction = static_cast<int>(in.Number(1));
            // The cycle's two bytes act as a fraction, high over low. A cycle of 0x0240 gives 2
            // and 64, so a stored 3200 becomes 3200 * 2 / 64 = 100.
            const int cycle = guide.direction == 1 ? HorizontalGridCycle : VerticalGridCycle;
            const int high = cycle >> 8, low = cycle & 0xFF;
            // A cycle without a low byte has no scale: the stored position stands.
            guide.position =
                low == 0 ? stored : static_cast<int>(std::lround(static_cast<double>(stored) * high / low));
            Guides.push_back(guide);
        }
        break;
    }
    default:
        // Paths (2001 to 2997) and everything else.
        break;
    }
}

void PSDRead::ReadLayerAndMaskInfo(Cursor& in)
{
    const size_t length = in.Number(4);
    if (length == 0)
        return;
    if (length > in.Left())
        throw PSDCutShort();
    const size_t end = in.Pos() + length;
    in.Skip(4);
    LayerCount = in.Signed16();
    // The sign is only a flag for merged alpha, and the magnitude is the count: -3 means three
    // layers. A count above the limit leaves Layers empty, but LayerCount keeps it.
    if (LayerCount < 0) {
        MergedAlpha = true;
        LayerCount = -LayerCount;
    }
    if (LayerCount >= 1 && LayerCount <= kMaxLayers) {
        Layers.resize(static_cast<size_t>(LayerCount));
        size_t read = 0;
        while (read < Layers.size() && ReadLayerRecord(in, Layers[read]))
            ++read;
        // A record that could not be finished leaves the rest unplaced.
        Layers.resize(std::min(Layers.size(), read + 1));
        // Channel data follows the last record in record order, so positions can be given only
        // when every record was read. If the third of five records fails, read is 2, Layers
        // shrinks to 3 and the sizes differ, so nothing is placed.
        if (read == Layers.size()) {
            for (Layer& layer : Layers)
                for (Channel& channel : layer.channels) {
                    channel.position = in.Pos();
                    in.Skip(channel.length);
                }
        }
    }
    // Whatever was read or given up above, the compression word of the merged image starts at this
    // end.
    in.MoveTo(end);
}

// Fills one record and leaves the cursor at the start of the next. False means too many channels
// or a wrong mark, after which the next record cannot be found; data that ends early throws
// instead.
bool PSDRead::ReadLayerRecord(Cursor& in, Layer& layer)
{
    layer.top = in.Signed32();
    layer.left = in.Signed32();
    const int bottom = in.Signed32();
    const int right = in.Signed32();
    // The difference is taken in 64 bits because the edges come straight from the file. Reversed
    // edges, such as left 40 and right 10, give a width of 0.
    layer.width = static_cast<int>(std::max<long long>(0, static_cast<long long>(right) - layer.left));
    layer.height = static_cast<int>(std::max<long long>(0, static_cast<long long>(bottom) - layer.top));
    const int channels = static_cast<int>(in.Number(2));
    if (channels > kMaxLayerChannels)
        return false;
    layer.channels.resize(static_cast<size_t>(channels));
    for (Channel& channel : layer.channels) {
        channel.id = in.Signed16();
        channel.length = in.Number(4);
    }
    if (in.Text(4) != "8BIM")
        return false;
    layer.blendKey = in.Text(4);
    layer.opacity = static_cast<int>(in.Number(1));
    layer.clipping = static_cast<int>(in.Number(1));
    const unsigned flags = in.Number(1);
    layer.transparencyProtected = flags & 1;
    // Bit 1 set means hidden: flags 2 gives visible 0, and flags 1 gives a visible layer with
    // protected transparency.
    layer.visible = (flags & 2) == 0 ? 1 : 0;
    in.Skip(1);
    const size_t extra = in.Number(4);
    const size_t extraEnd = in.Pos() + extra;
    if (extra > in.Left())
        throw PSDCutShort();
    const size_t maskLength = in.Number(4);
    const size_t maskEnd = in.Pos() + maskLength;
    if (maskLength != 0) {
        layer.maskTop = in.Signed32();
        layer.maskLeft = in.Signed32();
        layer.maskBottom = in.Signed32();
        layer.maskRight = in.Signed32();
        in.Skip(4);
    }
    // The mask fields take 20 bytes. A length of 36 moves 16 further, while a length below 20
    // never moves the cursor back over what was read.
    in.MoveTo(std::max(maskEnd, in.Pos()));
    in.Skip(in.Number(4));
    layer.name = in.Pascal();
    in.MoveTo(extraEnd);
    // Sizes are set last because the mask's rectangle comes after the channel list. Channel -2
    // takes the size of that rectangle, the others take the layer's.
    for (Channel& channel : layer.channels) {
        const bool mask = channel.id == -2;
        channel.width = mask ? std::max(0, layer.maskRight - layer.maskLeft) : layer.width;
        channel.height = mask ? std::max(0, layer.maskBottom - layer.maskTop) : layer.height;
    }
    return true;
}

// Unpacks one PackBits row and returns how many input bytes it used, which is what lets
// ReadChannel find the next row. Input that ends early leaves the rest of the row as the caller
// prepared it.
size_t PSDRead::UnpackRow(const BYTE* data, size_t size, BYTE* row, size_t length)
{
    size_t in = 0, out = 0;
    while (out < length && in < size) {
        const int header = static_cast<signed char>(data[in++]);
        if (header == -128)
            continue;
        // A negative header repeats the next byte: -2 writes it 3 times. Otherwise header + 1
        // bytes are copied as they are, so 2 copies 3. Either run is cut at the row's end.
        if (header < 0) {
            if (in >= size)
                break;
            const size_t run = std::min<size_t>(static_cast<size_t>(1 - header), length - out);
            std::fill(row + out, row + out + run, data[in++]);
            out += run;
        } else {
            const size_t run = std::min({static_cast<size_t>(header) + 1, length - out, size - in});
            std::copy(data + in, data + in + run, row + out);
            out += run;
            in += static_cast<size_t>(header) + 1;
        }
    }
    // A copied run advances by its full stated length even if the data ends inside it, so the
    // result is capped to keep the caller's size from wrapping.
    return std::min(in, size);
}

// Returns either exactly width * height bytes or an empty vector; ReadLayerImages tells a decoded
// channel by that size. The channel's first two bytes hold its compression, 0 for raw and 1 for
// PackBits.
std::vector<BYTE> PSDRead::ReadChannel(const std::vector<BYTE>& file, const Channel& channel) const
{
    const size_t width = static_cast<size_t>(channel.width), height = static_cast<size_t>(channel.height);
    if (channel.length < 2 || channel.position + channel.length > file.size() || width == 0 || height == 0)
        return {};
    const BYTE* data = file.data() + channel.position + 2;
    size_t size = channel.length - 2;
    const int compression = (file[channel.position] << 8) | file[channel.position + 1];
    if (compression == 0) {
        if (width * height > size)
            return {};
        return std::vector<BYTE>(data, data + width * height);
    }
    // Tested before the plane is allocated, so the record's size alone cannot claim memory:
    // 1,000,000 pixels need at least 15,625 bytes.
    if (compression != 1 || 2 * height > size || width * height / kMostUnpackedPerByte > size)
        return {};
    // The row counts are not needed: rows are unpacked one after another.
    data += 2 * height;
    size -= 2 * height;
    std::vector<BYTE> plane(width * height);
    for (size_t r = 0; r < height; ++r) {
        const size_t used = UnpackRow(data, size, plane.data() + r * width, width);
        data += used;
        size -= used;
    }
    return plane;
}

// Decodes grey or RGB layers of 8 bits, and returns false for any other kind before touching a
// layer. A layer whose colours do not decode is left without pixels and does not fail the others.
bool PSDRead::ReadLayerImages(const std::vector<BYTE>& file)
{
    if ((ColorMode != 1 && ColorMode != 3) || Depth != 8)
        return false;
    const int colours = ColorMode == 1 ? 1 : 3;
    for (Layer& layer : Layers) {
        const size_t pixels = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        std::vector<std::vector<BYTE>> colour(colours);
        std::vector<BYTE> alpha, mask;
        const Channel* maskChannel = nullptr;
        for (const Channel& channel : layer.channels) {
            if (channel.id == -2) {
                mask = ReadChannel(file, channel);
                maskChannel = &channel;
            } else if (channel.id == -1) {
                alpha = ReadChannel(file, channel);
            } else if (channel.id >= 0 && channel.id < colours) {
                colour[static_cast<size_t>(channel.id)] = ReadChannel(file, channel);
            }
        }
        // Only decoded data sizes the layer's planes, never the record alone.
        const bool decoded = pixels > 0 && std::any_of(colour.begin(), colour.end(),
                                                       [pixels](const auto& plane) { return plane.size() == pixels; });
        if (!decoded)
            continue;
        const bool hasAlpha = alpha.size() == pixels;
        layer.pixelChannels = colours + (hasAlpha ? 1 : 0);
        layer.pixels.assign(pixels * static_cast<size_t>(layer.pixelChannels), 0);
        for (size_t p = 0; p < pixels; ++p) {
            BYTE* out = layer.pixels.data() + p * static_cast<size_t>(layer.pixelChannels);
            // Samples are interleaved per pixel, colours first and alpha last. A colour channel
            // that is missing or did not decode counts as 0.
            for (int c = 0; c < colours; ++c)
                out[c] = colour[static_cast<size_t>(c)].size() == pixels ? colour[static_cast<size_t>(c)][p] : 0;
            if (hasAlpha)
                out[colours] = alpha[p];
        }
        if (mask.empty())
            continue;
        // The mask has its own rectangle and is moved into the layer's. Pixels it does not cover
        // keep 255, and parts outside the layer are dropped: with maskTop 10 and top 15, mask rows
        // 0 to 4 are skipped and row 5 becomes layer row 0.
        layer.mask.assign(pixels, 255);
        for (int y = 0; y < maskChannel->height; ++y) {
            const long long ly = static_cast<long long>(layer.maskTop) - layer.top + y;
            if (ly < 0 || ly >= layer.height)
                continue;
            for (int x = 0; x < maskChannel->width; ++x) {
                const long long lx = static_cast<long long>(layer.maskLeft) - layer.left + x;
                if (lx >= 0 && lx < layer.width)
                    layer.mask[static_cast<size_t>(ly) * static_cast<size_t>(layer.width) + static_cast<size_t>(lx)] =
                        mask[static_cast<size_t>(y) * static_cast<size_t>(maskChannel->width) + static_cast<size_t>(x)];
            }
        }
    }
    return true;
}

bool PSDRead::ReadMergedImage(const std::vector<BYTE>& file, size_t start)
{
    const bool cmyk = ColorMode == 4;
    if (ColorMode < 0 || ColorMode > 4 || (cmyk && Channels != 4 && Channels != 5) || (Depth != 8 && Depth != 1))
        return false;
    // A picture without channels, rows or columns counts as read, with no pixels.
    if (Channels < 1 || Rows < 1 || Columns < 1)
        return true;
    const size_t rows = static_cast<size_t>(Rows), columns = static_cast<size_t>(Columns);
    const size_t channels = static_cast<size_t>(Channels);
    // Rows of 1-bit samples are padded to whole bytes: 10 columns take 2.
    const size_t rowBytes = Depth == 1 ? (columns + 7) / 8 : columns;
    const BYTE* data = file.data() + start;
    const size_t size = file.size() - start;
    // No plane beyond what the data could fill.
    const size_t perChannel = rows * rowBytes;
    const size_t most = Compression == 1 ? size * kMostUnpackedPerByte : size;
    // Dividing the limit by the channel count avoids a product of all three sizes, and the test
    // stands before the planes are allocated.
    if (perChannel > most / channels || (Compression != 0 && Compression != 1))
        return false;

    std::vector<std::vector<BYTE>> planes(channels, std::vector<BYTE>(rows * columns, 0));
    std::vector<BYTE> row(rowBytes);
    size_t offset = 0;
    for (size_t c = 0; c < channels; ++c) {
        for (size_t r = 0; r < rows; ++r) {
            if (Compression == 1) {
                const size_t count = RowCounts[c * rows + r];
                std::fill(row.begin(), row.end(), 0);
                UnpackRow(data + std::min(offset, size), size - std::min(offset, size), row.data(), rowBytes);
                // The stored count, not the bytes UnpackRow used, leads to the next row, so one
                // damaged row does not shift the rows after it. Rows beyond the data stay 0.
                offset += count;
            } else {
                const size_t at = std::min(offset, size);
                const size_t got = std::min(rowBytes, size - at);
                std::fill(row.begin(), row.end(), 0);
                std::copy(data + at, data + at + got, row.begin());
                offset += rowBytes;
            }
            BYTE* out = planes[c].data() + r * columns;
            if (Depth == 1) {
                // A set bit is black.
                for (size_t x = 0; x < columns; ++x)
                    out[x] = (row[x / 8] & (0x80 >> (x % 8))) != 0 ? 0 : 255;
            } else {
                std::copy(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(columns), out);
            }
        }
    }

    // RGB with fewer than 3 channels keeps those it has, and modes 0 to 2 use the first channel
    // alone.
    const size_t colours = cmyk ? 3 : (ColorMode == 3 ? std::min<size_t>(3, channels) : 1);
    const bool cmykAlpha = cmyk && channels == 5;
    MergedChannels = static_cast<int>(colours + (cmykAlpha ? 1 : 0));
    const size_t pixels = rows * columns;
    MergedPixels.assign(pixels * static_cast<size_t>(MergedChannels), 0);
    for (size_t p = 0; p < pixels; ++p) {
        BYTE* out = MergedPixels.data() + p * static_cast<size_t>(MergedChannels);
        for (size_t c = 0; c < colours; ++c)
            out[c] = planes[c][p];
        // CMYK's K is dropped.
        if (cmykAlpha)
            out[colours] = planes[4][p];
    }
    // RGB with 5 channels sends planes 3 and 4 to AlphaPlanes. For CMYK the start equals the
    // channel count, so none go there; its fifth plane is already in MergedPixels. The planes are
    // moved out, so this must follow the interleaving above.
    const size_t firstAlpha = cmyk ? channels : (ColorMode == 3 ? 3 : 1);
    for (size_t c = firstAlpha; c < channels; ++c)
        AlphaPlanes.push_back(std::move(planes[c]));
    return true;
}

// Empties the pixel data and the colour mode data only; layer records, names, guides, row counts
// and Outcome remain for the caller.
void PSDRead::ReleasePlanes()
{
    for (Layer& layer : Layers) {
        layer.pixels = {};
        layer.mask = {};
    }
    MergedPixels = {};
    AlphaPlanes = {};
    ColorModeData = {};
}
