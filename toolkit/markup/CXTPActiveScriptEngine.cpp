/*
 * Hosts one scripting engine and stands between it and the outer site. Create must succeed before
 * named items, code or Start are accepted, and Close undoes it and may be called at any time, even
 * twice. Code runs through CScriptRunBound, which may mark the engine abandoned; from then on
 * ParseScriptText and Start refuse with E_UNEXPECTED until Close has dropped it. Calls from the
 * engine arrive at the embedded site, which forwards them to the outer site or gives a fixed
 * answer when there is none.
 */
#include "toolkit/markup/CXTPActiveScriptEngine.h"

#include "toolkit/markup/CScriptRunBound.h"
#include "toolkit/markup/CXTPMarkupObject.h"

// MinGW's uuid library lacks the 64-bit parse interface's id.
extern "C" const IID IID_IActiveScriptParse64 = {
    0xC7EF7658, 0xE1EE, 0x480E, {0x97, 0xEA, 0xD5, 0x2C, 0xB4, 0xD7, 0x6D, 0x17}};

BEGIN_INTERFACE_MAP(CXTPActiveScriptEngine, CXTPCmdTarget)
    INTERFACE_PART(CXTPActiveScriptEngine, IID_IActiveScriptSite, ActiveScriptSite)
END_INTERFACE_MAP()

CXTPActiveScriptEngine::~CXTPActiveScriptEngine()
{
    Close();
}

HRESULT CXTPActiveScriptEngine::Create(LPCWSTR lpszLanguage, IActiveScriptSite* pOuterSite)
{
    // An engine from an earlier Create is let go of first, as its pointers are overwritten below.
    Close();
    CLSID clsid = {};
    HRESULT hr = ::CLSIDFromProgID(lpszLanguage, &clsid);
    if (SUCCEEDED(hr))
        hr = ::CoCreateInstance(
            clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
            IID_IActiveScript, reinterpret_cast<void**>(&m_pScript));
    if (SUCCEEDED(hr))
        hr = m_pScript->QueryInterface(IID_IActiveScriptParse64, reinterpret_cast<void**>(&m_pParser));
    if (SUCCEEDED(hr))
        hr = m_pParser->InitNew();
    if (SUCCEEDED(hr))
        hr = m_pScript->SetScriptSite(&m_xActiveScriptSite);
    // Any step may have failed, so one or both interfaces may be held. Close releases just those
    // that are not null.
    if (FAILED(hr)) {
        Close();
        return hr;
    }
    // Set only after every step has succeeded. Calls the engine makes from within SetScriptSite
    // therefore still get the answers for no outer site, such as E_NOTIMPL from GetLCID.
    m_pOuterSite = pOuterSite;
    if (m_pOuterSite != nullptr)
        m_pOuterSite->AddRef();
    return S_OK;
}

HRESULT CXTPActiveScriptEngine::AddNamedItem(LPCWSTR lpszName, CXTPMarkupObject* pObject, DWORD dwFlags)
{
    if (m_pScript == nullptr)
        return E_UNEXPECTED;
    // The engine is told first, so a name it refuses never gets into the map. A name added with a
    // null object is known to the engine but is not recorded here, and FindNamedItemObject answers
    // null for it.
    const HRESULT hr = m_pScript->AddNamedItem(lpszName, dwFlags);
    if (SUCCEEDED(hr) && pObject != nullptr)
        m_mapNamedItems.SetAt(lpszName, pObject);
    return hr;
}

HRESULT CXTPActiveScriptEngine::ParseScriptText(LPCWSTR lpszCode)
{
    if (m_pScript == nullptr || m_pParser == nullptr || m_bAbandoned)
        return E_UNEXPECTED;
    HRESULT hr = m_pScript->SetScriptState(SCRIPTSTATE_INITIALIZED);
    if (SUCCEEDED(hr))
        hr = CScriptRunBound::Parse(m_pScript, m_pParser, lpszCode, &m_bAbandoned);
    return hr;
}

HRESULT CXTPActiveScriptEngine::Start()
{
    if (m_pScript == nullptr || m_bAbandoned)
        return E_UNEXPECTED;
    return CScriptRunBound::Start(m_pScript, &m_bAbandoned);
}

void CXTPActiveScriptEngine::Close()
{
    ClearLastScriptError();
    // With both pointers null the steps below pass over the engine, but the outer site and the
    // named items are still let go of.
    if (m_bAbandoned) {
        // Left in the middle of its code: any call into it could fail, so
        // it is let go of without a word (and never freed).
        m_pScript = nullptr;
        m_pParser = nullptr;
        m_bAbandoned = FALSE;
    }
    // Disconnected while the outer site is still held, so that calls the engine makes during this
    // step are still passed on to it.
    if (m_pScript != nullptr)
        m_pScript->SetScriptState(SCRIPTSTATE_DISCONNECTED);
    if (m_pOuterSite != nullptr) {
        m_pOuterSite->Release();
        m_pOuterSite = nullptr;
    }
    if (m_pParser != nullptr) {
        m_pParser->Release();
        m_pParser = nullptr;
    }
    if (m_pScript != nullptr) {
        // The outer site is gone by now, so a state change reported from here is answered with
        // S_OK by the wrapper's own site.
        m_pScript->SetScriptState(SCRIPTSTATE_CLOSED);
        m_pScript->Release();
        m_pScript = nullptr;
    }
    m_mapNamedItems.RemoveAll();
}

