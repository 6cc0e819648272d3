#pragma once
// A shell host for a test: installed while it lives, the host it replaced
// again afterwards. Its pane bodies are plain child windows that record what
// the shell hands them; a dialog answers through its On... function when the
// test sets one, else as the replaced host does.
#include <functional>
#include <memory>

#include "app/CShellHost.h"

// Installs a host (none: the host without the subsystems above) while it lives.
class ShellHostScope
{
public:
    explicit ShellHostScope(CShellHost* host) : m_restore(CShellHost::Install(host)) {}
    ~ShellHostScope() { CShellHost::Install(m_restore); }
    ShellHostScope(const ShellHostScope&) = delete;
    ShellHostScope& operator=(const ShellHostScope&) = delete;

private:
    CShellHost* m_restore;
};

// A pane body of the fake host.
class FakePaneBody : public CWnd
{
public:
    CDrawObject* m_object = nullptr;
    int m_page = 0;
};

class FakeShellHost : public CShellHost
{
public:
    FakeShellHost() : m_replaced(CShellHost::Current()), m_scope(this) {}
    FakeShellHost(const FakeShellHost&) = delete;
    FakeShellHost& operator=(const FakeShellHost&) = delete;

    std::function<bool(CWnd* parent, int& showHelp)> OnEditHotKeys;
    std::function<bool(CWnd* parent, int& mode, int& dpi, double& width, double& height)> OnEditPrintSize;
    std::function<bool(CWnd* parent, BYTE* pixels, int width, int height)> OnRunFilterDialog;
    std::function<bool(BYTE* pixels, int width, int height, const CString& path)> OnRunExtrasPlugin;

    static FakePaneBody* Body(CWnd* wnd) { return dynamic_cast<FakePaneBody*>(wnd); }

    // ---- what the application shell asks
    std::unique_ptr<CObject> NewExtrasPlugins() override { return m_replaced.NewExtrasPlugins(); }
    std::unique_ptr<CDC> NewPaintBuffer(CDC* target, CRect& rect) override
    {
        return m_replaced.NewPaintBuffer(target, rect);
    }
    bool EditHotKeys(CWnd* parent, int& showHelp) override
    {
        return OnEditHotKeys ? OnEditHotKeys(parent, showHelp) : m_replaced.EditHotKeys(parent, showHelp);
    }
    bool EditPrintSize(CWnd* parent, int canvasWidth, int canvasHeight, CDIBSection* picture, int& mode, int& dpi,
                       double& width, double& height) override
    {
        return OnEditPrintSize
                   ? OnEditPrintSize(parent, mode, dpi, width, height)
                   : m_replaced.EditPrintSize(parent, canvasWidth, canvasHeight, picture, mode, dpi, width, height);
    }
    bool RunFilterDialog(CWnd* parent, BYTE* pixels, int width, int height) override
    {
        return OnRunFilterDialog ? OnRunFilterDialog(parent, pixels, width, height)
                                 : m_replaced.RunFilterDialog(parent, pixels, width, height);
    }
    std::unique_ptr<CWnd> NewQuickPalette() override { return std::make_unique<FakePaneBody>(); }
    bool CreateQuickPalette(CWnd* palette, CWnd* parent) override { return CreateBody(palette, parent); }
    std::unique_ptr<CWnd> NewPropertiesPage() override { return std::make_unique<FakePaneBody>(); }
    bool CreatePropertiesPage(CWnd* page, CWnd* parent) override { return CreateBody(page, parent); }
    void ShowOnPropertiesPage(CWnd* page, CDrawObject* object, int pageNumber) override
    {
        if (FakePaneBody* body = Body(page)) {
            body->m_object = object;
            body->m_page = pageNumber;
        }
    }
    CDrawObject* GetPropertiesPageObject(CWnd* page) override
    {
        FakePaneBody* body = Body(page);
        return body != nullptr ? body->m_object : nullptr;
    }
    bool WritePropertiesPageItems(CWnd* page, CDrawObject& object, bool wholePage, int& pageSwitch,
                                  int& pageNumber) override
    {
        return m_replaced.WritePropertiesPageItems(page, object, wholePage, pageSwitch, pageNumber);
    }

    // ---- what the canvas view asks: as the host it replaced
    bool RunExtrasPlugin(BYTE* pixels, int width, int height, const CString& path, CView* view) override
    {
        return OnRunExtrasPlugin ? OnRunExtrasPlugin(pixels, width, height, path)
                                 : m_replaced.RunExtrasPlugin(pixels, width, height, path, view);
    }
    bool EditCapture(CView* view, UINT id) override { return m_replaced.EditCapture(view, id); }

    // ---- what the document asks: as the host it replaced
    bool EditExportColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview, double& red,
                          double& green, double& blue) override
    {
        return OnEditExportColors
                   ? OnEditExportColors(width, height, preview, red, green, blue)
                   : m_replaced.EditExportColors(parent, pixels, copy, width, height, preview, red, green, blue);
    }
    std::function<bool(int width, int height, CWnd* preview, double& red, double& green, double& blue)>
        OnEditExportColors;

    // ---- bitmap adjustments
    std::function<bool(BitmapDialog kind, BYTE* pixels, BYTE* copy, int width, int height, CView* view)>
        OnRunBitmapDialog;
    bool RunBitmapDialog(BitmapDialog kind, BYTE* pixels, BYTE* copy, int width, int height, CView* view) override
    {
        return OnRunBitmapDialog ? OnRunBitmapDialog(kind, pixels, copy, width, height, view)
                                 : m_replaced.RunBitmapDialog(kind, pixels, copy, width, height, view);
    }
    std::function<bool(BYTE* pixels, BYTE* copy, int width, int height, double& red, double& green, double& blue)>
        OnEditObjectColors;
    bool EditObjectColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview, double& red,
                          double& green, double& blue) override
    {
        return OnEditObjectColors
                   ? OnEditObjectColors(pixels, copy, width, height, red, green, blue)
                   : m_replaced.EditObjectColors(parent, pixels, copy, width, height, preview, red, green, blue);
    }
    std::function<bool(BYTE* pixels, int width, int height, unsigned seed)> OnSegmentColors;
    bool SegmentColors(BYTE* pixels, int width, int height, unsigned seed) override
    {
        return OnSegmentColors ? OnSegmentColors(pixels, width, height, seed)
                               : m_replaced.SegmentColors(pixels, width, height, seed);
    }
    std::function<bool(const BYTE* pixels, int width, int height, const CString& subFolder, bool shapeMode,
                       std::vector<BYTE>& output)>
        OnRunEffectBrowser;
    bool RunEffectBrowser(CWnd* parent, const BYTE* pixels, int width, int height, const CString& subFolder,
                          bool shapeMode, std::vector<BYTE>& output) override
    {
        return OnRunEffectBrowser
                   ? OnRunEffectBrowser(pixels, width, height, subFolder, shapeMode, output)
                   : m_replaced.RunEffectBrowser(parent, pixels, width, height, subFolder, shapeMode, output);
    }
    std::function<bool(const CString& path, int width, int height)> OnWritePng24;
    bool WritePng24(const CString& path, const BYTE* rgb, int width, int height) override
    {
        return OnWritePng24 ? OnWritePng24(path, width, height) : m_replaced.WritePng24(path, rgb, width, height);
    }

private:
    static bool CreateBody(CWnd* body, CWnd* parent)
    {
        return Body(body) != nullptr &&
               body->CreateEx(0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent, 0) != FALSE;
    }

    CShellHost& m_replaced;
    ShellHostScope m_scope;
};
