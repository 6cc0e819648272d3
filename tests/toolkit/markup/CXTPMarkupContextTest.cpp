/*
 * Checks what a markup context owns and serves: object lifetimes, the shared GDI+ module, fonts,
 * scaling, images, redraw requests, the automation object and relayed messages. The tests create
 * contexts and release objects by hand, because exact reference counts are part of what they
 * check. Contexts share one GDI+ instance counted across the process, so a context left behind by
 * one test would break the zero count another expects. For redraws, the host window's procedure
 * counts notifications in a static, and TakeInvalid reads and clears the invalid area.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/classlib/CException.h"
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupContextInternalDispatch.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDouble.h"
#include "toolkit/markup/CXTPMarkupFont.h"
#include "toolkit/markup/CXTPMarkupGdiPlus.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// A plain host window that counts the markup redraw notifications.
class MarkupHostWindow
{
public:
    MarkupHostWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &WndProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PantelloMarkupTestHost";
        ::RegisterClassW(&wc);
        // A newly shown window has an invalid area. UpdateWindow and ValidateRect clear it, so
        // TakeInvalid later reports just what the markup asked for.
        m_hWnd = ::CreateWindowExW(WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                   nullptr, nullptr, wc.hInstance, nullptr);
        ::UpdateWindow(m_hWnd);
        ::ValidateRect(m_hWnd, nullptr);
        s_nRedraws = 0;
    }
    ~MarkupHostWindow() { ::DestroyWindow(m_hWnd); }

    MarkupHostWindow(const MarkupHostWindow&) = delete;
    MarkupHostWindow& operator=(const MarkupHostWindow&) = delete;

    // The invalid area, emptied.
    CRect TakeInvalid()
    {
        CRect rc;
        // GetUpdateRect returns 0 when nothing is invalid, which becomes an empty rectangle. FALSE
        // keeps it from erasing the background, and the validation after it lets the next call
        // start afresh.
        if (!::GetUpdateRect(m_hWnd, &rc, FALSE))
            rc.SetRectEmpty();
        ::ValidateRect(m_hWnd, nullptr);
        return rc;
    }

    HWND m_hWnd;
    // Static because the window procedure gets no object pointer. With two hosts at once their
    // notifications would be added together.
    static int s_nRedraws;

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == XTP_WM_MARKUPREDRAW)
            ++s_nRedraws;
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
};

int MarkupHostWindow::s_nRedraws = 0;

// An element laid out at a place of its own, without children.
CXTPMarkupUIElement* NewElement(CXTPMarkupContext* pContext, const RECT& rc)
{
    auto* pElement =
        static_cast<CXTPMarkupUIElement*>(pContext->CreateMarkupObject(CXTPMarkupUIElement::s_pMarkupType));
    // Arrange gives the size and SetVisualOffset the place, which a parent would otherwise set.
    // The caller owns the returned reference.
    pElement->Arrange(rc);
    pElement->SetVisualOffset(POINT{rc.left, rc.top});
    return pElement;
}

} // namespace

TEST(MarkupContextTest, ObjectsKeepTheContextAlive)
{
    CXTPMarkupGdiPlus* pGdiPlus = CXTPMarkupGdiPlus::Instance();
    // Taken as a baseline, so the test holds even if something else in the process uses GDI+.
    const int nGdiPlusRefs = pGdiPlus->GetReferenceCount();
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    EXPECT_EQ(1, pContext->GetRefCount());
    CXTPMarkupObject* pNode = pContext->CreateMarkupObject(TestMarkupNode::s_pMarkupType);
    auto* pElement =
        static_cast<CXTPMarkupUIElement*>(pContext->CreateMarkupObject(CXTPMarkupUIElement::s_pMarkupType));
    // A null type gives null and takes no reference, so the count below is 1 + 2 objects = 3.
    EXPECT_EQ(nullptr, pContext->CreateMarkupObject(nullptr));
    EXPECT_EQ(3, pContext->GetRefCount());
    EXPECT_EQ(pContext, pNode->GetMarkupContext());
    EXPECT_EQ(pContext, DAVMarkupElementContext(pElement));

    DAVMarkupReleaseContext(&pContext);
    EXPECT_EQ(nullptr, pContext);
    // The caller's own pointer is gone, so the context is reached through the element. The two
    // references left are those of the node and the element, and this pointer adds none.
    CXTPMarkupContext* pAlive = DAVMarkupElementContext(pElement);
    EXPECT_EQ(2, pAlive->GetRefCount());
    pNode->Release();
    EXPECT_EQ(1, pAlive->GetRefCount());
    EXPECT_EQ(nGdiPlusRefs + 1, pGdiPlus->GetReferenceCount());
    DAVMarkupReleaseElement(&pElement);
    EXPECT_EQ(nullptr, pElement);
    // The last object took the context, and with it its GDI+ reference.
    EXPECT_EQ(nGdiPlusRefs, pGdiPlus->GetReferenceCount());
}

TEST(MarkupContextTest, GdiPlusIsLoadedWhileAContextExists)
{
    CXTPMarkupGdiPlus* pGdiPlus = CXTPMarkupGdiPlus::Instance();
    // Fatal, because the rest assumes that no other context is alive in the process.
    ASSERT_EQ(0, pGdiPlus->GetReferenceCount());
    EXPECT_EQ(nullptr, pGdiPlus->GetModule());
    EXPECT_EQ(nullptr, pGdiPlus->GetFunction(CXTPMarkupGdiPlus::fnGdipCreateMatrix));

    CXTPMarkupContext* pFirst = DAVMarkupCreateContext(nullptr, FALSE);
    // Generations are compared with this value and not with fixed numbers, since earlier tests may
    // have moved the counter on.
    const int nGeneration = pGdiPlus->GetGeneration();
    ASSERT_NE(nullptr, pGdiPlus->GetModule());
    EXPECT_TRUE(pGdiPlus->IsStarted());
    EXPECT_NE(nullptr, pGdiPlus->GetFunction(CXTPMarkupGdiPlus::fnGdipCreateMatrix));
    EXPECT_EQ(nGeneration, pGdiPlus->GetFunctionGeneration(CXTPMarkupGdiPlus::fnGdipCreateMatrix));

    // A second start begins a new generation: the function is looked up again.
    CXTPMarkupContext* pSecond = DAVMarkupCreateContext(nullptr, FALSE);
    EXPECT_EQ(nGeneration + 1, pGdiPlus->GetGeneration());
    // The stored pointer keeps its old generation until someone asks for the function; the
    // GetFunction call on the next line is what renews it.
    EXPECT_EQ(nGeneration, pGdiPlus->GetFunctionGeneration(CXTPMarkupGdiPlus::fnGdipCreateMatrix));
    EXPECT_NE(nullptr, pGdiPlus->GetFunction(CXTPMarkupGdiPlus::fnGdipCreateMatrix));
    EXPECT_EQ(nGeneration + 1, pGdiPlus->GetFunctionGeneration(CXTPMarkupGdiPlus::fnGdipCreateMatrix));

    // Two contexts hold the module, so the first release leaves it loaded and the second unloads
    // it.
    DAVMarkupReleaseContext(&pFirst);
    EXPECT_NE(nullptr, pGdiPlus->GetModule());
    DAVMarkupReleaseContext(&pSecond);
    EXPECT_EQ(0, pGdiPlus->GetReferenceCount());
    EXPECT_EQ(nullptr, pGdiPlus->GetModule());
    EXPECT_FALSE(pGdiPlus->IsStarted());
    EXPECT_EQ(nullptr, pGdiPlus->GetFunction(CXTPMarkupGdiPlus::fnGdipCreateMatrix));
}

TEST(MarkupContextTest, DefaultFontAndFontCache)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    const LOGFONT& lf = pContext->GetDefaultFont();
    const NONCLIENTMETRICS ncm = DAVGetNonClientMetrics();
    EXPECT_STREQ(ncm.lfMessageFont.lfFaceName, lf.lfFaceName);
    EXPECT_EQ(ncm.lfMessageFont.lfHeight, lf.lfHeight);
    // Face name and height come from the system message font; width, weight and style are left at
    // 0 and not copied.
    EXPECT_EQ(0, lf.lfWidth);
    EXPECT_EQ(0, lf.lfWeight);
    EXPECT_EQ(0, lf.lfItalic + lf.lfUnderline + lf.lfStrikeOut + lf.lfEscapement + lf.lfOrientation);
    EXPECT_EQ(DAVGetResourceManager()->GetFontCharset(), lf.lfCharSet);

    LOGFONT lfBold = lf;
    lfBold.lfWeight = FW_BOLD;
    CXTPMarkupFont* pFont = pContext->GetFont(&lfBold);
    ASSERT_NE(nullptr, pFont);
    EXPECT_NE(nullptr, pFont->m_Font.GetSafeHandle());
    // Width, output precision and clipping precision play no part in the lookup, so this font is
    // the cached one with a second reference. Italic does count, so lfItalic below gets a font of
    // its own.
    LOGFONT lfWider = lfBold;
    lfWider.lfWidth = 12;
    lfWider.lfOutPrecision = OUT_TT_PRECIS;
    lfWider.lfClipPrecision = CLIP_LH_ANGLES;
    CXTPMarkupFont* pSame = pContext->GetFont(&lfWider);
    EXPECT_EQ(pFont, pSame);
    EXPECT_EQ(2, pFont->GetRefCount());
    LOGFONT lfItalic = lfBold;
    lfItalic.lfItalic = TRUE;
    CXTPMarkupFont* pOther = pContext->GetFont(&lfItalic);
    EXPECT_NE(pFont, pOther);
    EXPECT_EQ(nullptr, pContext->GetFont(nullptr));

    // A font released early leaves the cache; one that outlives the
    // context forgets it.
    pOther->Release();
    CXTPMarkupFont* pAgain = pContext->GetFont(&lfBold);
    EXPECT_EQ(pFont, pAgain);
    pAgain->Release();
    pSame->Release();
    DAVMarkupReleaseContext(&pContext);
    // The context clears the back pointer as it goes, so the Release below does not reach into a
    // deleted cache.
    EXPECT_EQ(nullptr, pFont->m_pOwner);
    pFont->Release();
}

TEST(MarkupContextTest, DpiScalingOnlyForADpiAwareContext)
{
    CXTPMarkupContext* pAware = DAVMarkupCreateContext(nullptr, TRUE);
    CXTPMarkupContext* pPlain = DAVMarkupCreateContext(nullptr, FALSE);
    ASSERT_NE(nullptr, pAware->GetDpiHelper());
    // 144 is 1.5 times the standard 96, so 10 becomes 15 and 5.0 becomes 7.5. The plain context
    // keeps 10 as 10.
    pAware->GetDpiHelper()->RefreshDpi(144, 144, TRUE);
    EXPECT_EQ(15, pAware->ScaleX(10));
    EXPECT_EQ(30, pAware->ScaleY(20));
    EXPECT_FLOAT_EQ(3.0f, pAware->ScaleX(2.0f));
    EXPECT_DOUBLE_EQ(7.5, pAware->ScaleY(5.0));
    const POINT pt = pAware->ScalePoint(POINT{2, 4});
    EXPECT_EQ(3, pt.x);
    EXPECT_EQ(6, pt.y);
    EXPECT_EQ(10, pPlain->ScaleX(10));
    EXPECT_DOUBLE_EQ(5.0, pPlain->ScaleY(5.0));

    // Lengths converted from text for a device-length property.
    static LPCWSTR const lpszWidth = L"ProbeWidth";
    static LPCWSTR const lpszHeight = L"ProbeHeight";
    // With both flags set the length is still scaled once: the text 10 gives 15, and not 22.
    CXTPMarkupDependencyProperty* pWidth = CXTPMarkupDependencyProperty::Register(
        lpszWidth, CXTPMarkupInt::s_pMarkupType, TestMarkupNode::s_pMarkupType,
        new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagHorzDpiSensible |
                                                    CXTPMarkupPropertyMetadata::flagVertDpiSensible));
    CXTPMarkupDependencyProperty* pHeight = CXTPMarkupDependencyProperty::Register(
        lpszHeight, CXTPMarkupDouble::s_pMarkupType, TestMarkupNode::s_pMarkupType,
        new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagVertDpiSensible));
    CXTPMarkupBuilder builder(pAware);
    CXTPMarkupString text(L"10");
    CXTPMarkupAutoPtr width(builder.ConvertValue(pWidth, &text));
    // The inner cast turns the smart pointer into a plain one; dereferencing then gives an object
    // that converts to its number.
    EXPECT_EQ(15, *static_cast<CXTPMarkupInt*>(static_cast<CXTPMarkupObject*>(width)));
    CXTPMarkupAutoPtr height(builder.ConvertValue(pHeight, &text));
    EXPECT_DOUBLE_EQ(15.0, *static_cast<CXTPMarkupDouble*>(static_cast<CXTPMarkupObject*>(height)));
    CXTPMarkupBuilder plainBuilder(pPlain);
    CXTPMarkupAutoPtr plainWidth(plainBuilder.ConvertValue(pWidth, &text));
    EXPECT_EQ(10, *static_cast<CXTPMarkupInt*>(static_cast<CXTPMarkupObject*>(plainWidth)));

    DAVMarkupReleaseContext(&pAware);
    DAVMarkupReleaseContext(&pPlain);
}

TEST(MarkupContextTest, ImageTransparentColour)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    auto* pImages = new CXTPImageManager();
    // Means no mask colour. The context then falls back to green; a mask colour replaces that, and
    // a colour set on the context itself wins over both.
    pImages->SetMaskColor(static_cast<COLORREF>(-1));
    pContext->SetImageManager(pImages);
    EXPECT_EQ(pImages, pContext->GetImageManager());
    EXPECT_EQ(RGB(0, 0xFF, 0), pContext->GetImageTransparentColor());
    pImages->SetMaskColor(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), pContext->GetImageTransparentColor());
    pContext->SetImageTransparentColor(RGB(9, 8, 7));
    EXPECT_EQ(RGB(9, 8, 7), pContext->GetImageTransparentColor());
    // One reference is the test's and one the context's, so the test has to drop its own at the
    // end.
    EXPECT_EQ(2, pImages->m_dwRef);
    DAVMarkupReleaseContext(&pContext);
    EXPECT_EQ(1, pImages->m_dwRef);
    pImages->InternalRelease();
}

TEST(MarkupContextTest, RedrawRequestsReachTheHost)
{
    MarkupHostWindow host;
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(host.m_hWnd, FALSE);

    pContext->OnNeedsFullRedraw();
    EXPECT_EQ(1, MarkupHostWindow::s_nRedraws);
    EXPECT_EQ(CRect(0, 0, 200, 100), host.TakeInvalid());

    CXTPMarkupUIElement* pFirst = NewElement(pContext, CRect(10, 10, 30, 20));
    CXTPMarkupUIElement* pSecond = NewElement(pContext, CRect(50, 40, 60, 70));
    // An element asks for its own rectangle only, not the 200 by 100 client area that the full
    // redraw took.
    pFirst->InvalidateVisual();
    EXPECT_EQ(2, MarkupHostWindow::s_nRedraws);
    EXPECT_EQ(CRect(10, 10, 30, 20), host.TakeInvalid());

    // Frozen: the requests wait, then one notification.
    MarkupHostWindow::s_nRedraws = 0;
    pContext->FreezeUpdates();
    pFirst->InvalidateVisual();
    pSecond->InvalidateVisual();
    pContext->OnNeedsFullRedraw();
    EXPECT_EQ(0, MarkupHostWindow::s_nRedraws);
    EXPECT_TRUE(host.TakeInvalid().IsRectEmpty());
    // The waiting list holds a reference, so an element cannot be deleted between the request and
    // the unfreeze.
    EXPECT_EQ(2, pSecond->GetRefCount());
    pContext->UnfreezeUpdates();
    // Three requests end in one notification, and the list lets go of its elements.
    EXPECT_EQ(1, MarkupHostWindow::s_nRedraws);
    EXPECT_EQ(1, pSecond->GetRefCount());
    EXPECT_FALSE(pContext->IsUpdatesFrozen());

    DAVMarkupReleaseElement(&pFirst);
    DAVMarkupReleaseElement(&pSecond);
    DAVMarkupReleaseContext(&pContext);

    // Without a host nothing is asked for.
    CXTPMarkupContext* pHostless = DAVMarkupCreateContext(nullptr, FALSE);
    pHostless->OnNeedsFullRedraw();
    // Still the 1 from the unfreeze; the counter was not reset.
    EXPECT_EQ(1, MarkupHostWindow::s_nRedraws);
    DAVMarkupReleaseContext(&pHostless);
}

TEST(MarkupContextTest, MarkupContextAutomationObjectByName)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    CArray<LPCWSTR, LPCWSTR> arrNames;
    pContext->GetNamedItems(arrNames);
    ASSERT_EQ(1, arrNames.GetSize());
    EXPECT_STREQ(L"MarkupContext", arrNames[0]);
    IUnknown* pUnknown = nullptr;
    EXPECT_EQ(E_NOINTERFACE, pContext->GetNamedItemUnknown(L"Other", &pUnknown));
    ASSERT_EQ(S_OK, pContext->GetNamedItemUnknown(L"MarkupContext", &pUnknown));
    IDispatch* pDispatch = nullptr;
    ASSERT_EQ(S_OK, pUnknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch)));
    pUnknown->Release();

    // Looks the name up and then calls by id, the way a script would. A failed lookup is returned
    // as it is, which is how the unknown name further down gets DISP_E_UNKNOWNNAME.
    auto invoke = [&](LPCWSTR lpszName, WORD wFlags, VARIANT* pArg, VARIANT* pResult) {
        DISPID id = DISPID_UNKNOWN;
        LPOLESTR name = const_cast<LPOLESTR>(lpszName);
        HRESULT hr = pDispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id);
        if (FAILED(hr))
            return hr;
        DISPID putId = DISPID_PROPERTYPUT;
        DISPPARAMS params = {pArg, nullptr, pArg != nullptr ? 1u : 0u, 0};
        // COM wants the new value of a property passed as an argument named DISPID_PROPERTYPUT.
        if (wFlags == DISPATCH_PROPERTYPUT) {
            params.rgdispidNamedArgs = &putId;
            params.cNamedArgs = 1;
        }
        return pDispatch->Invoke(id, IID_NULL, 0, wFlags, &params, pResult, nullptr, nullptr);
    };

    VARIANT result;
    ::VariantInit(&result);
    EXPECT_EQ(S_OK, invoke(L"EnableGdiPlus", DISPATCH_PROPERTYGET, nullptr, &result));
    EXPECT_EQ(VT_BOOL, result.vt);
    EXPECT_EQ(VARIANT_TRUE, result.boolVal);
    VARIANT off;
    off.vt = VT_BOOL;
    off.boolVal = VARIANT_FALSE;
    // The lower-case spelling shows that names are looked up without regard to case.
    EXPECT_EQ(S_OK, invoke(L"enablegdiplus", DISPATCH_PROPERTYPUT, &off, nullptr));
    EXPECT_FALSE(pContext->IsGdiPlusEnabled());

    VARIANT tag;
    tag.vt = VT_BSTR;
    tag.bstrVal = ::SysAllocString(L"TestNode");
    EXPECT_EQ(S_OK, invoke(L"CreateObject", DISPATCH_METHOD, &tag, &result));
    ASSERT_EQ(VT_DISPATCH, result.vt);
    CXTPMarkupObject* pCreated = MarkupObjectFromDispatch(result.pdispVal, FALSE);
    EXPECT_EQ(TestMarkupNode::s_pMarkupType, pCreated->GetType());
    EXPECT_EQ(pContext, pCreated->GetMarkupContext());
    ::VariantClear(&result);
    ::VariantClear(&tag);
    tag.vt = VT_BSTR;
    tag.bstrVal = ::SysAllocString(L"NoSuchTag");
    // An unknown tag is no error: the call succeeds with a null object, so scripts have to test
    // the result.
    EXPECT_EQ(S_OK, invoke(L"CreateObject", DISPATCH_METHOD, &tag, &result));
    EXPECT_EQ(VT_DISPATCH, result.vt);
    EXPECT_EQ(nullptr, result.pdispVal);
    ::VariantClear(&tag);

    VARIANT empty;
    // VT_NULL is taken as no text, the same as the null pointer passed to ValidateXML directly.
    empty.vt = VT_NULL;
    EXPECT_EQ(S_OK, invoke(L"ValidateXML", DISPATCH_METHOD, &empty, &result));
    EXPECT_EQ(VT_BSTR, result.vt);
    EXPECT_STREQ(L"No Text To Parse.", result.bstrVal);
    ::VariantClear(&result);
    EXPECT_EQ(L"No Text To Parse.", pContext->ValidateXML(nullptr));

    EXPECT_EQ(S_OK, invoke(L"FreezeUpdates", DISPATCH_METHOD, nullptr, nullptr));
    EXPECT_TRUE(pContext->IsUpdatesFrozen());
    EXPECT_EQ(S_OK, invoke(L"UnfreezeUpdates", DISPATCH_METHOD, nullptr, nullptr));
    EXPECT_FALSE(pContext->IsUpdatesFrozen());
    EXPECT_EQ(DISP_E_UNKNOWNNAME, invoke(L"Nothing", DISPATCH_METHOD, nullptr, nullptr));

    // The automation object may outlive its context; it then answers errors.
    DAVMarkupReleaseContext(&pContext);
    // The object has to notice that its context is gone and must not use the old pointer.
    EXPECT_EQ(DISP_E_EXCEPTION, invoke(L"FreezeUpdates", DISPATCH_METHOD, nullptr, nullptr));
    pDispatch->Release();
}

TEST(MarkupContextTest, MessagesWithoutElementsDoNothing)
{
    MarkupHostWindow host;
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(host.m_hWnd, FALSE);
    // A marker value: unhandled messages must leave it alone, as checked further down.
    LRESULT lResult = 77;
    EXPECT_FALSE(DAVMarkupRelayContextMessage(pContext, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), &lResult));
    EXPECT_FALSE(DAVMarkupRelayContextMessage(nullptr, WM_MOUSEMOVE, 0, 0, &lResult));
    EXPECT_FALSE(DAVMarkupRelayMessage(static_cast<CXTPMarkupUIElement*>(nullptr), WM_LBUTTONDOWN, 0, 0, &lResult));
    EXPECT_EQ(nullptr, DAVMarkupElementContext(nullptr));

    // An element under the mouse gets the mouse-over state; leaving clears it.
    CXTPMarkupUIElement* pElement = NewElement(pContext, CRect(0, 0, 50, 50));
    // FALSE although the mouse-over state changed: the result says whether a handler took the
    // message, not whether it had an effect.
    EXPECT_FALSE(DAVMarkupRelayMessage(pElement, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), &lResult));
    EXPECT_EQ(pElement, pContext->GetMouseOver());
    EXPECT_TRUE(pElement->IsMouseOver());
    EXPECT_FALSE(DAVMarkupRelayMessage(pElement, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5), &lResult));
    EXPECT_FALSE(DAVMarkupRelayMessage(pElement, WM_MOUSEMOVE, 0, MAKELPARAM(80, 5), &lResult));
    EXPECT_EQ(nullptr, pContext->GetMouseOver());
    EXPECT_FALSE(pElement->IsMouseOver());
    EXPECT_EQ(77, lResult);

    // A released element is forgotten.
    DAVMarkupRelayMessage(pElement, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), &lResult);
    // The mouse move above also made the element the active one, so the release has two pointers
    // to clear.
    EXPECT_EQ(pElement, pContext->GetActiveElement());
    DAVMarkupReleaseElement(&pElement);
    EXPECT_EQ(nullptr, pContext->GetMouseOver());
    EXPECT_EQ(nullptr, pContext->GetActiveElement());
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupContextTest, ToolTipToolIsTheNearestElementWithATextTip)
{
    MarkupHostWindow host;
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(host.m_hWnd, FALSE);
    CXTPMarkupUIElement* pElement = NewElement(pContext, CRect(10, 20, 50, 60));
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(-1, pContext->GetToolAtCursor(&ti));

    LRESULT lResult = 0;
    DAVMarkupRelayMessage(pElement, WM_MOUSEMOVE, 0, MAKELPARAM(15, 25), &lResult);
    ASSERT_EQ(pElement, pContext->GetMouseOver());
    // The result is -1 both with nothing under the mouse and with an element that has no text tip.
    EXPECT_EQ(-1, pContext->GetToolAtCursor(&ti));
    pElement->SetValue(CXTPMarkupInputElement::m_pToolTipProperty, new CXTPMarkupInt(3)); // not a text
    EXPECT_EQ(-1, pContext->GetToolAtCursor(&ti));
    pElement->SetValue(CXTPMarkupInputElement::m_pToolTipProperty, new CXTPMarkupString(L"Tip"));
    // The element's address serves as the tool id, so moving to another element gives the tool tip
    // a new tool.
    EXPECT_EQ(reinterpret_cast<INT_PTR>(pElement), pContext->GetToolAtCursor(&ti));
    EXPECT_EQ(host.m_hWnd, ti.hwnd);
    EXPECT_EQ(CRect(10, 20, 50, 60), CRect(ti.rect));
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(pElement), ti.uId);
    // The text may be given as a callback marker, which must not be freed, or as a heap copy,
    // which the caller frees.
    if (ti.lpszText != LPSTR_TEXTCALLBACKW && ti.lpszText != nullptr) {
        EXPECT_STREQ(L"Tip", ti.lpszText);
        ::free(ti.lpszText);
    }
    DAVMarkupReleaseElement(&pElement);
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupContextTest, AssignPropertyConvertsText)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    CXTPMarkupBuilder builder(pContext);
    CXTPMarkupAutoPtr node(pContext->CreateMarkupObject(TestMarkupNode::s_pMarkupType));
    CXTPMarkupString text(L"12");
    // The text is converted to the property's type, and the new integer is stored, so the string
    // on the stack is not kept.
    node->AssignProperty(&builder, TestMarkupNode::m_pPlainProperty, &text);
    EXPECT_EQ(12, *static_cast<CXTPMarkupInt*>(node->GetValue(TestMarkupNode::m_pPlainProperty)));
    auto* pValue = new CXTPMarkupInt(4);
    // Already of the right type, so this very object is stored and not a copy.
    node->AssignProperty(&builder, TestMarkupNode::m_pPlainProperty, pValue);
    EXPECT_EQ(2, pValue->GetRefCount()); // the store's and the caller's
    pValue->Release();
    CXTPMarkupString bad(L"twelve");
    // Starts empty, so a missing exception fails the comparison below.
    WCHAR szMessage[256] = {};
    try {
        node->AssignProperty(&builder, CXTPMarkupInputElement::m_pIsMouseOverProperty, &bad);
    } catch (CException* pException) {
        pException->GetErrorMessage(szMessage, 256);
        pException->Delete();
    }
    EXPECT_STREQ(L"Cannot convert string in attribute 'IsMouseOver' to object of type 'CXTPMarkupBool'", szMessage);
    // Without this the node would live to the end of the scope and keep the context alive past its
    // release.
    node = nullptr;
    DAVMarkupReleaseContext(&pContext);
}