CXTPMarkupObject* CXTPActiveScriptEngine::FindNamedItemObject(LPCWSTR lpszName) const
{
    void* pObject = nullptr;
    if (lpszName == nullptr || !m_mapNamedItems.Lookup(lpszName, pObject))
        return nullptr;
    // The cast is valid because AddNamedItem stores exactly this pointer type. The map does not
    // keep the object alive, so it must outlive its entry.
    return static_cast<CXTPMarkupObject*>(pObject);
}

void CXTPActiveScriptEngine::SetLastScriptError(const EXCEPINFO& excepInfo)
{
    ClearLastScriptError();
    // A flat copy: the record now owns the three strings, and the caller must not free them.
    m_pLastError = new EXCEPINFO(excepInfo);
}

void CXTPActiveScriptEngine::ClearLastScriptError()
{
    // Nulling the pointer afterwards makes a second call harmless. A pointer got from
    // GetLastScriptError is dead after this, so it must not be kept across a new error, a Create
    // or a Close.
    if (m_pLastError == nullptr)
        return;
    ::SysFreeString(m_pLastError->bstrSource);
    ::SysFreeString(m_pLastError->bstrDescription);
    ::SysFreeString(m_pLastError->bstrHelpFile);
    delete m_pLastError;
    m_pLastError = nullptr;
}

STDMETHODIMP CXTPActiveScriptEngine::XActiveScriptSite::QueryInterface(REFIID riid, void** ppv)
{
    // The site is a member of the wrapper and has no life of its own, so a reference taken on it
    // counts on the wrapper.
    return m_pOwner->ExternalQueryInterface(&riid, ppv);
}

STDMETHODIMP_(ULONG) CXTPActiveScriptEngine::XActiveScriptSite::AddRef()
{
    return m_pOwner->ExternalAddRef();
}

STDMETHODIMP_(ULONG) CXTPActiveScriptEngine::XActiveScriptSite::Release()
{
    return m_pOwner->ExternalRelease();
}

STDMETHODIMP CXTPActiveScriptEngine::XActiveScriptSite::GetLCID(LCID* pLcid)
{
    IActiveScriptSite* pOuter = m_pOwner->m_pOuterSite;
    return pOuter != nullptr ? pOuter->GetLCID(pLcid) : E_NOTIMPL;
}

STDMETHODIMP CXTPActiveScriptEngine::XActiveScriptSite::GetItemInfo(LPCOLESTR pstrName, DWORD dwReturnMask,
                                                                    IUnknown** ppUnknown, ITypeInfo** ppTypeInfo)
{
    IActiveScriptSite* pOuter = m_pOwner->m_pOuterSite;
    // Without an outer site no name can be resolved, not even one in m_mapNamedItems, since this
    // method does not look there.
    return pOuter != nullptr ? pOuter->GetItemInfo(pstrName, dwReturnMask, ppUnknown, ppTypeInfo)
                             : TYPE_E_ELEMENTNOTFOUND;
}

STDMETHODIMP CXTPActiveScriptEngine::XActiveScriptSite::GetDocVersionString(BSTR* pbstrVersion)
{
    IActiveScriptSite* pOuter = m_pOwner->m_pOuterSite;
    return pOuter != nullptr ? pOuter->GetDocVersionString(pbstrVersion) : E_NOTIMPL;
}

STDMETHODIMP CXTPActiveScriptEngine::XActiveScriptSite::OnScriptTerminate(const VARIANT* pResult,
                                                                          const EXCEPINFO* pExcepInfo)
{
    IActiveScriptSite* pOuter = m_pOwner->m_pOuterSite;
    return pOuter != nullptr ? pOuter->OnScriptTerminate(pResult, pExcepInfo) : S_OK;
}

STDMETHODIMP CXTPActiveScriptEngine::XActiveScriptSite::OnStateChange(SCRIPTSTATE nState)
{
    IActiveScriptSite* pOuter = m_pOwner->m_pOuterSite;
    return pOuter != nullptr ? pOuter->OnStateChange(nState) : S_OK;
}

STDMETHODIMP CXTPActiveScriptEngine::XActiveScriptSite::OnScriptError(IActiveScriptError* pError)
{
    // Kept for the build's message whoever else is told.
    EXCEPINFO excepInfo = {};
    // The strings filled in here pass to the wrapper, which is why they are not freed in this
    // method. If the details cannot be had, the error kept before stays.
    if (pError != nullptr && SUCCEEDED(pError->GetExceptionInfo(&excepInfo)))
        m_pOwner->SetLastScriptError(excepInfo);
    IActiveScriptSite* pOuter = m_pOwner->m_pOuterSite;
    return pOuter != nullptr ? pOuter->OnScriptError(pError) : E_NOTIMPL;
}

STDMETHODIMP CXTPActiveScriptEngine::XActiveScriptSite::OnEnterScript()
{
    IActiveScriptSite* pOuter = m_pOwner->m_pOuterSite;
    return pOuter != nullptr ? pOuter->OnEnterScript() : S_OK;
}

STDMETHODIMP CXTPActiveScriptEngine::XActiveScriptSite::OnLeaveScript()
{
    IActiveScriptSite* pOuter = m_pOwner->m_pOuterSite;
    return pOuter != nullptr ? pOuter->OnLeaveScript() : S_OK;
}
