/*
 * Answers requests from the shell, the canvas view and the document by running the dialogs and
 * tools they do not name themselves. Most methods follow one path: build a dialog on the stack,
 * copy the arguments into its fields, run it modally, and copy results back only on IDOK. The
 * quick palette and the properties page live longer: a New method builds the object, a Create
 * method makes its window, and later calls take it as a plain CWnd and cast it back. Two
 * file-local helpers fill the fields that several dialogs share.
 */
#include "app/main/CProgramShellHost.h"

#include "animexport/CHotKeysDlg.h"
#include "animexport/CCaptureEditing.h"
#include "app/CDockPaneWnd.h"
#include "document/CZelkoraDoc.h"
#include "commands/CStyleDlg.h"
#include "commands/CUniversalPropDlg.h"
#include "effects/CAEPlugin.h"
#include "effects/CBrightContrDlg.h"
#include "effects/CColorSegmenter.h"
#include "effects/CExportColorDlg.h"
#include "effects/CFilterFactoryDlg.h"
#include "effects/CGaussianBlurDlg.h"
#include "effects/CHueSatDlg.h"
#include "effects/CLevelsDlg.h"
#include "fileio/CExportDlg.h"
#include "fileio/CMemDCzoom.h"
#include "fileio/CPrintOptionDlg.h"
#include "view/CZelkoraView.h"

// ---- what the application shell asks

namespace {

using QuickPalette = CDockPaneWnd<CStyleDlg>;

} // namespace

// The caller owns the new plug-in object and sees it only as a CObject.
std::unique_ptr<CObject> CProgramShellHost::NewExtrasPlugins()
{
    return std::make_unique<CAEPlugin>();
}

std::unique_ptr<CDC> CProgramShellHost::NewPaintBuffer(CDC* target, CRect& rect)
{
    return std::make_unique<CMemDCzoom>(target, &rect, 1.0);
}

// showHelp is both the starting value and the result; on cancel it keeps what the caller passed.
bool CProgramShellHost::EditHotKeys(CWnd* parent, int& showHelp)
{
    CHotKeysDlg dialog(parent);
    dialog.m_bShowHelp = showHelp;
    if (dialog.DoModal() != IDOK)
        return false;
    showHelp = dialog.m_bShowHelp;
    return true;
}

// The last four references seed the dialog and receive its values on IDOK. Any other ending leaves
// all four untouched, so the caller can pass its live settings.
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

bool CProgramShellHost::RunFilterDialog(CWnd* parent, BYTE* pixels, int width, int height)
{
    // The dialog gets the caller's pixel pointer, not a copy, so the buffer must stay valid until
    // DoModal returns.
    CFilterFactoryDlg dialog(parent);
    dialog.m_picture = pixels;
    dialog.m_pictureWidth = width;
    dialog.m_pictureHeight = height;
    return dialog.DoModal() == IDOK;
}

// Builds the object only; its window does not exist until CreateQuickPalette is called on it.
std::unique_ptr<CWnd> CProgramShellHost::NewQuickPalette()
{
    return std::make_unique<QuickPalette>();
}

bool CProgramShellHost::CreateQuickPalette(CWnd* palette, CWnd* parent)
{
    // The cast gives null for a null pointer or a window of another class, and the method then
    // answers false without creating anything.
    auto* dialog = dynamic_cast<QuickPalette*>(palette);
    return dialog != nullptr && dialog->Create(parent) != FALSE;
}

std::unique_ptr<CWnd> CProgramShellHost::NewPropertiesPage()
{
    return std::make_unique<CUniversalPropDlg>();
}

// Takes the page from NewPropertiesPage; another kind of window, or a null one, gives false.
bool CProgramShellHost::CreatePropertiesPage(CWnd* page, CWnd* parent)
{
    auto* dialog = dynamic_cast<CUniversalPropDlg*>(page);
    return dialog != nullptr && dialog->Create(parent) != FALSE;
}

// Does nothing when page is not a properties page.
void CProgramShellHost::ShowOnPropertiesPage(CWnd* page, CDrawObject* object, int pageNumber)
{
    if (auto* dialog = dynamic_cast<CUniversalPropDlg*>(page))
        dialog->ShowObject(object, pageNumber);
}

// A null answer also covers a window that is not a properties page.
CDrawObject* CProgramShellHost::GetPropertiesPageObject(CWnd* page)
{
    auto* dialog = dynamic_cast<CUniversalPropDlg*>(page);
    return dialog != nullptr ? dialog->GetShownObject() : nullptr;
}

// False means either that page is not a properties page, in which case pageSwitch and pageNumber
// stay as they were, or that the dialog itself answered FALSE.
bool CProgramShellHost::WritePropertiesPageItems(CWnd* page, CDrawObject& object, bool wholePage, int& pageSwitch,
                                                 int& pageNumber)
{
    auto* dialog = dynamic_cast<CUniversalPropDlg*>(page);
    if (dialog == nullptr)
        return false;
    // The object being edited takes the whole page; each member of a
    // selection only what the user changed.
    if (!wholePage)
        return dialog->ApplyChangedItems(object, pageSwitch, pageNumber) != FALSE;
    return dialog->StoreItems(object, pageSwitch, pageNumber) != FALSE;
}

