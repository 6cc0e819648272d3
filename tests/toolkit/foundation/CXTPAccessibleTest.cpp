/*
 * Tests the accessibility mix-in through a small window that answers only its name. One test feeds
 * variants straight to the child index conversion, one calls the interface embedded in the window,
 * and one goes the way a client does: oleacc sends WM_GETOBJECT, the window procedure hands out
 * the object, and the client calls it. The interface map of the probe ties the interface id to
 * that embedded object.
 */
#include <gtest/gtest.h>

#include <oleacc.h>

#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPAccessible.h"

namespace {

const IID kIIDAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// A window that names itself and leaves every other answer to the mix-in.
class AccessibleProbe : public CWnd, public CXTPAccessible
{
public:
    AccessibleProbe() { CreateEx(0, L"STATIC", L"probe", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0); }
    ~AccessibleProbe() override { DestroyWindow(); }

    HRESULT GetAccessibleName(VARIANT varChild, BSTR* pszName) override
    {
        // Only the window itself has a name here; a child index, or a variant that converts to -1,
        // is refused before the output is touched.
        if (GetChildIndex(&varChild) != 0)
            return E_INVALIDARG;
        *pszName = ::SysAllocString(L"Probe");
        return S_OK;
    }
    // Names the object whose interface map and reference count stand behind the embedded
    // interface.
    CCmdTarget* GetAccessibleCmdTarget() override { return this; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // OBJID_CLIENT is a negative 32-bit value. Cutting lParam to LONG makes the comparison
        // hold however the upper half of a 64-bit lParam was filled.
        if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT)
            return LresultFromObject(kIIDAccessible, wParam, &m_xAccessible);
        return CWnd::WindowProc(message, wParam, lParam);
    }

    DECLARE_INTERFACE_MAP()
};

// Without this entry a QueryInterface for the accessible interface would not find m_xAccessible.
BEGIN_INTERFACE_MAP(AccessibleProbe, CWnd)
    INTERFACE_PART(AccessibleProbe, kIIDAccessible, Accessible)
END_INTERFACE_MAP()

VARIANT Variant(VARTYPE vt)
{
    VARIANT v;
    ::VariantInit(&v);
    // Sets just the type; the caller fills the value member that belongs to it.
    v.vt = vt;
    return v;
}

} // namespace

TEST(CXTPAccessibleTest, ChildIndexOfVariants)
{
    SHORT sValue = 7;
    LONG lValue = 9;
    VARIANT inner = Variant(VT_I4);
    inner.lVal = 5;
    VARIANT outer = Variant(VT_BYREF | VT_VARIANT);
    outer.pvarVal = &inner;
    // Two references deep: outerOuter leads to outer, which leads to inner with the value 5, so
    // the conversion has to follow the whole chain.
    VARIANT outerOuter = Variant(VT_BYREF | VT_VARIANT);
    outerOuter.pvarVal = &outer;

    struct Case
    {
        VARIANT v;
        long nExpected;
    };
    Case cases[] = {
        {Variant(VT_EMPTY), 0},
        {Variant(VT_I2), 3},
        {Variant(VT_I4), 4},
        {Variant(VT_BYREF | VT_I2), 7},
        {Variant(VT_BYREF | VT_I4), 9},
        {Variant(VT_BYREF | VT_I4), -1}, // a null reference
        {outer, 5},
        {outerOuter, 5},
        {Variant(VT_BSTR), -1},
        {Variant(VT_UI4), -1},
        {Variant(VT_BYREF | VT_VARIANT), -1}, // pointing nowhere
    };
    // The values are filled in by position, so these indexes must follow the order of the table.
    // Entry 3, for example, is the short reference that points at sValue and yields 7.
    cases[1].v.iVal = 3;
    cases[2].v.lVal = 4;
    cases[3].v.piVal = &sValue;
    cases[4].v.plVal = &lValue;
    cases[5].v.plVal = nullptr;
    cases[8].v.bstrVal = nullptr;
    cases[10].v.pvarVal = nullptr;
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].nExpected, CXTPAccessible::GetChildIndex(&cases[i].v)) << i;
    // A null variant pointer counts as unusable too and gives -1.
    EXPECT_EQ(-1, CXTPAccessible::GetChildIndex(nullptr));
}

