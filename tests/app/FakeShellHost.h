#pragma once
// A shell host for a test: installed while it lives, the host it replaced
// again afterwards. Its pane bodies are plain child windows that record what
// the shell hands them; a dialog answers through its On... function when the
// test sets one, else as the replaced host does.
#include <functional>
#include <memory>

#include "app/CShellHost.h"
#include "tests/app/FakePaneBody.h"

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

class FakeShellHost : public CShellHost
{
public:
    FakeShellHost() : m_replaced(CShellHost::Current()), m_scope(this) {}
    FakeShellHost(const FakeShellHost&) = delete;
    FakeShellHost& operator=(const FakeShellHost&) = delete;

    std::function<bool(CWnd* parent, int& showHelp)> OnEditHotKeys;
    std::function<bool(CWnd* parent, int& mode, int& dpi, double& width, double& height)> OnEditPrintSize;
    std::function<bool(CWnd* parent, BYTE* pixels, int width, int height)> OnRunFilterDialog;

    static FakePaneBody* Body(CWnd* wnd) { return FakePaneBody::Of(wnd); }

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
    bool CreateQuickPalette(CWnd* palette, CWnd* parent) override { return FakePaneBody::Create(palette, parent); }

private:
    CShellHost& m_replaced;
    ShellHostScope m_scope;
};
