/*
 * Lets a toolkit object answer Active Accessibility clients and raise accessibility events. A
 * client's call enters the nested XAccessible, which forwards it to the matching virtual operation
 * of its owner; the defaults here supply no data, so a derived class overrides what it can answer.
 * Identity and lifetime go through the command target that the owner returns. Functions of oleacc
 * and user32 are looked up on first use and kept per object, and a failed lookup is recorded in
 * the module handle itself, so later calls give up at once.
 */
#include "toolkit/foundation/CXTPAccessible.h"

#include "platform/classlib/CCmdTarget.h"

namespace {

// Kept apart from null: null means not tried yet, this value means tried and failed. It is no real
// module, so it must be ruled out before a handle is used or freed.
const HMODULE kUnavailable = reinterpret_cast<HMODULE>(static_cast<INT_PTR>(-1));

} // namespace

CXTPAccessible::CXTPAccessible() = default;

CXTPAccessible::~CXTPAccessible()
{
    // Only oleacc is freed, because LoadLibrary took a reference to it. m_hUser32 comes from
    // GetModuleHandle, which takes none.
    if (m_hOleAcc != nullptr && m_hOleAcc != kUnavailable)
        ::FreeLibrary(m_hOleAcc);
}

// An override for an object that stands for a window can pass the call on to
// GetWindowAccessibleParent.
HRESULT CXTPAccessible::GetAccessibleParent(IDispatch**)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetWindowAccessibleParent(HWND hWnd, DWORD dwObjectID, IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    // The out pointer is already null here, so this success code comes with no object to release.
    if (hWnd == nullptr)
        return S_FALSE;
    return AccessibleObjectFromWindow(hWnd, dwObjectID, IID_IDispatch, reinterpret_cast<void**>(ppdispParent));
}

