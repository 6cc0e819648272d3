/*
 * Hooks the ribbon into the command-bar layers in two stages. During static initialisation, a
 * global object links the runtime classes and registers a window message. Later, an explicit
 * start-up call hands the paint manager and the theme classes small functions that make and drive
 * ribbon painters. Painters pass through these hooks as void*, and each hook converts by way of
 * CXTPRibbonPaintManager*, which has to stay the same on both sides.
 */
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

#include <iterator>

#include "platform/classlib/CRuntimeClass.h"
#include "toolkit/commandbars/CXTPControlComboBoxGalleryPopupBar.h"
#include "toolkit/commandbars/CXTPDialogBar.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonBackstageCommand.h"
#include "toolkit/ribbon/CXTPRibbonBackstageMenuSeparator.h"
#include "toolkit/ribbon/CXTPRibbonBackstageTab.h"
#include "toolkit/ribbon/CXTPRibbonBackstageView.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonBarControlQuickAccessPopup.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemButton.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarButton.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarListCaption.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarListItem.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarPinableListItem.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemRecentFileList.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonGroupOption.h"
#include "toolkit/ribbon/CXTPRibbonGroupPopupToolBar.h"
#include "toolkit/ribbon/CXTPRibbonOffice2013Theme.h"
#include "toolkit/ribbon/CXTPRibbonSystemPopupBar.h"
#include "toolkit/ribbon/CXTPRibbonSystemPopupBarPage.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/CXTPRibbonTheme.h"
#include "toolkit/ribbon/CXTPRibbonThemeOffice2007System.h"
#include "toolkit/ribbon/CXTPRibbonThemeResource.h"
#include "toolkit/ribbon/CXTPRibbonThemeVisualStudio2015.h"
#include "toolkit/themes/CXTPCommandBarsModernUITheme.h"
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
    RUNTIME_CLASS(CXTPRibbonControlSystemButton),
    RUNTIME_CLASS(CXTPRibbonControlSystemPopupBarButton),
    RUNTIME_CLASS(CXTPRibbonControlSystemPopupBarListCaption),
    RUNTIME_CLASS(CXTPRibbonControlSystemPopupBarListItem),
    RUNTIME_CLASS(CXTPRibbonControlSystemPopupBarPinableListItem),
    RUNTIME_CLASS(CXTPRibbonControlSystemRecentFileList),
    RUNTIME_CLASS(CXTPRibbonSystemPopupBar),
    RUNTIME_CLASS(CXTPRibbonSystemPopupBarPage),
    RUNTIME_CLASS(CXTPRibbonBackstageView),
    RUNTIME_CLASS(CXTPRibbonBackstageCommand),
    RUNTIME_CLASS(CXTPRibbonBackstageTab),
    RUNTIME_CLASS(CXTPRibbonBackstageMenuSeparator),
};

// Reads as 0 until the static initialiser below has run, so initialisers of other source files
// cannot count on it. It also stays 0 if RegisterWindowMessageW fails.
UINT g_nNotificationSinkMessage = 0;

// Runs with the other start-up initialisers. Each class's own file links it
// as well; the chain keeps the first link.
struct RibbonClassRegistration
{
    RibbonClassRegistration()
    {
        // Constructing the init object is what does the linking; the object itself is dropped at
        // the end of each pass. The const_cast is there because the table holds const pointers
        // while the constructor is given a mutable one.
        for (const CRuntimeClass* pClass : kRibbonClasses)
            CRuntimeClassInit init(const_cast<CRuntimeClass*>(pClass));
        // Windows gives the same id to every caller that registers this string in the session, so
        // sender and receiver agree through the text. The number can differ from one session to
        // the next and must not be stored.
        g_nNotificationSinkMessage = ::RegisterWindowMessageW(L"DAVNotificationSinkMTOnEvent");
    }
} g_ribbonClassRegistration;

} // namespace

