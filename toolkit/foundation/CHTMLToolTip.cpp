/*
 * Shows a tool's text as a web page by hosting a browser control in a child window of the tip.
 * GetTipSize drives everything: it creates the browser on first use, puts the text into the page's
 * body, then searches for a good width by resizing the browser and reading back its scroll size.
 * The nested site objects answer the browser's questions about its host and pass their COM
 * identity on to the tip. Failure to create or fill the page sets m_bFallback, which is not
 * cleared again, and from then on the base class measures and draws.
 */
#include "toolkit/foundation/CHTMLToolTip.h"

#include <algorithm>
#include <mshtml.h>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

namespace {

// A BSTR for the scope of one call.
class CBstr
{
public:
    // A BSTR carries its length in front of the characters, so a plain wide string must be copied
    // into one before it goes to the browser.
    explicit CBstr(LPCWSTR lpsz) : m_bstr(::SysAllocString(lpsz)) {}
    ~CBstr() { ::SysFreeString(m_bstr); }
    // Two copies would free the same string twice.
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    operator BSTR() const { return m_bstr; }

private:
    BSTR m_bstr;
};

} // namespace

BEGIN_MESSAGE_MAP(CXTPToolTipContext::CHTMLToolTip, CXTPToolTipContextToolTip)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_INTERFACE_MAP(CXTPToolTipContext::CHTMLToolTip, CXTPToolTipContextToolTip)
    INTERFACE_PART(CXTPToolTipContext::CHTMLToolTip, IID_IOleClientSite, OleClientSite)
    INTERFACE_PART(CXTPToolTipContext::CHTMLToolTip, IID_IDocHostUIHandler, DocHostUIHandler)
    INTERFACE_PART(CXTPToolTipContext::CHTMLToolTip, IID_IOleInPlaceSite, OleInPlaceSite)
END_INTERFACE_MAP()

CXTPToolTipContext::CHTMLToolTip::CHTMLToolTip(CXTPToolTipContext* pContext) : CXTPToolTipContextToolTip(pContext) {}

// Covers a tip that goes away without WM_DESTROY; after OnDestroy this second call finds nothing
// left to release.
CXTPToolTipContext::CHTMLToolTip::~CHTMLToolTip()
{
    ReleaseBrowser();
}

// WM_DESTROY reaches a parent before its children are destroyed, so the browser is closed here
// while its host window still exists.
void CXTPToolTipContext::CHTMLToolTip::OnDestroy()
{
    ReleaseBrowser();
    CXTPToolTipContextToolTip::OnDestroy();
}

// May be called at any stage, also after a half-finished CreateBrowser, because each pointer is
// tested and then cleared. The object is closed first and then loses its site, which makes it drop
// its references to the tip; the host window goes last, once nothing is active in it.
void CXTPToolTipContext::CHTMLToolTip::ReleaseBrowser()
{
    if (m_pOleObject != nullptr) {
        m_pOleObject->Close(OLECLOSE_NOSAVE);
        m_pOleObject->SetClientSite(nullptr);
        m_pOleObject->Release();
        m_pOleObject = nullptr;
    }
    if (m_pBrowser != nullptr) {
        m_pBrowser->Release();
        m_pBrowser = nullptr;
    }
    if (m_wndBrowser.GetSafeHwnd() != nullptr)
        m_wndBrowser.DestroyWindow();
}

