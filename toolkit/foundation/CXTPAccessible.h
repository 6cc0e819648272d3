#pragma once
#include <windows.h>
#include <oleacc.h>

class CCmdTarget;

// The Active Accessibility mix-in of toolkit windows and controls: an
// IAccessible whose every method calls an overridable operation (by default
// "not implemented"; focus and selection answer S_FALSE), and the three
// system entry points the toolkit needs, bound at run time so the program
// also runs without accessibility support. A missing DLL or entry point is
// remembered and not looked for again.
//
// A class that mixes this in overrides GetAccessibleCmdTarget: the
// interface's reference counting and QueryInterface are that command
// target's, whose interface map answers IID_IAccessible with m_xAccessible.
class CXTPAccessible
{
public:
    CXTPAccessible();
    virtual ~CXTPAccessible();

    CXTPAccessible(const CXTPAccessible&) = delete;
    CXTPAccessible& operator=(const CXTPAccessible&) = delete;

    virtual HRESULT GetAccessibleParent(IDispatch** ppdispParent);
    virtual HRESULT GetAccessibleChildCount(long* pcountChildren);
    virtual HRESULT GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild);
    virtual HRESULT GetAccessibleName(VARIANT varChild, BSTR* pszName);
    virtual HRESULT GetAccessibleValue(VARIANT varChild, BSTR* pszValue);
    virtual HRESULT GetAccessibleDescription(VARIANT varChild, BSTR* pszDescription);
    virtual HRESULT GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole);
    virtual HRESULT GetAccessibleState(VARIANT varChild, VARIANT* pvarState);
    virtual HRESULT GetAccessibleHelp(VARIANT varChild, BSTR* pszHelp);
    virtual HRESULT GetAccessibleHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic);
    virtual HRESULT GetAccessibleKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut);
    virtual HRESULT GetAccessibleFocus(VARIANT* pvarChild);
    virtual HRESULT GetAccessibleSelection(VARIANT* pvarChildren);
    virtual HRESULT GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction);
    virtual HRESULT AccessibleSelect(long flagsSelect, VARIANT varChild);
    virtual HRESULT AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild);
    virtual HRESULT AccessibleNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt);
    virtual HRESULT AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild);
    virtual HRESULT AccessibleDoDefaultAction(VARIANT varChild);
    virtual HRESULT PutAccessibleName(VARIANT varChild, BSTR szName);
    virtual HRESULT PutAccessibleValue(VARIANT varChild, BSTR szValue);
    virtual CCmdTarget* GetAccessibleCmdTarget();

    void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);
    HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD dwObjectID, REFIID riid, void** ppvObject);
    // The parent answer of an object that stands for a window: the system's
    // object of that window (dwObjectID OBJID_WINDOW or OBJID_CLIENT);
    // S_FALSE without a window.
    HRESULT GetWindowAccessibleParent(HWND hWnd, DWORD dwObjectID, IDispatch** ppdispParent);
    // E_FAIL when oleacc or its entry point is missing.
    LRESULT LresultFromObject(REFIID riid, WPARAM wParam, IUnknown* punk);

    // The child a VARIANT names: VT_EMPTY the object itself (0), VT_I2 and
    // VT_I4 their value, also by reference, VT_BYREF|VT_VARIANT followed to
    // the inner one; -1 for anything else or a null reference.
    static long GetChildIndex(const VARIANT* pvar);
    // Lets clients in other processes reach IAccessible where the system
    // registers no proxy for it; the client side calls it too.
    static void EnsureAccessibleMarshaling();

    class XAccessible : public IAccessible
    {
    public:
        explicit XAccessible(CXTPAccessible* pOwner) : m_pOwner(pOwner) {}
        virtual ~XAccessible() = default;

        STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
        STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
        STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
        STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                            VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
        STDMETHODIMP get_accParent(IDispatch** ppdispParent) override;
        STDMETHODIMP get_accChildCount(long* pcountChildren) override;
        STDMETHODIMP get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
        STDMETHODIMP get_accName(VARIANT varChild, BSTR* pszName) override;
        STDMETHODIMP get_accValue(VARIANT varChild, BSTR* pszValue) override;
        STDMETHODIMP get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
        STDMETHODIMP get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
        STDMETHODIMP get_accState(VARIANT varChild, VARIANT* pvarState) override;
        STDMETHODIMP get_accHelp(VARIANT varChild, BSTR* pszHelp) override;
        STDMETHODIMP get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override;
        STDMETHODIMP get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
        STDMETHODIMP get_accFocus(VARIANT* pvarChild) override;
        STDMETHODIMP get_accSelection(VARIANT* pvarChildren) override;
        STDMETHODIMP get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
        STDMETHODIMP accSelect(long flagsSelect, VARIANT varChild) override;
        STDMETHODIMP accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
        STDMETHODIMP accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
        STDMETHODIMP accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
        STDMETHODIMP accDoDefaultAction(VARIANT varChild) override;
        STDMETHODIMP put_accName(VARIANT varChild, BSTR szName) override;
        STDMETHODIMP put_accValue(VARIANT varChild, BSTR szValue) override;

    private:
        CXTPAccessible* m_pOwner;
    } m_xAccessible{this};

private:
    using PFNNOTIFYWINEVENT = void(WINAPI*)(DWORD, HWND, LONG, LONG);
    using PFNACCESSIBLEOBJECTFROMWINDOW = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
    using PFNLRESULTFROMOBJECT = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);

    // Loads oleacc once and binds one of its entry points; FALSE when
    // either is missing (then oleacc is given up for good).
    BOOL BindOleAcc(LPCSTR lpszName, void** ppfn);

    PFNNOTIFYWINEVENT m_pfnNotifyWinEvent = nullptr;
    PFNLRESULTFROMOBJECT m_pfnLresultFromObject = nullptr;
    PFNACCESSIBLEOBJECTFROMWINDOW m_pfnAccessibleObjectFromWindow = nullptr;
    HMODULE m_hOleAcc = nullptr; // kUnavailable: no further attempt
    HMODULE m_hUser32 = nullptr; // kUnavailable: no further attempt
};
