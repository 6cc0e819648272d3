#pragma once
#include <windows.h>

#include <vector>

#include "objects/CDrawObject.h"

// The working state of one render of a drawable object; it lives for one
// call of CDrawObject::Render.
struct CRenderContext
{
    int mode = 0; // 0 full render, 2 base render only
    int live = 0; // handle dragging: no wait cursor
    int width = 0; // outer box size, the size of WorkImage
    int height = 0;
    // The shape mask, width x height bytes, top row first.
    std::vector<BYTE> mask;
    // The mask as it was before the paint-style steps shook or blurred it;
    // empty when no copy was taken.
    std::vector<BYTE> shadowSource;
    // The liquify map at the render size, when the stored one differs.
    std::vector<LiquifyEntry> liquify;
    bool paintLayer = false;
    bool textureFound = false;
    bool textureApplied = false;
    // The fill texture: top-down rows of 3 bytes (R, G, B) a pixel, or of 3
    // or 4 bytes for a frame-by-frame frame. Borrowed from the bank or the
    // frame-by-frame library.
    const BYTE* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    int textureBytes = 0;
    // The surface texture, 3 bytes a pixel, borrowed from the bank.
    const BYTE* surface = nullptr;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    bool surfaceFound = false;
    int opacity = 255;
    bool ghost = false;

    BYTE* MaskData() { return mask.empty() ? nullptr : mask.data(); }

    // The liquify map for this size: the object's own or the resampled copy.
    const LiquifyEntry* LiquifyFor(const CDrawObject& object) const
    {
        return liquify.empty() ? object.LiquifyMap : liquify.data();
    }
};
