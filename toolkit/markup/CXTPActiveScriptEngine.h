#pragma once
#include <windows.h>
#include <activscp.h>

#include "platform/classlib/CMapStringToPtr.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPMarkupObject;

// One Windows Active Scripting engine, made from a language's ProgID, for
// the scripts of a markup tree. The engine talks to the wrapper's own site,
// which keeps the last error the engine reported and passes every call on
// to the outer site it was given (the markup context's). Named items may
// carry a markup object that the outer site looks up again by name.
class CXTPActiveScriptEngine : public CXTPCmdTarget
{
public:
    // The site the engine is given; it counts and answers through the
    // wrapper.
    class XActiveScriptSite : public IActiveScriptSite
    {
    public:
        explicit XActiveScriptSite(CXTPActiveScriptEngine* pOwner) : m_pOwner(pOwner) {}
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
        CXTPActiveScriptEngine* m_pOwner;
    };

    CXTPActiveScriptEngine() = default;
    ~CXTPActiveScriptEngine() override;

    // Makes the engine of the language and keeps the outer site; on
    // failure nothing is held and the failure is returned.
    HRESULT Create(LPCWSTR lpszLanguage, IActiveScriptSite* pOuterSite);
    // The object (not owned, may be null) is remembered under the name.
    HRESULT AddNamedItem(LPCWSTR lpszName, CXTPMarkupObject* pObject, DWORD dwFlags);
    // Queues the code; it runs when the engine starts. Code that runs
    // longer than its bound (CScriptRunBound) is stopped with E_ABORT, which
    // may leave the engine abandoned.
    HRESULT ParseScriptText(LPCWSTR lpszCode);
    HRESULT Start();
    // The engine was left in the middle of its code and takes no more calls.
    BOOL IsAbandoned() const { return m_bAbandoned; }
    // Lets go of the engine, the outer site and the named items.
    void Close();
    CXTPMarkupObject* FindNamedItemObject(LPCWSTR lpszName) const;
    // The last error the engine reported, or null.
    const EXCEPINFO* GetLastScriptError() const { return m_pLastError; }

protected:
    XActiveScriptSite m_xActiveScriptSite{this};

    DECLARE_INTERFACE_MAP()

private:
    // Takes over the strings of the record.
    void SetLastScriptError(const EXCEPINFO& excepInfo);
    void ClearLastScriptError();

    IActiveScriptSite* m_pOuterSite = nullptr;
    IActiveScript* m_pScript = nullptr;
    IActiveScriptParse64* m_pParser = nullptr;
    EXCEPINFO* m_pLastError = nullptr;
    BOOL m_bAbandoned = FALSE;
    CMapStringToPtr m_mapNamedItems{10};
};
