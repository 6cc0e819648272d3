#pragma once
#include <windows.h>
#include <oaidl.h>
#include <activscp.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/markup/CXTPMarkupCollection.h"

class CXTPActiveScriptEngine;
class CXTPActiveScriptStdRuntime;
class CXTPMarkupBuilder;
class CXTPDpiHelper;
class CXTPImageManager;
class CXTPMarkupContextInternalDispatch;
class CXTPMarkupDelegate;
class CXTPMarkupDelegateMap;
class CXTPMarkupKeyboardNavigation;
class CXTPMarkupStaticExtension;
class CXTPMarkupFont;
class CXTPMarkupInputElement;
class CXTPMarkupType;
class CXTPMarkupUIElement;
class CXTPMarkupVisual;

// Hosts markup in one window of a toolkit control: creates the markup
// objects (each keeps the context alive), holds the default font and text
// colour, routes the host's mouse messages into the element tree, feeds the
// tooltip with the elements' tooltips, collects redraw requests, scales
// lengths for the host's DPI and caches fonts. Reference counted: Release
// deletes it at zero.
class CXTPMarkupContext
{
public:
    // The tooltip behaviour of the host: the tool is the element under the
    // mouse that has a tooltip text.
    class CTooltipContext : public CXTPToolTipContext
    {
    public:
        explicit CTooltipContext(CXTPMarkupContext* pContext) : m_pContext(pContext) {}
        INT_PTR HitTestTool(CWnd* pOwner, CPoint point, TOOLINFOW* pToolInfo) override;

    private:
        CXTPMarkupContext* m_pContext;
    };

    // An element and its input-element ancestors, nearest first; it does
    // not become their parent.
    class CInputElementCollection : public CXTPMarkupCollection
    {
    public:
        explicit CInputElementCollection(CXTPMarkupObject* pElement);
        CXTPMarkupInputElement* GetElement(int nIndex) const;
        // Drops the common ancestors of both chains.
        static void DropCommonTail(CInputElementCollection& first, CInputElementCollection& second);
    };

    explicit CXTPMarkupContext(HWND hwndHost = nullptr, BOOL bDpiAware = FALSE);

    CXTPMarkupContext(const CXTPMarkupContext&) = delete;
    CXTPMarkupContext& operator=(const CXTPMarkupContext&) = delete;

    DWORD AddRef();
    DWORD Release();
    LONG GetRefCount() const { return m_nRef; }

