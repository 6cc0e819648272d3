#pragma once
#include <memory>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "core/CHostInterface.h"
#include "platform/classlib/classlib.h"
#include "view/CViewHost.h"

class CDIBSection;
class CView;

// What the application shell, the canvas view and the document ask of the
// subsystems above them (canvas commands, animation export, file export and import, effects):
// their windows, panes and readers. The program's entry installs the host
// that has them all; while none is installed the host that answers has none
// of them, so that the shell and the view work and are tested without them.
class CShellHost : public CHostInterface<CShellHost>
{
public:
    virtual ~CShellHost() = default;

    // ---- what the application shell asks

    // The Extras plug-in list the application owns for the whole run (its
    // folder is scanned at once); none without the effects.
    virtual std::unique_ptr<CObject> NewExtrasPlugins() = 0;
    // The double buffer the timeline paints through: a device context over
    // `rect` of `target` that copies itself onto it when destroyed. None
    // without file export: the caller paints straight into the target.
    virtual std::unique_ptr<CDC> NewPaintBuffer(CDC* target, CRect& rect) = 0;
    // Modal dialogs; false when cancelled or missing.
    virtual bool EditHotKeys(CWnd* parent, int& showHelp) = 0;
    // "Print Size Set" over a canvas of the given size and its picture (may
    // be null): the print layout changed on Set.
    virtual bool EditPrintSize(CWnd* parent, int canvasWidth, int canvasHeight, CDIBSection* picture, int& mode,
                               int& dpi, double& width, double& height) = 0;
    // The filter dialog over an object's 32-bit pixels, changed in place.
    virtual bool RunFilterDialog(CWnd* parent, BYTE* pixels, int width, int height) = 0;

    // The panes' bodies: made here without a window, owned by the caller,
    // their window created when the pane first shows. None without the
    // canvas commands; the calls below take only windows made here.
    virtual std::unique_ptr<CWnd> NewQuickPalette() = 0;
    virtual bool CreateQuickPalette(CWnd* palette, CWnd* parent) = 0;
};

template <>
CHostSlot<CShellHost>& CHostInterface<CShellHost>::Slot();