// A FALSE return may leave the window or the pointers behind; GetTipSize cleans up through
// ReleaseBrowser.
BOOL CXTPToolTipContext::CHTMLToolTip::CreateBrowser()
{
    LPCTSTR lpszClass = AfxRegisterWndClass(0, nullptr, nullptr);
    if (!m_wndBrowser.CreateEx(0, lpszClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, m_hWnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kBrowserId))))
        return FALSE;
    // COM must already be initialised on this thread; otherwise the call fails and the tip falls
    // back to plain text.
    if (FAILED(::CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                  reinterpret_cast<void**>(&m_pOleObject))) ||
        m_pOleObject == nullptr) {
        m_pOleObject = nullptr;
        return FALSE;
    }
    // This is a second counted reference to the same object, so both pointers need their own
    // Release.
    if (FAILED(m_pOleObject->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&m_pBrowser))))
        m_pBrowser = nullptr;
    if (m_pBrowser == nullptr)
        return FALSE;
    // The site has to be set before activation, since the browser asks it for the in-place site
    // that names the host window.
    m_pOleObject->SetClientSite(&m_xOleClientSite);
    RECT rc = {0, 0, 200, 200};
    m_pOleObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &m_xOleClientSite, 0, m_wndBrowser.m_hWnd, &rc);

    LOGFONT lf = {};
    CFont* pFont = m_pContext->GetFont();
    CString strFace = L"Arial";
    int nHeight = 11;
    // The font's values replace the defaults only if the whole LOGFONT was read. A negative
    // lfHeight means character height, so -13 becomes a size of 13.
    if (pFont != nullptr && pFont->GetSafeHandle() != nullptr &&
        ::GetObjectW(pFont->GetSafeHandle(), sizeof(lf), &lf) == sizeof(lf)) {
        strFace = lf.lfFaceName;
        nHeight = std::abs(static_cast<int>(lf.lfHeight));
    }
    const COLORREF clrBack = m_pContext->GetTipBackColor();
    CString strColor;
    // A COLORREF keeps red in its lowest byte while HTML wants red first, so the channels are
    // written one by one: RGB(255, 212, 151) becomes #ffd497.
    strColor.Format(L"#%0.2x%0.2x%0.2x", GetRValue(clrBack), GetGValue(clrBack), GetBValue(clrBack));
    CString strUrl;
    // The page is carried in the address itself, so no file or server is needed. Tables get the
    // font again because without a doctype they do not inherit the body's font size.
    strUrl.Format(
        L"about:<head><style> body {font-family:%s; font-size:%i;}table {font-family:%s; font-size:%i;}"
        L"</style></head><body topmargin=0 leftmargin=0 bottommargin=0 rightmargin=0 bgColor=%s></body>",
        strFace.GetString(), nHeight, strFace.GetString(), nHeight, strColor.GetString());
    VARIANT vEmpty;
    ::VariantInit(&vEmpty);
    const CBstr bstrUrl(strUrl);
    if (FAILED(m_pBrowser->Navigate(bstrUrl, &vEmpty, &vEmpty, &vEmpty, &vEmpty)))
        return FALSE;

    // The page loads while the thread's messages run; a browser without an
    // HTML engine never gets there, so the wait is bounded.
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        READYSTATE state = READYSTATE_UNINITIALIZED;
        // Messages dispatched below can destroy the tip's window, and OnDestroy then clears
        // m_pBrowser, so it is tested on each pass.
        if (m_pBrowser == nullptr)
            return FALSE;
        if (SUCCEEDED(m_pBrowser->get_ReadyState(&state)) && state == READYSTATE_COMPLETE)
            return TRUE;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32. The state is read first, so even a time-out of 0 gets one check.
        if (::GetTickCount() - dwStart >= m_dwReadyTimeout)
            return FALSE;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(10);
    }
}

// Only the body's content is replaced, so the style in the page's head stays in force and one page
// serves one tool after another.
BOOL CXTPToolTipContext::CHTMLToolTip::SetBodyHtml(const CString& strHtml)
{
    IDispatch* pDispatch = nullptr;
    if (m_pBrowser == nullptr || FAILED(m_pBrowser->get_Document(&pDispatch)) || pDispatch == nullptr)
        return FALSE;
    IHTMLDocument2* pDocument = nullptr;
    HRESULT hr = pDispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pDocument));
    // QueryInterface took its own reference if it succeeded, so this one is dropped before the
    // result is tested and no return path leaks it.
    pDispatch->Release();
    if (FAILED(hr) || pDocument == nullptr)
        return FALSE;
    IHTMLElement* pBody = nullptr;
    hr = pDocument->get_body(&pBody);
    pDocument->Release();
    if (FAILED(hr) || pBody == nullptr)
        return FALSE;
    const CBstr bstrHtml(strHtml);
    hr = pBody->put_innerHTML(bstrHtml);
    pBody->Release();
    return SUCCEEDED(hr);
}

