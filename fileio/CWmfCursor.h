#pragma once
#include "platform/classlib/classlib.h"

#include <vector>

// Little-endian reading over the bytes of a metafile. A read past the end
// gives zeros and leaves the position at the end, so damaged files end the
// record loop instead of reading beyond them.
class CWmfCursor
{
public:
    explicit CWmfCursor(std::vector<BYTE> bytes) : m_bytes(std::move(bytes)) {}

    size_t GetLength() const { return m_bytes.size(); }
    size_t GetPosition() const { return m_position; }
    size_t GetRemaining() const { return m_bytes.size() - m_position; }
    bool AtEnd() const { return m_position >= m_bytes.size(); }
    void Seek(size_t position) { m_position = std::min(position, m_bytes.size()); }
    void Skip(size_t count) { Seek(m_position + std::min(count, GetRemaining())); }

    bool Has(size_t count) const { return GetRemaining() >= count; }
    BYTE Byte()
    {
        if (AtEnd())
            return 0;
        return m_bytes[m_position++];
    }
    unsigned short Word()
    {
        const unsigned low = Byte();
        return static_cast<unsigned short>(low | (static_cast<unsigned>(Byte()) << 8));
    }
    short Short() { return static_cast<short>(Word()); }
    unsigned long Long()
    {
        const unsigned long low = Word();
        return low | (static_cast<unsigned long>(Word()) << 16);
    }
    // Red, green, blue and a reserved byte.
    COLORREF Color()
    {
        const BYTE r = Byte();
        const BYTE g = Byte();
        const BYTE b = Byte();
        Byte();
        return RGB(r, g, b);
    }

private:
    std::vector<BYTE> m_bytes;
    size_t m_position = 0;
};
