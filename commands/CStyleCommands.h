#pragma once
#include "platform/classlib/classlib.h"

class CStyleDlg;
class CZelkoraView;

// The canvas view's style library commands: Add to Styles (32853), Replace
// Style (32903), Delete this Style (32854), Reinstall Factory Styles (33388)
// and Insert after Styles (33136), which changes nothing. A ".sty" file is
// one object record, the style's sample, with its ".tmb" thumbnail over the
// checkerboard beside it. New files are "UserStyle" + four digits in the
// user copy of the current tab's folder.
class CStyleCommands
{
public:
    static void AddToStyles(CZelkoraView& view);
    static void ReplaceStyle(CZelkoraView& view);
    static void DeleteStyle(CZelkoraView& view);
    static void ReinstallFactoryStyles(CZelkoraView& view);
    static void InsertAfterStyles(CZelkoraView& view);

    // Writes the edited object's sample for a tab and its thumbnail; FALSE
    // when the file cannot be made.
    static BOOL WriteStyleFile(CZelkoraView& view, const CString& path, int tab);
};
