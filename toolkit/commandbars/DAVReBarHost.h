#pragma once
#include <windows.h>

class CWnd;
class CXTPToolBar;

// The command bars' rebar host: when the site frame holds a rebar control
// with id 59396, toolbars live in its bands (one band per bar, with a break
// and an always-shown gripper, the band id being the bar id) instead of in
// the dock bars.

// The site's rebar, or null.
HWND DAVReBarOfSite(CWnd* pSite);
// Lays the bar out horizontally, takes it out of its dock bar and adds it
// as a band; nothing without a rebar or a bar window.
void DAVReBarAddBar(CWnd* pSite, CXTPToolBar* pToolBar);
// Deletes the band holding the bar, when there is one.
void DAVReBarRemoveBar(CWnd* pSite, CXTPToolBar* pToolBar);
// The bar of band nBand, through the band's child window; null for none.
CXTPToolBar* DAVReBarBandBar(HWND hReBar, int nBand);
