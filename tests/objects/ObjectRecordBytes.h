/*
 * Builds object records byte by byte and runs them through SerializeObject in memory. RecordWriter
 * appends the primitive values, BuildRecord strings them together from a RecordLayout, and
 * LoadObject reads such bytes and turns archive errors into a return code. StoreObject goes the
 * other way, from object to bytes. Nothing in the bytes names a field, so a value of the wrong
 * size or in the wrong place shifts everything behind it.
 */
#pragma once
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/CSaveOptions.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/classlib.h"
#include "tests/support/MemoryArchive.h"

// Little-endian record bytes built by hand.
struct RecordWriter
{
    std::vector<BYTE> data;
    // Lowest byte first: 2334 is 0x091E and becomes 1E 09 00 00. The cast to unsigned keeps the
    // shifts well defined for negative values, so -1 becomes four FF bytes.
    RecordWriter& Int(int v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i)));
        return *this;
    }
    RecordWriter& Ints(std::initializer_list<int> values)
    {
        for (int v : values)
            Int(v);
        return *this;
    }
    RecordWriter& Double(double v)
    {
        unsigned long long bits;
        // Copies the bit pattern without breaking the aliasing rules; 1.0 comes out as six zero
        // bytes, then F0 3F.
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            data.push_back(static_cast<BYTE>(bits >> (8 * i)));
        return *this;
    }
    RecordWriter& Doubles(std::initializer_list<double> values)
    {
        for (double v : values)
            Double(v);
        return *this;
    }
    // Takes four bytes where Double takes eight, so the two are not interchangeable in a record.
    RecordWriter& Float(float v)
    {
        unsigned bits;
        std::memcpy(&bits, &v, 4);
        return Int(static_cast<int>(bits));
    }
    RecordWriter& Byte(BYTE v)
    {
        data.push_back(v);
        return *this;
    }
    // The archive's wide string: 0xFF, 0xFFFE, a length byte (short texts), UTF-16.
    RecordWriter& String(const std::wstring& text)
    {
        // Holds for texts of up to 254 characters, as a length byte of 0xFF announces a longer
        // form. L"Arial" takes 4 + 5 * 2 = 14 bytes, an empty text just the 4.
        Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(static_cast<BYTE>(text.size()));
        for (wchar_t c : text)
            Byte(static_cast<BYTE>(c & 0xFF)).Byte(static_cast<BYTE>(c >> 8));
        return *this;
    }
    // Writes no count, so a caller whose record needs one has to put it in front.
    RecordWriter& Bytes(const std::vector<BYTE>& bytes)
    {
        data.insert(data.end(), bytes.begin(), bytes.end());
        return *this;
    }
};

// The bytes an object record holds, written with the given save options.
inline std::vector<BYTE> StoreObject(CDrawObject& object, UINT saveOptions = 0)
{
    return StoreBytes([&](CArchive& ar) {
        CSaveOptions options(ar, saveOptions);
        object.SerializeObject(ar, 0);
    });
}

// Loads an object record; returns the archive error cause, -2 for a memory
// error, or -1 when the load succeeded. With trailing, the int that follows
// the record is read too (the record must end exactly before it).
inline int LoadObject(CDrawObject& object, std::vector<BYTE> bytes, int skipRender = 1, int* trailing = nullptr)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        object.SerializeObject(ar, skipRender);
        // Reading inside the try block turns a missing trailing int into an end-of-file cause.
        // After an earlier error *trailing keeps its old value.
        if (trailing != nullptr)
            ar >> *trailing;
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        ar.Abort();
        return cause;
    } catch (CMemoryException* e) {
        e->Delete();
        ar.Abort();
        return -2;
    }
    ar.Close();
    return -1;
}

// The values a hand-built record carries; everything else is the object's
// default. Raw values are written as given, impossible ones included.
struct RecordLayout
{
    int type = 0;
    int subType = 0;
    int dropType = 0;
    COLORREF fillColor = 0x0000FF;
    std::wstring kindName;
    std::wstring transpType;
    int transpAngle = 0;
    int bevelType = 0;
    int legacyOuter[4] = {0, 0, 0, 0}; // left, top, width, height
    int strokeOnly = 0; // the path's flag
    std::wstring faceName = L"Arial";
    // Blocks.
    int packageLength = 0;
    // Written independently of packageLength, so a record can announce a length that differs from
    // the bytes present. A non-empty blob also brings two more ints after it.
    std::vector<BYTE> packageBlob;
    // BuildRecord writes just the number and adds no entries for it; gradientCount works the same
    // way.
    int lightCount = 0;
    int sharpenDetail = 0;
    int mixingMode = 0;
    int globalOpacity = 255;
    double transpGeometry[6] = {0, 1.0, 0.5, 0.5, 0.5, 0};
    double box[4] = {0, 0, 0, 0};
    int border = 0;
    int liquifySize[2] = {0, 0};
    int npr = 0;
    int nprPenColor = 0;
    int gradientCount = 0;
    int anchor[2] = {-1, -1};
    int fbfId = 0;
    int useFColor = 0;
    std::wstring textureName;
};

