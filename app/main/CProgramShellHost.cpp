#include "app/main/CProgramShellHost.h"

#include "animexport/CExportAnimationDlg.h"
#include "animexport/CHotKeysDlg.h"
#include "animexport/CScreenCapture.h"
// ---- screen recorder
#include "animexport/CRecordDlg.h"
#include "animexport/CRecordFinishDlg.h"
// ---- end of screen recorder
#include "animexport/CCaptureEditing.h"
#include "animexport/CCapturePostProcess.h"
#include "animexport/CFbfObjectCommands.h"
#include "app/CDockPaneWnd.h"
#include "commands/CCanvasCommands.h"
#include "document/CZelkoraDoc.h"
#include "commands/CDDSinkDlg.h"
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
#include "effects/CLiquifyDlg.h"
#include "effects/CNPRDlg.h"
#include "fileio/CExportDlg.h"
#include "fileio/CMemDCzoom.h"
#include "fileio/CMetafileImportDlg.h"
#include "fileio/CMegaRenderFiles.h"
#include "fileio/CPrintOptionDlg.h"
#include "fileio/CSVGPathImporter.h"
#include "fileio/CVectorFileReader.h"
#include "fileio/CPrintOptionMegaDlg.h"
#include "fileio/PSDRead.h"
#include "fileio/CSignatureDlg.h"
// ---- PDF pages
#include "fileio/CPDFeditDlg.h"
#include "fileio/StartNewPdf.h"
// ---- end of PDF pages
// ---- layered PSD and Mega Render
#include "fileio/CStillExportCommands.h"
#include "resources/Resource.h"
// ---- end of layered PSD and Mega Render
#include "view/CZelkoraView.h"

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

bool CProgramShellHost::CreateQuickPalette(CWnd* palette, CWnd* parent)
{
    auto* dialog = dynamic_cast<QuickPalette*>(palette);
    return dialog != nullptr && dialog->Create(parent) != FALSE;
}

void CProgramShellHost::SetQuickPaletteView(CWnd* palette, CView* view)
{
    if (auto* dialog = dynamic_cast<CStyleDlg*>(palette)) {
        dialog->SetTargetView(view);
        dialog->GetObjectLibrary().SetView(view);
    }
}

bool CProgramShellHost::BrowseObjectLibrary(CWnd* palette)
{
    auto* dialog = dynamic_cast<CStyleDlg*>(palette);
    return dialog != nullptr && dialog->GetObjectLibrary().BrowseFolder() != FALSE;
}

std::unique_ptr<CWnd> CProgramShellHost::NewPropertiesPage()
{
    return std::make_unique<CUniversalPropDlg>();
}

bool CProgramShellHost::CreatePropertiesPage(CWnd* page, CWnd* parent)
{
    auto* dialog = dynamic_cast<CUniversalPropDlg*>(page);
    return dialog != nullptr && dialog->Create(parent) != FALSE;
}

void CProgramShellHost::ShowOnPropertiesPage(CWnd* page, CDrawObject* object, int pageNumber)
{
    if (auto* dialog = dynamic_cast<CUniversalPropDlg*>(page))
        dialog->ShowObject(object, pageNumber);
}

CDrawObject* CProgramShellHost::GetPropertiesPageObject(CWnd* page)
{
    auto* dialog = dynamic_cast<CUniversalPropDlg*>(page);
    return dialog != nullptr ? dialog->GetShownObject() : nullptr;
}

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

void CProgramShellHost::SetTrayTargetView(CWnd* tray, CView* view)
{
    if (auto* dialog = dynamic_cast<CDDSinkDlg*>(tray))
        dialog->SetTargetView(view);
}

// ---- what the canvas view asks

