/*
 * Checks which colour set and which appearance the docking tab paint manager creates for a numeric
 * id. Both tests walk a table that pairs an id with a predicate on the object's class, set the id
 * on a new manager and compare the returned object with what the getters report. Some rows use ids
 * that end in general tab classes, which shows that the docking manager passes them on to its
 * base. Setting an appearance also replaces the colour set, which ties the two tables together.
 */
#include <gtest/gtest.h>

#include <functional>

#include "toolkit/docking/CXTPDockingPaneTabColorSet2012.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSet2013.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSet2015.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2005.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabTheme2012.h"
#include "toolkit/docking/CXTPDockingPaneTabTheme2013.h"
#include "toolkit/docking/CXTPDockingPaneTabTheme2015.h"
#include "toolkit/docking/CXTPTabColorSetDefault.h"
#include "toolkit/docking/CXTPTabColorSetOffice2003.h"
#include "toolkit/docking/CXTPTabThemeFlat.h"
#include "toolkit/docking/CXTPTabThemeOffice2000.h"

TEST(CXTPDockingPaneTabPaintManagerTest, ColourSetsByIdWithTheBaseForTheRest)
{
    struct Case
    {
        int nId;
        // The predicate receives the base pointer. Its typeid tests look at the object's real
        // class and demand exactly that one, so a class derived from the expected one would fail.
        std::function<bool(CXTPTabPaintManagerColorSet*)> isExpected;
    };
    const Case cases[] = {
        {16,
         [](CXTPTabPaintManagerColorSet* p) {
             // This id needs more than the class: the set must also have been built with window
             // colours on, so the pointer is cast to reach that field.
             auto* pSet = dynamic_cast<CXTPDockingPaneTabColorSetVisualStudio2005*>(p);
             return pSet != nullptr && pSet->m_bUseWindowColors;
         }},
        {512, [](CXTPTabPaintManagerColorSet* p) { return typeid(*p) == typeid(CXTPDockingPaneTabColorSet2012); }},
        {1024, [](CXTPTabPaintManagerColorSet* p) { return typeid(*p) == typeid(CXTPDockingPaneTabColorSet2012); }},
        {2048, [](CXTPTabPaintManagerColorSet* p) { return typeid(*p) == typeid(CXTPDockingPaneTabColorSet2013); }},
        {4096, [](CXTPTabPaintManagerColorSet* p) { return typeid(*p) == typeid(CXTPDockingPaneTabColorSet2015); }},
        {4, [](CXTPTabPaintManagerColorSet* p) { return typeid(*p) == typeid(CXTPTabColorSetOffice2003); }},
        {3, [](CXTPTabPaintManagerColorSet* p) { return typeid(*p) == typeid(CXTPTabColorSetDefault); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nId);
        // A new manager for each row keeps an earlier colour set from satisfying a later check.
        // InternalRelease at the end of the loop gives up the reference that came with new.
        CXTPDockingPaneTabPaintManager* pm = new CXTPDockingPaneTabPaintManager;
        CXTPTabPaintManagerColorSet* pSet = pm->SetColor(k.nId);
        EXPECT_EQ(pm->GetColorSet(), pSet);
        // The manager must remember the requested id itself, since 512 and 1024 both lead to the
        // 2012 class and the object could not tell them apart.
        EXPECT_EQ(k.nId, pm->GetColor());
        EXPECT_TRUE(k.isExpected(pSet));
        pm->InternalRelease();
    }
}

TEST(CXTPDockingPaneTabPaintManagerTest, AppearancesByIdWithTheBaseForTheRest)
{
    struct Case
    {
        int nId;
        std::function<bool(CXTPTabPaintManagerTheme*)> isExpected;
    };
    // Ids 13 to 15 give the docking themes; 6 and 0 give the flat and Office 2000 themes of the
    // base.
    const Case cases[] = {
        {13, [](CXTPTabPaintManagerTheme* p) { return typeid(*p) == typeid(CXTPDockingPaneTabTheme2012); }},
        {14, [](CXTPTabPaintManagerTheme* p) { return typeid(*p) == typeid(CXTPDockingPaneTabTheme2013); }},
        {15, [](CXTPTabPaintManagerTheme* p) { return typeid(*p) == typeid(CXTPDockingPaneTabTheme2015); }},
        {6, [](CXTPTabPaintManagerTheme* p) { return typeid(*p) == typeid(CXTPTabThemeFlat); }},
        {0, [](CXTPTabPaintManagerTheme* p) { return typeid(*p) == typeid(CXTPTabThemeOffice2000); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nId);
        CXTPDockingPaneTabPaintManager* pm = new CXTPDockingPaneTabPaintManager;
        CXTPTabPaintManagerTheme* pAppearance = pm->SetAppearance(k.nId);
        // SetAppearance returns the very object that it installed, so the predicate below examines
        // the theme in use.
        EXPECT_EQ(pm->GetAppearanceSet(), pAppearance);
        EXPECT_EQ(k.nId, pm->GetAppearance());
        EXPECT_TRUE(k.isExpected(pAppearance));
        // An appearance brings its colour set through this manager's factory.
        EXPECT_EQ(pAppearance->GetDefaultColorSet(), pm->GetColor());
        pm->InternalRelease();
    }
}
