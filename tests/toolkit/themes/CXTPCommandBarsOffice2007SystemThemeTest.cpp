/*
 * Checks the theme the factory makes for id 11: the ids it reports, how long its painters and
 * markup context live, and whether it draws like theme 1. FactoryTheme holds the theme for a test
 * and lets it be released early, so that a test can look at what the release did. The counting
 * ribbon class stands in for a real ribbon painter and has to be registered before the theme is
 * made. The drawing test works on the installed process theme instead, and renders the same states
 * once under theme 1 and once under theme 11.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPFramePainter.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/themes/CXTPCommandBarsOffice2007SystemTheme.h"
#include "toolkit/themes/CXTPFrameThemeOffice2007System.h"

namespace {

// A theme made by the factory, released at the end of the scope.
class FactoryTheme
{
public:
    // The pointer may come back null, so a test asserts it before use; Release copes with null as
    // well.
    explicit FactoryTheme(int nThemeId) : m_pTheme(CXTPPaintManager::CreateThemeById(nThemeId)) {}
    ~FactoryTheme() { Release(); }
    FactoryTheme(const FactoryTheme&) = delete;
    FactoryTheme& operator=(const FactoryTheme&) = delete;

    // A test may call this early to look at the effects; clearing the pointer makes the
    // destructor's second call do nothing.
    void Release()
    {
        if (m_pTheme != nullptr)
            m_pTheme->InternalRelease();
        m_pTheme = nullptr;
    }

    CXTPPaintManager* m_pTheme;
};

// A ribbon painter class that counts what the paint managers do with it.
struct RibbonPainterCount
{
    static int nCreated;
    static int nDeleted;
    // The int is a mere token with an address of its own. Tests may compare the resulting painter
    // pointer but must not call through it, and Delete has to free it as an int again.
    static void* Create(CXTPPaintManager* /*pOwner*/)
    {
        nCreated++;
        return new int(0);
    }
    static void Delete(void* p)
    {
        nDeleted++;
        delete static_cast<int*>(p);
    }
};
int RibbonPainterCount::nCreated = 0;
int RibbonPainterCount::nDeleted = 0;

// Registers the counting ribbon painter class for one scope; the test
// executable has no ribbon library to register one.
class CountingRibbonPainterScope
{
public:
    // The counters are static and would carry over from an earlier scope, so they start at zero
    // here, before the class can be used.
    CountingRibbonPainterScope()
    {
        RibbonPainterCount::nCreated = 0;
        RibbonPainterCount::nDeleted = 0;
        CXTPPaintManager::PAINTER_CLASS ribbon;
        ribbon.pfnCreate = &RibbonPainterCount::Create;
        ribbon.pfnDelete = &RibbonPainterCount::Delete;
        CXTPPaintManager::RegisterPainterClass(CXTPPaintManager::xtpPainterRibbon, ribbon);
    }
    // Registers an empty class in place of the counting one. A theme declared after this scope
    // object is destroyed before it, so its ribbon painter still meets the counting Delete.
    ~CountingRibbonPainterScope()
    {
        CXTPPaintManager::RegisterPainterClass(CXTPPaintManager::xtpPainterRibbon, CXTPPaintManager::PAINTER_CLASS());
    }
    CountingRibbonPainterScope(const CountingRibbonPainterScope&) = delete;
    CountingRibbonPainterScope& operator=(const CountingRibbonPainterScope&) = delete;
};

} // namespace

TEST(CXTPCommandBarsOffice2007SystemThemeTest, OfficeXPIdWhileTheFactoryStoresEleven)
{
    DAVRegisterThemeClasses();
    FactoryTheme theme(11);
    auto* pTheme = dynamic_cast<CXTPCommandBarsOffice2007SystemTheme*>(theme.m_pTheme);
    ASSERT_NE(nullptr, pTheme);
    // The two ids differ on purpose: GetThemeId answers 1, as for the Office XP theme, while the
    // member keeps the 11 passed to the factory.
    EXPECT_EQ(1, pTheme->GetThemeId());
    EXPECT_EQ(11, pTheme->m_nThemeId);
    EXPECT_EQ(1, pTheme->GetThemeFamily());
    EXPECT_FALSE(pTheme->UsesResourceImages());
}

// Both painters are made with the theme; asking again hands out the same
// ones, and the theme's end frees them.
TEST(CXTPCommandBarsOffice2007SystemThemeTest, FrameAndRibbonPaintersMadeOnceWithTheTheme)
{
    DAVRegisterThemeClasses();
    CountingRibbonPainterScope ribbonClass;
    FactoryTheme theme(11);
    ASSERT_NE(nullptr, theme.m_pTheme);
    // Read before the first GetRibbonPainter call, so the 1 shows that the painter was made along
    // with the theme and not on demand.
    EXPECT_EQ(1, RibbonPainterCount::nCreated);

    CXTPFramePainter* pFrame = theme.m_pTheme->GetFramePainter();
    ASSERT_NE(nullptr, dynamic_cast<CXTPFrameThemeOffice2007System*>(pFrame));
    EXPECT_EQ(pFrame, theme.m_pTheme->GetFramePainter());
    // The static_cast is unchecked; it relies on the assertion above having established the
    // painter's class.
    EXPECT_EQ(theme.m_pTheme, static_cast<CXTPFramePaintManager*>(pFrame)->GetPaintManager());

    CXTPRibbonPaintManager* pRibbon = theme.m_pTheme->GetRibbonPainter();
    EXPECT_NE(nullptr, pRibbon);
    EXPECT_EQ(pRibbon, theme.m_pTheme->GetRibbonPainter());
    EXPECT_EQ(1, RibbonPainterCount::nCreated);
    EXPECT_EQ(0, RibbonPainterCount::nDeleted);

    // Released by hand so that the delete count can be read while the counting class is still
    // registered.
    theme.Release();
    EXPECT_EQ(1, RibbonPainterCount::nDeleted);
}

