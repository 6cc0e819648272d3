/*
 * Checks which concrete colour set and theme classes the panel paint manager builds for a numeric
 * id. A table pairs ids with the class expected, and a fresh manager is made for each row so that
 * nothing carries over from the id before. The setter's result is judged by its dynamic type, and
 * the id is read back through the matching getter.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "toolkit/docking/CXTPDockingPanePanelColorSet2012.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPanePanelTheme2012.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetOfficePanel.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2005.h"
#include "toolkit/docking/CXTPTabColorSetOffice2003.h"
#include "toolkit/docking/CXTPTabThemeFlat.h"

TEST(CXTPDockingPanePanelPaintManagerTest, ColourSetsById)
{
    struct Case
    {
        int nId;
        // A std::type_info cannot be copied, so the row keeps a reference; the object behind a
        // typeid lives as long as the program.
        const std::type_info& type;
    };
    const Case cases[] = {
        {2, typeid(CXTPDockingPaneTabColorSetOfficePanel)},
        {16, typeid(CXTPDockingPaneTabColorSetVisualStudio2005)},
        {512, typeid(CXTPDockingPanePanelColorSet2012)},
        {1024, typeid(CXTPDockingPanePanelColorSet2012)},
        {2048, typeid(CXTPDockingPanePanelColorSet2012)},
        {4096, typeid(CXTPDockingPanePanelColorSet2012)},
        {4, typeid(CXTPTabColorSetOffice2003)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nId);
        CXTPDockingPanePanelPaintManager* pm = new CXTPDockingPanePanelPaintManager;
        CXTPTabPaintManagerColorSet* pSet = pm->SetColor(k.nId);
        EXPECT_EQ(pm->GetColorSet(), pSet);
        EXPECT_EQ(k.nId, pm->GetColor());
        // typeid on the dereferenced pointer gives the exact run-time class, so a class derived
        // from the expected one would fail too.
        EXPECT_TRUE(typeid(*pSet) == k.type);
        pm->InternalRelease();
    }
    // The panel's Visual Studio 2005 set does not use window colours.
    CXTPDockingPanePanelPaintManager* pm = new CXTPDockingPanePanelPaintManager;
    EXPECT_FALSE(dynamic_cast<CXTPDockingPaneTabColorSetVisualStudio2005*>(pm->SetColor(16))->m_bUseWindowColors);
    pm->InternalRelease();
}

TEST(CXTPDockingPanePanelPaintManagerTest, OnePanelAppearanceForIds13To15)
{
    struct Case
    {
        int nId;
        const std::type_info& type;
    };
    // Three ids share one theme class, so only the id read back tells them apart. Id 6 is the
    // contrast with a different class.
    const Case cases[] = {
        {13, typeid(CXTPDockingPanePanelTheme2012)},
        {14, typeid(CXTPDockingPanePanelTheme2012)},
        {15, typeid(CXTPDockingPanePanelTheme2012)},
        {6, typeid(CXTPTabThemeFlat)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nId);
        CXTPDockingPanePanelPaintManager* pm = new CXTPDockingPanePanelPaintManager;
        CXTPTabPaintManagerTheme* pAppearance = pm->SetAppearance(k.nId);
        EXPECT_EQ(k.nId, pm->GetAppearance());
        EXPECT_TRUE(typeid(*pAppearance) == k.type);
        pm->InternalRelease();
    }
}
