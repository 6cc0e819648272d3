#include "objects/CShapeMaskCache.h"

namespace {
// Which shape record each builder draws (the enum of CDrawObject::MaskBuilder).
constexpr int kOutlineBuilder = 0;
constexpr int kPathBuilder = 2;
} // namespace

bool CShapeMaskCache::SameShape(const Inputs& inputs, const CPolynome& path, const CBezier& outline) const
{
    if (!m_valid || !(inputs == m_inputs))
        return false;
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
    if (m_mask.empty() || m_mask.size() != size || mask.size() != size || !SameShape(inputs, path, outline))
        return false;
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
        m_inputs = inputs;
        m_path.RemoveAll();
        m_outline.RemoveAll();
        if (inputs.builder == kPathBuilder)
            m_path.Copy(path);
        else if (inputs.builder == kOutlineBuilder)
            m_outline.Copy(outline);
        m_valid = true;
        return;
    }
    if (mask.size() <= kMaxBytes)
        m_mask = mask;
}

void CShapeMaskCache::Clear()
{
    m_valid = false;
    m_inputs = Inputs();
    m_path.RemoveAll();
    m_outline.RemoveAll();
    m_mask.clear();
    m_mask.shrink_to_fit();
}
