#pragma once
#include "imaging/CDIBSection.h"

// What Create gives (a zeroed width x height picture), in the pixels the
// bitmap already holds when its size is unchanged: fresh memory is slow to
// come by, and a render loop asks for the same size again and again.
void CreateReusingPixels(CDIBSection& bitmap, int width, int height);
