#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "imaging/CPictureWork.h"

class CArchive;
class CDIBSection;
class CPictureSource;

// The packed pictures read from one archive, unpacked on the picture workers
// (CPictureWork) while the reader goes on through the archive. A reader
// attaches one to its archive for as long as it reads, and settles it before
// it uses the pixels read; a bitmap record read from an archive without one
// unpacks at once. A picture waits for its own unpacking before it lets go
// of its pixels, so a read that fails half-way leaves nothing running on
// freed memory.
class CPictureReads
{
public:
    explicit CPictureReads(const CArchive& ar);
    // Waits for the pictures still unpacking, reporting none.
    ~CPictureReads();
    CPictureReads(const CPictureReads&) = delete;
    CPictureReads& operator=(const CPictureReads&) = delete;

    // The object attached last to the archive, or null.
    static CPictureReads* Of(const CArchive& ar);
    // Settles the object attached to the archive, if any.
    static void Settle(const CArchive& ar);

    // Starts the first unpacking of the source into the picture's pixels,
    // made at its raw length and not cleared, on a worker; the picture keeps
    // the ticket. False, with nothing started, when there is no memory to
    // start it.
    bool Start(CDIBSection& picture, const std::shared_ptr<CPictureSource>& source);
    // Waits until every picture started is done, showing "Uncompression
    // failed " for each one whose stream did not give its pixels (which are
    // then zero after the damage).
    void Settle();

private:
    struct Read;

    const CArchive* m_pArchive;
    std::vector<Read*> m_started;
};