// Walks from the document to the body as SetBodyHtml does, but tests the pointers, which start
// null and stay null if a step fails.
CSize CXTPToolTipContext::CHTMLToolTip::GetScrollSize()
{
    CSize sz(0, 0);
    IDispatch* pDispatch = nullptr;
    if (m_pBrowser == nullptr || FAILED(m_pBrowser->get_Document(&pDispatch)) || pDispatch == nullptr)
        return sz;
    IHTMLDocument2* pDocument = nullptr;
    pDispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pDocument));
    pDispatch->Release();
    if (pDocument == nullptr)
        return sz;
    IHTMLElement* pBody = nullptr;
    pDocument->get_body(&pBody);
    pDocument->Release();
    if (pBody == nullptr)
        return sz;
    IHTMLElement2* pBody2 = nullptr;
    pBody->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(&pBody2));
    pBody->Release();
    if (pBody2 == nullptr)
        return sz;
    long cx = 0;
    long cy = 0;
    pBody2->get_scrollWidth(&cx);
    pBody2->get_scrollHeight(&cy);
    pBody2->Release();
    return CSize(cx, cy);
}

// Moves the host window first and then the browser within it. The second rectangle is relative to
// the host, so it starts at 0,0; without it the browser would keep its old size.
void CXTPToolTipContext::CHTMLToolTip::SizeBrowser(int x, int y, int cx, int cy)
{
    m_wndBrowser.SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    IOleInPlaceObject* pInPlace = nullptr;
    if (m_pOleObject != nullptr &&
        SUCCEEDED(m_pOleObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&pInPlace))) &&
        pInPlace != nullptr) {
        const RECT rc = {0, 0, cx, cy};
        pInPlace->SetObjectRects(&rc, &rc);
        pInPlace->Release();
    }
}

CSize CXTPToolTipContext::CHTMLToolTip::GetTipSize(TOOLITEM* pTool)
{
    const CString strText = GetToolText(pTool);
    if (strText.IsEmpty())
        return CSize(0, 0);
    // Creation is tried only while there is no browser and no earlier failure, so the wait for the
    // page is not repeated for each tool.
    if (!m_bFallback && m_pBrowser == nullptr && !CreateBrowser())
        m_bFallback = TRUE;
    if (!m_bFallback && !SetBodyHtml(strText))
        m_bFallback = TRUE;
    if (m_bFallback) {
        ReleaseBrowser();
        return CXTPToolTipContextToolTip::GetTipSize(pTool);
    }

    // The height the text takes at a width of 650 becomes the limit that narrower widths must not
    // exceed.
    SizeBrowser(0, 0, 650, 200);
    const int nReference = GetScrollSize().cy;
    int lo = 0;
    // Binary search for the width. With a maximum tip width of 400 the range is 0 to 800 and the
    // first try is 400; if that fits, hi becomes 399 and 199 is next; if that is too narrow, lo
    // becomes 200. If no width fits, 650 stays.
    int hi = 2 * GetMaxTipWidth();
    int nWidth = 650;
    while (hi >= lo) {
        const int mid = (lo + hi) / 2;
        SizeBrowser(0, 0, mid, nReference);
        const CSize szScroll = GetScrollSize();
        if (szScroll.cx > mid) {
            // The content is wider than the window but no taller than the limit, so something in
            // it cannot wrap. Its scroll width is taken as the answer: 260 measured at a try of
            // 199 gives 260.
            if (szScroll.cy <= nReference) {
                nWidth = szScroll.cx;
                break;
            }
            lo = mid + 1;
        } else if (szScroll.cy > nReference) {
            lo = mid + 1;
        } else {
            nWidth = mid;
            hi = mid - 1;
        }
    }
    const CRect rcMargin = m_pContext->GetMargin();
    const CSize szExtra = GetFrameExtra();
    // The search leaves the browser at the last width tried, not the best one, so it is given its
    // final size here and moved inside the margin.
    SizeBrowser(rcMargin.left + DAVGetDpiHelper()->ScaleX(3), rcMargin.top + DAVGetDpiHelper()->ScaleY(3), nWidth,
                nReference);
    return CSize(nWidth + szExtra.cx, nReference + szExtra.cy);
}

void CXTPToolTipContext::CHTMLToolTip::DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc)
{
    // The browser child draws a live page itself.
    if (m_bFallback)
        CXTPToolTipContextToolTip::DrawContent(pDC, pTool, rc);
}

