/*
 * Makes the objects and runs the dialogs that the application shell asks for, so that the shell
 * sees only base classes and plain values. The dialogs are local to each call: values are copied
 * in, and settings are copied back only after OK.
 */
#include "main/CProgramShellHost.h"

#include "animexport/CHotKeysDlg.h"
#include "app/CDockPaneWnd.h"
#include "document/CZelkoraDoc.h"
#include "commands/CStyleDlg.h"
#include "effects/CAEPlugin.h"
#include "effects/CFilterFactoryDlg.h"
#include "fileio/CMemDCzoom.h"
#include "fileio/CPrintOptionDlg.h"

// ---- what the application shell asks

namespace {

using QuickPalette = CDockPaneWnd<CStyleDlg>;

} // namespace

std::unique_ptr<CObject> CProgramShellHost::NewExtrasPlugins()
{
    return std::make_unique<CAEPlugin>();
}

std::unique_ptr<CDC> CProgramShellHost::NewPaintBuffer(CDC* target, CRect& rect)
{
    return std::make_unique<CMemDCzoom>(target, &rect, 1.0);
}

bool CProgramShellHost::EditHotKeys(CWnd* parent, int& showHelp)
{
    CHotKeysDlg dialog(parent);
    dialog.m_bShowHelp = showHelp;
    if (dialog.DoModal() != IDOK)
        return false;
    showHelp = dialog.m_bShowHelp;
    return true;
}

// The mode, resolution, width and height go in as starting values and come back together; after
// Cancel the four are unchanged.
bool CProgramShellHost::EditPrintSize(CWnd* parent, int canvasWidth, int canvasHeight, CDIBSection* picture, int& mode,
                                      int& dpi, double& width, double& height)
{
    CPrintOptionDlg dialog(parent);
    dialog.m_pPicture = picture;
    dialog.m_nCanvasWidth = canvasWidth;
    dialog.m_nCanvasHeight = canvasHeight;
    dialog.m_nMode = mode;
    dialog.m_nDpi = dpi;
    dialog.m_width = width;
    dialog.m_height = height;
    if (dialog.DoModal() != IDOK)
        return false;
    mode = dialog.m_nMode;
    dpi = dialog.m_nDpi;
    width = dialog.m_width;
    height = dialog.m_height;
    return true;
}

// The dialog gets the caller's pointer, not a copy, so the buffer must stay valid until the dialog
// closes.
bool CProgramShellHost::RunFilterDialog(CWnd* parent, BYTE* pixels, int width, int height)
{
    CFilterFactoryDlg dialog(parent);
    dialog.m_picture = pixels;
    dialog.m_pictureWidth = width;
    dialog.m_pictureHeight = height;
    return dialog.DoModal() == IDOK;
}

std::unique_ptr<CWnd> CProgramShellHost::NewQuickPalette()
{
    return std::make_unique<QuickPalette>();
}

// Accepts only the exact window type that NewQuickPalette makes, which is why both use the same
// alias; null or another type returns false.
bool CProgramShellHost::CreateQuickPalette(CWnd* palette, CWnd* parent)
{
    auto* dialog = dynamic_cast<QuickPalette*>(palette);
    return dialog != nullptr && dialog->Create(parent) != FALSE;
}
