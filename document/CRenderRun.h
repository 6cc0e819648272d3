#pragma once
#include "platform/classlib/CWaitCursor.h"

class CZelkoraDoc;

// A run of document renders, such as every frame of an animation export: the
// wait cursor and stopping playback, which each render otherwise does, are
// done once for the whole run. Runs cover the renders of their own thread.
class CRenderRun
{
public:
    explicit CRenderRun(CZelkoraDoc& document);
    ~CRenderRun();
    CRenderRun(const CRenderRun&) = delete;
    CRenderRun& operator=(const CRenderRun&) = delete;

    static bool Covers(const CZelkoraDoc& document);

private:
    const CZelkoraDoc& m_document;
    CWaitCursor m_wait;
    const CRenderRun* m_outer;
};
