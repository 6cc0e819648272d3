#pragma once
#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The packed streams (CPictureStream) of the pictures one save writes. A
// save writes every picture twice, in the current scene's blob and in the
// project file: while an object of this class lives on the thread, a picture
// is packed once and its stream kept for the second record. The save may
// also name its pictures ahead (PackAhead), so that they pack on the
// workers, side by side, while the records are written.
//
// A kept stream is found by the pixels' address and length, and used only
// when the pixels still hold the bytes it was packed from (their CRC-32 and
// Adler-32 band by band; a picture changed or made anew at the same address
// is packed again).
class CPackedPictures
{
public:
    using Stream = std::shared_ptr<const std::vector<BYTE>>;

    CPackedPictures();
    // Waits for the pictures still packing.
    ~CPackedPictures();
    CPackedPictures(const CPackedPictures&) = delete;
    CPackedPictures& operator=(const CPackedPictures&) = delete;

    // Starts packing the pixels on the workers. They must stay as they are,
    // and where they are, until Settle or the end of this object.
    void PackAhead(const BYTE* pixels, std::size_t bytes);
    // Waits until every picture named ahead is packed.
    void Settle();

    // The stream of the pixels: kept by the innermost object of this class
    // on the thread, else packed now (on the workers, band by band). Null
    // when there is no memory for it.
    static Stream Packed(const BYTE* pixels, std::size_t bytes);

    // Pictures packed (not found kept) so far by this object.
    int PackedCount() const { return m_packed; }
    // Called on this thread each time Packed hands out a stream while this
    // object is the innermost: a save's progress.
    void OnHandedOut(std::function<void()> handedOut) { m_handedOut = std::move(handedOut); }

private:
    struct Entry;
    std::shared_ptr<Entry> Start(const BYTE* pixels, std::size_t bytes);
    static Stream Take(Entry& entry);

    std::vector<std::shared_ptr<Entry>> m_entries;
    std::function<void()> m_handedOut;
    CPackedPictures* m_outer = nullptr;
    int m_packed = 0;
};
