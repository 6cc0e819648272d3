#pragma once
// GIF file bytes put together by hand, for the GIF readers' and writers' tests.
#include <windows.h>

#include <cstring>
#include <vector>

struct GifBytes
{
    std::vector<BYTE> data;

    GifBytes& Raw(const std::vector<BYTE>& bytes)
    {
        data.insert(data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    GifBytes& Text(const char* text)
    {
        data.insert(data.end(), text, text + std::strlen(text));
        return *this;
    }
    GifBytes& Word(int v)
    {
        data.push_back(static_cast<BYTE>(v));
        data.push_back(static_cast<BYTE>(v >> 8));
        return *this;
    }
    // Logical screen with an optional global table of 2 << bits entries.
    GifBytes& Screen(int width, int height, const std::vector<BYTE>& table, int bits)
    {
        Word(width).Word(height);
        data.push_back(table.empty() ? 0 : static_cast<BYTE>(0x80 | bits));
        data.push_back(0);
        data.push_back(0);
        return Raw(table);
    }
    GifBytes& Descriptor(int width, int height, int flags)
    {
        data.push_back(0x2C);
        Word(0).Word(0).Word(width).Word(height);
        data.push_back(static_cast<BYTE>(flags));
        return *this;
    }
    GifBytes& Transparency(int index)
    {
        return Raw({0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, static_cast<BYTE>(index), 0x00});
    }
    // Graphic control extension with a delay in 1/100 s.
    GifBytes& Control(int flags, int delay, int index)
    {
        Raw({0x21, 0xF9, 0x04, static_cast<BYTE>(flags)});
        Word(delay);
        return Raw({static_cast<BYTE>(index), 0x00});
    }
    // NETSCAPE2.0 application extension.
    GifBytes& Loop(int repeat)
    {
        Raw({0x21, 0xFF, 0x0B}).Text("NETSCAPE2.0").Raw({0x03, 0x01});
        return Word(repeat).Raw({0x00});
    }
};
