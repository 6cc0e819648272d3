/*
 * Checks what the ribbon registration makes available: the themes created by id, the ribbon
 * painters those themes hand out, the run-time class table and the notification sink message. The
 * theme tests register the ribbon classes, create a theme by number, refresh its metrics and then
 * ask for its painter, which must point back to that theme. The table test walks the registered
 * classes in order and looks up, creates and releases each one by name. Themes and created objects
 * are reference counted and are let go with InternalRelease.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "platform/classlib/CCmdTarget.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonTheme.h"
#include "toolkit/ribbon/CXTPRibbonThemeResource.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"
#include "toolkit/themes/CXTPCommandBarsOffice2000Theme.h"
#include "toolkit/themes/CXTPResourceTheme.h"

TEST(DAVRegisterRibbonClassesTest, RibbonThemeAndItsPainter)
{
    DAVRegisterRibbonClasses();
    // Id 6 gives the ribbon theme once the ribbon classes are registered.
    CXTPPaintManager* pTheme = CXTPPaintManager::CreateThemeById(6);
    ASSERT_NE(nullptr, pTheme);
    EXPECT_EQ(RUNTIME_CLASS(CXTPRibbonTheme), pTheme->GetRuntimeClass());
    EXPECT_TRUE(pTheme->IsKindOf(RUNTIME_CLASS(CXTPResourceTheme)));
    EXPECT_FALSE(CXTPPaintManager::IsFrameCompositionEnabled());
    pTheme->RefreshMetrics();
    CXTPRibbonPaintManager* pRibbon = pTheme->GetRibbonPainter();
    ASSERT_NE(nullptr, pRibbon);
    EXPECT_EQ(pRibbon, pTheme->GetRibbonPainter());
    EXPECT_EQ(pTheme, pRibbon->GetPaintManager());
    EXPECT_FALSE(pRibbon->DrawGroupedControlBackground(nullptr, nullptr));
    // Releasing the theme is enough: the test took no reference of its own to the painter.
    pTheme->InternalRelease();

    // The other ids keep their themes.
    CXTPPaintManager* pDefault = CXTPPaintManager::CreateThemeById(10);
    EXPECT_EQ(RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme), pDefault->GetRuntimeClass());
    pDefault->InternalRelease();
}

// The resource theme makes its own ribbon painter on first request and
// keeps it; themes outside that family keep the default one.
TEST(DAVRegisterRibbonClassesTest, ResourceThemeMakesItsRibbonPainter)
{
    DAVRegisterRibbonClasses();
    // Ids 5 and 6 give themes of the resource family and 2 one outside it, so the cast to the
    // resource painter must fail for 2 alone.
    for (int nThemeId : {5, 6, 2}) {
        CXTPPaintManager* pTheme = CXTPPaintManager::CreateThemeById(nThemeId);
        ASSERT_NE(nullptr, pTheme);
        pTheme->RefreshMetrics();
        CXTPRibbonPaintManager* pRibbon = pTheme->GetRibbonPainter();
        ASSERT_NE(nullptr, pRibbon) << nThemeId;
        EXPECT_EQ(nThemeId != 2, dynamic_cast<CXTPRibbonThemeResource*>(pRibbon) != nullptr) << nThemeId;
        EXPECT_EQ(pRibbon, pTheme->GetRibbonPainter()) << nThemeId;
        EXPECT_EQ(pTheme, pRibbon->GetPaintManager()) << nThemeId;
        pTheme->InternalRelease();
    }
}

// Every class of the table is created by name and reports its listed base;
// the table registers them in this order.
TEST(DAVRegisterRibbonClassesTest, TableClassesAreCreatedByName)
{
    // Where a base is itself in the table, it stands before its subclass:
    // CXTPRibbonControlSystemPopupBarListItem comes just before the pinable item derived from it.
    static const struct
    {
        const char* pszClass;
        const char* pszBase;
    } kRows[] = {
        {"CXTPRibbonBar", "CXTPMenuBar"},
        {"CXTPRibbonBarControlQuickAccessPopup", "CXTPControlPopup"},
        {"CXTPDialogBar", "CXTPToolBar"},
        {"CXTPControlComboBoxGalleryPopupBar", "CXTPControlComboBoxPopupBar"},
        {"CXTPControlProgress", "CXTPControl"},
        {"CXTPRibbonGroup", "CXTPCmdTarget"},
        {"CXTPRibbonGroupControlPopup", "CXTPControlPopup"},
        {"CXTPRibbonGroupOption", "CXTPControlButton"},
        {"CXTPRibbonGroupPopupToolBar", "CXTPPopupToolBar"},
        {"CXTPRibbonTab", "CXTPTabManagerItem"},
        {"CXTPRibbonControlTab", "CXTPControl"},
        {"CXTPRibbonControlSystemButton", "CXTPControlPopup"},
        {"CXTPRibbonControlSystemPopupBarButton", "CXTPControlButton"},
        {"CXTPRibbonControlSystemPopupBarListCaption", "CXTPControl"},
        {"CXTPRibbonControlSystemPopupBarListItem", "CXTPControlButton"},
        {"CXTPRibbonControlSystemPopupBarPinableListItem", "CXTPRibbonControlSystemPopupBarListItem"},
        {"CXTPRibbonControlSystemRecentFileList", "CXTPRibbonControlSystemPopupBarListCaption"},
        {"CXTPRibbonSystemPopupBar", "CXTPPopupBar"},
        {"CXTPRibbonSystemPopupBarPage", "CXTPPopupBar"},
        {"CXTPRibbonBackstageView", "CXTPCommandBar"},
        {"CXTPRibbonBackstageCommand", "CXTPControl"},
        {"CXTPRibbonBackstageTab", "CXTPControl"},
        {"CXTPRibbonBackstageMenuSeparator", "CXTPControl"},
    };
    const CRuntimeClass* const* ppTable = nullptr;
    const int nRows = DAVGetRibbonClassTable(&ppTable);
    // A wrong count has to stop the test here, because the loop runs to nRows and indexes kRows
    // with the same number.
    ASSERT_EQ(static_cast<int>(std::size(kRows)), nRows);
    for (int i = 0; i < nRows; i++) {
        const auto& row = kRows[i];
        // This compares the position in the table; the lookup by name below goes through the class
        // list instead and must find the same class.
        EXPECT_STREQ(row.pszClass, ppTable[i]->m_lpszClassName) << i;
        CRuntimeClass* pClass = CRuntimeClass::FromName(row.pszClass);
        ASSERT_NE(nullptr, pClass) << row.pszClass;
        // VERSIONABLE_SCHEMA is a flag bit combined with the schema number 42, so both must be
        // present for the values to match.
        EXPECT_EQ(42u | VERSIONABLE_SCHEMA, pClass->m_wSchema) << row.pszClass;
        ASSERT_NE(nullptr, pClass->m_pBaseClass) << row.pszClass;
        EXPECT_STREQ(row.pszBase, pClass->m_pBaseClass->m_lpszClassName) << row.pszClass;
        CObject* pObject = CRuntimeClass::CreateObject(row.pszClass);
        ASSERT_NE(nullptr, pObject) << row.pszClass;
        EXPECT_EQ(pClass, pObject->GetRuntimeClass()) << row.pszClass;
        EXPECT_TRUE(pObject->IsKindOf(CRuntimeClass::FromName(row.pszBase))) << row.pszClass;
        // CObject has no InternalRelease, so the object has to be reached as a CCmdTarget before
        // it can be let go.
        auto* pTarget = dynamic_cast<CCmdTarget*>(pObject);
        ASSERT_NE(nullptr, pTarget) << row.pszClass;
        pTarget->InternalRelease();
    }
}

TEST(DAVRegisterRibbonClassesTest, CaptionButtonIsNotCreatableAndTheSinkMessageIsRegistered)
{
    EXPECT_NE(nullptr, CRuntimeClass::FromName("CXTPRibbonBarControlCaptionButton"));
    // Lookup and creation are separate matters: the class is found by its name, yet creating an
    // object from it gives null.
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CXTPRibbonBarControlCaptionButton"));
    const UINT nMessage = DAVGetNotificationSinkMessage();
    // RegisterWindowMessage hands out ids from 0xC000 to 0xFFFF and returns 0 on failure, so this
    // bound also catches a failed registration.
    EXPECT_GE(nMessage, 0xC000u);
    // Registering the same string again returns the same id, so equality shows that the sink
    // message uses exactly this text.
    EXPECT_EQ(::RegisterWindowMessageW(L"DAVNotificationSinkMTOnEvent"), nMessage);
}
