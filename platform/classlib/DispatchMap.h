#pragma once
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>
#include <tuple>
#include <type_traits>
#include <utility>

// Dispatch maps: a command target with automation members lists them in a
// static table per class. An entry names the member, its fixed DISPID, how
// it is called (method, property get, property put) and a thunk that unpacks
// the DISPPARAMS into a member function call. Each table chains to the base
// class's table, so a class answers its bases' members too. The class's
// IDispatch (CCmdTarget::GetIDispatch) resolves names through
// GetIDsOfNames and calls through Invoke.

class CCmdTarget;

struct AFX_DISPMAP_ENTRY
{
    LPCWSTR lpszName; // null ends the table
    DISPID dispid;
    WORD wFlags; // DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT
    HRESULT (*pfnInvoke)(CCmdTarget* pTarget, DISPPARAMS* pParams, VARIANT* pResult);
};

struct AFX_DISPMAP
{
    const AFX_DISPMAP* (*pfnGetBaseMap)(); // null at the root
    const AFX_DISPMAP_ENTRY* pEntries;
};

// A command target with a dispatch map derives from this as well; the
// class library's IDispatch finds the map through it.
class CDispatchMapSource
{
public:
    virtual ~CDispatchMapSource() = default;
    virtual const AFX_DISPMAP* GetDispatchMap() const = 0;
    // The table of a class without members of its own: ends every chain.
    static const AFX_DISPMAP* GetThisDispatchMap();
};

// The argument and result conversions of the thunks.
namespace AfxDispatch {

// Argument nIndex (0 = first) of the call; DISPPARAMS hold them in reverse.
HRESULT GetArgument(DISPPARAMS* pParams, UINT nIndex, VARTYPE vt, VARIANT* pOut);

template <class T>
struct Arg;
template <>
struct Arg<long>
{
    static constexpr VARTYPE vt = VT_I4;
    static long From(const VARIANT& v) { return v.lVal; }
};
template <>
struct Arg<int>
{
    static constexpr VARTYPE vt = VT_I4;
    static int From(const VARIANT& v) { return static_cast<int>(v.lVal); }
};
template <>
struct Arg<bool>
{
    static constexpr VARTYPE vt = VT_BOOL;
    static bool From(const VARIANT& v) { return v.boolVal != VARIANT_FALSE; }
};
template <>
struct Arg<double>
{
    static constexpr VARTYPE vt = VT_R8;
    static double From(const VARIANT& v) { return v.dblVal; }
};
template <>
struct Arg<LPCWSTR>
{
    static constexpr VARTYPE vt = VT_BSTR;
    // Null for a null or empty argument.
    static LPCWSTR From(const VARIANT& v) { return v.bstrVal; }
};
template <>
struct Arg<LPDISPATCH>
{
    static constexpr VARTYPE vt = VT_DISPATCH;
    static LPDISPATCH From(const VARIANT& v) { return v.pdispVal; }
};

// Any variant, copied (by-reference variants dereferenced).
template <>
struct Arg<VARIANT*>
{
    static constexpr VARTYPE vt = VT_VARIANT;
    static VARIANT* From(VARIANT& v) { return &v; }
};
// A 32-bit integer the member writes back; null when the caller passed none.
template <>
struct Arg<long*>
{
    static constexpr VARTYPE vt = VT_BYREF | VT_I4;
    static long* From(const VARIANT& v) { return v.plVal; }
};

inline void SetResult(VARIANT* pResult, long value)
{
    pResult->vt = VT_I4;
    pResult->lVal = value;
}
inline void SetResult(VARIANT* pResult, int value)
{
    SetResult(pResult, static_cast<long>(value));
}
inline void SetResult(VARIANT* pResult, bool value)
{
    pResult->vt = VT_BOOL;
    pResult->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}
inline void SetResult(VARIANT* pResult, double value)
{
    pResult->vt = VT_R8;
    pResult->dblVal = value;
}
// Takes over the string (the caller of Invoke frees it).
inline void SetResult(VARIANT* pResult, BSTR value)
{
    pResult->vt = VT_BSTR;
    pResult->bstrVal = value;
}
// Takes over the reference the member added.
inline void SetResult(VARIANT* pResult, LPDISPATCH value)
{
    pResult->vt = VT_DISPATCH;
    pResult->pdispVal = value;
}

// Takes over the variant.
inline void SetResult(VARIANT* pResult, const VARIANT& value)
{
    *pResult = value;
}

template <class T>
struct MemberTraits;
template <class C, class R, class... A>
struct MemberTraits<R (C::*)(A...)>
{
    using Class = C;
    using Result = R;
    using Args = std::tuple<A...>;
};

template <auto pfn, size_t... I>
HRESULT Call(CCmdTarget* pTarget, DISPPARAMS* pParams, VARIANT* pResult, std::index_sequence<I...>)
{
    using Traits = MemberTraits<decltype(pfn)>;
    using Args = typename Traits::Args;
    if (pParams == nullptr || pParams->cArgs != sizeof...(I))
        return DISP_E_BADPARAMCOUNT;
    VARIANT args[sizeof...(I) + 1];
    for (VARIANT& v : args)
        ::VariantInit(&v);
    HRESULT hr = S_OK;
    ((hr = SUCCEEDED(hr) ? GetArgument(pParams, I, Arg<std::tuple_element_t<I, Args>>::vt, &args[I]) : hr), ...);
    if (SUCCEEDED(hr)) {
        auto* pObject = dynamic_cast<typename Traits::Class*>(pTarget);
        if (pObject == nullptr) {
            hr = E_UNEXPECTED;
        } else if constexpr (std::is_void_v<typename Traits::Result>) {
            (pObject->*pfn)(Arg<std::tuple_element_t<I, Args>>::From(args[I])...);
        } else {
            auto result = (pObject->*pfn)(Arg<std::tuple_element_t<I, Args>>::From(args[I])...);
            if (pResult != nullptr)
                SetResult(pResult, result);
            else if constexpr (std::is_same_v<decltype(result), LPDISPATCH>) {
                if (result != nullptr)
                    result->Release();
            } else if constexpr (std::is_same_v<decltype(result), BSTR>) {
                ::SysFreeString(result);
            } else if constexpr (std::is_same_v<decltype(result), VARIANT>) {
                ::VariantClear(&result);
            }
        }
    }
    for (VARIANT& v : args)
        ::VariantClear(&v);
    return hr;
}

template <auto pfn>
HRESULT Invoke(CCmdTarget* pTarget, DISPPARAMS* pParams, VARIANT* pResult)
{
    using Args = typename MemberTraits<decltype(pfn)>::Args;
    return Call<pfn>(pTarget, pParams, pResult, std::make_index_sequence<std::tuple_size_v<Args>>());
}

} // namespace AfxDispatch

