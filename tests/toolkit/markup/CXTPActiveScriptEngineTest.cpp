/*
 * Tests the script engine wrapper with the JScript engine, and the script site that a markup
 * context offers. The wrapper has a site of its own, which answers alone until Create is given an
 * outer site and passes calls on after that. RecordingSite plays the outer site: its answers and
 * its call list show what was forwarded, and its reference count shows whether the wrapper let go
 * of it. Engines are made with new and given up with InternalRelease, after Close where Create
 * succeeded.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <activscp.h>

#include <string>

#include "toolkit/markup/CXTPActiveScriptEngine.h"
#include "toolkit/markup/CXTPActiveScriptStdRuntime.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// An outer site that answers each call with a value of its own and counts
// the calls, so forwarding shows.
class RecordingSite : public IActiveScriptSite
{
public:
    // Follows the COM rules: a pointer handed out carries a reference, and a refused interface
    // sets the pointer to null.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IActiveScriptSite) {
            *ppv = static_cast<IActiveScriptSite*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRef; }
    // Only counts. The site lives on the test's stack, so reaching zero must not delete it.
    STDMETHODIMP_(ULONG) Release() override { return --m_nRef; }
    STDMETHODIMP GetLCID(LCID*) override { return Record(L"GetLCID", E_FAIL); }
    // Clears the out pointer even though it fails, so a caller does not read a stale one.
    STDMETHODIMP GetItemInfo(LPCOLESTR, DWORD, IUnknown** ppUnknown, ITypeInfo**) override
    {
        if (ppUnknown != nullptr)
            *ppUnknown = nullptr;
        return Record(L"GetItemInfo", E_ACCESSDENIED);
    }
    STDMETHODIMP GetDocVersionString(BSTR*) override { return Record(L"GetDocVersionString", E_ABORT); }
    STDMETHODIMP OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override
    {
        return Record(L"OnScriptTerminate", S_FALSE);
    }
    STDMETHODIMP OnStateChange(SCRIPTSTATE) override { return Record(L"OnStateChange", S_OK); }
    STDMETHODIMP OnScriptError(IActiveScriptError*) override { return Record(L"OnScriptError", S_OK); }
    STDMETHODIMP OnEnterScript() override { return Record(L"OnEnterScript", S_OK); }
    STDMETHODIMP OnLeaveScript() override { return Record(L"OnLeaveScript", S_OK); }

    // Notes the call and passes the answer through. The semicolon closes each name, so a test can
    // compare a whole call and not just the start of a longer name.
    HRESULT Record(LPCWSTR lpszCall, HRESULT hr)
    {
        m_strCalls += lpszCall;
        m_strCalls += L";";
        return hr;
    }

    // Starts at 1 for the test's own hold, so a user that gave back what it took leaves it at 1.
    ULONG m_nRef = 1;
    std::wstring m_strCalls;
};

// Returns the wrapper's own site with a reference the caller must release, or null when the query
// hands nothing out.
IActiveScriptSite* SiteOf(CXTPActiveScriptEngine* pEngine)
{
    IActiveScriptSite* pSite = nullptr;
    pEngine->InternalQueryInterface(&IID_IActiveScriptSite, reinterpret_cast<void**>(&pSite));
    return pSite;
}

// One site method with the answers expected before and after an outer site is set.
struct SiteCall
{
    const WCHAR* lpszName;
    HRESULT (*pfnCall)(IActiveScriptSite* pSite);
    HRESULT hrAlone; // the wrapper's own answer without an outer site
    HRESULT hrForwarded; // RecordingSite's answer
};

// Where both answers are S_OK, as for OnStateChange, the result cannot show forwarding; the name
// recorded by the outer site does.
const SiteCall kSiteCalls[] = {
    {L"GetLCID",
     [](IActiveScriptSite* p) {
         LCID lcid = 0;
         return p->GetLCID(&lcid);
     },
     E_NOTIMPL, E_FAIL},
    {L"GetItemInfo",
     [](IActiveScriptSite* p) {
         IUnknown* pUnknown = nullptr;
         return p->GetItemInfo(L"Anything", SCRIPTINFO_IUNKNOWN, &pUnknown, nullptr);
     },
     TYPE_E_ELEMENTNOTFOUND, E_ACCESSDENIED},
    {L"GetDocVersionString",
     [](IActiveScriptSite* p) {
         BSTR bstr = nullptr;
         return p->GetDocVersionString(&bstr);
     },
     E_NOTIMPL, E_ABORT},
    {L"OnScriptTerminate", [](IActiveScriptSite* p) { return p->OnScriptTerminate(nullptr, nullptr); }, S_OK, S_FALSE},
    {L"OnStateChange", [](IActiveScriptSite* p) { return p->OnStateChange(SCRIPTSTATE_STARTED); }, S_OK, S_OK},
    {L"OnScriptError", [](IActiveScriptSite* p) { return p->OnScriptError(nullptr); }, E_NOTIMPL, S_OK},
    {L"OnEnterScript", [](IActiveScriptSite* p) { return p->OnEnterScript(); }, S_OK, S_OK},
    {L"OnLeaveScript", [](IActiveScriptSite* p) { return p->OnLeaveScript(); }, S_OK, S_OK},
};

} // namespace

// A failed Create must give back the outer site, which would otherwise be left pointing at a dead
// stack object. The engine then refuses work with E_UNEXPECTED, as there is no script engine
// behind it.
TEST(ActiveScriptEngineTest, AnUnknownLanguageLeavesNothingHeld)
{
    auto* pEngine = new CXTPActiveScriptEngine();
    RecordingSite outer;
    EXPECT_EQ(CO_E_CLASSSTRING, pEngine->Create(L"NoSuchScriptLanguage", &outer));
    EXPECT_EQ(1u, outer.m_nRef);
    EXPECT_EQ(E_UNEXPECTED, pEngine->AddNamedItem(L"Item", nullptr, SCRIPTITEM_ISVISIBLE));
    EXPECT_EQ(E_UNEXPECTED, pEngine->ParseScriptText(L"var a = 1;"));
    EXPECT_EQ(E_UNEXPECTED, pEngine->Start());
    pEngine->InternalRelease();
}

// Runs the same calls through the same site pointer twice, before and after Create, so the change
// in the answers comes from the outer site alone.
TEST(ActiveScriptEngineTest, TheOwnSiteAnswersAloneAndForwardsOtherwise)
{
    auto* pEngine = new CXTPActiveScriptEngine();
    IActiveScriptSite* pSite = SiteOf(pEngine);
    ASSERT_NE(nullptr, pSite);
    // The site counts through the wrapper.
    EXPECT_EQ(2, pEngine->m_dwRef);
    for (const SiteCall& call : kSiteCalls)
        EXPECT_EQ(call.hrAlone, call.pfnCall(pSite)) << call.lpszName;

    RecordingSite outer;
    ASSERT_EQ(S_OK, pEngine->Create(L"JScript", &outer));
    EXPECT_EQ(2u, outer.m_nRef);
    // Create may already have called the outer site, so the list starts afresh here.
    outer.m_strCalls.clear();
    for (const SiteCall& call : kSiteCalls) {
        // Marks the end of the list, so that just the text added by this one call is compared; a
        // second or missing notification fails the check.
        const size_t nBefore = outer.m_strCalls.size();
        EXPECT_EQ(call.hrForwarded, call.pfnCall(pSite)) << call.lpszName;
        EXPECT_EQ(std::wstring(call.lpszName) + L";", outer.m_strCalls.substr(nBefore)) << call.lpszName;
    }
    // Close drops the outer site even though the wrapper's own site is still referenced. That
    // reference and the creator's are given up afterwards.
    pEngine->Close();
    EXPECT_EQ(1u, outer.m_nRef);
    pSite->Release();
    pEngine->InternalRelease();
}

// Good script leaves no error, bad script fails the call and fills the error, and Close clears it.
// The outer site hears of the error as well.
TEST(ActiveScriptEngineTest, KeepsTheLastErrorUntilClosed)
{
    auto* pEngine = new CXTPActiveScriptEngine();
    RecordingSite outer;
    ASSERT_EQ(S_OK, pEngine->Create(L"JScript", &outer));
    EXPECT_EQ(nullptr, pEngine->GetLastScriptError());
    EXPECT_EQ(S_OK, pEngine->ParseScriptText(L"var fine = 1;"));
    EXPECT_TRUE(FAILED(pEngine->ParseScriptText(L"var = ;")));
    // Read before Close, since Close discards the stored error this pointer refers to.
    const EXCEPINFO* pError = pEngine->GetLastScriptError();
    ASSERT_NE(nullptr, pError);
    EXPECT_EQ(static_cast<SCODE>(0x800A03EA), pError->scode);
    ASSERT_NE(nullptr, pError->bstrDescription);
    EXPECT_STREQ(L"Syntax error", pError->bstrDescription);
    EXPECT_NE(std::wstring::npos, outer.m_strCalls.find(L"OnScriptError;"));
    pEngine->Close();
    EXPECT_EQ(nullptr, pEngine->GetLastScriptError());
    pEngine->InternalRelease();
}

// The object given with a name can be found again until Close. A name added without an object is
// accepted but finds null, just like an unknown name, a null name or one in the wrong case.
TEST(ActiveScriptEngineTest, RemembersTheObjectsOfNamedItems)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    auto* pEngine = new CXTPActiveScriptEngine();
    ASSERT_EQ(S_OK, pEngine->Create(L"JScript", pContext->GetScriptSite()));
    CXTPMarkupString object(L"an object");
    EXPECT_EQ(S_OK, pEngine->AddNamedItem(L"WithObject", &object, SCRIPTITEM_ISVISIBLE));
    EXPECT_EQ(S_OK, pEngine->AddNamedItem(L"Plain", nullptr, SCRIPTITEM_ISVISIBLE));
    EXPECT_EQ(&object, pEngine->FindNamedItemObject(L"WithObject"));
    EXPECT_EQ(nullptr, pEngine->FindNamedItemObject(L"Plain"));
    EXPECT_EQ(nullptr, pEngine->FindNamedItemObject(L"withobject"));
    EXPECT_EQ(nullptr, pEngine->FindNamedItemObject(nullptr));
    // Comes before the end of the scope that holds the object, so the engine no longer knows it
    // when it is destroyed.
    pEngine->Close();
    EXPECT_EQ(nullptr, pEngine->FindNamedItemObject(L"WithObject"));
    pEngine->InternalRelease();
    DAVMarkupReleaseContext(&pContext);
}

TEST(ActiveScriptContextSiteTest, AnswersForTheContext)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    IActiveScriptSite* pSite = pContext->GetScriptSite();
    // The baseline is taken after the site was fetched, so whatever that did to the count is
    // already in it.
    const LONG nRef = pContext->GetRefCount();

    IUnknown* pUnknown = nullptr;
    EXPECT_EQ(E_POINTER, pSite->QueryInterface(IID_IActiveScriptSite, nullptr));
    EXPECT_EQ(E_NOINTERFACE, pSite->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pUnknown)));
    EXPECT_EQ(nullptr, pUnknown);
    ASSERT_EQ(S_OK, pSite->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnknown)));
    EXPECT_EQ(static_cast<IUnknown*>(pSite), pUnknown);
    // The site has no life of its own to count: a reference taken on it shows up on the context,
    // and releasing it takes the context back to the baseline.
    EXPECT_EQ(nRef + 1, pContext->GetRefCount());
    pUnknown->Release();
    EXPECT_EQ(nRef, pContext->GetRefCount());

    LCID lcid = 0;
    BSTR bstr = nullptr;
    EXPECT_EQ(E_NOTIMPL, pSite->GetLCID(&lcid));
    EXPECT_EQ(E_NOTIMPL, pSite->GetDocVersionString(&bstr));
    EXPECT_EQ(E_NOTIMPL, pSite->OnScriptError(nullptr));
    EXPECT_EQ(S_OK, pSite->OnScriptTerminate(nullptr, nullptr));
    EXPECT_EQ(S_OK, pSite->OnStateChange(SCRIPTSTATE_CONNECTED));
    EXPECT_EQ(S_OK, pSite->OnEnterScript());
    EXPECT_EQ(S_OK, pSite->OnLeaveScript());

    // Items: the runtime (made on demand), the context's own, nothing else.
    auto* pTypeInfo = reinterpret_cast<ITypeInfo*>(static_cast<INT_PTR>(1));
    // Type information is refused even for a name the site knows. The pointer starts as a dummy 1,
    // which is never followed, so finding null proves that the call cleared it.
    EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND,
              pSite->GetItemInfo(L"MarkupContext", SCRIPTINFO_ITYPEINFO, &pUnknown, &pTypeInfo));
    EXPECT_EQ(nullptr, pTypeInfo);
    // Asking for an object with nowhere to put it is an error of its own, apart from the unknown
    // name below.
    EXPECT_EQ(E_POINTER, pSite->GetItemInfo(L"MarkupContext", SCRIPTINFO_IUNKNOWN, nullptr, nullptr));
    EXPECT_EQ(E_NOINTERFACE, pSite->GetItemInfo(L"Nothing", SCRIPTINFO_IUNKNOWN, &pUnknown, nullptr));
    EXPECT_EQ(nullptr, pUnknown);
    ASSERT_EQ(S_OK, pSite->GetItemInfo(L"MarkupContext", SCRIPTINFO_IUNKNOWN, &pUnknown, nullptr));
    ASSERT_NE(nullptr, pUnknown);
    pUnknown->Release();
    // Fetching the context's own item must not create the runtime as a side effect; the request by
    // the runtime's name does.
    EXPECT_EQ(nullptr, pContext->GetScriptRuntime());
    ASSERT_EQ(S_OK, pSite->GetItemInfo(L"__DAVActiveScriptStdRuntime", SCRIPTINFO_IUNKNOWN, &pUnknown, nullptr));
    ASSERT_NE(nullptr, pContext->GetScriptRuntime());
    // FALSE asks for the interface without a new reference, so there is just the one from
    // GetItemInfo to release.
    EXPECT_EQ(pContext->GetScriptRuntime()->GetIDispatch(FALSE), pUnknown);
    pUnknown->Release();
    // The reset must drop the runtime, or scripts run later would still share it.
    pContext->ResetScripts();
    EXPECT_EQ(nullptr, pContext->GetScriptRuntime());
    DAVMarkupReleaseContext(&pContext);
}
