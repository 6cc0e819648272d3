#include "document/CRenderRun.h"

#include "document/CZelkoraDoc.h"

CRenderRun::CRenderRun(CZelkoraDoc& document) : m_document(document)
{
    if (m_document.TimelineShown)
        m_document.TellViews(DocumentHint::StopPlayback);
    ++m_document.RenderRuns;
}

CRenderRun::~CRenderRun()
{
    --m_document.RenderRuns;
}