HRESULT CXTPAccessible::GetAccessibleChildCount(long*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleChild(VARIANT, IDispatch**)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleName(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleValue(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleDescription(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleRole(VARIANT, VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleState(VARIANT, VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleHelp(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleHelpTopic(BSTR*, VARIANT, long*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleKeyboardShortcut(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

// S_FALSE is a success code: a client reads it as no child having the focus, not as a missing
// feature. The selection below answers the same way.
HRESULT CXTPAccessible::GetAccessibleFocus(VARIANT*)
{
    return S_FALSE;
}

HRESULT CXTPAccessible::GetAccessibleSelection(VARIANT*)
{
    return S_FALSE;
}

HRESULT CXTPAccessible::GetAccessibleDefaultAction(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::AccessibleSelect(long, VARIANT)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::AccessibleLocation(long*, long*, long*, long*, VARIANT)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::AccessibleNavigate(long, VARIANT, VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::AccessibleHitTest(long, long, VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::AccessibleDoDefaultAction(VARIANT)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::PutAccessibleName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::PutAccessibleValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

// With no target there is no COM identity: XAccessible then refuses QueryInterface, and its AddRef
// and Release count nothing. The target is asked for anew on each of those calls, so an override
// has to keep returning the same one, or references would be added to one object and taken off
// another.
CCmdTarget* CXTPAccessible::GetAccessibleCmdTarget()
{
    return nullptr;
}

void CXTPAccessible::NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild)
{
    if (m_hUser32 == kUnavailable)
        return;
    if (m_hUser32 == nullptr)
        m_hUser32 = ::GetModuleHandleW(L"user32.dll");
    if (m_pfnNotifyWinEvent == nullptr && m_hUser32 != nullptr)
        m_pfnNotifyWinEvent =
            reinterpret_cast<PFNNOTIFYWINEVENT>(reinterpret_cast<void*>(::GetProcAddress(m_hUser32, "NotifyWinEvent")));
    // Reached when the module or the export is missing. Marking the module ends the search, and
    // later events are dropped without an error.
    if (m_pfnNotifyWinEvent == nullptr) {
        m_hUser32 = kUnavailable;
        return;
    }
    m_pfnNotifyWinEvent(event, hwnd, idObject, idChild);
}

// *ppfn goes in and out: a pointer bound earlier skips the lookup. Callers pass a local copy and
// store it in their member only after TRUE.
BOOL CXTPAccessible::BindOleAcc(LPCSTR lpszName, void** ppfn)
{
    if (m_hOleAcc == kUnavailable)
        return FALSE;
    if (m_hOleAcc == nullptr) {
        m_hOleAcc = ::LoadLibraryW(L"oleacc.dll");
        if (m_hOleAcc == nullptr) {
            m_hOleAcc = kUnavailable;
            return FALSE;
        }
    }
    if (*ppfn == nullptr)
        *ppfn = reinterpret_cast<void*>(::GetProcAddress(m_hOleAcc, lpszName));
    // One missing export gives up the whole DLL, and both cached pointers are cleared because they
    // would point into an unloaded module. If AccessibleObjectFromWindow was bound earlier and
    // LresultFromObject is then not found, both return E_FAIL from then on.
    if (*ppfn == nullptr) {
        ::FreeLibrary(m_hOleAcc);
        m_hOleAcc = kUnavailable;
        m_pfnAccessibleObjectFromWindow = nullptr;
        m_pfnLresultFromObject = nullptr;
        return FALSE;
    }
    return TRUE;
}

HRESULT CXTPAccessible::AccessibleObjectFromWindow(HWND hwnd, DWORD dwObjectID, REFIID riid, void** ppvObject)
{
    void* pfn = reinterpret_cast<void*>(m_pfnAccessibleObjectFromWindow);
    if (!BindOleAcc("AccessibleObjectFromWindow", &pfn))
        return E_FAIL;
    m_pfnAccessibleObjectFromWindow = reinterpret_cast<PFNACCESSIBLEOBJECTFROMWINDOW>(pfn);
    return m_pfnAccessibleObjectFromWindow(hwnd, dwObjectID, riid, ppvObject);
}

LRESULT CXTPAccessible::LresultFromObject(REFIID riid, WPARAM wParam, IUnknown* punk)
{
    void* pfn = reinterpret_cast<void*>(m_pfnLresultFromObject);
    if (!BindOleAcc("LresultFromObject", &pfn))
        return E_FAIL;
    // Has to come before the result is made, since a client in another process needs the
    // marshaling support to turn that result into an interface.
    EnsureAccessibleMarshaling();
    m_pfnLresultFromObject = reinterpret_cast<PFNLRESULTFROMOBJECT>(pfn);
    return m_pfnLresultFromObject(riid, wParam, punk);
}

void CXTPAccessible::EnsureAccessibleMarshaling()
{
    // A client in another process reaches the object through a proxy. Where
    // the system has none registered for IAccessible (Wine), the automation
    // marshaler serves it from the registered Accessibility type library.
    CLSID clsid;
    // A proxy that is already registered is left in place, including one from an earlier call in
    // this process.
    if (SUCCEEDED(::CoGetPSClsid(IID_IAccessible, &clsid)))
        return;
    static const CLSID kAutomationMarshaler = {0x00020424, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    ::CoRegisterPSClsid(IID_IAccessible, kAutomationMarshaler);
}

long CXTPAccessible::GetChildIndex(const VARIANT* pvar)
{
    // Each pass either returns or steps to an inner VARIANT. A VT_BYREF|VT_VARIANT that points to
    // a VT_I4 of 3 takes two passes and gives 3; if its inner pointer is null, the loop ends and
    // the result is -1.
    while (pvar != nullptr) {
        switch (pvar->vt) {
        case VT_EMPTY:
            return 0;
        case VT_I2:
            return pvar->iVal;
        case VT_I4:
            return pvar->lVal;
        case VT_BYREF | VT_I2:
            return pvar->piVal != nullptr ? *pvar->piVal : -1;
        case VT_BYREF | VT_I4:
            return pvar->plVal != nullptr ? *pvar->plVal : -1;
        case VT_BYREF | VT_VARIANT:
            pvar = pvar->pvarVal;
            // Leaves only the switch; the loop then looks at the inner VARIANT.
            break;
        default:
            return -1;
        }
    }
    return -1;
}

// The interface: COM identity from the command target, every method an
// operation of the owner.

STDMETHODIMP CXTPAccessible::XAccessible::QueryInterface(REFIID riid, void** ppv)
{
    // The target's interface map is asked first, so its answer wins even for IDispatch; the
    // fallback below serves only a map that has no entry for it.
    CCmdTarget* pTarget = m_pOwner->GetAccessibleCmdTarget();
    if (pTarget == nullptr) {
        if (ppv != nullptr)
            *ppv = nullptr;
        return E_NOINTERFACE;
    }
    const HRESULT hr = pTarget->ExternalQueryInterface(&riid, ppv);
    // Parents and children travel as IDispatch: the accessible object is one.
    if (hr == E_NOINTERFACE && ppv != nullptr && ::IsEqualIID(riid, IID_IDispatch)) {
        *ppv = static_cast<IDispatch*>(this);
        // Counted on the command target, as XAccessible has no count of its own.
        AddRef();
        return S_OK;
    }
    return hr;
}

STDMETHODIMP_(ULONG) CXTPAccessible::XAccessible::AddRef()
{
    CCmdTarget* pTarget = m_pOwner->GetAccessibleCmdTarget();
    // The 1 is a constant for an object without a target; its lifetime is then not governed by
    // references.
    return pTarget != nullptr ? pTarget->ExternalAddRef() : 1;
}

STDMETHODIMP_(ULONG) CXTPAccessible::XAccessible::Release()
{
    CCmdTarget* pTarget = m_pOwner->GetAccessibleCmdTarget();
    // The last release can destroy the target and this nested object with it, so nothing here may
    // be touched after the call.
    return pTarget != nullptr ? pTarget->ExternalRelease() : 1;
}

// This and the next three methods refuse late binding: a client has to call the IAccessible
// methods directly, not by name or DISPID.
STDMETHODIMP CXTPAccessible::XAccessible::GetTypeInfoCount(UINT*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CXTPAccessible::XAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

STDMETHODIMP CXTPAccessible::XAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CXTPAccessible::XAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// From here on arguments pass through unchecked and the owner's HRESULT comes back unchanged. Null
// out pointers and odd child VARIANTs are therefore for the overrides to handle, with
// GetChildIndex to decode the child.
STDMETHODIMP CXTPAccessible::XAccessible::get_accParent(IDispatch** ppdispParent)
{
    return m_pOwner->GetAccessibleParent(ppdispParent);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accChildCount(long* pcountChildren)
{
    return m_pOwner->GetAccessibleChildCount(pcountChildren);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    return m_pOwner->GetAccessibleChild(varChild, ppdispChild);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accName(VARIANT varChild, BSTR* pszName)
{
    return m_pOwner->GetAccessibleName(varChild, pszName);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    return m_pOwner->GetAccessibleValue(varChild, pszValue);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    return m_pOwner->GetAccessibleDescription(varChild, pszDescription);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    return m_pOwner->GetAccessibleRole(varChild, pvarRole);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    return m_pOwner->GetAccessibleState(varChild, pvarState);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    return m_pOwner->GetAccessibleHelp(varChild, pszHelp);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic)
{
    return m_pOwner->GetAccessibleHelpTopic(pszHelpFile, varChild, pidTopic);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    return m_pOwner->GetAccessibleKeyboardShortcut(varChild, pszKeyboardShortcut);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accFocus(VARIANT* pvarChild)
{
    return m_pOwner->GetAccessibleFocus(pvarChild);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accSelection(VARIANT* pvarChildren)
{
    return m_pOwner->GetAccessibleSelection(pvarChildren);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    return m_pOwner->GetAccessibleDefaultAction(varChild, pszDefaultAction);
}

STDMETHODIMP CXTPAccessible::XAccessible::accSelect(long flagsSelect, VARIANT varChild)
{
    return m_pOwner->AccessibleSelect(flagsSelect, varChild);
}

// IAccessible works in screen coordinates, here and in accHitTest, so an override that holds
// client coordinates has to convert them.
STDMETHODIMP CXTPAccessible::XAccessible::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                                      VARIANT varChild)
{
    return m_pOwner->AccessibleLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
}

STDMETHODIMP CXTPAccessible::XAccessible::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    return m_pOwner->AccessibleNavigate(navDir, varStart, pvarEndUpAt);
}

STDMETHODIMP CXTPAccessible::XAccessible::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    return m_pOwner->AccessibleHitTest(xLeft, yTop, pvarChild);
}

STDMETHODIMP CXTPAccessible::XAccessible::accDoDefaultAction(VARIANT varChild)
{
    return m_pOwner->AccessibleDoDefaultAction(varChild);
}

STDMETHODIMP CXTPAccessible::XAccessible::put_accName(VARIANT varChild, BSTR szName)
{
    return m_pOwner->PutAccessibleName(varChild, szName);
}

STDMETHODIMP CXTPAccessible::XAccessible::put_accValue(VARIANT varChild, BSTR szValue)
{
    return m_pOwner->PutAccessibleValue(varChild, szValue);
}
