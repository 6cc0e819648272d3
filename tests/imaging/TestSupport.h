#pragma once
#include <windows.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "core/CSaveOptions.h"
#include "core/CUserPrompt.h"
#include "imaging/CDIBSection.h"
#include "platform/classlib/AfxMessageBox.h"
#include "tests/support/LittleEndianBytes.h"
#include "tests/support/MemoryArchive.h"
#include "tests/support/TestDib.h"

// Records every prompt of the imaging layer and every message box (and error
// report) of the class library instead of showing it.
class MessageBoxRecorder
{
public:
    MessageBoxRecorder() : m_prompt(this)
    {
        m_previousPrompt = CUserPrompt::Install(&m_prompt);
        m_previous = AfxSetMessageBoxHook([this](const CString& text, UINT) {
            texts.push_back(text);
            return IDOK;
        });
        m_previousReport = AfxSetReportErrorHandler([](LPCTSTR text, UINT type) { return AfxMessageBox(text, type); });
    }
    ~MessageBoxRecorder()
    {
        CUserPrompt::Install(m_previousPrompt);
        AfxSetMessageBoxHook(m_previous);
        AfxSetReportErrorHandler(m_previousReport);
    }
    std::vector<CString> texts;

private:
    // Keeps the layer's prompts in the same list as the message boxes.
    class Prompt : public CUserPrompt
    {
    public:
        explicit Prompt(MessageBoxRecorder* owner) : m_owner(owner) {}
        int ShowMessage(const CString& text, UINT) override
        {
            m_owner->texts.push_back(text);
            return IDOK;
        }

    private:
        MessageBoxRecorder* m_owner;
    };

    Prompt m_prompt;
    CUserPrompt* m_previousPrompt;
    AfxMessageBoxHook m_previous;
    AfxReportErrorHandler m_previousReport;
};

// Little-endian record bytes built by hand.
using Bytes = LittleEndianBytes;

// The bytes of one record a bitmap class writes.
template <class T>
std::vector<BYTE> StoreRecord(T& bmp, UINT saveOptions = 0)
{
    return StoreBytes([&bmp, saveOptions](CArchive& ar) {
        CSaveOptions options(ar, saveOptions);
        bmp.Serialize(ar);
    });
}

// Loads one record through read, followed by a sentinel integer, and returns
// the integer read after the record (so a reader that takes too much or too
// little shows).
inline int LoadBeforeSentinel(std::vector<BYTE> bytes, const std::function<void(CArchive&)>& read,
                              int sentinel = 0x5EED)
{
    Bytes tail;
    tail.Int(sentinel);
    bytes.insert(bytes.end(), tail.data.begin(), tail.data.end());
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
    int next = 0;
    ar >> next;
    return next;
}

// Loads one record and returns the integer that follows it.
inline int LoadRecord(std::vector<BYTE> bytes, CDIBSection& bmp, int sentinel = 0x5EED)
{
    return LoadBeforeSentinel(
        std::move(bytes), [&bmp](CArchive& ar) { bmp.Serialize(ar); }, sentinel);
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
class TestDevice : public TestDib
{
public:
    using TestDib::TestDib;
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
        const BYTE* p = PixelBytes(x, y);
        return {p[0], p[1], p[2]};
    }
    void SetColor(int x, int y, BYTE b, BYTE g, BYTE r)
    {
        BYTE* p = PixelBytes(x, y);
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
};
