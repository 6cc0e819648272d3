#include "document/CRenderRun.h"

#include "document/CZelkoraDoc.h"

namespace {
// The innermost run of this thread; each run links to the one it is inside.
thread_local const CRenderRun* t_innermost = nullptr;
} // namespace

CRenderRun::CRenderRun(CZelkoraDoc& document) : m_document(document), m_outer(t_innermost)
{
    if (document.TimelineShown)
        document.TellViews(DocumentHint::StopPlayback);
    t_innermost = this;
}

CRenderRun::~CRenderRun()
{
    t_innermost = m_outer;
}

bool CRenderRun::Covers(const CZelkoraDoc& document)
{
    for (const CRenderRun* run = t_innermost; run != nullptr; run = run->m_outer)
        if (&run->m_document == &document)
            return true;
    return false;
}
