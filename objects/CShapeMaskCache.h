#pragma once
#include <windows.h>

#include <cstddef>
#include <vector>

#include "geometry/CBezier.h"
#include "geometry/CPolynome.h"

// The last shape mask an object built and what it was built from, so that a
// render in which only colours, effects or opacity changed (a colour
// keyframe, say) does not draw the supersampled shape again. The bytes are
// kept only from the second build of the same shape on: an object rendered
// once holds no copy.
class CShapeMaskCache
{
public:
    // Everything besides the path or outline that the mask builders read.
    struct Inputs
    {
        int builder = -1;
        int width = 0;
        int height = 0;
        int factor = 0;
        int margin = 0;
        int inset = 0;
        int pen = 0;
        int renderScale = 0;
        int pathProgress = 0;
        int combineMode = 0;

        bool operator==(const Inputs&) const = default;
    };

    // Masks larger than this are built on every render.
    static constexpr size_t kMaxBytes = size_t{16} << 20;
    // Masks up to this size are kept as they are: packing would save less than a page.
    static constexpr size_t kPlainBytes = 4096;

    // The kept mask into `mask` (of the inputs' size) when it was built from
    // the same inputs and shape.
    bool Take(const Inputs& inputs, const CPolynome& path, const CBezier& outline, std::vector<BYTE>& mask) const;
    // Notes a mask just built; keeps its bytes when the same shape was built last time too.
    void Keep(const Inputs& inputs, const CPolynome& path, const CBezier& outline, const std::vector<BYTE>& mask);
    void Clear();
    // The memory the kept mask takes, packed or not.
    size_t KeptBytes() const { return m_mask.capacity(); }

private:
    bool SameShape(const Inputs& inputs, const CPolynome& path, const CBezier& outline) const;

    bool m_valid = false;
    Inputs m_inputs;
    CPolynome m_path;
    CBezier m_outline;
    // The kept mask, packed by CPackedMask when m_packed.
    std::vector<BYTE> m_mask;
    bool m_packed = false;
    size_t m_size = 0;
};
