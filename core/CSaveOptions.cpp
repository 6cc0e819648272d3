/*
 * Keeps a shared stack of live option objects, which their constructors and destructors fill and
 * empty, and searches it by archive address.
 */
#include "core/CSaveOptions.h"

#include <algorithm>
#include <vector>

namespace {

// The attached options, newest last (writers nest, and are few at a time).
std::vector<const CSaveOptions*>& Attached()
{
    static std::vector<const CSaveOptions*> attached;
    return attached;
}

} // namespace

CSaveOptions::CSaveOptions(const CArchive& ar, UINT options) : m_pArchive(&ar), m_nOptions(options)
{
    Attached().push_back(this);
}

CSaveOptions::~CSaveOptions()
{
    auto& attached = Attached();
    attached.erase(std::remove(attached.begin(), attached.end(), this), attached.end());
}

UINT CSaveOptions::Of(const CArchive& ar)
{
    const auto& attached = Attached();
    // Searching from the newest lets an inner writer's options, even 0, override an outer writer's
    // 0x1.
    for (auto it = attached.rbegin(); it != attached.rend(); ++it)
        if ((*it)->m_pArchive == &ar)
            return (*it)->m_nOptions;
    return 0;
}