void CProgramShellHost::CaptureScreen(CDocument* document, CViewHost::CaptureKind kind, bool magnifier)
{
    switch (kind) {
    case CViewHost::captureRegion:
        CScreenCapture::CaptureRegion(document, magnifier ? TRUE : FALSE);
        break;
    case CViewHost::captureWindow:
        CScreenCapture::CaptureWindow(document);
        break;
    case CViewHost::captureFullOrLast:
        CScreenCapture::CaptureFullOrLast(document);
        break;
    }
}

bool CProgramShellHost::PostProcessCapture(CDocument* document, CView* view)
{
    auto* doc = dynamic_cast<CZelkoraDoc*>(document);
    if (doc == nullptr)
        return false;
    CCapturePostProcess::Run(*doc, view);
    return true;
}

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

bool CProgramShellHost::AskMetafileImport(CWnd* parent, int& mode, int& width, int& packageSize)
{
    CMetafileImportDlg dialog(parent);
    dialog.Mode = mode;
    if (dialog.DoModal() != IDOK)
        return false;
    mode = dialog.Mode;
    width = static_cast<int>(dialog.Width);
    packageSize = static_cast<int>(dialog.PackageSize);
    return true;
}

CLiquifyPanel* CProgramShellHost::CreateLiquifyPanel()
{
    return new CLiquifyDlg;
}

bool CProgramShellHost::RunCanvasCommand(CView* view, UINT id)
{
    if (view == nullptr || !view->IsKindOf(RUNTIME_CLASS(CZelkoraView)))
        return false;
    CZelkoraView& canvas = *static_cast<CZelkoraView*>(view);
    return CCanvasCommands::Run(canvas, id) || CFbfObjectCommands::Run(canvas, id);
}

bool CProgramShellHost::LoadPaintStylePreset(const CString& path, CNPRPreset& preset)
{
    CNPRDlg dialog;
    if (!dialog.LoadPreset(TRUE, path))
        return false;
    preset = dialog.m_preset;
    return true;
}

// ---- printing

bool CProgramShellHost::EditEnhancedPrint(CWnd* parent, CDIBSection* picture, int canvasWidth, int canvasHeight,
                                          const CString& lastPrintPath, CViewHost::EnhancedPrint& choice)
{
    CPrintOptionMegaDlg dialog(parent);
    dialog.m_pPicture = picture;
    dialog.m_nCanvasWidth = canvasWidth;
    dialog.m_nCanvasHeight = canvasHeight;
    dialog.m_lastPrintPath = lastPrintPath;
    dialog.m_nMode = choice.layout.mode;
    dialog.m_nDpi = choice.layout.dpi;
    dialog.m_width = choice.layout.width;
    dialog.m_height = choice.layout.height;
    dialog.m_nTexture = choice.texture;
    dialog.m_nMegaIndex = choice.megaIndex;
    if (dialog.DoModal() != IDOK)
        return false;
    choice.layout.mode = dialog.m_nMode;
    choice.layout.dpi = dialog.m_nDpi;
    choice.layout.width = dialog.m_width;
    choice.layout.height = dialog.m_height;
    choice.texture = dialog.m_nTexture;
    choice.megaIndex = dialog.m_nMegaIndex;
    choice.repeatLast = dialog.m_bRepeatLast;
    return true;
}

bool CProgramShellHost::RenderPrintFile(CDocument* document, const CString& path, int megaIndex, int texture)
{
    auto* doc = dynamic_cast<CZelkoraDoc*>(document);
    if (doc == nullptr)
        return false;
    int width = 0, height = 0;
    return CMegaRenderFiles::MegaRenderToFiles(*doc, path, CString(), megaIndex, texture, 0, CString(), CString(), 0,
                                               nullptr, width, height) != 0;
}

// ---- signature

