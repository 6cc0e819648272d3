/*
 * Ties a tree of markup elements to a host window: it builds trees from text, turns window
 * messages into element events, gathers redraw requests and runs the scripts found in the markup.
 * Mouse events travel from the innermost element outwards along the logical parents until one is
 * handled. The elements under the mouse and holding the capture are kept without references and
 * are forgotten when they die. Each object created here holds a reference to the context. Scripts
 * are collected first, then the named elements, and then run; a new build during a run retires the
 * running engine instead of closing it.
 */
#include "toolkit/markup/CXTPMarkupContext.h"

#include <windowsx.h>

#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupContextInternalDispatch.h"
#include "toolkit/markup/CXTPMarkupDelegateMap.h"
#include "toolkit/markup/CXTPMarkupFont.h"
#include "toolkit/markup/CXTPMarkupKeyboardNavigation.h"
#include "toolkit/markup/CXTPMarkupOleAutoDelegate.h"
#include "toolkit/markup/CXTPMarkupOleDelegate.h"
#include "toolkit/markup/CXTPMarkupParser.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupSystemColorsStaticExtension.h"
#include "toolkit/markup/CXTPMarkupGdiPlus.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"
#include "toolkit/markup/CXTPMarkupMouseButtonEventArgs.h"
#include "toolkit/markup/CXTPMarkupMouseWheelEventArgs.h"
#include "toolkit/markup/CXTPMarkupQueryCursorEventArgs.h"
#include "toolkit/markup/CXTPMarkupRegisteredTypes.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/CXTPActiveScriptEngine.h"
#include "toolkit/markup/CXTPActiveScriptStdRuntime.h"

CXTPMarkupContext::CXTPMarkupContext(HWND hwndHost, BOOL bDpiAware) : m_hwndHost(hwndHost)
{
    const NONCLIENTMETRICS ncm = DAVGetNonClientMetrics();
    // The height and face of the system message font are kept, while slant, weight and decorations
    // are cleared so that they do not leak into the default text style.
    m_logFont = ncm.lfMessageFont;
    m_logFont.lfWidth = 0;
    m_logFont.lfEscapement = 0;
    m_logFont.lfOrientation = 0;
    m_logFont.lfWeight = 0;
    m_logFont.lfItalic = 0;
    m_logFont.lfUnderline = 0;
    m_logFont.lfStrikeOut = 0;
    m_logFont.lfCharSet = DAVGetResourceManager()->GetFontCharset();

    m_pToolTipContext = new CTooltipContext(this);
    m_pToolTipContext->SetStyle(7);

    // Every type is registered before the first context initialises them.
    CXTPMarkupRegisteredTypes::EnsureLinked();
    InitAllMarkupTypes();
    // Matched by the call with FALSE in the destructor.
    CXTPMarkupGdiPlus::Instance()->StartupShutdown(TRUE);
    // Without a helper the Scale methods return their input unchanged.
    if (bDpiAware)
        m_pDpiHelper = new CXTPDpiHelper(nullptr, hwndHost);
    m_pDelegates = new CXTPMarkupDelegateMap();
    m_pKeyboardNavigation = new CXTPMarkupKeyboardNavigation(this);
}

CXTPMarkupContext::~CXTPMarkupContext()
{
    // Scripts go first, while the delegates and the automation object they may use still exist.
    ResetScripts();
    SetImageManager(nullptr);
    m_pMouseOver = nullptr;
    m_pKeyboardNavigation->Release();
    delete m_pDelegates;
    UnfreezeUpdates();
    // Fonts outlive the cache when their users still hold them.
    for (CXTPMarkupFont* pFont = m_pFontHead; pFont != nullptr;) {
        CXTPMarkupFont* pNext = pFont->m_pNextChain;
        // A font that lives on must not point back to a context that is gone or to its former
        // neighbours in the chain.
        pFont->m_pOwner = nullptr;
        pFont->m_pNextChain = nullptr;
        pFont = pNext;
    }
    m_pFontHead = m_pFontTail = nullptr;
    if (m_pToolTipContext != nullptr)
        m_pToolTipContext->InternalRelease();
    // A script or other client may still hold the automation object, so it is detached before this
    // reference is given up.
    if (m_pAutomation != nullptr) {
        m_pAutomation->Detach();
        m_pAutomation->InternalRelease();
    }
    CXTPMarkupGdiPlus::Instance()->StartupShutdown(FALSE);
    delete m_pDpiHelper;
    delete m_pStaticExtensionRoot;
}

CXTPMarkupStaticExtension* CXTPMarkupContext::GetStaticExtensionRoot()
{
    // Built at the first request and owned by the context; callers must not delete it.
    if (m_pStaticExtensionRoot == nullptr) {
        m_pStaticExtensionRoot = new CXTPMarkupStaticExtension(L"__root__");
        m_pStaticExtensionRoot->AddChild(new CXTPMarkupSystemColorsStaticExtension());
    }
    return m_pStaticExtensionRoot;
}

DWORD CXTPMarkupContext::AddRef()
{
    return static_cast<DWORD>(::InterlockedIncrement(&m_nRef));
}

DWORD CXTPMarkupContext::Release()
{
    const LONG nRef = ::InterlockedDecrement(&m_nRef);
    if (nRef == 0)
        delete this;
    // Returns the local copy, because the member is gone once the context has deleted itself.
    return static_cast<DWORD>(nRef);
}

CXTPMarkupObject* CXTPMarkupContext::CreateMarkupObject(CXTPMarkupType* pType)
{
    if (pType == nullptr)
        return nullptr;
    // Each object made here holds one reference to the context, given back in
    // OnObjectFinalRelease. The context therefore outlives its objects, whatever order their
    // owners let go in.
    CXTPMarkupObject* pObject = pType->CreateObject(this);
    if (pObject != nullptr)
        AddRef();
    return pObject;
}

