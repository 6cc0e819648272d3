#pragma once
#include <functional>
#include <memory>

// Threads kept for the life of the process that run pieces of picture work
// (packing and unpacking pixels) handed to them while the caller goes on:
// one fewer than CBandWorkers::Threads(), since a caller that waits for a
// piece runs queued pieces itself meanwhile, its own first. So with one
// thread (PANTELLO_BAND_THREADS=1, or a process bound to one core) every
// piece runs on the thread that waits for it. A piece must not throw, and
// must not wait for another piece.
class CPictureWork
{
public:
    class Piece;
    using Ticket = std::shared_ptr<Piece>;

    // Queues the work; it runs on a worker, or on a thread that waits.
    static Ticket Start(std::function<void()> work);
    // Returns once the piece has run (at once for a null ticket).
    static void Finish(const Ticket& ticket);
    static bool IsFinished(const Ticket& ticket);
    // The threads that run pieces, a waiting caller included.
    static int Threads();
};