bool CProgramShellHost::DrawSignature(CWnd* parent, CViewHost::Signature& signature)
{
    CSignatureDlg dialog(parent);
    if (dialog.DoModal() != IDOK)
        return false;
    const CSignatureStrokes& strokes = dialog.m_panel.m_strokes;
    signature.points.clear();
    for (int i = 0; i < strokes.GetCount(); ++i) {
        CViewHost::SignaturePoint point{0.0, 0.0, 0};
        point.type = strokes.GetPoint(i, point.x, point.y);
        signature.points.push_back(point);
    }
    signature.ratio = strokes.GetAspect();
    signature.animate = dialog.m_animate;
    return true;
}

// ---- end of signature

// ---- what the document asks

void CProgramShellHost::ReadPsd(const CString& path)
{
    PSDRead reader;
    reader.Read(path);
}

bool CProgramShellHost::ReadEmbeddedProject(CDocument* document, const CString& path)
{
    auto* project = dynamic_cast<CZelkoraDoc*>(document);
    if (project == nullptr)
        return false;
    CExportDlg reader;
    reader.m_pDoc = project;
    return reader.OpenEditableJpeg(path) == 1;
}

void CProgramShellHost::ExportAnimation(CDocument* document, CWnd* parent)
{
    CExportAnimationDlg::RunForDocument(dynamic_cast<CZelkoraDoc*>(document), parent);
}

void CProgramShellHost::ExportImage(CDocument* document, CWnd* parent)
{
    CExportDlg::RunForDocument(dynamic_cast<CZelkoraDoc*>(document), parent);
}

void CProgramShellHost::ExportVectors(CDocument* document, UINT command)
{
    auto* zelkora = dynamic_cast<CZelkoraDoc*>(document);
    if (zelkora == nullptr)
        return;
    if (command == ID_FILE_EXPORT_LAYERED_PSD)
        CStillExportCommands::ExportLayeredPsd(*zelkora, AfxGetMainWnd());
    else if (command == ID_FILE_MEGA_RENDER)
        CStillExportCommands::MegaRender(*zelkora, AfxGetMainWnd());
    else
        zelkora->RunVectorExport(command);
}

namespace {

// The colour correction dialog over pixels and their copy, previewing on a window.
bool RunColorCorrection(CExportColorDlg& dialog, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview,
                        double& red, double& green, double& blue)
{
    dialog.m_pPixels = pixels;
    dialog.m_pBackup = copy;
    dialog.m_nWidth = width;
    dialog.m_nHeight = height;
    dialog.m_pTarget = preview;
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
    dialog.m_nRGBOnly = 1;
    return RunColorCorrection(dialog, pixels, copy, width, height, preview, red, green, blue);
}

// ---- object colour correction

bool CProgramShellHost::EditObjectColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview,
                                         double& red, double& green, double& blue)
{
    CExportColorDlg dialog(parent);
    dialog.m_strTitle = L"Object Color Correction";
    return RunColorCorrection(dialog, pixels, copy, width, height, preview, red, green, blue);
}
// ---- end of object colour correction

// ---- vector file reading

int CProgramShellHost::ReadMetafileObjects(CDocument* document, CWnd* parent, const CString& path, int width,
                                           int packageSize, bool packageAll, CObList& made)
{
    auto* doc = dynamic_cast<CZelkoraDoc*>(document);
    if (doc == nullptr)
        return -1;
    return CVectorFileReader::ImportMetafile(doc, parent, path, width, packageSize, packageAll, made);
}

bool CProgramShellHost::OpenMetafile(CDocument* document, const CString& path, int& height)
{
    auto* doc = dynamic_cast<CZelkoraDoc*>(document);
    return doc != nullptr && CVectorFileReader::OpenMetafile(doc, path, height);
}

void CProgramShellHost::ReadSvgPaths(CDocument* document, const CString& path, CObList& made)
{
    auto* doc = dynamic_cast<CZelkoraDoc*>(document);
    if (doc == nullptr)
        return;
    CSVGPathImporter importer;
    importer.m_document = doc;
    importer.Import(path);
    made.AddTail(&importer.m_created);
}