    // Message relay; TRUE (with *pResult where the message has one) when
    // the markup consumed the message.
    virtual BOOL OnWndMsg(CXTPMarkupUIElement* pRoot, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void OnElementNeedsRedraw(CXTPMarkupVisual* pElement);
    virtual void OnNeedsFullRedraw();

    // A new object of the type (a new reference) that keeps this context
    // alive until its final release.
    CXTPMarkupObject* CreateMarkupObject(CXTPMarkupType* pType);
    // Forgets the object as mouse-over, captured or active root and takes
    // back the reference it held.
    void OnObjectFinalRelease(CXTPMarkupObject* pObject);

    // The root element of the text (a new reference) or null; errors are
    // swallowed. Parse forgets the mouse state first.
    CXTPMarkupUIElement* Parse(LPCWSTR lpszText);
    CXTPMarkupUIElement* ParseText(LPCWSTR lpszText);
    // "Done." or the reason the text does not build.
    CStringW ValidateXML(LPCWSTR lpszText);
    // The root of the values "x:Static" names, made on first request.
    CXTPMarkupStaticExtension* GetStaticExtensionRoot();

    void CaptureMouse(CXTPMarkupInputElement* pElement);
    void ReleaseMouseCapture();
    void ResetMouseState();
    CXTPMarkupInputElement* GetMouseOver() const { return m_pMouseOver; }
    CXTPMarkupInputElement* GetMouseCapture() const { return m_pMouseCapture; }
    CXTPMarkupUIElement* GetActiveElement() const { return m_pActiveElement; }
    void SetMouseOver(CXTPMarkupInputElement* pElement, POINT point);
    BOOL HandleMouseButton(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL HandleMouseWheel(int nDelta);
    BOOL HandleSetCursor();
    INT_PTR GetToolAtCursor(TOOLINFOW* pToolInfo);
    // The element's bounding (or update) rectangle in host-window coordinates.
    CRect GetClientBoundingRect(CXTPMarkupObject* pElement, BOOL bUpdateRect = FALSE);

    void FreezeUpdates() { m_bUpdatesFrozen = TRUE; }
    void UnfreezeUpdates();
    BOOL IsUpdatesFrozen() const { return m_bUpdatesFrozen; }

    int ScaleX(int nValue) const;
    int ScaleY(int nValue) const;
    float ScaleX(float fValue) const;
    float ScaleY(float fValue) const;
    double ScaleX(double dValue) const;
    double ScaleY(double dValue) const;
    POINT ScalePoint(POINT pt) const;

    // A cached font for the LOGFONT (a new reference).
    CXTPMarkupFont* GetFont(const LOGFONT* pLogFont);
    void RemoveFont(CXTPMarkupFont* pFont);

    CXTPImageManager* GetImageManager() const;
    void SetImageManager(CXTPImageManager* pImageManager);
    COLORREF GetImageTransparentColor() const;
    void SetImageTransparentColor(COLORREF clr) { m_clrImageTransparent = clr; }

    // The handler registered under the name, else a new late-bound one
    // stored under it (borrowed).
    CXTPMarkupDelegate* GetDelegate(LPCWSTR lpszName);
    // Takes over the delegate's reference; replaces an entry of that name.
    void AddDelegate(LPCWSTR lpszName, CXTPMarkupDelegate* pDelegate);
    // Binds the name to the object's method of that name.
    void SetMethod(IDispatch* pObject, LPCWSTR lpszName);
    // The object late-bound handlers call (not referenced); null clears it.
    void SetHandler(IDispatch* pObject);
    CXTPMarkupKeyboardNavigation* GetKeyboardNavigation() const { return m_pKeyboardNavigation; }

    // The "MarkupContext" automation object, made on first request.
    CXTPMarkupContextInternalDispatch* GetAutomationObject();
    virtual void GetNamedItems(CArray<LPCWSTR, LPCWSTR>& arrNames);
    virtual HRESULT GetNamedItemUnknown(LPCWSTR lpszName, IUnknown** ppUnknown);

    // The context's side of its script engine: named items are looked up
    // here. Counts through the context, so an engine keeps it alive.
    class XActiveScriptSite : public IActiveScriptSite
    {
    public:
        explicit XActiveScriptSite(CXTPMarkupContext* pContext) : m_pContext(pContext) {}
        virtual ~XActiveScriptSite() = default;

        XActiveScriptSite(const XActiveScriptSite&) = delete;
        XActiveScriptSite& operator=(const XActiveScriptSite&) = delete;

        STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP GetLCID(LCID* pLcid) override;
        STDMETHODIMP GetItemInfo(LPCOLESTR pstrName, DWORD dwReturnMask, IUnknown** ppUnknown,
                                 ITypeInfo** ppTypeInfo) override;
        STDMETHODIMP GetDocVersionString(BSTR* pbstrVersion) override;
        STDMETHODIMP OnScriptTerminate(const VARIANT* pResult, const EXCEPINFO* pExcepInfo) override;
        STDMETHODIMP OnStateChange(SCRIPTSTATE nState) override;
        STDMETHODIMP OnScriptError(IActiveScriptError* pError) override;
        STDMETHODIMP OnEnterScript() override;
        STDMETHODIMP OnLeaveScript() override;

    private:
        CXTPMarkupContext* m_pContext;
    };

    // Drops the queued code, the language, the engine and the runtime.
    void ResetScripts();
    // Queues a script block; the first one makes the engine of its language.
    void AddScriptCode(CXTPMarkupBuilder* pBuilder, LPCWSTR lpszLanguage, LPCWSTR lpszCode);
    // Makes the element and its named descendants known to the engine.
    void AddNamedElements(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pElement);
    // Runs the queued blocks in order and starts the engine.
    void RunScripts(CXTPMarkupBuilder* pBuilder);
    CXTPActiveScriptEngine* GetScriptEngine() const { return m_pScriptEngine; }
    CXTPActiveScriptStdRuntime* GetScriptRuntime() const { return m_pScriptRuntime; }
    IActiveScriptSite* GetScriptSite() { return &m_xActiveScriptSite; }

    HWND GetHostWindow() const { return m_hwndHost; }
    COLORREF GetDefaultTextColor() const { return m_clrDefaultText; }
    void SetDefaultTextColor(COLORREF clr) { m_clrDefaultText = clr; }
    const LOGFONT& GetDefaultFont() const { return m_logFont; }
    void SetDefaultFont(const LOGFONT& lf) { m_logFont = lf; }
    // Null when the context is not DPI aware.
    CXTPDpiHelper* GetDpiHelper() const { return m_pDpiHelper; }
    CTooltipContext* GetToolTipContext() const { return m_pToolTipContext; }
    BOOL IsGdiPlusEnabled() const { return m_bEnableGdiPlus; }
    void EnableGdiPlus(BOOL bEnable) { m_bEnableGdiPlus = bEnable; }

protected:
    virtual ~CXTPMarkupContext();

private:
    void MouseMove(CXTPMarkupUIElement* pRoot, POINT point);
    void HandleCaptureChanged();
    // Invalidates without erasing and tells the host.
    void InvalidateHost(const RECT* pRect, BOOL bUpdateNow);

    HWND m_hwndHost;
    COLORREF m_clrDefaultText = 0;
    COLORREF m_clrImageTransparent = static_cast<COLORREF>(-1);
    LOGFONT m_logFont = {};
    CXTPMarkupInputElement* m_pMouseOver = nullptr;
    CXTPMarkupInputElement* m_pMouseCapture = nullptr;
    CXTPMarkupUIElement* m_pActiveElement = nullptr;
    CXTPMarkupFont* m_pFontHead = nullptr;
    CXTPMarkupFont* m_pFontTail = nullptr;
    CTooltipContext* m_pToolTipContext = nullptr;
    LONG m_nRef = 1;
    CXTPImageManager* m_pImageManager = nullptr;
    BOOL m_bEnableGdiPlus = TRUE;
    CXTPDpiHelper* m_pDpiHelper = nullptr;
    BOOL m_bUpdatesFrozen = FALSE;
    BOOL m_bWholeWindowPending = FALSE;
    CArray<CXTPMarkupVisual*, CXTPMarkupVisual*> m_arrPendingElements;
    CXTPMarkupContextInternalDispatch* m_pAutomation = nullptr;
    CXTPMarkupDelegateMap* m_pDelegates = nullptr;
    CXTPMarkupKeyboardNavigation* m_pKeyboardNavigation = nullptr;
    CXTPMarkupStaticExtension* m_pStaticExtensionRoot = nullptr;

    [[noreturn]] void ReportScriptError(CXTPMarkupBuilder* pBuilder, HRESULT hr);
    void CloseRetiredEngines();
    // What GetItemInfo hands the engine for a name.
    HRESULT GetScriptItem(LPCWSTR lpszName, IUnknown** ppUnknown);

    LPWSTR m_lpszScriptLanguage = nullptr;
    CXTPActiveScriptEngine* m_pScriptEngine = nullptr;
    CArray<LPWSTR, LPWSTR> m_arrScriptCode;
    CXTPActiveScriptStdRuntime* m_pScriptRuntime = nullptr;
    XActiveScriptSite m_xActiveScriptSite{this};
    // Script code running now (nested calls count).
    int m_nScriptDepth = 0;
    // Engines reset while their code ran, closed once none runs.
    CArray<CXTPActiveScriptEngine*, CXTPActiveScriptEngine*> m_arrRetiredEngines;
};

// The message the host window gets after markup asked for a redraw.
constexpr UINT XTP_WM_MARKUPREDRAW = 0x2A5C;
