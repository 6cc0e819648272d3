#pragma once
// Helpers of the PSD writer tests: small layers, a big-endian cursor over the
// written bytes, PackBits unpacking, and the real readers' findings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fileio/PSDLayerRecord.h"
#include "tests/fileio/ExportReader.h"

// A layer of width x height whose pixel (x, y from the top) has the bytes
// B, G, R, A given by the function.
template <typename Pixel>
std::unique_ptr<PSDLayerRecord> MakeLayer(int width, int height, int left, int top, const CString& name, int mode,
                                          Pixel pixel)
{
    auto layer = std::make_unique<PSDLayerRecord>();
    layer->bitmap = std::make_unique<CDIBSection>();
    layer->bitmap->Create(width, height);
    BYTE* bits = layer->bitmap->GetBits();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<BYTE, 4> bgra = pixel(x, y);
            std::copy(bgra.begin(), bgra.end(), bits + (static_cast<size_t>(height - 1 - y) * width + x) * 4);
        }
    }
    layer->left = left;
    layer->top = top;
    layer->name = name;
    layer->mode = mode;
    return layer;
}

// The top-down plane of one pixel byte (0 B, 1 G, 2 R, 3 A) of a layer.
inline std::vector<BYTE> TopDownPlane(const PSDLayerRecord& layer, int byteIndex)
{
    std::vector<BYTE> plane;
    for (int r = 0; r < layer.Height(); ++r) {
        for (int x = 0; x < layer.Width(); ++x)
            plane.push_back(
                layer.Bits()[(static_cast<size_t>(layer.Height() - 1 - r) * layer.Width() + x) * 4 + byteIndex]);
    }
    return plane;
}

// Reads big-endian fields one after another; reading past the end fails the
// test and yields zeros.
class PSDCursor
{
public:
    explicit PSDCursor(std::vector<BYTE> bytes) : data(std::move(bytes)) {}
    DWORD Long() { return Number(4); }
    WORD Short() { return static_cast<WORD>(Number(2)); }
    BYTE Byte() { return static_cast<BYTE>(Number(1)); }
    std::string Text(size_t count)
    {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += static_cast<char>(Byte());
        return text;
    }
    std::vector<BYTE> Bytes(size_t count)
    {
        std::vector<BYTE> bytes;
        for (size_t i = 0; i < count; ++i)
            bytes.push_back(Byte());
        return bytes;
    }

    std::vector<BYTE> data;
    size_t pos = 0;

private:
    DWORD Number(int size)
    {
        DWORD value = 0;
        for (int i = 0; i < size; ++i) {
            EXPECT_LT(pos, data.size()) << "read past the end";
            value = (value << 8) | (pos < data.size() ? data[pos] : 0);
            ++pos;
        }
        return value;
    }
};

// Plain PackBits unpacking of one packed row.
inline std::vector<BYTE> Unpack(const std::vector<BYTE>& packed)
{
    std::vector<BYTE> row;
    for (size_t i = 0; i < packed.size();) {
        const int header = static_cast<signed char>(packed[i++]);
        if (header >= 0) {
            for (int k = 0; k <= header && i < packed.size(); ++k)
                row.push_back(packed[i++]);
        } else if (header != -128 && i < packed.size()) {
            row.insert(row.end(), static_cast<size_t>(1 - header), packed[i++]);
        }
    }
    return row;
}

// A file path under the temporary folder, removed at the end of the scope.
class TempPath
{
public:
    explicit TempPath(const wchar_t* name)
    {
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        path.Format(L"%sPantelloPsdWrite%u-%s", folder, ::GetCurrentProcessId(), name);
        ::DeleteFileW(path);
    }
    ~TempPath() { ::DeleteFileW(path); }
    TempPath(const TempPath&) = delete;
    TempPath& operator=(const TempPath&) = delete;

    std::vector<BYTE> Bytes() const
    {
        std::ifstream in(path.GetString(), std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    CString path;
};

// What psd-tools and ImageMagick found in the file.
inline std::string ReadWithRealReaders(const CString& psdPath)
{
    return ExportReader::Joined(ExportReader::Read("psd", psdPath, {}));
}

// The findings line of one channel: its bytes in hex, top row first.
inline std::string HexLine(const char* prefix, const std::vector<BYTE>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string line = prefix;
    for (const BYTE b : bytes) {
        line += digits[b >> 4];
        line += digits[b & 15];
    }
    return line + "\n";
}
