/*
 * Registers the status-bar painter with the paint manager as a set of callbacks, so the foundation
 * can create, refresh, recolour and delete it without knowing its type.
 */
#include "toolkit/commandbars/DAVRegisterCommandBarsClasses.h"

#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

void DAVRegisterCommandBarsClasses()
{
    CXTPPaintManager::PAINTER_CLASS statusBar;
    // The other callbacks cast the void pointer back to exactly this type, so all four must change
    // together.
    statusBar.pfnCreate = [](CXTPPaintManager* pOwner) -> void* { return new CXTPStatusBarPaintManager(pOwner); };
    statusBar.pfnRefreshMetrics = [](void* p) { static_cast<CXTPStatusBarPaintManager*>(p)->RefreshMetrics(); };
    statusBar.pfnDelete = [](void* p) { delete static_cast<CXTPStatusBarPaintManager*>(p); };
    statusBar.pfnSetTextColor = [](void* p, COLORREF clr) {
        static_cast<CXTPStatusBarPaintManager*>(p)->m_clrText.SetStandardValue(clr);
    };
    CXTPPaintManager::RegisterPainterClass(CXTPPaintManager::xtpPainterStatusBar, statusBar);
}
