#pragma once
#include <functional>

// A few threads kept for the life of the process that share out the bands of
// one piece of work with the calling thread: each band index runs once, in
// no set order. Work that arrives while another piece runs (from another
// thread or from inside a band) runs on its caller alone.
class CBandWorkers
{
public:
    // The threads a piece of work runs on, the caller included.
    static int Threads();
    static void Run(int bands, const std::function<void(int)>& work);
    // The same, and done(band) on the calling thread for each band in order
    // as soon as it and those before it are finished.
    static void Run(int bands, const std::function<void(int)>& work, const std::function<void(int)>& done);
};
