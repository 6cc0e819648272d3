#include <gtest/gtest.h>

#include <typeinfo>

#include "toolkit/docking/CXTPDockingPaneDefaultTheme.h"
#include "toolkit/docking/CXTPDockingPaneGripperedTheme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2002VisioTheme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2003Theme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2003VisioTheme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2007VisioTheme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2003Theme.h"
#include "toolkit/docking/CXTPDockingPaneWinNativeTheme.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"

TEST(DockingPaneThemeFactoryTest, IdsMakeTheirThemes)
{
    struct Case
    {
        int nTheme;
        const std::type_info& type;
    };
    const Case cases[] = {
        {0, typeid(CXTPDockingPaneDefaultTheme)},
        {1, typeid(CXTPDockingPaneVisualStudio2003Theme)},
        {2, typeid(CXTPDockingPaneOffice2003Theme)},
        {3, typeid(CXTPDockingPaneWinNativeTheme)},
        {4, typeid(CXTPDockingPaneGripperedTheme)},
        {5, typeid(CXTPDockingPaneOffice2002VisioTheme)},
        {17, typeid(CXTPDockingPaneOffice2003VisioTheme)},
        {18, typeid(CXTPDockingPaneOffice2007VisioTheme)},
        {22, typeid(CXTPDockingPaneDefaultTheme)},
        {-1, typeid(CXTPDockingPaneDefaultTheme)},
        {1000, typeid(CXTPDockingPaneDefaultTheme)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nTheme);
        int nSticker = 0;
        CXTPDockingPanePaintManager* pm = DockingPaneThemeFactory::Create(k.nTheme, nSticker);
        ASSERT_NE(nullptr, pm);
        EXPECT_TRUE(typeid(*pm) == k.type) << typeid(*pm).name();
        EXPECT_EQ(-1, nSticker);
        pm->InternalRelease();
    }
}
