#pragma once

// Integer colour triples: (R, G, B) each 0..255, or (H, S, V) with H 0..359
// and S, V 0..255. Both return the output triple.
int* RGBtoHSV(const int* rgb, int* hsv);
int* HSVtoRGB(const int* hsv, int* rgb);
