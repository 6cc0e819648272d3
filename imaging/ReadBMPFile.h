#pragma once
#include <windows.h>

// Windows bitmap files (and the ".tmb" library thumbnails, which are BMP
// files) read into packed R, G, B rows, top row first, without the imaging
// library. The result is a movable global-memory block the caller frees.
//
// Status: 0 success (also for a width <= 0, with a null result); 1 out of
// memory; 2 cannot open; 3 file ends early; 5 null path; 6 not a BMP, an
// unsupported compression or bit count, a failed seek, an RLE colour count
// above 256, RLE data that leaves the image; 7 not RLE8/8 bits or RLE4/4 bits.
HGLOBAL ReadBMPFile(int& nStatus, const char* pszPath, int& nWidth, int& nHeight);

// The RLE8/RLE4 branch; opens the file and reads its headers again.
HGLOBAL ReadBMPRLE(int& nStatus, const char* pszPath, int& nWidth, int& nHeight);

// Converts nPixels pixels of the given bit count into R, G, B triples;
// indexed pixels look up pTable (256 entries of blue, green, red, reserved).
void ConvertBMPRow(int& nStatus, const BYTE* pSource, BYTE* pDest, int nPixels, int nBits, const RGBQUAD* pTable);
