#pragma once
#include "platform/classlib/classlib.h"
#include "view/CViewHost.h"

// What the application shell and the canvas view ask of the subsystems above
// them (canvas commands, animation export, file export and import, effects):
// their windows, panes and readers. The program's entry installs the host
// that has them all; while none is installed the host that answers has none
// of them, so that the shell and the view work and are tested without them.
class CShellHost
{
public:
    virtual ~CShellHost() = default;

    // The installed host, or the one without the subsystems above.
    static CShellHost& Current();
    // The host without the subsystems above.
    static CShellHost& None();
    // Installs `host` (none: the host without them) and answers the one it
    // replaces, none for the host without them.
    static CShellHost* Install(CShellHost* host);

    // ---- what the application shell asks

    // ---- what the canvas view asks (through the view host)
    // A screen capture for a document.
    virtual void CaptureScreen(CDocument* document, CViewHost::CaptureKind kind, bool magnifier) = 0;
    // "Metafile Import": mode, width and package size changed on OK; false on Cancel.
    virtual bool AskMetafileImport(CWnd* parent, int& mode, int& width, int& packageSize) = 0;
    // A new liquify panel, owned by the caller; none without the effects.
    virtual CLiquifyPanel* CreateLiquifyPanel() = 0;
};
