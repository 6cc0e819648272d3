#pragma once
#include "imaging/CDIBSection.h"

// What Create gives (a zeroed width x height picture), in the pixels the
// bitmap already holds when its size is unchanged: fresh memory is slow to
// come by, and a render loop asks for the same size again and again.
void CreateReusingPixels(CDIBSection& bitmap, int width, int height);

// The same, also in the pixels of a picture up to twice the size asked for,
// as an object sized a little smaller or larger asks again and again: the
// bytes past the new size stay the picture's until it is freed.
void CreateReusingRoom(CDIBSection& bitmap, int width, int height);
