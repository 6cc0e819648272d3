/*
 * Checks the mapping from numeric theme ids to theme classes, together with the sticker number
 * that the factory hands back through its second argument. One table drives a single loop: each
 * row creates a theme, compares its exact class and its sticker number, then releases it. Adding a
 * theme means adding a row.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "toolkit/docking/CXTPDockingPaneDefaultTheme.h"
#include "toolkit/docking/CXTPDockingPaneGripperedTheme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2002VisioTheme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2003OutlookTheme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2003Theme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2003VisioTheme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2007OutlookTheme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2007Theme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2007VisioTheme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2007WordTheme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2013Theme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2003Theme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Beta1Theme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Beta2Theme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Theme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2008Theme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2010Theme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2012Theme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2015Theme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio6Theme.h"
#include "toolkit/docking/CXTPDockingPaneWinExplorerTheme.h"
#include "toolkit/docking/CXTPDockingPaneWinNativeTheme.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"

TEST(DockingPaneThemeFactoryTest, IdsMakeTheirThemes)
{
    struct Case
    {
        int nTheme;
        // Held by reference because type_info cannot be copied; the objects typeid refers to last
        // until the program ends.
        const std::type_info& type;
        int nSticker;
    };
    // Ids 0 to 21 each have a row. Five of them expect a sticker number: 9 gives 1, 15 gives 2, 16
    // gives 3, 20 gives 4 and 21 gives 6. The last three rows lie outside that range on both sides
    // and expect the default theme with -1.
    const Case cases[] = {
        {0, typeid(CXTPDockingPaneDefaultTheme), -1},
        {1, typeid(CXTPDockingPaneVisualStudio2003Theme), -1},
        {2, typeid(CXTPDockingPaneOffice2003Theme), -1},
        {3, typeid(CXTPDockingPaneWinNativeTheme), -1},
        {4, typeid(CXTPDockingPaneGripperedTheme), -1},
        {5, typeid(CXTPDockingPaneOffice2002VisioTheme), -1},
        {6, typeid(CXTPDockingPaneVisualStudio2005Beta1Theme), -1},
        {7, typeid(CXTPDockingPaneOffice2003OutlookTheme), -1},
        {8, typeid(CXTPDockingPaneWinExplorerTheme), -1},
        {9, typeid(CXTPDockingPaneVisualStudio2005Theme), 1},
        {10, typeid(CXTPDockingPaneOffice2007Theme), -1},
        {11, typeid(CXTPDockingPaneOffice2007WordTheme), -1},
        {12, typeid(CXTPDockingPaneOffice2007OutlookTheme), -1},
        {13, typeid(CXTPDockingPaneVisualStudio6Theme), -1},
        {14, typeid(CXTPDockingPaneVisualStudio2005Beta2Theme), -1},
        {15, typeid(CXTPDockingPaneVisualStudio2008Theme), 2},
        {16, typeid(CXTPDockingPaneVisualStudio2010Theme), 3},
        {17, typeid(CXTPDockingPaneOffice2003VisioTheme), -1},
        {18, typeid(CXTPDockingPaneOffice2007VisioTheme), -1},
        {19, typeid(CXTPDockingPaneOffice2013Theme), -1},
        {20, typeid(CXTPDockingPaneVisualStudio2012Theme), 4},
        {21, typeid(CXTPDockingPaneVisualStudio2015Theme), 6},
        {22, typeid(CXTPDockingPaneDefaultTheme), -1},
        {-1, typeid(CXTPDockingPaneDefaultTheme), -1},
        {1000, typeid(CXTPDockingPaneDefaultTheme), -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nTheme);
        // Starts at 0, a value no row expects, so a factory that left the argument unwritten would
        // fail the comparison below.
        int nSticker = 0;
        CXTPDockingPanePaintManager* pm = DockingPaneThemeFactory::Create(k.nTheme, nSticker);
        // Has to stop the test, since typeid on a dereferenced null pointer throws.
        ASSERT_NE(nullptr, pm);
        // Compares the dynamic type exactly: a class derived from the expected one fails here,
        // though a dynamic_cast would accept it.
        EXPECT_TRUE(typeid(*pm) == k.type) << typeid(*pm).name();
        EXPECT_EQ(k.nSticker, nSticker);
        // Gives back the reference obtained from Create. The checks above that use EXPECT do not
        // leave the loop, so a mismatch still reaches this line.
        pm->InternalRelease();
    }
}
