#pragma once
#include "platform/classlib/CWaitCursor.h"

class CZelkoraDoc;

// A run of document renders, such as every frame of an animation export: the
// wait cursor and stopping playback, which each render otherwise does, are
// done once for the whole run.
class CRenderRun
{
public:
    explicit CRenderRun(CZelkoraDoc& document);
    ~CRenderRun();
    CRenderRun(const CRenderRun&) = delete;
    CRenderRun& operator=(const CRenderRun&) = delete;

private:
    CZelkoraDoc& m_document;
    CWaitCursor m_wait;
};
