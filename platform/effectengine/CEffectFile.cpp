/*
 * Cuts the engine's text out of an effect file. ReadBody loads the whole file into memory and
 * passes the bytes to FindBody, which steps over the head with a Reader and takes what is left as
 * the body. Each Reader step compares its count with the bytes left before it moves, so a head
 * that breaks off ends in false. The body is assigned at the last step, so a failed call leaves
 * the caller's string as it was.
 */
#include "platform/effectengine/CEffectFile.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

// Effects are small: a thumbnail and a few lines of text.
const LONGLONG kLargestFile = 64LL * 1024 * 1024;
// Limits the text after the head, so a file may be far larger than this only through its thumbnail
// and string.
const size_t kLargestBody = 1024 * 1024;

class Reader
{
public:
    // Keeps a reference, not a copy: the bytes must outlive the Reader.
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}

    bool Take(void* target, size_t count)
    {
        // m_at never passes the size, so this subtraction cannot wrap, while m_at + count could.
        if (count > m_bytes.size() - m_at)
            return false;
        std::memcpy(target, m_bytes.data() + m_at, count);
        m_at += count;
        return true;
    }
    bool Skip(size_t count)
    {
        if (count > m_bytes.size() - m_at)
            return false;
        m_at += count;
        return true;
    }
    template <typename T>
    bool Get(T& value)
    {
        // Copies raw bytes, so T must be a plain type stored in the machine's own byte order.
        return Take(&value, sizeof(T));
    }
    std::string Rest() const { return m_bytes.substr(m_at); }
    size_t Left() const { return m_bytes.size() - m_at; }

    // An archive string: a count in one, three or seven bytes, UTF-16 after
    // the 0xFF 0xFFFE mark, else single bytes.
    bool SkipString()
    {
        bool wide = false;
        size_t count = 0;
        for (int round = 0; round < 2; ++round) {
            BYTE small = 0;
            if (!Get(small))
                return false;
            if (small < 0xFF) {
                count = small;
                break;
            }
            WORD middle = 0;
            if (!Get(middle))
                return false;
            // After the mark the count is read afresh in the second round: FF FE FF 05 means five
            // wide characters, ten bytes to skip. A second mark matches neither this test nor the
            // next ones and fails.
            if (middle == 0xFFFE && round == 0) {
                wide = true;
                continue;
            }
            if (middle < 0xFFFE) {
                count = middle;
                break;
            }
            DWORD large = 0;
            if (middle != 0xFFFF || !Get(large))
                return false;
            count = large;
            break;
        }
        return Skip(count * (wide ? 2 : 1));
    }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

} // namespace

bool CEffectFile::FindBody(const std::string& file, std::string& body)
{
    Reader in(file);
    int magic = 0, flag = 0;
    if (!in.Get(magic) || magic != kMagic || !in.Get(flag))
        return false;
    if (flag != 0) {
        // The thumbnail record: has; width, height, bytes a pixel, length, data; end marker.
        int has = 0;
        if (!in.Get(has))
            return false;
        if (has != 0) {
            int w = 0, h = 0, b = 0, n = 0;
            // The sign of n is tested before the cast, which would turn -1 into a huge count.
            if (!in.Get(w) || !in.Get(h) || !in.Get(b) || !in.Get(n) || n < 0 || !in.Skip(static_cast<size_t>(n)))
                return false;
        }
        int end = 0;
        if (!in.Get(end))
            return false;
    }
    if (!in.SkipString() || in.Left() > kLargestBody)
        return false;
    body = in.Rest();
    return true;
}

bool CEffectFile::ReadBody(const wchar_t* path, std::string& body)
{
    if (path == nullptr || *path == 0)
        return false;
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    // The upper limit also keeps the size within the DWORD that ReadFile takes. An empty file is
    // refused here.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= kLargestFile;
    std::string bytes;
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        // A short read counts as a failure, or the tail of the buffer would be zeros taken for
        // file data.
        ok = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size();
    }
    CloseHandle(file);
    return ok && FindBody(bytes, body);
}