int CProgramShellHost::ReadSvgObjects(CDocument* document, CWnd* parent, const CString& path, int width,
                                      int packageSize, bool packageAll, CObList& made)
{
    auto* doc = dynamic_cast<CZelkoraDoc*>(document);
    if (doc == nullptr)
        return -1;
    return CVectorFileReader::ImportSvg(doc, parent, path, width, packageSize, packageAll, made);
}

// ---- end of vector file reading

// ---- bitmap adjustments

namespace {

// The live dialogs share their fields; each previews on the view's active object.
bool RunAdjustDialog(CBitmapAdjustDlg& dialog, BYTE* pixels, BYTE* copy, int width, int height, CView* view)
{
    dialog.m_pPixels = pixels;
    dialog.m_pBackup = copy;
    dialog.m_nWidth = width;
    dialog.m_nHeight = height;
    dialog.m_pView = dynamic_cast<CZelkoraView*>(view);
    return dialog.DoModal() == IDOK;
}

} // namespace

bool CProgramShellHost::RunBitmapDialog(BitmapDialog kind, BYTE* pixels, BYTE* copy, int width, int height, CView* view)
{
    switch (kind) {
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
    case BitmapDialog::GaussianBlur:
    case BitmapDialog::GaussianSharpen: {
        CGaussianBlurDlg dialog(view);
        dialog.m_nMode =
            kind == BitmapDialog::GaussianBlur ? CGaussianBlurDlg::ModeBlur : CGaussianBlurDlg::ModeSharpen;
        return RunAdjustDialog(dialog, pixels, copy, width, height, view);
    }
    }
    return false;
}

bool CProgramShellHost::SegmentColors(BYTE* pixels, int width, int height, unsigned seed)
{
    CColorSegmenter segmenter;
    return segmenter.Segment(pixels, width, height, seed) != FALSE;
}

// ---- end of bitmap adjustments

// ---- drag-out tray

bool CProgramShellHost::WritePng24(const CString& path, const BYTE* rgb, int width, int height)
{
    CExportDlg writer;
    return writer.WritePNG24(path, rgb, width, height) != 0;
}

bool CProgramShellHost::RefreshTrayMode(CWnd* tray, int editingMode)
{
    auto* dialog = dynamic_cast<CDDSinkDlg*>(tray);
    if (dialog == nullptr)
        return false;
    // An armed tray keeps its options until the press ends.
    if (!dialog->IsArmed())
        dialog->SetShownMode(editingMode);
    return true;
}
// ---- end of drag-out tray
// ---- PDF pages
void CProgramShellHost::AddViewAsPdfPage(CDocument* document)
{
    if (auto* zelkora = dynamic_cast<CZelkoraDoc*>(document))
        zelkora->AddViewAsPdfPage();
}

void CProgramShellHost::SavePdf(CDocument* document)
{
    if (auto* zelkora = dynamic_cast<CZelkoraDoc*>(document))
        zelkora->SavePdf();
}

void CProgramShellHost::ManagePdfPages(CWnd* parent, CStringArray& pages)
{
    CPDFeditDlg dialog(pages, parent);
    dialog.DoModal();
}

void CProgramShellHost::StartNewPdf(CStringArray& pages, int& nextPage)
{
    ::StartNewPdf(pages, nextPage);
}
// ---- end of PDF pages
// ---- screen recorder
CViewRecorder* CProgramShellHost::NewScreenRecorder()
{
    return new CRecordDlg;
}

bool CProgramShellHost::SaveRecordedFrames(CWnd* parent, const CStringArray& frames, int projectRate,
                                           int captureRate, CString& resultPath)
{
    CRecordFinishDlg dialog(parent);
    dialog.m_frames.Copy(frames);
    dialog.m_projectRate = projectRate;
    dialog.m_captureRate = captureRate;
    if (dialog.DoModal() != IDOK)
        return false;
    resultPath = dialog.m_resultPath;
    return true;
}
// ---- end of screen recorder
