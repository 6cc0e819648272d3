/*
 * Builds a metafile in memory as a little-endian byte stream and writes it to disk for a test to
 * read. The constructor lays down the header, and the chained calls append records in playback
 * order, all of them ending in Byte. Sizes are counted in 16-bit words and include the record's
 * own three-word head. Nothing checks the sequence, so a test can also compose malformed records,
 * and it must call End itself because Save adds no closing record.
 */
#pragma once
// Windows metafiles built byte by byte for the reader's tests.
#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/classlib/classlib.h"

class WmfBytes
{
public:
    // The standard header of the given type, after the placeable one when asked.
    explicit WmfBytes(bool placeable = false, int type = 1)
    {
        if (placeable) {
            // The key and the 18 zero bytes make 22 bytes, the offset Save skips to find the
            // standard header.
            Long(0x9AC6CDD7);
            for (int i = 0; i < 18; ++i)
                Byte(0);
        }
        Word(type);
        Word(9);
        Word(0x300);
        // This size and the Long two lines below are placeholders at offsets 6 and 12 of the
        // header, which Save fills in.
        Long(0);
        Word(0);
        Long(0);
        Word(0);
    }
    WmfBytes& Byte(int v)
    {
        data.push_back(static_cast<BYTE>(v));
        return *this;
    }
    WmfBytes& Word(int v)
    {
        // Low byte first; a negative value keeps its 16-bit two's complement form, so -12 becomes
        // F4 FF.
        Byte(v & 0xFF);
        return Byte((v >> 8) & 0xFF);
    }
    WmfBytes& Long(unsigned long v)
    {
        Word(static_cast<int>(v & 0xFFFF));
        return Word(static_cast<int>(v >> 16));
    }
    WmfBytes& Color(COLORREF c)
    {
        Byte(GetRValue(c)).Byte(GetGValue(c)).Byte(GetBValue(c));
        return Byte(0);
    }
    // A record of 16-bit parameters with its true size.
    WmfBytes& Record(int function, std::initializer_list<int> words)
    {
        // The 3 covers the two size words and the function word, so four parameters give a size of
        // 7.
        Long(3 + static_cast<unsigned long>(words.size()));
        Word(function);
        for (int w : words)
            Word(w);
        return *this;
    }
    // A record head of a given size in words; the caller adds the parameters.
    WmfBytes& Head(unsigned long sizeInWords, int function)
    {
        Long(sizeInWords);
        return Word(function);
    }
    WmfBytes& Pen(int style, int width, COLORREF c)
    {
        Head(8, 0x02FA).Word(style).Word(width).Word(0);
        return Color(c);
    }
    WmfBytes& Brush(int style, COLORREF c, int hatch)
    {
        Head(7, 0x02FC).Word(style);
        return Color(c).Word(hatch);
    }
    WmfBytes& Font(int height, int weight, const char* face)
    {
        const std::string name(face);
        // Rounds up to an even length that keeps at least one terminating zero: 4 and 5 characters
        // both take 6 bytes.
        const size_t faceBytes = (name.size() + 2) / 2 * 2;
        Head(3 + 9 + static_cast<unsigned long>(faceBytes / 2), 0x02FB);
        Word(height).Word(0).Word(0).Word(0).Word(weight);
        for (int i = 0; i < 8; ++i)
            Byte(0);
        for (size_t i = 0; i < faceBytes; ++i)
            Byte(i < name.size() ? name[i] : 0);
        return *this;
    }
    WmfBytes& Select(int slot) { return Record(0x012D, {slot}); }
    WmfBytes& Delete(int slot) { return Record(0x01F0, {slot}); }
    WmfBytes& WindowExt(int height, int width) { return Record(0x020C, {height, width}); }
    // Parameters are stored in reverse order, bottom first and left last.
    WmfBytes& Rectangle(int l, int t, int r, int b) { return Record(0x041B, {b, r, t, l}); }
    WmfBytes& Ellipse(int l, int t, int r, int b) { return Record(0x0418, {b, r, t, l}); }
    WmfBytes& Points(int function, std::initializer_list<POINT> points)
    {
        // Three head words, one count word and two words per point: three points give 10.
        Head(4 + 2 * static_cast<unsigned long>(points.size()), function).Word(static_cast<int>(points.size()));
        for (const POINT& p : points)
            Word(p.x).Word(p.y);
        return *this;
    }
    WmfBytes& TextOut(int x, int y, const std::string& text)
    {
        const size_t padded = (text.size() + 1) / 2 * 2;
        Head(3 + 1 + static_cast<unsigned long>(padded / 2) + 2, 0x0521).Word(static_cast<int>(text.size()));
        // The count holds the unpadded length, and an odd text gets a nonzero filler, so a reader
        // that takes the pad for text shows an extra character.
        for (size_t i = 0; i < padded; ++i)
            Byte(i < text.size() ? text[i] : 0x55);
        return Word(y).Word(x);
    }
    WmfBytes& End() { return Record(0x0000, {}); }

    // Writes the bytes to the file, with the header's word count and
    // largest record as the records give them.
    void Save(const CString& path) const
    {
        // Patches a copy, so data keeps its zero placeholders and more records can follow a Save.
        std::vector<BYTE> bytes = data;
        const size_t start = bytes.size() >= 22 && bytes[0] == 0xD7 && bytes[1] == 0xCD ? 22 : 0;
        if (bytes.size() >= start + 18) {
            unsigned long largest = 0;
            for (size_t at = start + 18; at + 6 <= bytes.size();) {
                const unsigned long words = Get32(bytes, at);
                // A size below the head's three words ends the scan; a zero would never advance
                // it.
                if (words < 3)
                    break;
                largest = std::max(largest, words);
                at += words * 2;
            }
            // The placeable header is left out of the word count.
            Put32(bytes, start + 6, static_cast<unsigned long>((bytes.size() - start) / 2));
            Put32(bytes, start + 12, largest);
        }
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        if (!bytes.empty())
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }

    std::vector<BYTE> data;

private:
    static unsigned long Get32(const std::vector<BYTE>& b, size_t at)
    {
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<unsigned long>(b[at + 3]) << 24);
    }
    static void Put32(std::vector<BYTE>& b, size_t at, unsigned long v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<BYTE>(v >> (8 * i));
    }
};
