#pragma once
#include <windows.h>

// The paper modes of the paint-style layer (NPRPaperMode): how a paint
// colour is laid onto a pixel. Channels are in the pixel's B, G, R order.
struct PaperPaint
{
    int target[3]; // the pixel before painting
    int paint[3]; // the paint colour
    double scaled[3]; // paint x strength
    int scaledMean; // (int b + int g + int r) / 3 of the scaled paint
    double strength;
};

// Writes the painted B, G, R into pixel; modes outside 0..16 leave it alone.
void ApplyPaperMode(int mode, const PaperPaint& in, BYTE* pixel);
