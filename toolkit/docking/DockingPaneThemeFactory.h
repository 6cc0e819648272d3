#pragma once

class CXTPDockingPanePaintManager;

// The docking themes by id, in one table: which paint manager an id makes and
// which sticker style it brings (-1: it keeps the manager's current style).
// Ids outside 0-21 give the default theme.
class DockingPaneThemeFactory
{
public:
    static CXTPDockingPanePaintManager* Create(int nTheme, int& nStickerStyle);
};
