/*
 * Remembers the last shape and, from its second build on, the bytes it gave. Take answers from the
 * stored bytes, while Keep compares a freshly built mask's inputs with the stored ones. A new
 * shape replaces the stored one and drops the old bytes; the same shape again stores them, packed
 * when that is smaller.
 */
#include "objects/CShapeMaskCache.h"

#include <utility>

#include "objects/CPackedMask.h"

namespace {
// Which shape record each builder draws (the enum of CDrawObject::MaskBuilder).
constexpr int kOutlineBuilder = 0;
constexpr int kPathBuilder = 2;
} // namespace

bool CShapeMaskCache::SameShape(const Inputs& inputs, const CPolynome& path, const CBezier& outline) const
{
    if (!m_valid || !(inputs == m_inputs))
        return false;
    // Geometry is compared just for the builder that reads it, so a changed path does not spoil a
    // mask made from the outline.
    if (inputs.builder == kPathBuilder)
        return m_path.IsEqual(&path) != 0;
    if (inputs.builder == kOutlineBuilder)
        return m_outline.IsEqual(&outline) != 0;
    return true;
}

bool CShapeMaskCache::Take(const Inputs& inputs, const CPolynome& path, const CBezier& outline,
                           std::vector<BYTE>& mask) const
{
    const size_t size = static_cast<size_t>(inputs.width) * static_cast<size_t>(inputs.height);
    // An empty store means the shape was noted but its bytes were not kept. The caller sizes the
    // mask beforehand: 40 x 30 needs 1200 bytes.
    if (m_mask.empty() || m_size != size || mask.size() != size || !SameShape(inputs, path, outline))
        return false;
    if (m_packed)
        return CPackedMask::Unpack(m_mask, mask.data(), size);
    mask = m_mask;
    return true;
}

void CShapeMaskCache::Keep(const Inputs& inputs, const CPolynome& path, const CBezier& outline,
                           const std::vector<BYTE>& mask)
{
    const bool repeat = SameShape(inputs, path, outline);
    if (!repeat) {
        m_mask.clear();
        m_mask.shrink_to_fit();
        m_packed = false;
        m_size = 0;
        m_inputs = inputs;
        // Both are emptied first, so that at most the one this builder uses is held.
        m_path.RemoveAll();
        m_outline.RemoveAll();
        if (inputs.builder == kPathBuilder)
            m_path.Copy(path);
        else if (inputs.builder == kOutlineBuilder)
            m_outline.Copy(outline);
        m_valid = true;
        return;
    }
    if (mask.size() > kMaxBytes)
        return;
    m_size = mask.size();
    m_packed = false;
    if (mask.size() > kPlainBytes) {
        std::vector<BYTE> packed = CPackedMask::Pack(mask.data(), mask.size());
        // Packing can grow a mask with few repeats; the plain bytes are then kept instead.
        if (packed.size() < mask.size()) {
            m_mask = std::move(packed);
            m_packed = true;
            return;
        }
    }
    m_mask = std::vector<BYTE>(mask);
}

void CShapeMaskCache::Clear()
{
    m_valid = false;
    m_inputs = Inputs();
    m_path.RemoveAll();
    m_outline.RemoveAll();
    m_mask.clear();
    m_mask.shrink_to_fit();
    m_packed = false;
    m_size = 0;
}
