/*
 * Appends values to one growing buffer; each call returns the object, so a record can be written
 * as one chain in field order.
 */
#pragma once
// Record bytes built by hand, little-endian as the archives store them.
#include <windows.h>

#include <cstring>
#include <vector>

struct LittleEndianBytes
{
    std::vector<BYTE> data;
    LittleEndianBytes& Int(int v)
    {
        // Lowest byte first: 258 goes out as 02 01 00 00, and -2 as FE FF FF FF.
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i)));
        return *this;
    }
    LittleEndianBytes& Double(double v)
    {
        unsigned long long bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            data.push_back(static_cast<BYTE>(bits >> (8 * i)));
        return *this;
    }
    LittleEndianBytes& Byte(BYTE v)
    {
        data.push_back(v);
        return *this;
    }
    LittleEndianBytes& Raw(const std::vector<BYTE>& raw)
    {
        data.insert(data.end(), raw.begin(), raw.end());
        return *this;
    }
};