TEST(CXTPCommandBarsOffice2007SystemThemeTest, MarkupContextReleasedWithTheTheme)
{
    DAVRegisterThemeClasses();
    FactoryTheme theme(11);
    auto* pTheme = dynamic_cast<CXTPCommandBarsOffice2007SystemTheme*>(theme.m_pTheme);
    ASSERT_NE(nullptr, pTheme);
    CXTPMarkupContext* pContext = pTheme->GetMarkupContext();
    ASSERT_NE(nullptr, pContext);
    EXPECT_EQ(1, pContext->GetRefCount());
    // This second reference keeps the context alive past the theme. The count goes 1, 2, then 1
    // when the theme lets go; without it the next GetRefCount would read a freed object. The
    // Release at the end gives it back.
    pContext->AddRef();
    theme.Release();
    EXPECT_EQ(1, pContext->GetRefCount());
    pContext->Release();
}

namespace {

// Menu-bar, toolbar and popup-bar controls in every state of the table,
// each drawn over its bar's background by the installed theme.
std::vector<std::unique_ptr<ThemePicture>> DrawStates(BarHost& host)
{
    struct State
    {
        int nSelected;
        BOOL bPressed, bEnabled, bChecked;
    };
    const State states[] = {
        {0, FALSE, TRUE, FALSE}, {1, FALSE, TRUE, FALSE}, {1, TRUE, TRUE, FALSE}, {0, FALSE, TRUE, TRUE},
        {1, FALSE, TRUE, TRUE},  {0, FALSE, FALSE, FALSE}, {1, FALSE, FALSE, TRUE},
    };
    // Fetched when the function runs, so the caller has to install the theme it wants first.
    CXTPPaintManager* pTheme = DAVGetPaintManager();
    std::vector<std::unique_ptr<ThemePicture>> pictures;
    // Three bar types by seven states give 21 pictures, ordered by type and then state: picture 8
    // is the toolbar button in state 1, selected.
    for (int nType : {CXTPCommandBar::xtpBarTypeMenuBar, CXTPCommandBar::xtpBarTypeNormal,
                      CXTPCommandBar::xtpBarTypePopup}) {
        const int nPosition = nType == CXTPCommandBar::xtpBarTypePopup ? CXTPCommandBar::xtpBarPopup
                                                                         : CXTPCommandBar::xtpBarTop;
        WindowedBar bar(host, nType, nPosition, CRect(0, 0, 120, 26));
        CXTPControl* pControl = bar.m_bar.GetControls()->Add(CXTPControl::xtpControlButton, 1);
        pControl->SetCaption(L"File");
        pControl->SetRect(nType == CXTPCommandBar::xtpBarTypePopup ? CRect(2, 2, 118, 24) : CRect(10, 2, 60, 24));
        // The control is shared by the seven states, so all four properties are set each time and
        // nothing is left over from the state before.
        for (const State& s : states) {
            pControl->SetSelectedState(s.nSelected);
            pControl->SetPressed(s.bPressed);
            pControl->SetEnabled(s.bEnabled);
            pControl->SetChecked(s.bChecked);
            pictures.push_back(std::make_unique<ThemePicture>(120, 26));
            // The background goes first, because the control is drawn over it and may leave parts
            // of it showing.
            pTheme->FillBarBackground(&pictures.back()->m_dc, &bar.m_bar);
            pTheme->DrawControl(&pictures.back()->m_dc, pControl, TRUE);
        }
    }
    return pictures;
}

} // namespace

TEST(CXTPCommandBarsOffice2007SystemThemeTest, DrawsBarsAndControlsAsTheOfficeXPTheme)
{
    DAVRegisterThemeClasses();
    // Installing a theme changes the whole process, so the id in use is kept to be put back later.
    const int nPreviousThemeId = DAVGetPaintManager()->m_nThemeId;
    BarHost host;
    CXTPPaintManager::SetTheme(1);
    const auto officeXP = DrawStates(host);
    CXTPPaintManager::SetTheme(11);
    ASSERT_NE(nullptr, dynamic_cast<CXTPCommandBarsOffice2007SystemTheme*>(DAVGetPaintManager()));
    const auto office2007System = DrawStates(host);
    // Put back before the comparisons, so that a failed size assertion, which ends the test,
    // cannot leave theme 11 installed.
    CXTPPaintManager::SetTheme(nPreviousThemeId);

    ASSERT_EQ(officeXP.size(), office2007System.size());
    for (size_t i = 0; i < officeXP.size(); i++) {
        // On the menu bar and toolbar x = 100 lies right of the button, which ends at 60, so this
        // pixel shows that the background was painted. Two untouched pictures would otherwise
        // match as well.
        EXPECT_NE(kSentinel, officeXP[i]->At(100, 13)) << "state " << i;
        EXPECT_TRUE(SamePixels(officeXP[i]->m_dc, office2007System[i]->m_dc, CRect(0, 0, 120, 26))) << "state " << i;
    }
    // The states differ from each other, so the comparison sees them.
    EXPECT_FALSE(SamePixels(officeXP[0]->m_dc, officeXP[1]->m_dc, CRect(0, 0, 120, 26)));
}
