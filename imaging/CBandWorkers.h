#pragma once
#include <functional>

// A few threads kept for the life of the process that share out the bands of
// one piece of work with the calling thread: each band index runs once, in
// no set order. Work that arrives while another piece runs (from another
// thread or from inside a band) runs on its caller alone.
class CBandWorkers
{
public:
    // The threads a piece of work runs on, the caller included: one for each
    // processor the process may run on, or the count the environment variable
    // PANTELLO_BAND_THREADS names (1 measures the work of one core).
    static int Threads();
    // That count for an affinity mask and the variable's text (null when unset).
    static int ThreadsFor(unsigned long long affinity, const char* setting);
    static void Run(int bands, const std::function<void(int)>& work);
    // The same, and done(first, end) on the calling thread for each run of
    // bands first to end - 1, in order, as soon as they and those before
    // them are finished; a caller working alone hands them on in at most
    // four runs.
    static void Run(int bands, const std::function<void(int)>& work, const std::function<void(int, int)>& done);
};
