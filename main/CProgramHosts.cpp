/*
 * Puts the program's host objects into their interfaces' slots and later puts back what was there.
 * Each pointer that Install returns is kept in a member of its own, and the destructor hands it to
 * the same interface's Install again. With several such objects alive, the newest has to end
 * first, or an older one's pointers would be put back too early.
 */
#include "app/main/CProgramHosts.h"

// Initialisers run in the order the class declares its members, whatever order they are written in
// here. A new host needs a line here and its counterpart in the destructor.
CProgramHosts::CProgramHosts()
    : m_replacedShell(CShellHost::Install(&m_shell)),
      m_replacedBitmapEffects(CBitmapEffectsHost::Install(&m_bitmapEffects)),
      m_replacedCanvasCommands(CCanvasCommandHost::Install(&m_canvasCommands)),
      m_replacedCapture(CCaptureHost::Install(&m_capture)),
      m_replacedClipboardFiles(CClipboardFilesHost::Install(&m_clipboardFiles)),
      m_replacedDragOutTray(CDragOutTrayHost::Install(&m_dragOutTray)),
      m_replacedEmbeddedProject(CEmbeddedProjectHost::Install(&m_embeddedProject)),
      m_replacedExportColors(CExportColorsHost::Install(&m_exportColors)),
      m_replacedExports(CExportHost::Install(&m_exports)),
      m_replacedImageLoader(CImageLoaderHost::Install(&m_imageLoader)),
      m_replacedLibraryPanes(CLibraryPanesHost::Install(&m_libraryPanes)),
      m_replacedLiquify(CLiquifyHost::Install(&m_liquify)),
      m_replacedPaintStyle(CPaintStyleHost::Install(&m_paintStyle)),
      m_replacedPdfPages(CPdfPagesHost::Install(&m_pdfPages)), m_replacedPrint(CPrintHost::Install(&m_print)),
      m_replacedPropertiesPage(CPropertiesPageHost::Install(&m_propertiesPage)),
      m_replacedPsdReader(CPsdReaderHost::Install(&m_psdReader)),
      m_replacedScreenRecorder(CScreenRecorderHost::Install(&m_screenRecorder)),
      m_replacedSettingsDialogs(CSettingsDialogHost::Install(&m_settingsDialogs)),
      m_replacedSignature(CSignatureHost::Install(&m_signature)),
      m_replacedVectorImport(CVectorImportHost::Install(&m_vectorImport))
{}

// The slots are given back in this body because members are destroyed only after it ends, so no
// slot still points at a host when that host goes.
CProgramHosts::~CProgramHosts()
{
    // The last slot taken is the first given back, and the shell's, taken first, comes last.
    CVectorImportHost::Install(m_replacedVectorImport);
    CSignatureHost::Install(m_replacedSignature);
    CSettingsDialogHost::Install(m_replacedSettingsDialogs);
    CScreenRecorderHost::Install(m_replacedScreenRecorder);
    CPsdReaderHost::Install(m_replacedPsdReader);
    CPropertiesPageHost::Install(m_replacedPropertiesPage);
    CPrintHost::Install(m_replacedPrint);
    CPdfPagesHost::Install(m_replacedPdfPages);
    CPaintStyleHost::Install(m_replacedPaintStyle);
    CLiquifyHost::Install(m_replacedLiquify);
    CLibraryPanesHost::Install(m_replacedLibraryPanes);
    CImageLoaderHost::Install(m_replacedImageLoader);
    CExportHost::Install(m_replacedExports);
    CExportColorsHost::Install(m_replacedExportColors);
    CEmbeddedProjectHost::Install(m_replacedEmbeddedProject);
    CDragOutTrayHost::Install(m_replacedDragOutTray);
    CClipboardFilesHost::Install(m_replacedClipboardFiles);
    CCaptureHost::Install(m_replacedCapture);
    CCanvasCommandHost::Install(m_replacedCanvasCommands);
    CBitmapEffectsHost::Install(m_replacedBitmapEffects);
    CShellHost::Install(m_replacedShell);
}
