#pragma once
#include <memory>
#include <vector>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "platform/classlib/classlib.h"
#include "view/CViewHost.h"

class CDIBSection;
class CDrawObject;
class CView;

// What the application shell, the canvas view and the document ask of the
// subsystems above them (canvas commands, animation export, file export and import, effects):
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
    virtual std::unique_ptr<CWnd> NewPropertiesPage() = 0;
    virtual bool CreatePropertiesPage(CWnd* page, CWnd* parent) = 0;
    virtual void ShowOnPropertiesPage(CWnd* page, CDrawObject* object, int pageNumber) = 0;
    virtual CDrawObject* GetPropertiesPageObject(CWnd* page) = 0;
    // The page writes its items (all, or the changed ones) into an object;
    // false when nothing was written.
    virtual bool WritePropertiesPageItems(CWnd* page, CDrawObject& object, bool wholePage, int& pageSwitch,
                                          int& pageNumber) = 0;

    // ---- what the canvas view asks (through the view host)
    // An Extras plug-in run on a captured image (24-bit R, G, B, top row
    // first), changed in place only on success; false when the plug-in is
    // missing or fails, or without the effects.
    virtual bool RunExtrasPlugin(BYTE* pixels, int width, int height, const CString& path, CView* view) = 0;
    // Quick Crop or Quick Note (the command's id) on the view's document in
    // capture mode; false without the capture subsystem.
    virtual bool EditCapture(CView* view, UINT id) = 0;
    // ---- still-image export
    // The export's colour correction over the preview's 32-bit pixels (and a
    // copy of them), redrawing the preview window while it runs: the three
    // exponents changed on OK; false on Cancel or without the effects.
    virtual bool EditExportColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview,
                                  double& red, double& green, double& blue) = 0;
    // ---- bitmap adjustments
    enum class BitmapDialog { BrightnessContrast, HueSaturation, Levels, GaussianBlur, GaussianSharpen };
    // A live adjustment dialog over an object's 32-bit pixels and an
    // untouched copy of them, previewing on the view's active object: true
    // when it ended with OK; false on Cancel or without the effects. The
    // caller restores the copy when it did not.
    virtual bool RunBitmapDialog(BitmapDialog kind, BYTE* pixels, BYTE* copy, int width, int height, CView* view) = 0;
    // Pop Art: the 32-bit pixels cut into flat colour regions; false without the effects.
    virtual bool SegmentColors(BYTE* pixels, int width, int height, unsigned seed) = 0;
    // The effect browser over 32-bit pixels (in shape mode their alpha is
    // the picture) with the effects of the library sub-folder: true when the
    // user processed the image; output then holds the result in the same
    // size, or nothing when the engine brought none. False on Cancel or
    // without the effects.
    virtual bool RunEffectBrowser(CWnd* parent, const BYTE* pixels, int width, int height, const CString& subFolder,
                                  bool shapeMode, std::vector<BYTE>& output) = 0;
    // "Object Color Correction" over an object's rendered 32-bit pixels and
    // an untouched copy of them, previewing on the view: the three factors
    // changed on OK; false on Cancel or without the effects.
    virtual bool EditObjectColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview,
                                  double& red, double& green, double& blue) = 0;
    // Top-down R, G, B pixels written as a 24-bit PNG file; false when the
    // file could not be written or the exporters are missing.
    virtual bool WritePng24(const CString& path, const BYTE* rgb, int width, int height) = 0;
};
