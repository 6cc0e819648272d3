/*
 * Calls C++ methods through IDispatch by way of dispatch maps, as a scripting client would.
 * GetIDsOfNames turns a name into an id, and Invoke finds the entry for that id and the call
 * flags, converts the arguments and runs the method. The derived map continues into the base map,
 * so one object answers for the members of both classes. Wrong names, argument counts, types and
 * thrown exceptions are expected back as HRESULTs. The targets live on the heap and end with
 * InternalRelease.
 */
#include <gtest/gtest.h>

#include <oaidl.h>
#include <string>
#include <vector>

#include "platform/classlib/CCmdTarget.h"
#include "platform/classlib/COleException.h"
#include "platform/classlib/DispatchMap.h"

namespace {

// A base with one property and a derived class with methods of its own.
class CounterTarget : public CCmdTarget, public CDispatchMapSource
{
public:
    // Has to run before GetIDispatch is used on the object.
    CounterTarget() { EnableAutomation(); }

    long GetValue() { return m_nValue; }
    void SetValue(long nValue) { m_nValue = nValue; }

    long m_nValue = 0;

    DECLARE_DISPATCH_MAP()
};

// Both entries share a name and the id 10; the flags passed to Invoke decide between reading and
// writing.
BEGIN_DISPATCH_MAP(CounterTarget, CDispatchMapSource)
    DISP_PROPERTY_GET_ID(L"Value", 10, GetValue)
    DISP_PROPERTY_PUT_ID(L"Value", 10, SetValue)
END_DISPATCH_MAP()

class GreeterTarget : public CounterTarget
{
public:
    // The returned string passes to the caller, who frees it by clearing the result variant. A
    // null name becomes "nobody", and a count of zero or less gives an empty string.
    BSTR Greet(LPCWSTR lpszName, int nTimes)
    {
        std::wstring str;
        for (int i = 0; i < nTimes; ++i)
            str += std::wstring(L"Hi ") + (lpszName != nullptr ? lpszName : L"nobody");
        return ::SysAllocString(str.c_str());
    }
    // A negative value leaves by exception, which Invoke must turn into an error code, since a C++
    // exception may not cross a COM call.
    double Half(double dValue)
    {
        if (dValue < 0)
            AfxThrowOleException(E_INVALIDARG);
        return dValue / 2;
    }
    bool IsSelf(LPDISPATCH pDispatch) { return FromIDispatch(pDispatch) == this; }

    DECLARE_DISPATCH_MAP()
};

// Naming CounterTarget as the base lets a lookup that fails here go on to its map, which is how
// "Value" is found on a greeter.
BEGIN_DISPATCH_MAP(GreeterTarget, CounterTarget)
    DISP_FUNCTION_ID(L"Greet", 1, Greet)
    DISP_FUNCTION_ID(L"Half", 2, Half)
    DISP_FUNCTION_ID(L"IsSelf", 3, IsSelf)
END_DISPATCH_MAP()

VARIANT MakeVariant(VARTYPE vt)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = vt;
    return v;
}

} // namespace

