#pragma once
#include "app/CAppImageLoader.h"
#include "app/CSettingsDialogs.h"
#include "app/main/CProgramBitmapEffects.h"
#include "app/main/CProgramCanvasCommands.h"
#include "app/main/CProgramCapture.h"
#include "app/main/CProgramClipboardFiles.h"
#include "app/main/CProgramDragOutTray.h"
#include "app/main/CProgramEmbeddedProject.h"
#include "app/main/CProgramExportColors.h"
#include "app/main/CProgramExports.h"
#include "app/main/CProgramLibraryPanes.h"
#include "app/main/CProgramLiquify.h"
#include "app/main/CProgramPaintStyle.h"
#include "app/main/CProgramPdfPages.h"
#include "app/main/CProgramPrint.h"
#include "app/main/CProgramPropertiesPage.h"
#include "app/main/CProgramPsdReader.h"
#include "app/main/CProgramScreenRecorder.h"
#include "app/main/CProgramShellHost.h"
#include "app/main/CProgramSignature.h"
#include "app/main/CProgramVectorImport.h"

// Every host the program answers the lower layers with, each installed in
// its interface's slot while this lives and the replaced one put back after.
class CProgramHosts
{
public:
    CProgramHosts();
    ~CProgramHosts();
    CProgramHosts(const CProgramHosts&) = delete;
    CProgramHosts& operator=(const CProgramHosts&) = delete;

private:
    CProgramShellHost m_shell;
    CProgramBitmapEffects m_bitmapEffects;
    CProgramCanvasCommands m_canvasCommands;
    CProgramCapture m_capture;
    CProgramClipboardFiles m_clipboardFiles;
    CProgramDragOutTray m_dragOutTray;
    CProgramEmbeddedProject m_embeddedProject;
    CProgramExportColors m_exportColors;
    CAppImageLoader m_imageLoader;
    CProgramExports m_exports;
    CProgramLibraryPanes m_libraryPanes;
    CProgramLiquify m_liquify;
    CProgramPaintStyle m_paintStyle;
    CProgramPdfPages m_pdfPages;
    CProgramPrint m_print;
    CProgramPropertiesPage m_propertiesPage;
    CProgramPsdReader m_psdReader;
    CProgramScreenRecorder m_screenRecorder;
    CSettingsDialogs m_settingsDialogs;
    CProgramSignature m_signature;
    CProgramVectorImport m_vectorImport;

    CShellHost* m_replacedShell;
    CBitmapEffectsHost* m_replacedBitmapEffects;
    CCanvasCommandHost* m_replacedCanvasCommands;
    CCaptureHost* m_replacedCapture;
    CClipboardFilesHost* m_replacedClipboardFiles;
    CDragOutTrayHost* m_replacedDragOutTray;
    CEmbeddedProjectHost* m_replacedEmbeddedProject;
    CExportColorsHost* m_replacedExportColors;
    CExportHost* m_replacedExports;
    CImageLoaderHost* m_replacedImageLoader;
    CLibraryPanesHost* m_replacedLibraryPanes;
    CLiquifyHost* m_replacedLiquify;
    CPaintStyleHost* m_replacedPaintStyle;
    CPdfPagesHost* m_replacedPdfPages;
    CPrintHost* m_replacedPrint;
    CPropertiesPageHost* m_replacedPropertiesPage;
    CPsdReaderHost* m_replacedPsdReader;
    CScreenRecorderHost* m_replacedScreenRecorder;
    CSettingsDialogHost* m_replacedSettingsDialogs;
    CSignatureHost* m_replacedSignature;
    CVectorImportHost* m_replacedVectorImport;
};