// The tip's interfaces share its reference count and interface map.

STDMETHODIMP CXTPToolTipContext::CHTMLToolTip::XOleClientSite::QueryInterface(REFIID riid, void** ppv)
{
    return m_pOwner->ExternalQueryInterface(&riid, ppv);
}

STDMETHODIMP_(ULONG) CXTPToolTipContext::CHTMLToolTip::XOleClientSite::AddRef()
{
    return m_pOwner->ExternalAddRef();
}

STDMETHODIMP_(ULONG) CXTPToolTipContext::CHTMLToolTip::XOleClientSite::Release()
{
    return m_pOwner->ExternalRelease();
}

STDMETHODIMP CXTPToolTipContext::CHTMLToolTip::XDocHostUIHandler::QueryInterface(REFIID riid, void** ppv)
{
    return m_pOwner->ExternalQueryInterface(&riid, ppv);
}

STDMETHODIMP_(ULONG) CXTPToolTipContext::CHTMLToolTip::XDocHostUIHandler::AddRef()
{
    return m_pOwner->ExternalAddRef();
}

STDMETHODIMP_(ULONG) CXTPToolTipContext::CHTMLToolTip::XDocHostUIHandler::Release()
{
    return m_pOwner->ExternalRelease();
}

// With scroll bars off, no bar takes width from the page while GetTipSize measures it.
STDMETHODIMP CXTPToolTipContext::CHTMLToolTip::XDocHostUIHandler::GetHostInfo(DOCHOSTUIINFO* pInfo)
{
    if (pInfo == nullptr)
        return E_POINTER;
    pInfo->dwFlags = DOCHOSTUIFLAG_DIALOG | DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO | DOCHOSTUIFLAG_THEME;
    pInfo->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}

STDMETHODIMP CXTPToolTipContext::CHTMLToolTip::XOleInPlaceSite::QueryInterface(REFIID riid, void** ppv)
{
    return m_pOwner->ExternalQueryInterface(&riid, ppv);
}

STDMETHODIMP_(ULONG) CXTPToolTipContext::CHTMLToolTip::XOleInPlaceSite::AddRef()
{
    return m_pOwner->ExternalAddRef();
}

STDMETHODIMP_(ULONG) CXTPToolTipContext::CHTMLToolTip::XOleInPlaceSite::Release()
{
    return m_pOwner->ExternalRelease();
}

// The browser's parent is the host child window, not the tip. Without a host window the result is
// E_FAIL.
STDMETHODIMP CXTPToolTipContext::CHTMLToolTip::XOleInPlaceSite::GetWindow(HWND* phwnd)
{
    if (phwnd == nullptr)
        return E_POINTER;
    *phwnd = m_pOwner->m_wndBrowser.GetSafeHwnd();
    return *phwnd != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP CXTPToolTipContext::CHTMLToolTip::XOleInPlaceSite::GetWindowContext(IOleInPlaceFrame** ppFrame,
                                                                                 IOleInPlaceUIWindow** ppDoc,
                                                                                 LPRECT lprcPosRect,
                                                                                 LPRECT lprcClipRect,
                                                                                 LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    if (ppFrame != nullptr)
        *ppFrame = nullptr;
    if (ppDoc != nullptr)
        *ppDoc = nullptr;
    // Position and clip are both the host's whole client area, or an empty rectangle if there is
    // no host window.
    RECT rc = {};
    if (m_pOwner->m_wndBrowser.GetSafeHwnd() != nullptr)
        ::GetClientRect(m_pOwner->m_wndBrowser.m_hWnd, &rc);
    if (lprcPosRect != nullptr)
        *lprcPosRect = rc;
    if (lprcClipRect != nullptr)
        *lprcClipRect = rc;
    // The tip itself stands in as the frame window, with no accelerators to translate.
    if (lpFrameInfo != nullptr) {
        lpFrameInfo->fMDIApp = FALSE;
        lpFrameInfo->hwndFrame = m_pOwner->m_hWnd;
        lpFrameInfo->haccel = nullptr;
        lpFrameInfo->cAccelEntries = 0;
    }
    return S_OK;
}