// ---- what the canvas view asks

bool CProgramShellHost::RunExtrasPlugin(BYTE* pixels, int width, int height, const CString& path, CView* view)
{
    // A list of its own for the run, as the application's may be stale.
    CAEPlugin plugins;
    return plugins.RunPlugin(pixels, width, height, path, view) != FALSE;
}

bool CProgramShellHost::EditCapture(CView* view, UINT id)
{
    return CCaptureEditing::Run(view, id) != FALSE;
}

// ---- what the document asks

namespace {

// The colour correction dialog over pixels and their copy, previewing on a window.
bool RunColorCorrection(CExportColorDlg& dialog, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview,
                        double& red, double& green, double& blue)
{
    // Both buffers are lent by pointer and must outlive the modal loop.
    dialog.m_pPixels = pixels;
    dialog.m_pBackup = copy;
    dialog.m_nWidth = width;
    dialog.m_nHeight = height;
    dialog.m_pTarget = preview;
    // Red travels in the top field, green in the middle one and blue in the bottom one. The copy
    // back after DoModal must keep the same pairing, or the channels would change places.
    dialog.m_dTop = red;
    dialog.m_dMiddle = green;
    dialog.m_dBottom = blue;
    if (dialog.DoModal() != IDOK)
        return false;
    red = dialog.m_dTop;
    green = dialog.m_dMiddle;
    blue = dialog.m_dBottom;
    return true;
}

} // namespace

bool CProgramShellHost::EditExportColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview,
                                         double& red, double& green, double& blue)
{
    CExportColorDlg dialog(parent);
    // Set before the shared helper runs, since the helper opens the dialog; this and the title
    // below are all that set the two colour dialogs apart.
    dialog.m_nRGBOnly = 1;
    return RunColorCorrection(dialog, pixels, copy, width, height, preview, red, green, blue);
}

bool CProgramShellHost::EditObjectColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview,
                                         double& red, double& green, double& blue)
{
    CExportColorDlg dialog(parent);
    dialog.m_strTitle = L"Object Color Correction";
    return RunColorCorrection(dialog, pixels, copy, width, height, preview, red, green, blue);
}
// ---- bitmap adjustments

namespace {

// The live dialogs share their fields; each previews on the view's active object.
bool RunAdjustDialog(CBitmapAdjustDlg& dialog, BYTE* pixels, BYTE* copy, int width, int height, CView* view)
{
    dialog.m_pPixels = pixels;
    dialog.m_pBackup = copy;
    dialog.m_nWidth = width;
    dialog.m_nHeight = height;
    // Becomes null when the view is of another class.
    dialog.m_pView = dynamic_cast<CZelkoraView*>(view);
    return dialog.DoModal() == IDOK;
}

} // namespace

// Picks the dialog class by kind and lets RunAdjustDialog fill and run it. The answer is true only
// when the dialog closes with IDOK.
bool CProgramShellHost::RunBitmapDialog(BitmapDialog kind, BYTE* pixels, BYTE* copy, int width, int height, CView* view)
{
    switch (kind) {
    // Each case has its own braces because it declares a dialog; without them a later case label
    // would jump past that initialization, which does not compile.
    case BitmapDialog::BrightnessContrast: {
        CBrightContrDlg dialog(view);
        return RunAdjustDialog(dialog, pixels, copy, width, height, view);
    }
    case BitmapDialog::HueSaturation: {
        CHueSatDlg dialog(view);
        return RunAdjustDialog(dialog, pixels, copy, width, height, view);
    }
    case BitmapDialog::Levels: {
        CLevelsDlg dialog(view);
        return RunAdjustDialog(dialog, pixels, copy, width, height, view);
    }
    // Blur and sharpen share one dialog class and differ only in the mode: GaussianSharpen fails
    // the comparison below and so gets ModeSharpen.
    case BitmapDialog::GaussianBlur:
    case BitmapDialog::GaussianSharpen: {
        CGaussianBlurDlg dialog(view);
        dialog.m_nMode =
            kind == BitmapDialog::GaussianBlur ? CGaussianBlurDlg::ModeBlur : CGaussianBlurDlg::ModeSharpen;
        return RunAdjustDialog(dialog, pixels, copy, width, height, view);
    }
    }
    // Reached only by a kind with no case above, which reads to the caller like a cancelled
    // dialog.
    return false;
}

bool CProgramShellHost::SegmentColors(BYTE* pixels, int width, int height, unsigned seed)
{
    CColorSegmenter segmenter;
    return segmenter.Segment(pixels, width, height, seed) != FALSE;
}

bool CProgramShellHost::WritePng24(const CString& path, const BYTE* rgb, int width, int height)
{
    // The export dialog serves here only as the owner of the PNG writer: it is constructed but
    // never shown.
    CExportDlg writer;
    return writer.WritePNG24(path, rgb, width, height) != 0;
}
