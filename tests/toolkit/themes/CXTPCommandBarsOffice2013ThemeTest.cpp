#include <gtest/gtest.h>

#include <functional>

#include "toolkit/commandbars/CXTPControlGalleryOffice2013Theme.h"
#include "toolkit/commandbars/CXTPControlGalleryResourceTheme.h"
#include "toolkit/commandbars/CXTPControlGalleryVisualStudio2015Theme.h"
#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"
#include "toolkit/themes/CXTPCommandBarsVisualStudio2015Theme.h"
#include "toolkit/themes/CXTPResourceTheme.h"

TEST(CXTPCommandBarsOffice2013ThemeTest, ThemesOfTheFamilyDrawGalleriesTheirOwnWay)
{
    const struct
    {
        const char* pszName;
        std::function<CXTPPaintManager*()> make;
        std::function<bool(CXTPControlGalleryPaintManager*)> isOwn;
    } cases[] = {
        {"Office 2013", [] { return new CXTPCommandBarsOffice2013Theme; },
         [](CXTPControlGalleryPaintManager* p) {
             return dynamic_cast<CXTPControlGalleryOffice2013Theme*>(p) != nullptr &&
                    dynamic_cast<CXTPControlGalleryVisualStudio2015Theme*>(p) == nullptr;
         }},
        {"Visual Studio 2015", [] { return new CXTPCommandBarsVisualStudio2015Theme; },
         [](CXTPControlGalleryPaintManager* p) {
             return dynamic_cast<CXTPControlGalleryVisualStudio2015Theme*>(p) != nullptr;
         }},
        {"resource", [] { return new CXTPResourceTheme; },
         [](CXTPControlGalleryPaintManager* p) {
             return dynamic_cast<CXTPControlGalleryResourceTheme*>(p) != nullptr;
         }},
    };
    for (const auto& c : cases) {
        CXTPPaintManager* pTheme = c.make();
        CXTPControlGalleryPaintManager* pGallery = pTheme->GetGalleryPainter();
        ASSERT_NE(nullptr, pGallery) << c.pszName;
        EXPECT_TRUE(c.isOwn(pGallery)) << c.pszName;
        EXPECT_EQ(pTheme, pGallery->m_pPaintManager) << c.pszName;
        pTheme->InternalRelease();
    }
}