// The fixed part of a record and the first `blocks` optional blocks, closed
// by -1 (after block 17: its end marker).
inline std::vector<BYTE> BuildRecord(const RecordLayout& s, int blocks)
{
    // The blocks are cumulative, from 0 to 17: a value of 8 writes blocks 1 to 8. With 0 the
    // closing -1 directly follows the fixed part.
    RecordWriter r;
    r.String(s.kindName).Ints({0, 0, 0, 0, 0, 0, 0, 1});
    r.Ints({1, 0, 2, -1}); // outline: closed, no points, width 2
    r.Int(0); // path: no points
    const double third = 1.0 / 3.0, twoThirds = 2.0 / 3.0;
    // Eight x, y pairs: 0, 1/3, 2/3 and 1 along y = 0, then the same along y = 1.
    r.Doubles({0, 0, third, 0, twoThirds, 0, 1, 0, 0, 1, third, 1, twoThirds, 1, 1, 1});
    r.Ints({0, s.strokeOnly, 2, -1});
    r.Int(1); // empty image
    r.Ints({0xFF0000, 0x000000, static_cast<int>(s.fillColor)});
    r.String(L"").String(s.textureName).String(s.transpType);
    r.Doubles({-0.6476, -0.52906, 0.54827});
    r.Doubles({1.0, 1.0, 0, 0});
    r.Ints({0, 0, 3, 135, 75, s.bevelType, 8, 0, 40, 0, 45, 200, 3, 10, s.dropType, 2});
    r.Ints({2334, 243, 243});
    r.Int(0);
    // The four legacy values are not stored together: height and left come here, top after eight
    // more ints, width after another four.
    r.Ints({s.legacyOuter[3], s.legacyOuter[0]});
    r.Ints({0, 0, 0, 0});
    r.Ints({6, 0, 0, 255});
    r.Int(s.legacyOuter[1]);
    r.Ints({s.transpAngle, 0, s.type, s.subType});
    r.Int(s.legacyOuter[2]);
    r.Ints({20, 0, 0, 0, 400});
    // Single bytes, not ints: widening one would push the face name off its place.
    r.Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Byte(32);
    r.String(s.faceName);
    r.Ints({0, 0, 0});
    r.Double(20.0);
    r.Int(0);
    r.Ints({0, 0, 0}); // no button states
    r.Int(0); // look shown

    for (int block = 1; block <= blocks; ++block) {
        // A 0 in front of each block says that another one follows, and the -1 after the loop
        // stands where the next 0 would be. Two blocks give 0, block 1, 0, block 2, -1.
        r.Int(0);
        switch (block) {
        case 1:
            r.Ints({0, 0, 0, 0, 0, 0});
            r.Doubles({2.0, 1.0, 0});
            r.Ints({0, 0});
            r.Int(s.packageLength);
            r.Ints({0, 0});
            r.Bytes(s.packageBlob);
            if (!s.packageBlob.empty())
                r.Ints({0, 0});
            r.Ints({0x000000, 0xFFFFFF, 0xFF0000, 0, 20, 0});
            r.Double(0.5);
            r.Ints({0, 0});
            r.Doubles({1.0, 10000.0, 0.5, 0.8, 0.9, 3.0});
            r.Ints({0xFFFFFF, 0xFFFFFF, 0, s.lightCount, -1});
            r.Int(s.sharpenDetail);
            r.Doubles({1, 1, 1});
            r.Ints({0, 0});
            break;
        case 2:
            r.Int(s.mixingMode);
            break;
        case 3:
            r.Doubles({1.0, 1.0}).Ints({0, 0, 0}).Doubles({1.0, 0, 0});
            break;
        case 4:
            r.Int(s.globalOpacity);
            for (double v : s.transpGeometry)
                r.Double(v);
            r.Int(0).Int(1);
            break;
        case 5:
            r.Int(200).Double(0.5).Int(0).String(L"").Ints({0, 0, 0});
            break;
        case 6:
            r.Int(200).Double(0.5).String(L"").Int(0);
            break;
        case 7:
            for (float v : {0.f, 1.f, 0.f, 1.f, 0.f, 0.f, 1.f, 1.f})
                r.Float(v);
            break;
        case 8:
            r.Doubles({s.box[0], s.box[1], s.box[2], s.box[3]}).Int(s.border);
            break;
        case 9:
            r.Ints({s.liquifySize[0], s.liquifySize[1]});
            r.Int(s.npr).String(L"").String(L"");
            r.Float(0.7f).Float(1.0f).Float(1.0f);
            r.Ints({0, 1, 1, 0, 1, s.nprPenColor, 1, 0, 100, 0, 0, 1, 0, 0, 0});
            break;
        case 10:
            r.String(L"").Ints({0, 10000, 0, 10000, 0});
            break;
        case 11:
            r.Int(s.gradientCount).Int(1).Double(1.0).Int(-1);
            break;
        case 12:
        case 13:
            // Blocks 12 and 13 hold a lone 0, so with the leading 0 each adds two zero ints to the
            // record.
            r.Int(0);
            break;
        case 14:
            r.Doubles({0, 0, 1, 1});
            break;
        case 15:
            r.Doubles({0, 0, 1, 1, 0.33});
            break;
        case 16:
            r.Ints({s.anchor[0], s.anchor[1]});
            break;
        case 17:
            r.Ints({0, 0, s.fbfId, 1, 1, 0}).Double(1.0).Ints({0, 1000, s.useFColor, 0});
            break;
        }
    }
    r.Int(-1);
    return r.data;
}
