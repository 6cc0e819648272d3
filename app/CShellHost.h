#pragma once
#include "platform/classlib/classlib.h"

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

    // ---- what the document asks (through the document host)
    // -- the PSD reader of file export
    // Reads a PSD file; nothing of it reaches the document.
    virtual void ReadPsd(const CString& path) = 0;
};