#define DECLARE_DISPATCH_MAP()                      \
public:                                             \
    static const AFX_DISPMAP* GetThisDispatchMap(); \
    const AFX_DISPMAP* GetDispatchMap() const override;

#define BEGIN_DISPATCH_MAP(theClass, theBase)                \
    const AFX_DISPMAP* theClass::GetDispatchMap() const      \
    {                                                        \
        return GetThisDispatchMap();                         \
    }                                                        \
    const AFX_DISPMAP* theClass::GetThisDispatchMap()        \
    {                                                        \
        using ThisDispatchClass [[maybe_unused]] = theClass; \
        typedef theBase TheBaseDispatchClass;                \
        static const AFX_DISPMAP_ENTRY _dispatchEntries[] = {
// A method called by name; pfn is a member function of the class.
#define DISP_FUNCTION_ID(szName, dispid, pfn) \
    {szName, dispid, DISPATCH_METHOD, &AfxDispatch::Invoke<&ThisDispatchClass::pfn>},
// A property read through pfnGet and, unless null-named, written through pfnSet.
#define DISP_PROPERTY_GET_ID(szName, dispid, pfnGet) \
    {szName, dispid, DISPATCH_PROPERTYGET, &AfxDispatch::Invoke<&ThisDispatchClass::pfnGet>},
#define DISP_PROPERTY_PUT_ID(szName, dispid, pfnSet) \
    {szName, dispid, DISPATCH_PROPERTYPUT, &AfxDispatch::Invoke<&ThisDispatchClass::pfnSet>},

#define END_DISPATCH_MAP()                                                                                    \
    {                                                                                                         \
        nullptr, 0, 0, nullptr                                                                                \
    }                                                                                                         \
    }                                                                                                         \
    ;                                                                                                         \
    static const AFX_DISPMAP dispatchMap = {&TheBaseDispatchClass::GetThisDispatchMap, &_dispatchEntries[0]}; \
    return &dispatchMap;                                                                                      \
    }