TEST(CXTPAccessibleTest, DefaultsAnswerNotImplemented)
{
    AccessibleProbe probe;
    IAccessible* pAccessible = &probe.m_xAccessible;
    // An empty variant converts to index 0, so the name request below is taken as one for the
    // window itself.
    VARIANT self = Variant(VT_EMPTY);
    BSTR bstr = nullptr;
    ASSERT_EQ(S_OK, pAccessible->get_accName(self, &bstr));
    EXPECT_STREQ(L"Probe", bstr);
    ::SysFreeString(bstr);
    VARIANT result = Variant(VT_EMPTY);
    long n = 0;
    EXPECT_EQ(E_NOTIMPL, pAccessible->get_accRole(self, &result));
    EXPECT_EQ(E_NOTIMPL, pAccessible->get_accChildCount(&n));
    EXPECT_EQ(E_NOTIMPL, pAccessible->accDoDefaultAction(self));
    EXPECT_EQ(E_NOTIMPL, pAccessible->put_accValue(self, nullptr));
    // Focus and selection differ from the other defaults: they answer S_FALSE, which is a success
    // code, so a caller testing with SUCCEEDED goes on.
    EXPECT_EQ(S_FALSE, pAccessible->get_accFocus(&result));
    EXPECT_EQ(S_FALSE, pAccessible->get_accSelection(&result));
    UINT nCount = 0;
    EXPECT_EQ(E_NOTIMPL, pAccessible->GetTypeInfoCount(&nCount));

    // COM identity and counting are the window's command target's.
    const LONG nRef = probe.m_dwRef;
    IUnknown* pUnknown = nullptr;
    ASSERT_EQ(S_OK, pAccessible->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnknown)));
    // Asking for IUnknown gives back the address of the accessible part itself, so the two
    // pointers can be compared for identity.
    EXPECT_EQ(static_cast<IUnknown*>(pAccessible), pUnknown);
    EXPECT_EQ(nRef + 1, probe.m_dwRef);
    pUnknown->Release();
    EXPECT_EQ(nRef, probe.m_dwRef);
}

TEST(CXTPAccessibleTest, TheObjectComesBackThroughOleacc)
{
    ::CoInitialize(nullptr);
    {
        // The inner scope destroys the window before COM is closed.
        AccessibleProbe probe;
        IAccessible* pAccessible = nullptr;
        // The call sends WM_GETOBJECT to the probe, whose window procedure returns the object
        // packed into the message result.
        ASSERT_EQ(S_OK, probe.AccessibleObjectFromWindow(probe.m_hWnd, OBJID_CLIENT, kIIDAccessible,
                                                         reinterpret_cast<void**>(&pAccessible)));
        ASSERT_NE(nullptr, pAccessible);
        // CHILDID_SELF is 0, so this integer variant passes the same check in GetAccessibleName as
        // the empty one did above.
        VARIANT self = Variant(VT_I4);
        self.lVal = CHILDID_SELF;
        BSTR bstr = nullptr;
        EXPECT_EQ(S_OK, pAccessible->get_accName(self, &bstr));
        EXPECT_STREQ(L"Probe", bstr);
        ::SysFreeString(bstr);
        VARIANT role = Variant(VT_EMPTY);
        EXPECT_EQ(E_NOTIMPL, pAccessible->get_accRole(self, &role));
        // Each successful call hands over a reference of its own, so both are released before the
        // window goes.
        pAccessible->Release();
        // Bound once, kept: a second call works the same way.
        probe.NotifyWinEvent(EVENT_OBJECT_FOCUS, probe.m_hWnd, OBJID_CLIENT, CHILDID_SELF);
        EXPECT_EQ(S_OK, probe.AccessibleObjectFromWindow(probe.m_hWnd, OBJID_CLIENT, kIIDAccessible,
                                                         reinterpret_cast<void**>(&pAccessible)));
        pAccessible->Release();
    }
    ::CoUninitialize();
}
