/*
 * Checks how CCmdTarget hands out COM interfaces from an interface map and how their references
 * are counted. The target embeds a part object that forwards its IUnknown calls to the owner, so
 * both live on the single count m_dwRef. One test lets the last release delete a heap target; the
 * other keeps the target on the stack, enables automation and finds the way from IDispatch back to
 * the target.
 */
#include <gtest/gtest.h>

#include <oaidl.h>

#include "platform/classlib/CCmdTarget.h"

namespace {

// {6F1B3C2A-4D5E-4F60-8A7B-9C0D1E2F3A4B}
const IID IID_IProbeGreeter = {0x6F1B3C2A, 0x4D5E, 0x4F60, {0x8A, 0x7B, 0x9C, 0x0D, 0x1E, 0x2F, 0x3A, 0x4B}};

struct IProbeGreeter : public IUnknown
{
    virtual int STDMETHODCALLTYPE Greet() = 0;
};

class GreeterTarget : public CCmdTarget
{
public:
    explicit GreeterTarget(bool* pDeleted) : m_pDeleted(pDeleted) {}
    // Reports the deletion through a flag outside the object, which can still be read when the
    // target is gone. The flag must outlive the target.
    ~GreeterTarget() override { *m_pDeleted = true; }

    class XGreeter : public IProbeGreeter
    {
    public:
        explicit XGreeter(GreeterTarget* pOwner) : m_pOwner(pOwner) {}
        virtual ~XGreeter() = default;
        STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
        {
            return m_pOwner->ExternalQueryInterface(&riid, ppv);
        }
        STDMETHODIMP_(ULONG) AddRef() override { return m_pOwner->ExternalAddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return m_pOwner->ExternalRelease(); }
        int STDMETHODCALLTYPE Greet() override { return 42; }

    private:
        // Not counted: the part lives inside its owner, and a counted reference would keep the
        // owner alive forever.
        GreeterTarget* m_pOwner;
    } m_xGreeter{this};

    DECLARE_INTERFACE_MAP()

private:
    bool* m_pDeleted;
};

BEGIN_INTERFACE_MAP(GreeterTarget, CCmdTarget)
    INTERFACE_PART(GreeterTarget, IID_IProbeGreeter, Greeter)
END_INTERFACE_MAP()

// A class that adds nothing still answers its base's interfaces.
class DerivedGreeter : public GreeterTarget
{
public:
    using GreeterTarget::GreeterTarget;
};

} // namespace

TEST(InterfaceMapTest, MappedInterfacesShareTheTargetsCount)
{
    bool bDeleted = false;
    GreeterTarget* pTarget = new DerivedGreeter(&bDeleted);
    EXPECT_EQ(pTarget->m_dwRef, 1);

    IProbeGreeter* pGreeter = nullptr;
    ASSERT_EQ(pTarget->ExternalQueryInterface(&IID_IProbeGreeter, reinterpret_cast<void**>(&pGreeter)), S_OK);
    EXPECT_EQ(pGreeter->Greet(), 42);
    EXPECT_EQ(pTarget->m_dwRef, 2);

    IUnknown* pUnknown = nullptr;
    ASSERT_EQ(pGreeter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnknown)), S_OK);
    EXPECT_EQ(pUnknown, static_cast<IUnknown*>(pGreeter)); // the first mapped interface
    pUnknown->Release();

    // Starts as a non-null dummy, so the null check shows that a failed query clears the output
    // pointer.
    IDispatch* pDispatch = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(pGreeter->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch)), E_NOINTERFACE);
    EXPECT_EQ(pDispatch, nullptr);
    EXPECT_EQ(pTarget->GetIDispatch(TRUE), nullptr);

    // The count went from 1 to 2 with the greeter and briefly to 3 with pUnknown. This release
    // leaves the creator's reference, and the next one deletes the target.
    EXPECT_EQ(pGreeter->Release(), 1u);
    EXPECT_FALSE(bDeleted);
    EXPECT_EQ(pTarget->ExternalRelease(), 0u);
    EXPECT_TRUE(bDeleted);
}

TEST(InterfaceMapTest, DispatchLeadsBackToItsCommandTargetOnly)
{
    bool bDeleted = false;
    GreeterTarget target(&bDeleted);
    EXPECT_EQ(target.GetIDispatch(FALSE), nullptr);
    target.EnableAutomation();
    IDispatch* pDispatch = target.GetIDispatch(TRUE);
    ASSERT_NE(pDispatch, nullptr);
    // GetIDispatch(TRUE) adds a reference for the caller, who must release it.
    EXPECT_EQ(target.m_dwRef, 2);
    EXPECT_EQ(CCmdTarget::FromIDispatch(pDispatch), &target);

    UINT nCount = 1;
    EXPECT_EQ(pDispatch->GetTypeInfoCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 0u);
    DISPPARAMS params = {};
    EXPECT_EQ(pDispatch->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    IProbeGreeter* pGreeter = nullptr;
    EXPECT_EQ(pDispatch->QueryInterface(IID_IProbeGreeter, reinterpret_cast<void**>(&pGreeter)), S_OK);
    EXPECT_EQ(pGreeter->Greet(), 42);
    pGreeter->Release();
    // The count has to return to 1 and not reach 0, since the last release deletes the target and
    // this one is on the stack.
    pDispatch->Release();
    EXPECT_EQ(target.m_dwRef, 1);

    // A dispatch interface of some other object is not a command target's.
    IDispatch* pForeign = nullptr;
    if (SUCCEEDED(::CreateStdDispatch(nullptr, nullptr, nullptr, reinterpret_cast<IUnknown**>(&pForeign))) &&
        pForeign != nullptr) {
        EXPECT_EQ(CCmdTarget::FromIDispatch(pForeign), nullptr);
        pForeign->Release();
    }
    EXPECT_EQ(CCmdTarget::FromIDispatch(nullptr), nullptr);
    EXPECT_FALSE(bDeleted);
}
