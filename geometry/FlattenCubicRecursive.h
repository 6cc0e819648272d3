#pragma once
#include <windows.h>

// Doubles the capacity of a process-heap point array when it is full.
// Throws the class library's memory exception when the heap refuses; the
// array is then left as it was.
void GrowFlattenBuffer(POINT** points, int* capacity, int count);

// Flattens one cubic segment given in 1/16 pixel into the process-heap point
// array: splits at t = 0.5 while the budget lasts and the segment is not flat,
// then emits the start point (into an empty array) and the end point in pixels.
void FlattenCubicRecursive(const POINT* segment, POINT** points, int* capacity, int* count, int budget);