void CXTPMarkupContext::OnObjectFinalRelease(CXTPMarkupObject* pObject)
{
    // The mouse pointers hold no references, so they must be cleared here or they would dangle.
    if (pObject == m_pMouseOver)
        m_pMouseOver = nullptr;
    if (pObject == m_pActiveElement)
        m_pActiveElement = nullptr;
    if (pObject == m_pMouseCapture) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; otherwise the
        // dying element would be told of the lost capture.
        m_pMouseCapture = nullptr;
        ::ReleaseCapture();
    }
    // Comes last, since it may delete the context.
    Release();
}

CXTPMarkupUIElement* CXTPMarkupContext::Parse(LPCWSTR lpszText)
{
    // Unlike ParseText, this drops the hover, active and capture state first, as the new tree
    // usually replaces the one they belong to.
    ResetMouseState();
    return ParseText(lpszText);
}

CXTPMarkupUIElement* CXTPMarkupContext::ParseText(LPCWSTR lpszText)
{
    if (lpszText == nullptr)
        return nullptr;
    CXTPMarkupParser parser;
    // The second argument points just past the last character, at the terminating zero.
    if (!parser.LoadText(lpszText, lpszText + wcslen(lpszText)))
        return nullptr;
    CXTPMarkupBuilder builder(this);
    return builder.Build(&parser);
}

CStringW CXTPMarkupContext::ValidateXML(LPCWSTR lpszText)
{
    ResetMouseState();
    if (lpszText == nullptr)
        return L"No Text To Parse.";
    CXTPMarkupParser parser;
    if (!parser.LoadText(lpszText, lpszText + wcslen(lpszText)))
        return parser.GetErrorText();
    CXTPMarkupBuilder builder(this);
    // More than a syntax check: a full tree is built and then released, so unknown types and bad
    // values are reported as well.
    CXTPMarkupUIElement* pRoot = builder.Build(&parser);
    if (pRoot == nullptr)
        return builder.GetErrorText();
    pRoot->Release();
    return L"Done.";
}

void CXTPMarkupContext::CaptureMouse(CXTPMarkupInputElement* pElement)
{
    if (pElement == nullptr || pElement == m_pMouseCapture)
        return;
    if (m_hwndHost != nullptr)
        ::SetCapture(m_hwndHost);
    // Set after SetCapture, so that a WM_CAPTURECHANGED arriving during that call ends the old
    // capture and leaves the new one. No reference is taken.
    m_pMouseCapture = pElement;
}

void CXTPMarkupContext::ReleaseMouseCapture()
{
    // The pointer is already null when ReleaseCapture sends WM_CAPTURECHANGED, so giving up the
    // capture this way raises no lost-capture event.
    m_pMouseCapture = nullptr;
    ::ReleaseCapture();
}

void CXTPMarkupContext::ResetMouseState()
{
    // The elements are forgotten without leave events.
    m_pMouseOver = nullptr;
    m_pActiveElement = nullptr;
    if (m_pMouseCapture != nullptr)
        ReleaseMouseCapture();
}

BOOL CXTPMarkupContext::OnWndMsg(CXTPMarkupUIElement* pRoot, UINT message, WPARAM wParam, LPARAM lParam,
                                 LRESULT* pResult)
{
    if (m_hwndHost == nullptr)
        return FALSE;
    // With the tree gone there is nothing to hit, but elements that were under the mouse still get
    // their leave events once.
    if (pRoot == nullptr) {
        if (m_pActiveElement != nullptr)
            SetMouseOver(nullptr, POINT{0, 0});
        return FALSE;
    }
    // Moves are handled ahead of the switch and then fall to its default, so the host still
    // processes them itself.
    if (message == WM_MOUSEMOVE)
        MouseMove(pRoot, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (message == WM_DESTROY || message == WM_MOUSELEAVE)
        SetMouseOver(nullptr, POINT{0, 0});
    // Comes after the hover update, because the tooltip asks GetToolAtCursor, which starts from
    // the element now under the mouse.
    if ((message >= WM_MOUSEFIRST && message <= 0x20D) || message == WM_MOUSELEAVE)
        m_pToolTipContext->FilterToolTipMessage(CWnd::FromHandle(m_hwndHost), message, wParam, lParam);

    switch (message) {
    case WM_SETCURSOR:
        // TRUE with result 1 stops the host from setting its own cursor; FALSE leaves that to the
        // host.
        if (HandleSetCursor()) {
            if (pResult != nullptr)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    case WM_MOUSEWHEEL:
        if (HandleMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam))) {
            if (pResult != nullptr)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return HandleMouseButton(message, wParam, lParam);
    case WM_CAPTURECHANGED:
        HandleCaptureChanged();
        return FALSE;
    case WM_KEYDOWN:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return m_pKeyboardNavigation->OnWndMsg(message, wParam, lParam, pResult);
    default:
        return FALSE;
    }
}

void CXTPMarkupContext::HandleCaptureChanged()
{
    CXTPMarkupInputElement* pCaptured = m_pMouseCapture;
    if (pCaptured == nullptr)
        return;
    // Forgotten first: a handler that throws leaves no stale capture.
    m_pMouseCapture = nullptr;
    // A handler may drop the last outside reference to the element, so one is held until both
    // calls are done.
    pCaptured->AddRef();
    CXTPMarkupAutoPtr keep(pCaptured);
    CXTPMarkupMouseEventArgs args(CXTPMarkupInputElement::m_pLostMouseCaptureEvent, pCaptured, m_hwndHost);
    pCaptured->RaiseEvent(&args);
    if (!args.IsHandled())
        pCaptured->OnLostMouseCapture(&args);
}

void CXTPMarkupContext::MouseMove(CXTPMarkupUIElement* pRoot, POINT point)
{
    CXTPMarkupInputElement* pHit = pRoot->InputHitTest(point);
    // While captured, the mouse counts as over the capturing element or over nothing. With a
    // captured button, a hit on the text inside it becomes the button, and a hit on its neighbour
    // becomes null, so the button gets a leave event when the mouse moves off it.
    if (m_pMouseCapture != nullptr && pHit != nullptr) {
        BOOL bInside = FALSE;
        for (CXTPMarkupObject* p = pHit; p != nullptr && !bInside; p = p->GetLogicalParent())
            bInside = p == m_pMouseCapture;
        pHit = bInside ? m_pMouseCapture : nullptr;
    }
    if (pHit != m_pMouseOver) {
        SetMouseOver(pHit, point);
        if (m_pMouseOver != nullptr) {
            // A leave request is used up once WM_MOUSELEAVE has been sent, so it is made again
            // with each new element.
            TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hwndHost, 0};
            ::TrackMouseEvent(&tme);
        }
        // Windows sends WM_SETCURSOR before the move, so it was answered for the previous element.
        // The cursor is set again here for the new one, with a system cursor when no element
        // chooses.
        if (!HandleSetCursor())
            ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
    }
    m_pActiveElement = m_pMouseOver != nullptr ? pRoot : nullptr;
    if (m_pMouseOver == nullptr)
        return;
    // The chain holds a reference to each element, so handlers may change the tree during the
    // walk. For every element the attached handlers run before its own virtual method, and setting
    // the event as handled ends the walk at once.
    CInputElementCollection chain(m_pMouseOver);
    CXTPMarkupMouseEventArgs args(CXTPMarkupInputElement::m_pMouseMoveEvent, m_pMouseOver, m_hwndHost, point);
    for (int i = 0; i < chain.GetCount(); ++i) {
        CXTPMarkupInputElement* pElement = chain.GetElement(i);
        pElement->RaiseEvent(&args);
        if (args.IsHandled())
            break;
        pElement->OnMouseMove(&args);
        if (args.IsHandled())
            break;
    }
}

