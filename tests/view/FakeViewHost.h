/*
 * Lets a test take over single calls of the view host and leave the rest alone. Each override
 * looks at its own function object on every call: if it holds something, that answers, otherwise
 * the same arguments go on to the host captured at construction. Fakes can therefore be stacked,
 * the newest asking the one before it. The constructor and destructor swap the installed host, so
 * the lifetime of the object is the only switch.
 */
#pragma once
// A view host for a test: installed while it lives, the host it replaced
// again afterwards. A member answers through its On... function when the
// test sets one, else as the replaced host does (with none installed: no
// main frame, nothing shown, none answered).
#include <functional>

#include "view/CViewHost.h"

class FakeViewHost : public CViewHost
{
public:
    // Members are initialised in the order they are declared, so Current() is read before
    // Install(this) changes its answer. The other way round m_replaced would refer to this object,
    // and a call without a function set would forward to itself without end.
    FakeViewHost() : m_replaced(CViewHost::Current()), m_restore(CViewHost::Install(this)) {}
    // Stacked fakes must go in reverse order of creation. If the older one went first, the newer
    // one would later reinstall a pointer to a destroyed object.
    ~FakeViewHost() override { CViewHost::Install(m_restore); }
    // A copy would carry the same m_restore, and its destructor would reinstall that host while
    // the original is still in use.
    FakeViewHost(const FakeViewHost&) = delete;
    FakeViewHost& operator=(const FakeViewHost&) = delete;

    // Since emptiness is tested at call time, a test may set, replace or clear a function at any
    // point in the fake's life.
    std::function<bool()> OnHasMainFrame;
    std::function<void(int pane, LPCTSTR text)> OnSetPaneText;
    std::function<CView*()> OnGetActiveCanvasView;
    std::function<CXTPCommandBars*()> OnGetCommandBars;
    std::function<CXTPDockingPaneManager*()> OnGetDockingPaneManager;
    std::function<UINT(CMenu* popup, UINT flags, int x, int y, CWnd* owner)> OnTrackViewPopupMenu;
    std::function<void(double zoom)> OnUpdateZoomCombo;
    std::function<CView*()> OnGetCurrentView;
    std::function<void(CView* view)> OnSetCurrentView;
    std::function<void(COLORREF color)> OnSetCurrentColor;
    std::function<bool()> OnIsFreeFormResize;
    std::function<void()> OnRestoreAfterCapture;
    std::function<void(const CString& text)> OnShowStatusBalloon;
    std::function<int(BOOL alt, BOOL ctrl, BOOL shift, WORD key)> OnFindAcceleratorCommand;
    // engine is a reference and both arrays arrive as pointers, so whatever the function writes
    // lands in the caller's variables.
    std::function<bool(CWnd* parent, int& engine, int fromFrame, int toFrame, int fromParams[3], int toParams[3])>
        OnEditAnimatedTexture;
    std::function<PrintLayout()> OnGetPrintLayout;

    bool HasMainFrame() override { return OnHasMainFrame ? OnHasMainFrame() : m_replaced.HasMainFrame(); }
    void SetPaneText(int pane, LPCTSTR text) override
    {
        // Both arms are void calls, which the conditional operator accepts, so exactly one of them
        // runs.
        OnSetPaneText ? OnSetPaneText(pane, text) : m_replaced.SetPaneText(pane, text);
    }
    CView* GetActiveCanvasView() override
    {
        return OnGetActiveCanvasView ? OnGetActiveCanvasView() : m_replaced.GetActiveCanvasView();
    }
    CXTPCommandBars* GetCommandBars() override
    {
        return OnGetCommandBars ? OnGetCommandBars() : m_replaced.GetCommandBars();
    }
    CXTPDockingPaneManager* GetDockingPaneManager() override
    {
        return OnGetDockingPaneManager ? OnGetDockingPaneManager() : m_replaced.GetDockingPaneManager();
    }
    UINT TrackViewPopupMenu(CMenu* popup, UINT flags, int x, int y, CWnd* owner) override
    {
        return OnTrackViewPopupMenu ? OnTrackViewPopupMenu(popup, flags, x, y, owner)
                                    : m_replaced.TrackViewPopupMenu(popup, flags, x, y, owner);
    }
    void UpdateZoomCombo(double zoom) override
    {
        OnUpdateZoomCombo ? OnUpdateZoomCombo(zoom) : m_replaced.UpdateZoomCombo(zoom);
    }
    CView* GetCurrentView() override { return OnGetCurrentView ? OnGetCurrentView() : m_replaced.GetCurrentView(); }
    void SetCurrentView(CView* view) override
    {
        OnSetCurrentView ? OnSetCurrentView(view) : m_replaced.SetCurrentView(view);
    }
    void SetCurrentColor(COLORREF color) override
    {
        OnSetCurrentColor ? OnSetCurrentColor(color) : m_replaced.SetCurrentColor(color);
    }
    bool IsFreeFormResize() override
    {
        return OnIsFreeFormResize ? OnIsFreeFormResize() : m_replaced.IsFreeFormResize();
    }
    void RestoreAfterCapture() override
    {
        OnRestoreAfterCapture ? OnRestoreAfterCapture() : m_replaced.RestoreAfterCapture();
    }
    void ShowStatusBalloon(const CString& text) override
    {
        OnShowStatusBalloon ? OnShowStatusBalloon(text) : m_replaced.ShowStatusBalloon(text);
    }
    int FindAcceleratorCommand(BOOL alt, BOOL ctrl, BOOL shift, WORD key) override
    {
        return OnFindAcceleratorCommand ? OnFindAcceleratorCommand(alt, ctrl, shift, key)
                                        : m_replaced.FindAcceleratorCommand(alt, ctrl, shift, key);
    }
    bool EditAnimatedTexture(CWnd* parent, int& engine, int fromFrame, int toFrame, int fromParams[3],
                             int toParams[3]) override
    {
        return OnEditAnimatedTexture
                   ? OnEditAnimatedTexture(parent, engine, fromFrame, toFrame, fromParams, toParams)
                   : m_replaced.EditAnimatedTexture(parent, engine, fromFrame, toFrame, fromParams, toParams);
    }
    PrintLayout GetPrintLayout() override
    {
        return OnGetPrintLayout ? OnGetPrintLayout() : m_replaced.GetPrintLayout();
    }

private:
    // Must outlive this object, as forwarded calls go through it.
    CViewHost& m_replaced;
    // Only handed back to Install and not dereferenced here, so it may be null.
    CViewHost* m_restore;
};
