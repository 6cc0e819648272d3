#pragma once
#include <windows.h>

// Paints one straight piece of a brush stroke into a 32-bit bitmap (B, G, R,
// A, bottom row first) as black ink whose alpha accumulates. The piece runs
// from (x0, y0) to (x1, y1) in hundredths of a pixel; the brush is L x N
// pixels of 3 grey bytes, one texture per byte. lastAngle is the direction of
// the previous piece (radians), updated when the piece is painted. Returns the
// brush offset for the next piece, or -1 when the piece is shorter than 2 pixels.
int PaintBrushStrokeSegment(BYTE* bits, int bitmapWidth, int bitmapHeight, double x0, double y0, double x1, double y1,
                            int offset, const BYTE* brush, int L, int N, int noDirectionFit, int& channel,
                            double& lastAngle);