void CXTPMarkupContext::SetMouseOver(CXTPMarkupInputElement* pElement, POINT point)
{
    if (pElement == m_pMouseOver)
        return;
    if (pElement == nullptr)
        m_pActiveElement = nullptr;
    // Ancestors shared by the old and new element are neither left nor entered, so they are taken
    // out of both chains before any event is raised.
    CInputElementCollection oldChain(m_pMouseOver);
    CInputElementCollection newChain(pElement);
    CInputElementCollection::DropCommonTail(oldChain, newChain);
    CXTPMarkupMouseEventArgs leaveArgs(CXTPMarkupInputElement::m_pMouseLeaveEvent, m_pMouseOver, m_hwndHost, point);
    CXTPMarkupMouseEventArgs enterArgs(CXTPMarkupInputElement::m_pMouseEnterEvent, pElement, m_hwndHost, point);
    // Changed before the events, so a handler that asks or calls back in sees the new element. The
    // chains keep both sets of elements alive meanwhile.
    m_pMouseOver = pElement;
    for (int i = 0; i < oldChain.GetCount(); ++i) {
        CXTPMarkupInputElement* pOld = oldChain.GetElement(i);
        pOld->RaiseEvent(&leaveArgs);
        // A handled leave event ends the leave walk but not the enter walk, which has its own
        // arguments.
        if (leaveArgs.IsHandled())
            break;
        pOld->OnMouseLeave(&leaveArgs);
        if (leaveArgs.IsHandled())
            break;
    }
    for (int i = 0; i < newChain.GetCount(); ++i) {
        CXTPMarkupInputElement* pNew = newChain.GetElement(i);
        pNew->RaiseEvent(&enterArgs);
        if (enterArgs.IsHandled())
            break;
        pNew->OnMouseEnter(&enterArgs);
        if (enterArgs.IsHandled())
            break;
    }
}

