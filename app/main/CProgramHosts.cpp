/*
 * Puts the program's own hosts in place for the lifetime of one object and puts the earlier ones
 * back at its end. The constructor hands the address of each host member to that host class's
 * Install and keeps the pointer that comes back; the destructor passes each kept pointer to the
 * same Install again.
 */
#include "app/main/CProgramHosts.h"

CProgramHosts::CProgramHosts()
    : m_replacedShell(CShellHost::Install(&m_shell)),
      m_replacedCanvasCommands(CCanvasCommandHost::Install(&m_canvasCommands)),
      m_replacedCapture(CCaptureHost::Install(&m_capture)),
      m_replacedDragOutTray(CDragOutTrayHost::Install(&m_dragOutTray)),
      m_replacedEmbeddedProject(CEmbeddedProjectHost::Install(&m_embeddedProject)),
      m_replacedExports(CExportHost::Install(&m_exports)),
      m_replacedLibraryPanes(CLibraryPanesHost::Install(&m_libraryPanes)),
      m_replacedLiquify(CLiquifyHost::Install(&m_liquify)),
      m_replacedPaintStyle(CPaintStyleHost::Install(&m_paintStyle)),
      m_replacedPdfPages(CPdfPagesHost::Install(&m_pdfPages)), m_replacedPrint(CPrintHost::Install(&m_print)),
      m_replacedPsdReader(CPsdReaderHost::Install(&m_psdReader)),
      m_replacedScreenRecorder(CScreenRecorderHost::Install(&m_screenRecorder)),
      m_replacedSignature(CSignatureHost::Install(&m_signature)),
      m_replacedVectorImport(CVectorImportHost::Install(&m_vectorImport))
{}

// The body runs before the members are destroyed, so the installed pointers to them are replaced
// while they still exist. The order reverses the constructor's list, from vector import back to
// the shell.
CProgramHosts::~CProgramHosts()
{
    CVectorImportHost::Install(m_replacedVectorImport);
    CSignatureHost::Install(m_replacedSignature);
    CScreenRecorderHost::Install(m_replacedScreenRecorder);
    CPsdReaderHost::Install(m_replacedPsdReader);
    CPrintHost::Install(m_replacedPrint);
    CPdfPagesHost::Install(m_replacedPdfPages);
    CPaintStyleHost::Install(m_replacedPaintStyle);
    CLiquifyHost::Install(m_replacedLiquify);
    CLibraryPanesHost::Install(m_replacedLibraryPanes);
    CExportHost::Install(m_replacedExports);
    CEmbeddedProjectHost::Install(m_replacedEmbeddedProject);
    CDragOutTrayHost::Install(m_replacedDragOutTray);
    CCaptureHost::Install(m_replacedCapture);
    CCanvasCommandHost::Install(m_replacedCanvasCommands);
    CShellHost::Install(m_replacedShell);
}
