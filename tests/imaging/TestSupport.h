#pragma once
#include <windows.h>
#include <cstring>
#include <vector>

#include "imaging/CDIBSection.h"
#include "platform/classlib/AfxMessageBox.h"

// Records every message box (and error report) instead of showing it.
class MessageBoxRecorder
{
public:
    MessageBoxRecorder()
    {
        m_previous = AfxSetMessageBoxHook([this](const CString& text, UINT) {
            texts.push_back(text);
            return IDOK;
        });
        m_previousReport = AfxSetReportErrorHandler([](LPCTSTR text, UINT type) { return AfxMessageBox(text, type); });
    }
    ~MessageBoxRecorder()
    {
        AfxSetMessageBoxHook(m_previous);
        AfxSetReportErrorHandler(m_previousReport);
    }
    std::vector<CString> texts;

private:
    AfxMessageBoxHook m_previous;
    AfxReportErrorHandler m_previousReport;
};

// Little-endian record bytes built by hand.
struct Bytes
{
    std::vector<BYTE> data;
    Bytes& Int(int v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Raw(const std::vector<BYTE>& raw)
    {
        data.insert(data.end(), raw.begin(), raw.end());
        return *this;
    }
};

inline std::vector<BYTE> StoreRecord(CDIBSection& bmp)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        bmp.Serialize(ar);
    }
    std::vector<BYTE> out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty())
        file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

// Loads one record and returns the integer that follows it (the rest of the
// archive must not be shifted).
inline int LoadRecord(std::vector<BYTE> bytes, CDIBSection& bmp, int sentinel = 0x5EED)
{
    Bytes tail;
    tail.Int(sentinel);
    bytes.insert(bytes.end(), tail.data.begin(), tail.data.end());
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    bmp.Serialize(ar);
    int next = 0;
    ar >> next;
    return next;
}

inline void SetPixel(CDIBSection& bmp, int x, int y, BYTE b, BYTE g, BYTE r, BYTE a)
{
    BYTE* p = bmp.m_pBits + (static_cast<size_t>(y) * bmp.m_nWidth + x) * 4;
    p[0] = b;
    p[1] = g;
    p[2] = r;
    p[3] = a;
}

inline std::vector<BYTE> PixelOf(const CDIBSection& bmp, int x, int y)
{
    const BYTE* p = bmp.m_pBits + (static_cast<size_t>(y) * bmp.m_nWidth + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline bool AllZero(const BYTE* p, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (p[i] != 0)
            return false;
    }
    return true;
}

// A memory device of width x height pixels, 32 bits, top row first in
// memory, so device pixel (x, y) is at (y * width + x) * 4.
class TestDevice
{
public:
    TestDevice(int width, int height) : width(width), height(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc = ::CreateCompatibleDC(nullptr);
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        old = ::SelectObject(dc, bitmap);
    }
    ~TestDevice()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    void Fill(BYTE b, BYTE g, BYTE r)
    {
        ::GdiFlush();
        for (int i = 0; i < width * height; ++i) {
            bits[i * 4] = b;
            bits[i * 4 + 1] = g;
            bits[i * 4 + 2] = r;
            bits[i * 4 + 3] = 0;
        }
    }
    std::vector<BYTE> Color(int x, int y)
    {
        ::GdiFlush();
        const BYTE* p = bits + (static_cast<size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }
    void SetColor(int x, int y, BYTE b, BYTE g, BYTE r)
    {
        ::GdiFlush();
        BYTE* p = bits + (static_cast<size_t>(y) * width + x) * 4;
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }

    int width, height;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    BYTE* bits = nullptr;
};