BOOL CXTPMarkupContext::HandleMouseButton(UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    // A captured element gets the buttons even when the mouse is elsewhere, so a press and its
    // release reach the same element.
    CXTPMarkupInputElement* pTarget = m_pMouseCapture != nullptr ? m_pMouseCapture : m_pMouseOver;
    if (pTarget == nullptr)
        return FALSE;
    CXTPMarkupRoutedEvent* pEvent = nullptr;
    switch (message) {
    case WM_LBUTTONDOWN:
    // The second press of a double click arrives as its own message and is treated as another
    // button down, so fast clicking loses no press.
    case WM_LBUTTONDBLCLK:
        pEvent = CXTPMarkupInputElement::m_pMouseLeftButtonDownEvent;
        break;
    case WM_LBUTTONUP:
        pEvent = CXTPMarkupInputElement::m_pMouseLeftButtonUpEvent;
        break;
    case WM_RBUTTONDOWN:
        pEvent = CXTPMarkupInputElement::m_pMouseRightButtonDownEvent;
        break;
    case WM_RBUTTONUP:
        pEvent = CXTPMarkupInputElement::m_pMouseRightButtonUpEvent;
        break;
    default:
        return FALSE;
    }
    CXTPMarkupMouseButtonEventArgs args(pEvent, pTarget, m_hwndHost, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    CInputElementCollection chain(pTarget);
    for (int i = 0; i < chain.GetCount(); ++i) {
        CXTPMarkupInputElement* pElement = chain.GetElement(i);
        pElement->RaiseEvent(&args);
        if (args.IsHandled())
            break;
        if (pEvent == CXTPMarkupInputElement::m_pMouseLeftButtonDownEvent)
            pElement->OnMouseLeftButtonDown(&args);
        else if (pEvent == CXTPMarkupInputElement::m_pMouseLeftButtonUpEvent)
            pElement->OnMouseLeftButtonUp(&args);
        else if (pEvent == CXTPMarkupInputElement::m_pMouseRightButtonDownEvent)
            pElement->OnMouseRightButtonDown(&args);
        else
            pElement->OnMouseRightButtonUp(&args);
        if (args.IsHandled())
            break;
    }
    // The host sees the message as processed only when an element marked it handled.
    return args.IsHandled();
}

BOOL CXTPMarkupContext::HandleMouseWheel(int nDelta)
{
    // The wheel goes to the element under the mouse, even during a capture. It calls the virtual
    // method directly and raises no routed event.
    if (m_pMouseOver == nullptr)
        return FALSE;
    CXTPMarkupMouseWheelEventArgs args(m_pMouseOver, nDelta);
    CInputElementCollection chain(m_pMouseOver);
    for (int i = 0; i < chain.GetCount(); ++i) {
        chain.GetElement(i)->OnMouseWheel(&args);
        if (args.IsHandled())
            return TRUE;
    }
    return FALSE;
}

BOOL CXTPMarkupContext::HandleSetCursor()
{
    if (m_pMouseOver == nullptr)
        return FALSE;
    CXTPMarkupQueryCursorEventArgs args(m_pMouseOver);
    CInputElementCollection chain(m_pMouseOver);
    for (int i = 0; i < chain.GetCount(); ++i) {
        chain.GetElement(i)->OnQueryCursor(&args);
        if (!args.IsHandled())
            continue;
        // An element can handle the query and still give no cursor. That ends the search, so its
        // parents are not asked and the host's cursor stays.
        if (args.m_hCursor == nullptr)
            return FALSE;
        ::SetCursor(args.m_hCursor);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CXTPMarkupContext::GetToolAtCursor(TOOLINFOW* pToolInfo)
{
    // Walks outwards to the nearest element with a text tooltip, so a child without one shows that
    // of its parent. Tooltips that are not strings are passed over.
    for (CXTPMarkupObject* p = m_pMouseOver; p != nullptr; p = p->GetLogicalParent()) {
        if (!p->IsMarkupKindOf(CXTPMarkupInputElement::s_pMarkupType))
            continue;
        const auto* pText = static_cast<const CXTPMarkupString*>(
            MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, static_cast<CXTPMarkupInputElement*>(p)->GetToolTip()));
        if (pText == nullptr)
            continue;
        // The element's address serves as the tool id, so two elements with equal text still count
        // as different tools; -1 means no tool.
        const INT_PTR nId = reinterpret_cast<INT_PTR>(p);
        if (pToolInfo != nullptr)
            CXTPToolTipContext::FillInToolInfo(pToolInfo, m_hwndHost, GetClientBoundingRect(p),
                                               static_cast<UINT_PTR>(nId), pText->GetBuffer());
        return nId;
    }
    return -1;
}

INT_PTR CXTPMarkupContext::CTooltipContext::HitTestTool(CWnd* /*pOwner*/, CPoint /*point*/, TOOLINFOW* pToolInfo)
{
    return m_pContext != nullptr ? m_pContext->GetToolAtCursor(pToolInfo) : -1;
}

CRect CXTPMarkupContext::GetClientBoundingRect(CXTPMarkupObject* pElement, BOOL bUpdateRect)
{
    auto* pVisual = static_cast<CXTPMarkupVisual*>(MarkupDynamicCast(CXTPMarkupVisual::s_pMarkupType, pElement));
    if (pVisual == nullptr)
        return CRect();
    CRect rc = bUpdateRect ? pVisual->GetUpdateRect() : pVisual->GetBoundRect();
    // Each visual's offset is relative to its parent, so the sum over the chain, starting with the
    // element itself, gives host coordinates. A rectangle of 0,0,20,10 with offset 5,5 in a parent
    // at 100,40 becomes 105,45,125,55.
    for (const CXTPMarkupVisual* p = pVisual; p != nullptr; p = p->GetVisualParent())
        rc.OffsetRect(p->GetVisualOffset());
    return rc;
}

void CXTPMarkupContext::InvalidateHost(const RECT* pRect, BOOL bUpdateNow)
{
    ::InvalidateRect(m_hwndHost, pRect, FALSE);
    if (bUpdateNow)
        ::UpdateWindow(m_hwndHost);
}

void CXTPMarkupContext::OnElementNeedsRedraw(CXTPMarkupVisual* pElement)
{
    if (m_hwndHost == nullptr || pElement == nullptr)
        return;
    if (m_bUpdatesFrozen) {
        // Held by a reference because it may be removed from the tree before the updates resume.
        // Its rectangle is computed then, not now.
        pElement->AddRef();
        m_arrPendingElements.Add(pElement);
        return;
    }
    const CRect rc = GetClientBoundingRect(pElement, TRUE);
    // The area is invalidated before the message is sent, as SendMessage returns only after the
    // host has dealt with it.
    InvalidateHost(&rc, FALSE);
    ::SendMessageW(m_hwndHost, XTP_WM_MARKUPREDRAW, 0, 0);
}

void CXTPMarkupContext::OnNeedsFullRedraw()
{
    if (m_hwndHost == nullptr)
        return;
    if (m_bUpdatesFrozen) {
        m_bWholeWindowPending = TRUE;
        return;
    }
    InvalidateHost(nullptr, FALSE);
    ::SendMessageW(m_hwndHost, XTP_WM_MARKUPREDRAW, 0, 0);
}

void CXTPMarkupContext::UnfreezeUpdates()
{
    if (!m_bUpdatesFrozen)
        return;
    const BOOL bPending = m_arrPendingElements.GetSize() > 0;
    for (INT_PTR i = 0; i < m_arrPendingElements.GetSize(); ++i) {
        CXTPMarkupVisual* pElement = m_arrPendingElements[i];
        // When the whole window is to be redrawn, the separate rectangles are skipped, but the
        // queued references are still released.
        if (!m_bWholeWindowPending && m_hwndHost != nullptr) {
            const CRect rc = GetClientBoundingRect(pElement, TRUE);
            InvalidateHost(&rc, TRUE);
        }
        pElement->Release();
    }
    m_arrPendingElements.RemoveAll();
    // A full redraw asked for while frozen counts even without element requests.
    if (m_hwndHost != nullptr && (bPending || m_bWholeWindowPending)) {
        if (m_bWholeWindowPending)
            InvalidateHost(nullptr, FALSE);
        ::SendMessageW(m_hwndHost, XTP_WM_MARKUPREDRAW, 0, 0);
    }
    m_bUpdatesFrozen = FALSE;
    m_bWholeWindowPending = FALSE;
}

int CXTPMarkupContext::ScaleX(int nValue) const
{
    // This and the other overloads leave the value as it is when the context was made without DPI
    // awareness.
    return m_pDpiHelper != nullptr ? m_pDpiHelper->ScaleX(nValue) : nValue;
}

int CXTPMarkupContext::ScaleY(int nValue) const
{
    return m_pDpiHelper != nullptr ? m_pDpiHelper->ScaleY(nValue) : nValue;
}

float CXTPMarkupContext::ScaleX(float fValue) const
{
    return m_pDpiHelper != nullptr ? m_pDpiHelper->ScaleXFloat(fValue) : fValue;
}

float CXTPMarkupContext::ScaleY(float fValue) const
{
    return m_pDpiHelper != nullptr ? m_pDpiHelper->ScaleYFloat(fValue) : fValue;
}

double CXTPMarkupContext::ScaleX(double dValue) const
{
    return m_pDpiHelper != nullptr ? m_pDpiHelper->ScaleXFloat(dValue) : dValue;
}

double CXTPMarkupContext::ScaleY(double dValue) const
{
    return m_pDpiHelper != nullptr ? m_pDpiHelper->ScaleYFloat(dValue) : dValue;
}

POINT CXTPMarkupContext::ScalePoint(POINT pt) const
{
    return POINT{ScaleX(static_cast<int>(pt.x)), ScaleY(static_cast<int>(pt.y))};
}

CXTPMarkupFont* CXTPMarkupContext::GetFont(const LOGFONT* pLogFont)
{
    if (pLogFont == nullptr)
        return nullptr;
    // The chain holds no references of its own. A match gets one more for the caller, and a new
    // font is returned with its first, so the caller releases the result in both cases.
    for (CXTPMarkupFont* pFont = m_pFontHead; pFont != nullptr; pFont = pFont->m_pNextChain) {
        if (pFont->m_Font.GetSafeHandle() == nullptr)
            continue;
        LOGFONT lf = {};
        pFont->m_Font.GetLogFont(&lf);
        // Width and the precisions do not tell fonts apart. The font cache
        // keeps face names in its own case, so the face is compared
        // without regard to case, as Windows matches faces.
        if (lf.lfHeight == pLogFont->lfHeight && lf.lfEscapement == pLogFont->lfEscapement &&
            lf.lfOrientation == pLogFont->lfOrientation && lf.lfWeight == pLogFont->lfWeight &&
            lf.lfItalic == pLogFont->lfItalic && lf.lfUnderline == pLogFont->lfUnderline &&
            lf.lfStrikeOut == pLogFont->lfStrikeOut && lf.lfCharSet == pLogFont->lfCharSet &&
            lf.lfQuality == pLogFont->lfQuality && lf.lfPitchAndFamily == pLogFont->lfPitchAndFamily &&
            _wcsicmp(lf.lfFaceName, pLogFont->lfFaceName) == 0) {
            pFont->AddRef();
            return pFont;
        }
    }
    auto* pFont = new CXTPMarkupFont();
    // Appended at the tail, so older fonts are found first.
    if (m_pFontTail != nullptr)
        m_pFontTail->m_pNextChain = pFont;
    else
        m_pFontHead = pFont;
    m_pFontTail = pFont;
    pFont->m_Font.CreateFontIndirect(pLogFont);
    pFont->m_pOwner = this;
    return pFont;
}

void CXTPMarkupContext::RemoveFont(CXTPMarkupFont* pFont)
{
    // If the font was the sole one, the head becomes null and the tail must follow, or GetFont
    // would append to a font that is gone.
    if (m_pFontHead == pFont) {
        m_pFontHead = pFont->m_pNextChain;
        if (m_pFontTail == pFont)
            m_pFontTail = nullptr;
        return;
    }
    for (CXTPMarkupFont* p = m_pFontHead; p != nullptr; p = p->m_pNextChain) {
        // In a chain A, B, C, removing C sets B's link to null and moves the tail back to B. A
        // font that is not in the chain changes nothing.
        if (p->m_pNextChain == pFont) {
            p->m_pNextChain = pFont->m_pNextChain;
            if (m_pFontTail == pFont)
                m_pFontTail = p;
            return;
        }
    }
}

CXTPImageManager* CXTPMarkupContext::GetImageManager() const
{
    // With no manager of its own the context uses the shared one, so setting null returns to that.
    return m_pImageManager != nullptr ? m_pImageManager : DAVGetImageManager();
}

void CXTPMarkupContext::SetImageManager(CXTPImageManager* pImageManager)
{
    // The new manager is referenced before the old one is released, so setting the same one again
    // cannot destroy it.
    if (pImageManager != nullptr)
        pImageManager->InternalAddRef();
    if (m_pImageManager != nullptr)
        m_pImageManager->InternalRelease();
    m_pImageManager = pImageManager;
}

COLORREF CXTPMarkupContext::GetImageTransparentColor() const
{
    // A value of -1 means not set. The context's own colour comes first, then the image manager's
    // mask colour, then pure green.
    if (m_clrImageTransparent != static_cast<COLORREF>(-1))
        return m_clrImageTransparent;
    const COLORREF clrMask = GetImageManager()->GetMaskColor();
    return clrMask != static_cast<COLORREF>(-1) ? clrMask : RGB(0, 0xFF, 0);
}

CXTPMarkupDelegate* CXTPMarkupContext::GetDelegate(LPCWSTR lpszName)
{
    if (lpszName == nullptr)
        return nullptr;
    // An unknown name is not an error: it gets a delegate that looks for its method later. That
    // delegate is stored, so the next request for the name finds the same one.
    CXTPMarkupDelegate* pDelegate = m_pDelegates->Lookup(lpszName);
    if (pDelegate != nullptr)
        return pDelegate;
    // The handler object or a script may supply the method later.
    pDelegate = new CXTPMarkupOleAutoDelegate(m_pDelegates, lpszName);
    m_pDelegates->Add(lpszName, pDelegate);
    return pDelegate;
}

void CXTPMarkupContext::AddDelegate(LPCWSTR lpszName, CXTPMarkupDelegate* pDelegate)
{
    m_pDelegates->Add(lpszName, pDelegate);
}

void CXTPMarkupContext::SetMethod(IDispatch* pObject, LPCWSTR lpszName)
{
    if (pObject == nullptr || lpszName == nullptr)
        return;
    AddDelegate(lpszName, new CXTPMarkupOleDelegate(pObject, lpszName));
}

void CXTPMarkupContext::SetHandler(IDispatch* pObject)
{
    m_pDelegates->SetHandler(pObject);
}

CXTPMarkupContextInternalDispatch* CXTPMarkupContext::GetAutomationObject()
{
    if (m_pAutomation == nullptr)
        m_pAutomation = new CXTPMarkupContextInternalDispatch(this);
    return m_pAutomation;
}

void CXTPMarkupContext::GetNamedItems(CArray<LPCWSTR, LPCWSTR>& arrNames)
{
    // Every name listed here is announced to the script engine, so GetNamedItemUnknown must be
    // able to answer it.
    arrNames.Add(L"MarkupContext");
}

HRESULT CXTPMarkupContext::GetNamedItemUnknown(LPCWSTR lpszName, IUnknown** ppUnknown)
{
    if (ppUnknown == nullptr)
        return E_POINTER;
    *ppUnknown = nullptr;
    // The failure is not final: GetScriptItem goes on to look for an element with that name. The
    // comparison is case-sensitive.
    if (lpszName == nullptr || wcscmp(lpszName, L"MarkupContext") != 0)
        return E_NOINTERFACE;
    *ppUnknown = GetAutomationObject()->GetIDispatch(TRUE);
    return S_OK;
}

namespace {

// Registered with global members, so scripts call its methods without naming the object.
// AddScriptCode and GetScriptItem must use the same name.
constexpr WCHAR kStdRuntimeItem[] = L"__DAVActiveScriptStdRuntime";

LPWSTR CopyScriptText(LPCWSTR lpszText)
{
    // Null becomes an empty string, so the result is never null. It is allocated with new[] and
    // freed with delete[] in ResetScripts.
    const size_t nLength = lpszText != nullptr ? wcslen(lpszText) : 0;
    auto* lpszCopy = new WCHAR[nLength + 1];
    if (nLength != 0)
        wmemcpy(lpszCopy, lpszText, nLength);
    lpszCopy[nLength] = 0;
    return lpszCopy;
}

} // namespace

void CXTPMarkupContext::ResetScripts()
{
    // Closing an engine lets go of its references to this context; the
    // context stays until the reset is done. (A context being destroyed has
    // no engine: the engine would have kept it.)
    const BOOL bHoldContext = m_pScriptEngine != nullptr || m_arrRetiredEngines.GetSize() > 0;
    if (bHoldContext)
        AddRef();
    for (INT_PTR i = 0; i < m_arrScriptCode.GetSize(); ++i)
        delete[] m_arrScriptCode[i];
    m_arrScriptCode.RemoveAll();
    delete[] m_lpszScriptLanguage;
    m_lpszScriptLanguage = nullptr;
    if (m_pScriptEngine != nullptr) {
        // An engine whose code is running (the code built markup) is closed
        // once it has returned: closing it under its own code crashes it.
        m_arrRetiredEngines.Add(m_pScriptEngine);
        // Cleared at once, so RunScripts can tell, by comparing pointers, that its scripts were
        // reset while it ran.
        m_pScriptEngine = nullptr;
    }
    // At depth 0 no script is running and the engines can be closed now; otherwise RunScripts
    // closes them later.
    if (m_nScriptDepth == 0)
        CloseRetiredEngines();
    if (m_pScriptRuntime != nullptr) {
        CXTPActiveScriptStdRuntime* pRuntime = m_pScriptRuntime;
        m_pScriptRuntime = nullptr;
        pRuntime->InternalRelease();
    }
    if (bHoldContext)
        Release();
}

void CXTPMarkupContext::CloseRetiredEngines()
{
    while (m_arrRetiredEngines.GetSize() > 0) {
        CXTPActiveScriptEngine* pEngine = m_arrRetiredEngines[0];
        // Taken off the list before it is closed: closing can release objects and lead back here,
        // and the engine must not be closed twice.
        m_arrRetiredEngines.RemoveAt(0);
        pEngine->Close();
        pEngine->InternalRelease();
    }
}

void CXTPMarkupContext::AddScriptCode(CXTPMarkupBuilder* /*pBuilder*/, LPCWSTR lpszLanguage, LPCWSTR lpszCode)
{
    if (lpszLanguage == nullptr)
        lpszLanguage = L"";
    // One build uses one language. The stored language is set whenever an engine exists, because a
    // failed creation resets the scripts before it throws.
    if (m_pScriptEngine != nullptr && wcscmp(lpszLanguage, m_lpszScriptLanguage) != 0)
        CXTPMarkupBuilder::ThrowError(L"'%ls' script engine is not allowed to use when '%ls' is already used.",
                                      lpszLanguage, m_lpszScriptLanguage);
    if (m_pScriptEngine == nullptr) {
        m_pScriptEngine = new CXTPActiveScriptEngine();
        HRESULT hr = m_pScriptEngine->Create(lpszLanguage, &m_xActiveScriptSite);
        if (SUCCEEDED(hr))
            hr = m_pScriptEngine->AddNamedItem(kStdRuntimeItem, nullptr, SCRIPTITEM_GLOBALMEMBERS);
        // All names the context offers must be known to the engine before any code is parsed that
        // might use them.
        if (SUCCEEDED(hr)) {
            CArray<LPCWSTR, LPCWSTR> arrNames;
            GetNamedItems(arrNames);
            for (INT_PTR i = 0; i < arrNames.GetSize() && SUCCEEDED(hr); ++i)
                hr = m_pScriptEngine->AddNamedItem(arrNames[i], nullptr, SCRIPTITEM_ISVISIBLE);
        }
        if (FAILED(hr)) {
            // Without the reset, a half-prepared engine would remain and the next script would be
            // added to it.
            ResetScripts();
            CXTPMarkupBuilder::ThrowComError(hr);
        }
        m_lpszScriptLanguage = CopyScriptText(lpszLanguage);
    }
    // The code is stored, not run; RunScripts runs it in the order it was added.
    m_arrScriptCode.Add(CopyScriptText(lpszCode));
}

void CXTPMarkupContext::AddNamedElements(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pElement)
{
    // Does nothing when the markup has no script, so it has to follow AddScriptCode. It must also
    // come before RunScripts, as code can use just the elements already announced.
    if (m_pScriptEngine == nullptr || pElement == nullptr)
        return;
    const auto* pName = static_cast<const CXTPMarkupString*>(
        MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pElement->LookupValue(CXTPMarkupObject::m_pNameProperty)));
    if (pName != nullptr) {
        const HRESULT hr = m_pScriptEngine->AddNamedItem(pName->GetBuffer(), pElement, SCRIPTITEM_ISVISIBLE);
        if (FAILED(hr))
            CXTPMarkupBuilder::ThrowComError(hr);
    }
    // Walks the whole tree below the element, with a parent announced before its children.
    const int nCount = pElement->GetChildCount();
    for (int i = 0; i < nCount; ++i)
        AddNamedElements(pBuilder, pElement->GetChild(i));
}

void CXTPMarkupContext::RunScripts(CXTPMarkupBuilder* pBuilder)
{
    CXTPActiveScriptEngine* pEngine = m_pScriptEngine;
    if (pEngine == nullptr)
        return;
    // Global code may build markup in this context, which resets the
    // scripts of this build: the engine stays until its run is over, and
    // a run whose scripts were reset meanwhile reports nothing.
    pEngine->InternalAddRef();
    const int nDepth = m_nScriptDepth;
    HRESULT hr = S_OK;
    // The size is read again on each pass, because a nested build empties the array and so ends
    // the loop.
    for (INT_PTR i = 0; i < m_arrScriptCode.GetSize() && SUCCEEDED(hr); ++i)
        hr = pEngine->ParseScriptText(m_arrScriptCode[i]);
    // An error in global code may be reported to the site while the start
    // itself succeeds; it fails the build all the same.
    if (SUCCEEDED(hr))
        hr = pEngine->Start();
    const BOOL bStopped = pEngine->IsAbandoned();
    // A script stopped in its run never left it.
    if (bStopped)
        m_nScriptDepth = nDepth;
    // Other errors count only while this engine is still the current one; a stopped script fails
    // the build in either case.
    const BOOL bFailed =
        bStopped || (m_pScriptEngine == pEngine && (FAILED(hr) || pEngine->GetLastScriptError() != nullptr));
    if (bStopped && m_pScriptEngine == pEngine)
        ResetScripts();
    // The root being built holds the context while the retired ones go.
    if (m_nScriptDepth == 0)
        CloseRetiredEngines();
    // Released before the throws below, which would skip it.
    pEngine->InternalRelease();
    if (bStopped)
        CXTPMarkupBuilder::ThrowError(L"Script ran past its time limit and was stopped");
    if (bFailed)
        ReportScriptError(pBuilder, hr);
}

void CXTPMarkupContext::ReportScriptError(CXTPMarkupBuilder* /*pBuilder*/, HRESULT hr)
{
    const EXCEPINFO* pError = m_pScriptEngine != nullptr ? m_pScriptEngine->GetLastScriptError() : nullptr;
    if (pError == nullptr)
        CXTPMarkupBuilder::ThrowComError(hr);
    // An EXCEPINFO carries its error in wCode or in scode, the other being 0, so scode is used
    // when wCode is 0.
    const unsigned nCode = pError->wCode != 0 ? pError->wCode : static_cast<unsigned>(pError->scode);
    const BSTR bstrDescription = pError->bstrDescription;
    CXTPMarkupBuilder::ThrowError(
        L"Script error [0x%08X]: %ls", nCode,
        bstrDescription != nullptr && bstrDescription[0] != 0 ? bstrDescription : L"<unknown>");
}

HRESULT CXTPMarkupContext::GetScriptItem(LPCWSTR lpszName, IUnknown** ppUnknown)
{
    *ppUnknown = nullptr;
    // Names are resolved in a fixed order: the runtime, the context's own items, then named
    // elements. An element called MarkupContext is therefore hidden by the context itself.
    if (lpszName != nullptr && wcscmp(lpszName, kStdRuntimeItem) == 0) {
        if (m_pScriptRuntime == nullptr)
            m_pScriptRuntime = new CXTPActiveScriptStdRuntime();
        return m_pScriptRuntime->InternalQueryInterface(&IID_IUnknown, reinterpret_cast<void**>(ppUnknown));
    }
    HRESULT hr = GetNamedItemUnknown(lpszName, ppUnknown);
    if (SUCCEEDED(hr) && *ppUnknown != nullptr)
        return hr;
    CXTPMarkupObject* pObject = m_pScriptEngine != nullptr ? m_pScriptEngine->FindNamedItemObject(lpszName) : nullptr;
    if (pObject != nullptr)
        hr = pObject->InternalQueryInterface(&IID_IUnknown, reinterpret_cast<void**>(ppUnknown));
    return hr;
}

STDMETHODIMP CXTPMarkupContext::XActiveScriptSite::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IActiveScriptSite) {
        *ppv = static_cast<IActiveScriptSite*>(this);
        // The site has no count of its own. Its references are references to the context, so an
        // engine keeps the context alive until it is closed.
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CXTPMarkupContext::XActiveScriptSite::AddRef()
{
    return m_pContext->AddRef();
}

STDMETHODIMP_(ULONG) CXTPMarkupContext::XActiveScriptSite::Release()
{
    return m_pContext->Release();
}

STDMETHODIMP CXTPMarkupContext::XActiveScriptSite::GetLCID(LCID* /*pLcid*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP CXTPMarkupContext::XActiveScriptSite::GetItemInfo(LPCOLESTR pstrName, DWORD dwReturnMask,
                                                               IUnknown** ppUnknown, ITypeInfo** ppTypeInfo)
{
    // No type information is provided.
    if ((dwReturnMask & SCRIPTINFO_ITYPEINFO) != 0 && ppTypeInfo != nullptr)
        *ppTypeInfo = nullptr;
    // A request for type information alone ends here with not found; the name is looked up only
    // when the object is wanted.
    if ((dwReturnMask & SCRIPTINFO_IUNKNOWN) == 0)
        return TYPE_E_ELEMENTNOTFOUND;
    if (ppUnknown == nullptr)
        return E_POINTER;
    return m_pContext->GetScriptItem(pstrName, ppUnknown);
}

STDMETHODIMP CXTPMarkupContext::XActiveScriptSite::GetDocVersionString(BSTR* /*pbstrVersion*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP CXTPMarkupContext::XActiveScriptSite::OnScriptTerminate(const VARIANT* /*pResult*/,
                                                                     const EXCEPINFO* /*pExcepInfo*/)
{
    return S_OK;
}

STDMETHODIMP CXTPMarkupContext::XActiveScriptSite::OnStateChange(SCRIPTSTATE /*nState*/)
{
    return S_OK;
}

// The engine wrapper keeps the error; errors after the build are not shown.
STDMETHODIMP CXTPMarkupContext::XActiveScriptSite::OnScriptError(IActiveScriptError* /*pError*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP CXTPMarkupContext::XActiveScriptSite::OnEnterScript()
{
    // Above 0 while script code is on the stack. ResetScripts relies on this count to decide
    // whether engines can be closed.
    ++m_pContext->m_nScriptDepth;
    return S_OK;
}

STDMETHODIMP CXTPMarkupContext::XActiveScriptSite::OnLeaveScript()
{
    --m_pContext->m_nScriptDepth;
    return S_OK;
}

CXTPMarkupContext::CInputElementCollection::CInputElementCollection(CXTPMarkupObject* pElement)
    : CXTPMarkupCollection(CXTPMarkupInputElement::s_pMarkupType, FALSE)
{
    // Lists the input elements from the innermost to the root and skips other objects. Add takes
    // over a reference, so each element gets one first.
    for (CXTPMarkupObject* p = pElement; p != nullptr; p = p->GetLogicalParent()) {
        if (p->IsMarkupKindOf(CXTPMarkupInputElement::s_pMarkupType)) {
            p->AddRef();
            Add(p);
        }
    }
}

CXTPMarkupInputElement* CXTPMarkupContext::CInputElementCollection::GetElement(int nIndex) const
{
    // The cast holds because Insert accepts input elements alone; an index out of range gives
    // null.
    return static_cast<CXTPMarkupInputElement*>(GetItem(nIndex));
}

void CXTPMarkupContext::CInputElementCollection::DropCommonTail(CInputElementCollection& first,
                                                                CInputElementCollection& second)
{
    // Both chains end at the root, so shared ancestors are at the tail. Going from A to B under
    // the same P and R, the chains A, P, R and B, P, R shrink to A and B. When the new element is
    // an ancestor of the old one, its chain becomes empty and nothing is entered.
    while (first.GetCount() > 0 && second.GetCount() > 0 &&
           first.GetItem(first.GetCount() - 1) == second.GetItem(second.GetCount() - 1)) {
        first.RemoveAt(first.GetCount() - 1);
        second.RemoveAt(second.GetCount() - 1);
    }
}
