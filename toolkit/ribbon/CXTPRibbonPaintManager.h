#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPCmdTarget.h"

class CDC;
class CXTPControl;
class CXTPPaintManager;

// The base of the ribbon painters, owned (and released) by a command-bar
// paint manager. So far its owner, its metrics refresh and the background
// of grouped ribbon controls; the ribbon issues build the rest.
class CXTPRibbonPaintManager : public CXTPCmdTarget
{
public:
    explicit CXTPRibbonPaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager) {}
    ~CXTPRibbonPaintManager() override = default;

    virtual void RefreshMetrics() {}
    // The background of a control in a run of grouped controls; TRUE when
    // drawn. Nothing is drawn for controls outside grouping ribbon groups.
    virtual BOOL DrawGroupedControlBackground(CDC* pDC, CXTPControl* pControl);

    CXTPPaintManager* GetPaintManager() const { return m_pPaintManager; }

protected:
    CXTPPaintManager* m_pPaintManager;
};
