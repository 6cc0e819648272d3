/*
 * Gathers the program's host objects with one installer for each interface, so that making a
 * single object fills the slots and destroying it gives them back. It all rests on member order:
 * C++ builds members from top to bottom and destroys them from bottom to top. The hosts therefore
 * exist before the first installer runs and outlive the last one.
 */
#pragma once
#include "app/CAppImageLoader.h"
#include "app/CSettingsDialogs.h"
#include "core/HostInstalled.h"
#include "main/CProgramBitmapEffects.h"
#include "main/CProgramCanvasCommands.h"
#include "main/CProgramCapture.h"
#include "main/CProgramClipboardFiles.h"
#include "main/CProgramDragOutTray.h"
#include "main/CProgramEmbeddedProject.h"
#include "main/CProgramExportColors.h"
#include "main/CProgramExports.h"
#include "main/CProgramLibraryPanes.h"
#include "main/CProgramLiquify.h"
#include "main/CProgramPaintStyle.h"
#include "main/CProgramPdfPages.h"
#include "main/CProgramPrint.h"
#include "main/CProgramPropertiesPage.h"
#include "main/CProgramPsdReader.h"
#include "main/CProgramScreenRecorder.h"
#include "main/CProgramShellHost.h"
#include "main/CProgramSignature.h"
#include "main/CProgramVectorImport.h"

// Every host the program answers the lower layers with, each installed in
// its interface's slot while this lives and the replaced one put back after.
class CProgramHosts
{
public:
    // Needs no body, as the installers below carry their own initialisers.
    CProgramHosts() = default;
    // A copy would have hosts at other addresses while sharing the same slots. Deleting the copy
    // operations also keeps the compiler from making move ones, so the object stays where it was
    // built.
    CProgramHosts(const CProgramHosts&) = delete;
    CProgramHosts& operator=(const CProgramHosts&) = delete;

private:
    // Keep every host above the installers. One declared below its installer would be bound before
    // it was built and destroyed while still in its slot. A new host takes a member here and an
    // installer in the block below.
    CProgramShellHost m_shell;
    CProgramBitmapEffects m_bitmapEffects;
    CProgramCanvasCommands m_canvasCommands;
    CProgramCapture m_capture;
    CProgramClipboardFiles m_clipboardFiles;
    CProgramDragOutTray m_dragOutTray;
    CProgramEmbeddedProject m_embeddedProject;
    CProgramExportColors m_exportColors;
    // This and m_settingsDialogs are the two hosts whose classes come from app/ rather than main/.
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

    // Installed in this order, put back in the reverse one.
    HostInstalled<CShellHost> m_installedShell{m_shell};
    // The template argument names the interface, which decides the slot; the program's class
    // converts to it as its base.
    HostInstalled<CBitmapEffectsHost> m_installedBitmapEffects{m_bitmapEffects};
    HostInstalled<CCanvasCommandHost> m_installedCanvasCommands{m_canvasCommands};
    HostInstalled<CCaptureHost> m_installedCapture{m_capture};
    HostInstalled<CClipboardFilesHost> m_installedClipboardFiles{m_clipboardFiles};
    HostInstalled<CDragOutTrayHost> m_installedDragOutTray{m_dragOutTray};
    HostInstalled<CEmbeddedProjectHost> m_installedEmbeddedProject{m_embeddedProject};
    HostInstalled<CExportColorsHost> m_installedExportColors{m_exportColors};
    HostInstalled<CExportHost> m_installedExports{m_exports};
    // The image loader is declared before the exports but installed after them; this is harmless,
    // as all hosts are built before the first installer.
    HostInstalled<CImageLoaderHost> m_installedImageLoader{m_imageLoader};
    HostInstalled<CLibraryPanesHost> m_installedLibraryPanes{m_libraryPanes};
    HostInstalled<CLiquifyHost> m_installedLiquify{m_liquify};
    HostInstalled<CPaintStyleHost> m_installedPaintStyle{m_paintStyle};
    HostInstalled<CPdfPagesHost> m_installedPdfPages{m_pdfPages};
    HostInstalled<CPrintHost> m_installedPrint{m_print};
    HostInstalled<CPropertiesPageHost> m_installedPropertiesPage{m_propertiesPage};
    HostInstalled<CPsdReaderHost> m_installedPsdReader{m_psdReader};
    HostInstalled<CScreenRecorderHost> m_installedScreenRecorder{m_screenRecorder};
    HostInstalled<CSettingsDialogHost> m_installedSettingsDialogs{m_settingsDialogs};
    HostInstalled<CSignatureHost> m_installedSignature{m_signature};
    // Declared last, so it is the first member destroyed and its slot is the first given back.
    HostInstalled<CVectorImportHost> m_installedVectorImport{m_vectorImport};
};
