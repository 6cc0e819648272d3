#pragma once
#include <windows.h>

#include <vector>

class CISImageEx;

// The payloads of a frame-by-frame store's records: a marker, then a
// picture or the number of the frame record it repeats.
class CFbfRecord
{
public:
    enum { kMarkerJpeg = 0, kMarkerPng = 1, kMarkerReference = 3 };

    // The marker and the picture's JPEG archive form (its PNG form for kMarkerPng).
    static std::vector<BYTE> Frame(int nMarker, CISImageEx& image);
    static std::vector<BYTE> Reference(int nFrame);
};