// Returns the row count, 23, and accepts null when only the count is wanted. The pointer handed
// out is to the static table itself, so the caller must not free it.
int DAVGetRibbonClassTable(const CRuntimeClass* const** pppClasses)
{
    if (pppClasses != nullptr)
        *pppClasses = kRibbonClasses;
    return static_cast<int>(std::size(kRibbonClasses));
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
    // The cast to CXTPRibbonPaintManager* must come before the pointer turns into void*. The hooks
    // below cast the void* back to exactly that type, and a pointer to the derived class may hold
    // a different address than one to its base.
    ribbon.pfnCreate = [](CXTPPaintManager* pOwner) -> void* {
        return static_cast<CXTPRibbonPaintManager*>(new CXTPRibbonThemeOffice2007System(pOwner));
    };
    ribbon.pfnRefreshMetrics = [](void* p) { static_cast<CXTPRibbonPaintManager*>(p)->RefreshMetrics(); };
    // Gives up a reference rather than calling delete, so a painter that something else still
    // references outlives this call.
    ribbon.pfnDelete = [](void* p) { static_cast<CXTPRibbonPaintManager*>(p)->InternalRelease(); };
    ribbon.pfnDrawControlEntry = [](void* p, CDC* pDC, CXTPControl* pControl) {
        return static_cast<CXTPRibbonPaintManager*>(p)->DrawGroupedControlBackground(pDC, pControl);
    };
    // The overlay is for ribbon bars only. For another kind of bar, or a null one, dynamic_cast
    // yields null and nothing is drawn.
    ribbon.pfnDrawFrameOverlay = [](void* p, CDC* pDC, CXTPCommandBar* pBar) {
        if (auto* pRibbonBar = dynamic_cast<CXTPRibbonBar*>(pBar))
            static_cast<CXTPRibbonPaintManager*>(p)->DrawFrameOverlay(pDC, pRibbonBar);
    };
    CXTPPaintManager::RegisterPainterClass(CXTPPaintManager::xtpPainterRibbon, ribbon);
    CXTPResourceTheme::RegisterRibbonPainter([](CXTPPaintManager* pOwner) -> void* {
        return static_cast<CXTPRibbonPaintManager*>(new CXTPRibbonThemeResource(pOwner));
    });
    // InstallRibbonPainter calls these makers with the theme as owner. It later removes the
    // painter through DeletePainter with xtpPainterRibbon, the kind registered above, so the
    // makers must return the same void* form as pfnCreate.
    CXTPCommandBarsModernUITheme::RegisterRibbonPainter(
        CXTPCommandBarsModernUITheme::xtpRibbonOffice2013, [](CXTPPaintManager* pOwner) -> void* {
            return static_cast<CXTPRibbonPaintManager*>(new CXTPRibbonOffice2013Theme(pOwner));
        });
    CXTPCommandBarsModernUITheme::RegisterRibbonPainter(
        CXTPCommandBarsModernUITheme::xtpRibbonVisualStudio2015, [](CXTPPaintManager* pOwner) -> void* {
            return static_cast<CXTPRibbonPaintManager*>(new CXTPRibbonThemeVisualStudio2015(pOwner));
        });
    CXTPCommandBarsModernUITheme::RegisterRibbonImageSetter([](void* pRibbon, int nImage) -> BOOL {
        // Two casts are needed: the void* must first go back to the type it was made from, and
        // only then can dynamic_cast test the real class. A Visual Studio 2015 painter passes too,
        // since it derives from the Office 2013 one; other painters are left untouched and give
        // FALSE.
        auto* pOffice2013 = dynamic_cast<CXTPRibbonOffice2013Theme*>(static_cast<CXTPRibbonPaintManager*>(pRibbon));
        if (pOffice2013 == nullptr)
            return FALSE;
        pOffice2013->SetRibbonBackgroundImage(nImage);
        return TRUE;
    });
}
