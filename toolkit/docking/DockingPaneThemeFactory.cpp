/*
 * Turns a theme id into a newly allocated docking pane paint manager, together with the sticker
 * style that goes with it. A constant table pairs a creation function with a style for each id,
 * and Create does a range check, reads the style and calls the function. Because the id is the
 * index into the table, the order of the entries is part of the contract: inserting or moving one
 * changes the theme that existing ids select. New themes belong at the end.
 */
#include "toolkit/docking/DockingPaneThemeFactory.h"

#include <iterator>

#include "toolkit/docking/CXTPDockingPaneDefaultTheme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2003Theme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2003Theme.h"
#include "toolkit/docking/CXTPDockingPaneWinNativeTheme.h"
#include "toolkit/docking/CXTPDockingPaneGripperedTheme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2002VisioTheme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Beta1Theme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2003OutlookTheme.h"
#include "toolkit/docking/CXTPDockingPaneWinExplorerTheme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Theme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2007Theme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2007WordTheme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2007OutlookTheme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio6Theme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Beta2Theme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2008Theme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2010Theme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2003VisioTheme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2007VisioTheme.h"
#include "toolkit/docking/CXTPDockingPaneOffice2013Theme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2012Theme.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2015Theme.h"

namespace {

// One row of the theme table. Rows are found by position alone and carry no id that could reveal a
// misplaced entry.
struct ThemeEntry
{
    // The lambdas in the table capture nothing, so they convert to plain function pointers. Their
    // explicit return type gives each the base pointer type this field needs, although each
    // creates a different class.
    CXTPDockingPanePaintManager* (*pfnCreate)();
    int nStickerStyle; // -1: keep the current style
};

// Indexed by theme id.
const ThemeEntry kThemes[] = {
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneDefaultTheme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneVisualStudio2003Theme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneOffice2003Theme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneWinNativeTheme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneGripperedTheme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneOffice2002VisioTheme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneVisualStudio2005Beta1Theme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneOffice2003OutlookTheme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneWinExplorerTheme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneVisualStudio2005Theme(); }, 1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneOffice2007Theme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneOffice2007WordTheme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneOffice2007OutlookTheme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneVisualStudio6Theme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneVisualStudio2005Beta2Theme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneVisualStudio2008Theme(); }, 2},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneVisualStudio2010Theme(); }, 3},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneOffice2003VisioTheme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneOffice2007VisioTheme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneOffice2013Theme(); }, -1},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneVisualStudio2012Theme(); }, 4},
    {[]() -> CXTPDockingPanePaintManager* { return new CXTPDockingPaneVisualStudio2015Theme(); }, 6},
};

} // namespace

// Each call creates a new object with new and keeps no reference to it, so releasing it falls to
// the caller.
CXTPDockingPanePaintManager* DockingPaneThemeFactory::Create(int nTheme, int& nStickerStyle)
{
    // Ids outside the table fall back to the default theme instead of failing. The table has 22
    // rows, so 21 is the last valid id, and both 22 and -1 give theme 0.
    if (nTheme < 0 || nTheme >= static_cast<int>(std::size(kThemes)))
        nTheme = 0;
    // The caller's variable is overwritten even when the row holds -1, so the caller has to test
    // for -1 before applying the value. For example, id 15 yields style 2, while id 10 yields -1.
    nStickerStyle = kThemes[nTheme].nStickerStyle;
    return kThemes[nTheme].pfnCreate();
}
