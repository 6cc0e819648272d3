#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

#include "toolkit/commandbars/CXTPControlComboBoxGalleryPopupBar.h"
#include "toolkit/commandbars/CXTPDialogBar.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonBarControlQuickAccessPopup.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonGroupOption.h"
#include "toolkit/ribbon/CXTPRibbonGroupPopupToolBar.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/CXTPRibbonTheme.h"
#include "toolkit/ribbon/CXTPRibbonThemeOffice2007System.h"
#include "toolkit/ribbon/CXTPRibbonThemeResource.h"
#include "toolkit/themes/CXTPControlProgress.h"
#include "toolkit/themes/CXTPResourceTheme.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"

namespace {

// One row a class, in registration order.
const CRuntimeClass* const kRibbonClasses[] = {
    RUNTIME_CLASS(CXTPRibbonBar),
    RUNTIME_CLASS(CXTPRibbonBarControlQuickAccessPopup),
    RUNTIME_CLASS(CXTPDialogBar),
    RUNTIME_CLASS(CXTPControlComboBoxGalleryPopupBar),
    RUNTIME_CLASS(CXTPControlProgress),
    RUNTIME_CLASS(CXTPRibbonGroup),
    RUNTIME_CLASS(CXTPRibbonGroupControlPopup),
    RUNTIME_CLASS(CXTPRibbonGroupOption),
    RUNTIME_CLASS(CXTPRibbonGroupPopupToolBar),
    RUNTIME_CLASS(CXTPRibbonTab),
    RUNTIME_CLASS(CXTPRibbonControlTab),
};

UINT g_nNotificationSinkMessage = 0;

// Runs with the other start-up initialisers. Each class's own file links it
// as well; the chain keeps the first link.
struct RibbonClassRegistration
{
    RibbonClassRegistration()
    {
        for (const CRuntimeClass* pClass : kRibbonClasses)
            CRuntimeClassInit init(const_cast<CRuntimeClass*>(pClass));
        g_nNotificationSinkMessage = ::RegisterWindowMessageW(L"DAVNotificationSinkMTOnEvent");
    }
} g_ribbonClassRegistration;

} // namespace

int DAVGetRibbonClassTable(const CRuntimeClass* const** pppClasses)
{
    if (pppClasses != nullptr)
        *pppClasses = kRibbonClasses;
    return static_cast<int>(sizeof(kRibbonClasses) / sizeof(kRibbonClasses[0]));
}

UINT DAVGetNotificationSinkMessage()
{
    return g_nNotificationSinkMessage;
}

void DAVRegisterRibbonClasses()
{
    DAVRegisterThemeClasses();
    CXTPPaintManager::RegisterThemeClass(6, []() -> CXTPPaintManager* { return new CXTPRibbonTheme; });

    CXTPPaintManager::PAINTER_CLASS ribbon;
    ribbon.pfnCreate = [](CXTPPaintManager* pOwner) -> void* {
        return static_cast<CXTPRibbonPaintManager*>(new CXTPRibbonThemeOffice2007System(pOwner));
    };
    ribbon.pfnRefreshMetrics = [](void* p) { static_cast<CXTPRibbonPaintManager*>(p)->RefreshMetrics(); };
    ribbon.pfnDelete = [](void* p) { static_cast<CXTPRibbonPaintManager*>(p)->InternalRelease(); };
    ribbon.pfnDrawControlEntry = [](void* p, CDC* pDC, CXTPControl* pControl) {
        return static_cast<CXTPRibbonPaintManager*>(p)->DrawGroupedControlBackground(pDC, pControl);
    };
    CXTPPaintManager::RegisterPainterClass(CXTPPaintManager::xtpPainterRibbon, ribbon);
    CXTPResourceTheme::RegisterRibbonPainter([](CXTPPaintManager* pOwner) -> void* {
        return static_cast<CXTPRibbonPaintManager*>(new CXTPRibbonThemeResource(pOwner));
    });
}
