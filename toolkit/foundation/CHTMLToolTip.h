#pragma once
#include <windows.h>
#include <exdisp.h>
#include <mshtmhst.h>
#include <ole2.h>

#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/CXTPToolTipContextToolTip.h"

// The HTML tip (style 6): the tool's text as the body of a page in a web
// browser control that lives in the tip and draws the content itself. The
// browser is made on the first size request and kept; its page takes the
// context's font and tip colour, and the tip is sized to the narrowest
// browser width that does not make the page taller than at 650 pixels.
//
// Waiting for the browser is bounded: a browser that cannot be made, or is
// not ready within the time-out (as under Wine without its HTML engine),
// leaves the tip showing the tool's text as the plain kind.
class CXTPToolTipContext::CHTMLToolTip : public CXTPToolTipContextToolTip
{
public:
    enum { kBrowserId = 0xE900 };

    explicit CHTMLToolTip(CXTPToolTipContext* pContext);
    ~CHTMLToolTip() override;

    CSize GetTipSize(TOOLITEM* pTool) override;
    void DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc) override;

    // How long the first size request waits for the browser's page.
    void SetReadyTimeout(DWORD dwMilliseconds) { m_dwReadyTimeout = dwMilliseconds; }
    // TRUE once the browser could not be used: the tip is the plain kind.
    BOOL IsPlainFallback() const { return m_bFallback; }
    IWebBrowser2* GetBrowser() const { return m_pBrowser; }

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
    DECLARE_INTERFACE_MAP()

    // Answers every call with E_NOTIMPL; the browser finds the tip's other
    // interfaces through it.
    class XOleClientSite : public IOleClientSite
    {
    public:
        explicit XOleClientSite(CHTMLToolTip* pOwner) : m_pOwner(pOwner) {}
        virtual ~XOleClientSite() = default;
        STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
        STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
        STDMETHODIMP GetContainer(IOleContainer**) override { return E_NOTIMPL; }
        STDMETHODIMP ShowObject() override { return E_NOTIMPL; }
        STDMETHODIMP OnShowWindow(WINBOOL) override { return E_NOTIMPL; }
        STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    private:
        CHTMLToolTip* m_pOwner;
    } m_xOleClientSite{this};

    // No context menu, no user interface, no 3-D border, no scroll bars.
    class XDocHostUIHandler : public IDocHostUIHandler
    {
    public:
        explicit XDocHostUIHandler(CHTMLToolTip* pOwner) : m_pOwner(pOwner) {}
        virtual ~XDocHostUIHandler() = default;
        STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override { return S_OK; }
        STDMETHODIMP GetHostInfo(DOCHOSTUIINFO* pInfo) override;
        STDMETHODIMP ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                            IOleInPlaceUIWindow*) override
        {
            return S_OK;
        }
        STDMETHODIMP HideUI() override { return S_OK; }
        STDMETHODIMP UpdateUI() override { return S_OK; }
        STDMETHODIMP EnableModeless(WINBOOL) override { return E_NOTIMPL; }
        STDMETHODIMP OnDocWindowActivate(WINBOOL) override { return E_NOTIMPL; }
        STDMETHODIMP OnFrameWindowActivate(WINBOOL) override { return E_NOTIMPL; }
        STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, WINBOOL) override { return E_NOTIMPL; }
        STDMETHODIMP TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return S_FALSE; }
        STDMETHODIMP GetOptionKeyPath(LPOLESTR*, DWORD) override { return E_NOTIMPL; }
        STDMETHODIMP GetDropTarget(IDropTarget*, IDropTarget**) override { return E_NOTIMPL; }
        STDMETHODIMP GetExternal(IDispatch**) override { return E_NOTIMPL; }
        STDMETHODIMP TranslateUrl(DWORD, LPWSTR, LPWSTR*) override { return E_NOTIMPL; }
        STDMETHODIMP FilterDataObject(IDataObject*, IDataObject**) override { return E_NOTIMPL; }

    private:
        CHTMLToolTip* m_pOwner;
    } m_xDocHostUIHandler{this};

    // Places the browser in its host window (the role a control container
    // plays for an embedded control).
    class XOleInPlaceSite : public IOleInPlaceSite
    {
    public:
        explicit XOleInPlaceSite(CHTMLToolTip* pOwner) : m_pOwner(pOwner) {}
        virtual ~XOleInPlaceSite() = default;
        STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP GetWindow(HWND* phwnd) override;
        STDMETHODIMP ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }
        STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
        STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
        STDMETHODIMP OnUIActivate() override { return S_OK; }
        STDMETHODIMP GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                      LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo) override;
        STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
        STDMETHODIMP OnUIDeactivate(WINBOOL) override { return S_OK; }
        STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
        STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
        STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
        STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

    private:
        CHTMLToolTip* m_pOwner;
    } m_xOleInPlaceSite{this};

private:
    // Makes the browser and waits for its first page; FALSE when it cannot
    // be used (the tip then stays the plain kind for good).
    BOOL CreateBrowser();
    void ReleaseBrowser();
    void SizeBrowser(int x, int y, int cx, int cy);
    // The page body's scroll size, (0,0) without a document.
    CSize GetScrollSize();
    BOOL SetBodyHtml(const CString& strHtml);

    CWnd m_wndBrowser;
    IWebBrowser2* m_pBrowser = nullptr;
    IOleObject* m_pOleObject = nullptr;
    BOOL m_bFallback = FALSE;
    DWORD m_dwReadyTimeout = 3000;
};
