/*
 * Checks a PSD reader against files whose content is known byte for byte, against pictures made by
 * ImageMagick and against the program's own two writers. The small builders nest as the format
 * does: numbers and text go into records and resources, those into length-prefixed sections, and
 * the sections into a whole file that is put on disk for the reader to open by path. What a read
 * gave is then taken from the reader's public fields, above all Outcome, because Read is expected
 * to return -1 for decoded files as well as for rejected ones. Planes can be compared after a read
 * only if KeepPlanes was set before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/CPSDWrite.h"
#include "fileio/CPSDWrite4.h"
#include "fileio/PSDRead.h"
#include "tests/fileio/PSDTestFile.h"

namespace {

// A file of the given bytes under the temporary folder, removed at the end
// of the scope.
class TempFile
{
public:
    // The process id in the name keeps test programs that run side by side apart. Within one
    // process the name alone decides, so two living objects must not share one: the second would
    // truncate the first's file, and whichever goes first would delete it for both.
    TempFile(const wchar_t* name, const std::vector<BYTE>& bytes)
    {
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        m_path.Format(L"%sPantelloPsd%u-%s", folder, ::GetCurrentProcessId(), name);
        CFile file(m_path, CFile::modeCreate | CFile::modeWrite);
        // An empty vector still leaves a file of zero length, which is a different case from a
        // missing file.
        if (!bytes.empty())
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Close();
    }
    ~TempFile() { ::DeleteFileW(m_path); }
    // A copy would delete the file while the other object still stands for it.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

TEST(PSDRead, FailsCleanlyOnMissingOrDamagedFiles)
{
    // A whole 26-byte header: signature, version 1, six reserved bytes, 3 channels, 20 rows, 30
    // columns, depth 8 and mode 3, which is RGB. Rows come before columns.
    const BYTE header[26] = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 20, 0, 0, 0, 30, 0, 8, 0, 3};
    const TempFile empty(L"empty.psd", {});
    // Ten bytes end inside the reserved bytes, before the channel count.
    const TempFile shortFile(L"short.psd", std::vector<BYTE>(header, header + 10));
    // These are 26 bytes, as many as a whole header has, so the signature and not the length has
    // to stop the reader.
    const TempFile wrong(L"wrong.psd", std::vector<BYTE>{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0,
                                                         0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0});
    // The header is complete but the length of the colour mode section that must follow is not
    // there.
    const TempFile head(L"head.psd", std::vector<BYTE>(header, header + 26));
    CString missing = head.Path();
    // The path differs from an existing one in the file name only, so the folder is there and just
    // the file is missing.
    missing.Replace(L"head.psd", L"missing.psd");
    for (const CString& path : {missing, empty.Path(), shortFile.Path(), wrong.Path(), head.Path()}) {
        PSDRead reader;
        EXPECT_EQ(-1, reader.Read(path)) << CStringA(path);
    }
    // A failed read still leaves the header fields that were parsed before the data ran out. The
    // null path goes first through the same reader, which must be usable again afterwards.
    PSDRead reader;
    EXPECT_EQ(-1, reader.Read(nullptr));
    reader.Read(head.Path());
    EXPECT_EQ(1, reader.Version);
    EXPECT_EQ(3, reader.Channels);
    EXPECT_EQ(20, reader.Rows);
    EXPECT_EQ(30, reader.Columns);
    EXPECT_EQ(8, reader.Depth);
    EXPECT_EQ(3, reader.ColorMode);
}

using Bytes = std::vector<BYTE>;
using Result = PSDRead::Result;

// PSD files built byte by byte, big-endian.
class PsdBytes
{
public:
    // Appends the low bytes of the value, most significant first: Number(3200, 4) gives 0, 0,
    // 0x0C, 0x80. A negative int cast to unsigned keeps its two's complement pattern, so a count
    // of -1 in two bytes becomes FF FF.
    PsdBytes& Number(unsigned value, int size)
    {
        for (int i = size - 1; i >= 0; --i)
            bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
        return *this;
    }
    PsdBytes& Text(const std::string& text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    PsdBytes& Raw(const Bytes& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    // A section: its length, then its bytes.
    PsdBytes& Section(const Bytes& body) { return Number(static_cast<unsigned>(body.size()), 4).Raw(body); }

    // Public so that a chain of calls can end in it. The chain yields a reference to a temporary,
    // so the bytes have to be copied out within the same statement, as the callers do; a reference
    // kept to them would dangle.
    Bytes bytes;
};

// The mode takes the format's own numbers; used here are 0 for bitmap, 1 for grey, 3 for RGB, 4
// for CMYK and 9 for Lab.
Bytes Header(int channels, unsigned rows, unsigned columns, int depth, int mode)
{
    return PsdBytes()
        .Text("8BPS")
        .Number(1, 2)
        .Number(0, 6)
        .Number(static_cast<unsigned>(channels), 2)
        .Number(rows, 4)
        .Number(columns, 4)
        .Number(static_cast<unsigned>(depth), 2)
        .Number(static_cast<unsigned>(mode), 2)
        .bytes;
}

// One image resource block. The two zero bytes after the id are an empty name, padded to an even
// size.
Bytes Resource(int id, const Bytes& data)
{
    PsdBytes block;
    block.Text("8BIM").Number(static_cast<unsigned>(id), 2).Number(0, 2).Section(data);
    // Blocks start at even offsets, but the pad byte is not counted in the stored length: 9 bytes
    // of data are stored with length 9 and take up 10. A reader that trusts the length alone would
    // look for the next block one byte early.
    if (data.size() % 2 != 0)
        block.Number(0, 1);
    return block.bytes;
}

// A layer record with its channels (id, data length) and no mask.
Bytes LayerRecord(int top, int left, int bottom, int right, const std::vector<std::pair<int, unsigned>>& channels,
                  const std::string& name)
{
    // The rectangle is stored as top, left, bottom, right, so the layer's width is the fourth
    // number less the second.
    PsdBytes record;
    record.Number(static_cast<unsigned>(top), 4)
        .Number(static_cast<unsigned>(left), 4)
        .Number(static_cast<unsigned>(bottom), 4)
        .Number(static_cast<unsigned>(right), 4)
        .Number(static_cast<unsigned>(channels.size()), 2);
    // Each length must include the two bytes of the channel's compression code, so four raw pixels
    // are given as 6.
    for (const auto& channel : channels)
        record.Number(static_cast<unsigned>(channel.first), 2).Number(channel.second, 4);
    PsdBytes extra;
    // The first two zeros are the lengths of an empty mask and of empty blending ranges. The name
    // follows with a single length byte, so it can have at most 255 characters.
    extra.Number(0, 4).Number(0, 4).Number(static_cast<unsigned>(name.size()), 1).Text(name);
    // The name with its length byte is padded to a multiple of four. The eight bytes before it do
    // not disturb the count: "L" makes 10 bytes, padded to 12, and "Huge" makes 13, padded to 16.
    while (extra.bytes.size() % 4 != 0)
        extra.Number(0, 1);
    // After the blend key come opacity 255, clipping 0, flags 2 and a filler byte.
    // Layers[0].visible is expected to be 0 for these flags further down.
    record.Text("8BIMnorm").Number(255, 1).Number(0, 1).Number(2, 1).Number(0, 1).Section(extra.bytes);
    return record.bytes;
}

// The layer and mask section of the records and their channel data.
Bytes LayerSection(int count, const Bytes& records, const Bytes& channelData)
{
    // All records come first and all channel data after them, in the same order. The count is
    // signed: a negative one gives the same number of layers and marks the merged image as having
    // transparency. Two lengths are written, the outer one 4 greater than the inner.
    PsdBytes info;
    info.Number(static_cast<unsigned>(count), 2).Raw(records).Raw(channelData);
    PsdBytes section;
    section.Section(info.bytes);
    return PsdBytes().Section(section.bytes).bytes;
}

Bytes File(const Bytes& header, const Bytes& resources, const Bytes& layers, const Bytes& merged)
{
    // The zero after the header is the length of an empty colour mode section. Resources come
    // without their length, which is added here, while layers must already carry theirs, as
    // LayerSection gives them. The merged bytes have to begin with their compression code.
    PsdBytes file;
    file.Raw(header).Number(0, 4).Section(resources);
    if (layers.empty())
        file.Number(0, 4);
    else
        file.Raw(layers);
    return file.Raw(merged).bytes;
}

TEST(PSDRead, UnpacksRowsWithinTheirLength)
{
    // PackBits: a control byte n up to 127 copies the next n + 1 bytes, one from 129 repeats the
    // next byte 257 - n times, and 128 is skipped. So 0xFF, 7 gives 7, 7. The run of three in
    // 0xFE, 9 is cut to a row of two and the 4 stays unread; the literal of three in 2, 1, 2 finds
    // only two bytes.
    const struct
    {
        Bytes packed;
        size_t length;
        Bytes row;
        // Packed bytes consumed, control bytes included. The next row would start there.
        size_t used;
    } cases[] = {
        {{0xFF, 7}, 2, {7, 7}, 2},    {{0x80, 0x00, 5}, 1, {5}, 3}, {{0xFE, 9, 4}, 2, {9, 9}, 2},
        {{2, 1, 2}, 3, {1, 2, 0}, 3}, {{0x80}, 2, {0, 0}, 1},       {{0, 1, 0xFF, 2, 1, 3, 4}, 5, {1, 2, 2, 3, 4}, 7},
    };
    for (const auto& c : cases) {
        // The row starts as zeros, so the places that a short input does not fill are expected to
        // read 0.
        Bytes row(c.length, 0);
        EXPECT_EQ(c.used, PSDRead::UnpackRow(c.packed.data(), c.packed.size(), row.data(), row.size()));
        EXPECT_EQ(c.row, row);
    }
}

TEST(PSDRead, ResourcesGuidesAndAPackedMergedImage)
{
    // Resolutions are 16.16 fixed point: 0x00480000 is 72 and 0x00960000 is 150. The reader hands
    // them on unconverted. The 2 and the 3 are the width and height units; the ones are the units
    // of the resolutions themselves.
    const Bytes resolution = PsdBytes()
                                 .Number(0x00480000, 4)
                                 .Number(1, 2)
                                 .Number(2, 2)
                                 .Number(0x00960000, 4)
                                 .Number(1, 2)
                                 .Number(3, 2)
                                 .bytes;
    // Names follow each other without padding, here 8 + 5 = 13 bytes, so the block as a whole gets
    // a pad byte.
    const Bytes names = PsdBytes().Number(7, 1).Text("Alpha 1").Number(4, 1).Text("Mask").bytes;
    // Horizontal cycle 0x0240 (2 / 64), vertical 0x0300 (no low byte).
    const Bytes guides = PsdBytes()
                             .Number(1, 4)
                             .Number(0x0240, 4)
                             .Number(0x0300, 4)
                             .Number(3, 4)
                             .Number(3200, 4)
                             .Number(1, 1)
                             .Number(500, 4)
                             .Number(0, 1)
                             .Number(33, 4)
                             .Number(1, 1)
                             .bytes;
    PsdBytes resources;
    // Several blocks have an odd length, among them the one with id 2001 that stands before the
    // guides. The guides come out right only if the reader steps over its data and its pad byte.
    resources.Raw(Resource(1005, resolution))
        .Raw(Resource(1006, names))
        .Raw(Resource(1008, PsdBytes().Number(2, 1).Text("Hi").bytes))
        .Raw(Resource(1024, PsdBytes().Number(3, 2).bytes))
        .Raw(Resource(2001, Bytes(9, 1)))
        .Raw(Resource(1032, guides));
    // A 2 x 1 RGB picture, packed: a run, a literal and a skipped header byte.
    const Bytes merged =
        PsdBytes().Number(1, 2).Number(2, 2).Number(3, 2).Number(3, 2).Raw({0xFF, 10, 1, 20, 30, 0x80, 0xFF, 40}).bytes;
    const TempFile file(L"resources.psd", File(Header(3, 1, 2, 8, 3), resources.bytes, {}, merged));

    PSDRead reader;
    reader.KeepPlanes = true;
    // The return value is -1 although the file is decoded; Outcome is what tells success from
    // failure.
    EXPECT_EQ(-1, reader.Read(file.Path()));
    EXPECT_EQ(Result::Decoded, reader.Outcome);
    EXPECT_EQ(0x00480000, reader.HorizontalResolution);
    EXPECT_EQ(2, reader.WidthUnit);
    EXPECT_EQ(0x00960000, reader.VerticalResolution);
    EXPECT_EQ(3, reader.HeightUnit);
    EXPECT_EQ((std::vector<std::string>{"Alpha 1", "Mask"}), reader.AlphaNames);
    EXPECT_EQ("Hi", reader.Caption);
    EXPECT_EQ(3, reader.TargetLayer);
    ASSERT_EQ(3u, reader.Guides.size());
    // Direction 1 is a horizontal guide and takes the horizontal cycle: 3200 * 2 / 64 = 100.
    EXPECT_EQ(100, reader.Guides[0].position);
    // The vertical cycle has a zero low byte, which cannot serve as a divisor, so the position
    // stays as stored.
    EXPECT_EQ(500, reader.Guides[1].position);
    // 33 * 2 / 64 is a little over 1 and becomes the whole number 1.
    EXPECT_EQ(1, reader.Guides[2].position);
    EXPECT_EQ(1, reader.Compression);
    EXPECT_EQ(3, reader.MergedChannels);
    // The three rows unpack to 10, 10 for red, 20, 30 for green and 40, 40 for blue. The file
    // stores plane after plane; the reader gives the pixels interleaved.
    EXPECT_EQ((Bytes{10, 20, 40, 10, 30, 40}), reader.MergedPixels);

    // Without KeepPlanes the planes are released again.
    PSDRead plain;
    EXPECT_EQ(-1, plain.Read(file.Path()));
    EXPECT_EQ(Result::Decoded, plain.Outcome);
    EXPECT_TRUE(plain.MergedPixels.empty());
}

TEST(PSDRead, DamagedAndUnsupportedFilesAreRejectedSafely)
{
    const Bytes gray2x2 = PsdBytes().Number(0, 2).Raw({1, 2, 3, 4}).bytes;
    const Bytes rgb2x2 = PsdBytes().Number(0, 2).Raw(Bytes(12, 5)).bytes;
    // Five planes of two pixels each: C is 1, 2, M is 3, 4, Y is 5, 6, K is 7, 8 and the extra
    // channel is 9, 10.
    const Bytes cmyk2x1 = PsdBytes().Number(0, 2).Raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).bytes;
    // A file with layers but no alpha channel names ends as NoAlphaNames, so the layer cases that
    // are to get further need this block.
    const Bytes names = Resource(1006, PsdBytes().Number(1, 1).Text("A").bytes);
    const Bytes head = Header(1, 2, 2, 8, 1);
    Bytes wrong = File(head, {}, {}, gray2x2);
    wrong[0] = 'X';
    const Bytes layer = LayerRecord(0, 0, 2, 2, {{0, 6}}, "L");
    const Bytes layerData = PsdBytes().Number(0, 2).Raw({9, 8, 7, 6}).bytes;
    // A record that stops after its channel count: a 5 x 5 layer that claims 31 channels and lists
    // none.
    Bytes thirtyOne = PsdBytes().Number(0, 4).Number(0, 4).Number(5, 4).Number(5, 4).Number(31, 2).bytes;
    Bytes manyLayers;
    for (int i = 0; i < 101; ++i)
        manyLayers.insert(manyLayers.end(), layer.begin(), layer.end());
    // Three planes of this size would take 2.7 billion bytes, while the record promises 6 bytes
    // for each.
    const Bytes huge = LayerRecord(0, 0, 30000, 30000, {{0, 6}, {1, 6}, {2, 6}}, "Huge");
    // Data for two of the three channels, one packed and one raw; the third has nothing left in
    // the section.
    const Bytes hugeData = PsdBytes().Number(1, 2).Raw({0, 0, 0, 0}).Number(0, 2).Raw({1, 2, 3, 4}).bytes;

    // Outcome and layer count are separate results. A Lab layer is still counted though its pixels
    // are not supported, and the 101 layers are all dropped while the file as a whole counts as
    // decoded. The same oversized picture ends differently by its compression: raw it is
    // unsupported, packed it is cut short.
    const struct
    {
        const char* what;
        Bytes bytes;
        Result outcome;
        size_t layers;
    } cases[] = {
        {"wrong signature", wrong, Result::BadSignature, 0},
        {"cut short", Bytes(head.begin(), head.end() - 3), Result::CutShort, 0},
        {"grey", File(Header(1, 2, 2, 8, 1), {}, {}, gray2x2), Result::Decoded, 0},
        {"grey layer", File(Header(1, 2, 2, 8, 1), names, LayerSection(1, layer, layerData), gray2x2), Result::Decoded,
         1},
        {"layer without alpha names", File(Header(1, 2, 2, 8, 1), {}, LayerSection(1, layer, layerData), gray2x2),
         Result::NoAlphaNames, 1},
        {"31 channels", File(Header(1, 2, 2, 8, 1), names, LayerSection(1, thirtyOne, {}), gray2x2), Result::Decoded,
         1},
        {"101 layers", File(Header(1, 2, 2, 8, 1), names, LayerSection(101, manyLayers, {}), gray2x2), Result::Decoded,
         0},
        {"Lab", File(Header(3, 2, 2, 8, 9), {}, {}, gray2x2), Result::UnsupportedImage, 0},
        {"Lab layer", File(Header(3, 2, 2, 8, 9), names, LayerSection(1, layer, layerData), gray2x2),
         Result::UnsupportedLayers, 1},
        {"16-bit", File(Header(3, 2, 2, 16, 3), {}, {}, Bytes(26, 0)), Result::UnsupportedImage, 0},
        {"six-channel CMYK", File(Header(6, 2, 2, 8, 4), {}, {}, Bytes(26, 0)), Result::UnsupportedImage, 0},
        {"30000 x 30000 raw", File(Header(3, 30000, 30000, 8, 3), {}, {}, Bytes(20, 0)), Result::UnsupportedImage, 0},
        {"30000 x 30000 packed", File(Header(3, 30000, 30000, 8, 3), {}, {}, PsdBytes().Number(1, 2).bytes),
         Result::CutShort, 0},
        {"30000 x 30000 layer", File(Header(3, 2, 2, 8, 3), names, LayerSection(1, huge, hugeData), rgb2x2),
         Result::Decoded, 1},
        {"five-channel CMYK", File(Header(5, 1, 2, 8, 4), {}, {}, cmyk2x1), Result::Decoded, 0},
        {"bitmap", File(Header(1, 1, 10, 1, 0), {}, {}, PsdBytes().Number(0, 2).Raw({0xA0, 0x40}).bytes),
         Result::Decoded, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round uses the same name. That works because the file of the round before is
        // deleted at the end of its scope.
        const TempFile file(L"damaged.psd", c.bytes);
        PSDRead reader;
        reader.KeepPlanes = true;
        EXPECT_EQ(-1, reader.Read(file.Path()));
        EXPECT_EQ(c.outcome, reader.Outcome);
        EXPECT_EQ(c.layers, reader.Layers.size());
        // Two packed bytes yield at most 128, so 64 times the file size is the most that
        // whole-byte planes can unpack to. Planes sized by the header alone would go far beyond it
        // in the 30000 x 30000 cases.
        for (const PSDRead::Layer& l : reader.Layers)
            EXPECT_LE(l.pixels.size(), c.bytes.size() * 64);
        EXPECT_LE(reader.MergedPixels.size(), c.bytes.size() * 64);
    }

    // What the readable ones gave.
    PSDRead reader;
    reader.KeepPlanes = true;
    // The count of -1 must give MergedAlpha and still one layer.
    const TempFile grey(L"grey.psd", File(Header(1, 2, 2, 8, 1), names, LayerSection(-1, layer, layerData), gray2x2));
    reader.Read(grey.Path());
    EXPECT_TRUE(reader.MergedAlpha);
    ASSERT_EQ(1u, reader.Layers.size());
    EXPECT_EQ("L", reader.Layers[0].name);
    EXPECT_EQ("norm", reader.Layers[0].blendKey);
    EXPECT_EQ(0, reader.Layers[0].visible);
    EXPECT_EQ((Bytes{9, 8, 7, 6}), reader.Layers[0].pixels);
    EXPECT_EQ((Bytes{1, 2, 3, 4}), reader.MergedPixels);

    const struct
    {
        Bytes bytes;
        int channels;
        Bytes pixels;
    } merged[] = {
        // CMYK: C, M and Y as they are stored, K dropped, the fifth channel as alpha.
        {File(Header(5, 1, 2, 8, 4), {}, {}, cmyk2x1), 4, {1, 3, 5, 9, 2, 4, 6, 10}},
        // A set bit is black.
        {File(Header(1, 1, 10, 1, 0), {}, {}, PsdBytes().Number(0, 2).Raw({0xA0, 0x40}).bytes),
         1,
         {0, 255, 0, 255, 255, 255, 255, 255, 255, 0}},
    };
    // The bitmap row is ten pixels in two bytes: 0xA0 is 10100000 and 0x40 begins with 01, so
    // pixels 0, 2 and 9 are black and the last six bits are padding.
    for (const auto& m : merged) {
        const TempFile file(L"merged.psd", m.bytes);
        PSDRead image;
        image.KeepPlanes = true;
        image.Read(file.Path());
        EXPECT_EQ(m.channels, image.MergedChannels);
        EXPECT_EQ(m.pixels, image.MergedPixels);
    }

    PSDRead channels;
    const TempFile tooMany(L"many.psd", File(Header(1, 2, 2, 8, 1), names, LayerSection(1, thirtyOne, {}), gray2x2));
    channels.Read(tooMany.Path());
    ASSERT_EQ(1u, channels.Layers.size());
    EXPECT_EQ(5, channels.Layers[0].width);
    // The layer keeps its rectangle, but none of the claimed channels is taken over.
    EXPECT_TRUE(channels.Layers[0].channels.empty());
}

// A file that ImageMagick's convert makes from the arguments; false when it
// gave none in time.
bool MakeWithImageMagick(const std::string& arguments, const CString& path)
{
    // The same file under two names: the Linux command needs this one, the Windows calls use path.
    const std::string unix = ExportReader::UnixPath(path);
    const std::string mark = unix + ".done";
    const CString markPath = path + L".done";
    ::DeleteFileW(path);
    ::DeleteFileW(markPath);
    // The semicolon lets touch run even when convert fails, so the mark says only that the command
    // has ended. The whole script stands in double quotes; arguments may therefore hold single
    // quotes but no double ones.
    const std::string command = "/bin/bash -c \"/usr/bin/convert " + arguments + " '" + unix + "'; touch '" + mark + "'\"";
    const bool made = ExportReader::RunLinux(command, markPath, 60000);
    ::DeleteFileW(markPath);
    // The mark alone is not enough, the picture must exist too. This is why an old picture has to
    // be deleted before the run: it would pass for a new one.
    return made && ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// The file with one alpha channel name added to its image resources, so
// that the reader goes on to the merged image.
Bytes WithAlphaName(Bytes file)
{
    // The header takes 26 bytes, and the length of the colour mode section follows it. The bytes
    // are widened to size_t first, since a byte of 128 or more shifted by 24 would not fit an int.
    const size_t modeLength = (size_t{file[26]} << 24) | (size_t{file[27]} << 16) | (size_t{file[28]} << 8) | file[29];
    // Offset of the resource section's length, 30 when the colour mode section is empty. The bytes
    // given must be a PSD at least up to the end of its resources, as the offsets are taken from
    // it unchecked.
    const size_t at = 30 + modeLength;
    const Bytes block = Resource(1006, PsdBytes().Number(1, 1).Text("A").bytes);
    size_t length =
        (size_t{file[at]} << 24) | (size_t{file[at + 1]} << 16) | (size_t{file[at + 2]} << 8) | file[at + 3];
    // The block goes behind the existing resources, so they stay as they are and the length field
    // at this offset does not move.
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(at + 4 + length), block.begin(), block.end());
    // The block has 14 bytes: 12 up to its data, then the length byte and the letter. Without the
    // new length the reader would take them for the start of the layer section.
    length += block.size();
    for (int i = 0; i < 4; ++i)
        file[at + static_cast<size_t>(i)] = static_cast<BYTE>(length >> (24 - 8 * i));
    return file;
}

// Needs bash and /usr/bin/convert; without them the test fails rather than being skipped.
TEST(PSDRead, ReadsWhatImageMagickWrites)
{
    const TempPath file(L"magick.psd");
    const TempPath named(L"magick-named.psd");
    {
        // ImageMagick writes the picture as a layer too, and no alpha channel names.
        ASSERT_TRUE(MakeWithImageMagick("-size 4x3 gradient:black-white -colorspace Gray -depth 8", file.path));
        const Bytes grey = {0, 0, 0, 0, 127, 127, 127, 127, 255, 255, 255, 255};
        PSDRead reader;
        reader.KeepPlanes = true;
        EXPECT_EQ(-1, reader.Read(file.path));
        EXPECT_EQ(Result::NoAlphaNames, reader.Outcome);
        EXPECT_EQ(1, reader.ColorMode);
        EXPECT_EQ(4, reader.Columns);
        EXPECT_EQ(3, reader.Rows);
        ASSERT_EQ(1u, reader.Layers.size());
        EXPECT_EQ(1, reader.Layers[0].pixelChannels);
        EXPECT_EQ(grey, reader.Layers[0].pixels);

        // The same picture once more, now with a name, so that the merged image can be compared as
        // well as the layer.
        const TempFile withName(L"grey-named.psd", WithAlphaName(file.Bytes()));
        PSDRead again;
        again.KeepPlanes = true;
        again.Read(withName.Path());
        EXPECT_EQ(Result::Decoded, again.Outcome);
        EXPECT_EQ(grey, again.MergedPixels);
    }
    {
        // CMYK and 16-bit layers are not read.
        for (const char* arguments : {"-size 2x2 xc:red -colorspace CMYK -depth 8", "-size 2x2 xc:red -depth 16"}) {
            ASSERT_TRUE(MakeWithImageMagick(arguments, file.path));
            PSDRead reader;
            reader.Read(file.path);
            EXPECT_EQ(Result::UnsupportedLayers, reader.Outcome) << arguments;
        }
    }
    {
        ASSERT_TRUE(
            MakeWithImageMagick("-page +0+0 -size 4x3 'xc:#fafaf0' -page +1+1 -size 2x2 xc:red "
                                "-page +0+2 -size 3x1 xc:blue -depth 8",
                                file.path));
        const TempFile withName(L"layers-named.psd", WithAlphaName(file.Bytes()));
        PSDRead reader;
        reader.KeepPlanes = true;
        reader.Read(withName.Path());
        EXPECT_EQ(3, reader.ColorMode);
        EXPECT_EQ(Result::Decoded, reader.Outcome);
        ASSERT_EQ(3u, reader.MergedChannels);
        // The first pixel is covered neither by the red square, which starts at (1, 1), nor by the
        // blue line in row 2, so it shows the background #fafaf0.
        EXPECT_EQ((Bytes{250, 250, 240}), Bytes(reader.MergedPixels.begin(), reader.MergedPixels.begin() + 3));
        ASSERT_GE(reader.Layers.size(), 2u);
        // Counted from the end, because the top layers come last and the number of layers below
        // them is left open.
        const PSDRead::Layer& red = reader.Layers[reader.Layers.size() - 2];
        const PSDRead::Layer& blue = reader.Layers[reader.Layers.size() - 1];
        EXPECT_EQ(CRect(1, 1, 3, 3), CRect(red.left, red.top, red.left + red.width, red.top + red.height));
        EXPECT_EQ(CRect(0, 2, 3, 3), CRect(blue.left, blue.top, blue.left + blue.width, blue.top + blue.height));
        // There may be a fourth channel for alpha; the first three bytes are the first pixel's
        // colour either way.
        ASSERT_GE(red.pixelChannels, 3);
        ASSERT_GE(blue.pixelChannels, 3);
        EXPECT_EQ((Bytes{255, 0, 0}), Bytes(red.pixels.begin(), red.pixels.begin() + 3));
        EXPECT_EQ((Bytes{0, 0, 255}), Bytes(blue.pixels.begin(), blue.pixels.begin() + 3));
    }
}

TEST(PSDRead, ReadsOurWritersFilesBack)
{
    // Each channel follows its own rule, so swapped channels, columns or rows change the result.
    // The bytes are B, G, R, A: pixel (1, 1) is 50, 90, 17, 214.
    const auto gradient = [](int x, int y) {
        return std::array<BYTE, 4>{static_cast<BYTE>(x * 50), static_cast<BYTE>(y * 90), 17,
                                   static_cast<BYTE>(255 - x * 40 - y)};
    };
    // Owns the records and outlives both writers, which are given bare pointers to them.
    std::vector<std::unique_ptr<PSDLayerRecord>> layers;
    layers.push_back(MakeLayer(3, 2, 1, 1, L"One", 0, gradient));
    layers.push_back(MakeLayer(2, 2, 0, 0, L"Two", 0, [](int, int) { return std::array<BYTE, 4>{90, 80, 70, 255}; }));
    const std::unique_ptr<PSDLayerRecord> merged = MakeLayer(4, 3, 0, 0, L"", 0, gradient);

    const TempPath newer(L"newer-read.psd");
    {
        CPSDWrite writer;
        for (const auto& layer : layers)
            writer.m_layers.Add(layer.get());
        // This writer takes an open file, which must be closed before the reader opens the path;
        // the other one below takes the path itself.
        CFile out(newer.path, CFile::modeCreate | CFile::modeWrite);
        writer.Write(out, merged->Bits(), 4, 3);
        out.Close();
    }
    const TempPath older(L"older-read.psd");
    {
        CPSDWrite4 writer;
        for (const auto& layer : layers)
            writer.m_layers.Add(layer.get());
        ASSERT_EQ(1, writer.Write(older.path, merged->Bits(), 4, 3));
    }
    for (const CString& path : {newer.path, older.path}) {
        SCOPED_TRACE(CStringA(path).GetString());
        PSDRead reader;
        reader.KeepPlanes = true;
        EXPECT_EQ(-1, reader.Read(path));
        EXPECT_EQ(4, reader.Columns);
        EXPECT_EQ(3, reader.Rows);
        EXPECT_EQ(3, reader.ColorMode);
        // Our writers name no alpha channels: the layers are read, the merged image not.
        EXPECT_EQ(Result::NoAlphaNames, reader.Outcome);
        ASSERT_EQ(layers.size(), reader.Layers.size());
        for (size_t i = 0; i < layers.size(); ++i) {
            const PSDLayerRecord& source = *layers[i];
            const PSDRead::Layer& read = reader.Layers[i];
            // True when the name read starts with the source's name; it may be longer.
            EXPECT_EQ(0u, read.name.rfind(source.AnsiName(), 0)) << read.name;
            EXPECT_EQ(source.left, read.left);
            EXPECT_EQ(source.top, read.top);
            EXPECT_EQ(source.Width(), read.width);
            EXPECT_EQ(source.Height(), read.height);
            ASSERT_EQ(4, read.pixelChannels);
            // R, G, B, A against the source's B, G, R, A bytes.
            const int byteOf[] = {2, 1, 0, 3};
            for (int c = 0; c < 4; ++c) {
                Bytes plane;
                // Picks every fourth byte from offset c, which turns the interleaved pixels back
                // into one plane.
                for (size_t p = 0; p < read.pixels.size() / 4; ++p)
                    plane.push_back(read.pixels[p * 4 + static_cast<size_t>(c)]);
                EXPECT_EQ(TopDownPlane(source, byteOf[c]), plane) << "channel " << c;
            }
        }
    }
}

} // namespace
