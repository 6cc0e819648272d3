#pragma once
// A small GIF LZW decoder of the tests' own, to check coded data against the
// indices that went in, with what the stream looked like on the way.
#include <windows.h>

#include <vector>

struct GifLzwDecoded
{
    std::vector<BYTE> indices;
    std::vector<int> blockSizes; // count bytes of the data sub-blocks
    std::vector<int> codes;
    std::vector<int> widths; // the width each code was read with
    bool ended = false; // the end code was read
    bool valid = true; // no code beyond the table
    size_t next = 0; // the position after the block terminator
};

// pos is the position of the minimum code size byte.
inline GifLzwDecoded DecodeGifLzw(const std::vector<BYTE>& data, size_t pos)
{
    GifLzwDecoded out;
    if (pos >= data.size())
        return out;
    const int minSize = data[pos++];
    std::vector<BYTE> packed;
    while (pos < data.size() && data[pos] != 0) {
        const int n = data[pos++];
        out.blockSizes.push_back(n);
        for (int i = 0; i < n && pos < data.size(); ++i)
            packed.push_back(data[pos++]);
    }
    out.next = pos + 1;

    const int clear = 1 << minSize;
    const int end = clear + 1;
    std::vector<int> prefix(4096, -1);
    std::vector<BYTE> suffix(4096, 0);
    for (int i = 0; i < clear; ++i)
        suffix[i] = static_cast<BYTE>(i);
    auto expand = [&](int code) {
        std::vector<BYTE> s;
        for (int c = code; c >= 0; c = prefix[c])
            s.insert(s.begin(), suffix[c]);
        return s;
    };

    int width = minSize + 1;
    int nextCode = clear + 2;
    int previous = -1;
    size_t bit = 0;
    while (bit + static_cast<size_t>(width) <= 8 * packed.size()) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit)
            code |= ((packed[bit / 8] >> (bit % 8)) & 1) << i;
        out.codes.push_back(code);
        out.widths.push_back(width);
        if (code == clear) {
            width = minSize + 1;
            nextCode = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end) {
            out.ended = true;
            break;
        }
        std::vector<BYTE> s;
        if (previous < 0) {
            if (code >= nextCode) {
                out.valid = false;
                break;
            }
            s = expand(code);
        } else if (code < nextCode) {
            s = expand(code);
            if (nextCode < 4096) {
                prefix[nextCode] = previous;
                suffix[nextCode] = s[0];
                ++nextCode;
            }
        } else if (code == nextCode && nextCode < 4096) {
            s = expand(previous);
            s.push_back(s[0]);
            prefix[nextCode] = previous;
            suffix[nextCode] = s[0];
            ++nextCode;
        } else {
            out.valid = false;
            break;
        }
        out.indices.insert(out.indices.end(), s.begin(), s.end());
        previous = code;
        if (nextCode == (1 << width) && width < 12)
            ++width;
    }
    return out;
}