TEST(DispatchMapTest, NamesAndCallsThroughIDispatch)
{
    auto* pTarget = new GreeterTarget();
    // FALSE takes no extra reference, so pDispatch is not released separately and is valid only as
    // long as pTarget.
    IDispatch* pDispatch = pTarget->GetIDispatch(FALSE);

    struct NameCase
    {
        LPCWSTR lpszName;
        HRESULT hr;
        DISPID dispid;
    };
    // Names match regardless of case: "half" finds Half and "VALUE" finds Value.
    const NameCase names[] = {
        {L"Greet", S_OK, 1},
        {L"half", S_OK, 2},
        {L"VALUE", S_OK, 10},
        {L"Other", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
    };
    for (const NameCase& c : names) {
        LPOLESTR name = const_cast<LPOLESTR>(c.lpszName);
        DISPID id = 0;
        EXPECT_EQ(c.hr, pDispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id)) << static_cast<int>(&c - names);
        EXPECT_EQ(c.dispid, id);
    }

    // The variants are copied bit by bit and not cleared here, so strings inside them still belong
    // to the calling test.
    auto invoke = [&](DISPID id, WORD wFlags, std::vector<VARIANT> args, VARIANT* pResult, EXCEPINFO* pExcep) {
        // IDispatch expects the arguments last to first: {name, times} is sent as {times, name}.
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        DISPID putId = DISPID_PROPERTYPUT;
        DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()),
                             0};
        // A property put must pass its new value as an argument named DISPID_PROPERTYPUT.
        if (wFlags == DISPATCH_PROPERTYPUT) {
            params.rgdispidNamedArgs = &putId;
            params.cNamedArgs = 1;
        }
        return pDispatch->Invoke(id, IID_NULL, 0, wFlags, &params, pResult, pExcep, nullptr);
    };

    VARIANT name = MakeVariant(VT_BSTR);
    name.bstrVal = ::SysAllocString(L"Ann");
    VARIANT times = MakeVariant(VT_BSTR); // converted to a number
    times.bstrVal = ::SysAllocString(L"2");
    VARIANT result;
    ::VariantInit(&result);
    EXPECT_EQ(S_OK, invoke(1, DISPATCH_METHOD, {name, times}, &result, nullptr));
    EXPECT_EQ(VT_BSTR, result.vt);
    EXPECT_STREQ(L"Hi AnnHi Ann", result.bstrVal);
    ::VariantClear(&result);
    // VT_NULL reaches the method as a null string pointer, so Greet falls back to "nobody".
    EXPECT_EQ(S_OK, invoke(1, DISPATCH_METHOD, {MakeVariant(VT_NULL), times}, &result, nullptr));
    EXPECT_STREQ(L"Hi nobodyHi nobody", result.bstrVal);
    ::VariantClear(&result);
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, invoke(1, DISPATCH_METHOD, {name}, &result, nullptr));
    VARIANT letters = MakeVariant(VT_BSTR);
    letters.bstrVal = ::SysAllocString(L"two");
    EXPECT_EQ(DISP_E_TYPEMISMATCH, invoke(1, DISPATCH_METHOD, {name, letters}, &result, nullptr));
    ::VariantClear(&name);
    ::VariantClear(&times);
    ::VariantClear(&letters);

    // The base class's property, read and written.
    VARIANT seven = MakeVariant(VT_I4);
    seven.lVal = 7;
    EXPECT_EQ(S_OK, invoke(10, DISPATCH_PROPERTYPUT, {seven}, nullptr, nullptr));
    EXPECT_EQ(7, pTarget->m_nValue);
    // Some clients cannot tell a property read from a method call and send both flags; the
    // property must still be found.
    EXPECT_EQ(S_OK, invoke(10, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {}, &result, nullptr));
    EXPECT_EQ(VT_I4, result.vt);
    EXPECT_EQ(7, result.lVal);
    // Id 1 exists but only as a method, and 99 is in neither map; both give the same error.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, invoke(1, DISPATCH_PROPERTYPUT, {seven}, nullptr, nullptr));
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, invoke(99, DISPATCH_METHOD, {}, &result, nullptr));

    // A thrown class-library exception becomes the caller's error.
    VARIANT minus = MakeVariant(VT_R8);
    minus.dblVal = -1;
    EXCEPINFO excep = {};
    // Half throws for -1. The call itself reports DISP_E_EXCEPTION, while the thrown code arrives
    // in excep.scode; the description string is the caller's to free.
    EXPECT_EQ(DISP_E_EXCEPTION, invoke(2, DISPATCH_METHOD, {minus}, &result, &excep));
    EXPECT_EQ(E_INVALIDARG, excep.scode);
    ::SysFreeString(excep.bstrDescription);

    VARIANT self = MakeVariant(VT_DISPATCH);
    // A borrowed pointer without its own reference, so this variant must not be cleared: that
    // would release the target too early.
    self.pdispVal = pDispatch;
    EXPECT_EQ(S_OK, invoke(3, DISPATCH_METHOD, {self}, &result, nullptr));
    EXPECT_EQ(VT_BOOL, result.vt);
    EXPECT_EQ(VARIANT_TRUE, result.boolVal);
    // Still the one reference from construction, so the calls above have left none behind.
    EXPECT_EQ(1, pTarget->m_dwRef);
    pTarget->InternalRelease();
}

TEST(DispatchMapTest, TargetsWithoutAMapAnswerNothing)
{
    // A plain CCmdTarget has no map of its own, and lookups must fail with the usual codes.
    auto* pTarget = new CCmdTarget();
    pTarget->EnableAutomation();
    IDispatch* pDispatch = pTarget->GetIDispatch(FALSE);
    LPOLESTR name = const_cast<LPOLESTR>(L"Anything");
    DISPID id = 0;
    EXPECT_EQ(DISP_E_UNKNOWNNAME, pDispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id));
    DISPPARAMS params = {nullptr, nullptr, 0, 0};
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND,
              pDispatch->Invoke(0, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr));
    pTarget->InternalRelease();
}
