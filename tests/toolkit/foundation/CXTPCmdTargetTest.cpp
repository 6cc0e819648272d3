/*
 * Tests the way back from a COM pointer to the command target behind it. FromUnknown is tried on a
 * target with the provider interface, on a plain class library target reached through its
 * dispatch, and on foreign objects that must give null. Reference counts are checked along the
 * way, since the lookup must not keep a reference.
 */
#include <gtest/gtest.h>

#include <oaidl.h>

#include "platform/classlib/CComObject.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

namespace {

// The flag lies outside the object, so the test can still read it after the deletion.
class TrackedTarget : public CXTPCmdTarget
{
public:
    explicit TrackedTarget(bool* pDeleted) : m_pDeleted(pDeleted) {}
    ~TrackedTarget() override { *m_pDeleted = true; }

private:
    bool* m_pDeleted;
};

// An IDispatch that is not a command target's.
class ForeignDispatch : public CComObject<IDispatch, &IID_IDispatch>
{
public:
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override
    {
        *pctinfo = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
};

class PlainUnknown : public CComObject<IUnknown, &IID_IUnknown>
{};

} // namespace

TEST(CXTPCmdTargetTest, ProviderLeadsBackToTheTargetAndSharesItsCount)
{
    bool bDeleted = false;
    TrackedTarget* pTarget = new TrackedTarget(&bDeleted);
    // GetInterface adds no reference: the count is still 1 from new, and the query below raises it
    // to 2.
    IUnknown* pUnknown = pTarget->GetInterface(&IID_IUnknown);
    ASSERT_NE(pUnknown, nullptr);

    IXTPCmdTargetProvider* pProvider = nullptr;
    ASSERT_EQ(pUnknown->QueryInterface(IID_IXTPCmdTargetProvider, reinterpret_cast<void**>(&pProvider)), S_OK);
    EXPECT_EQ(pProvider->GetCmdTarget(), pTarget);
    EXPECT_EQ(pTarget->m_dwRef, 2);
    EXPECT_EQ(CXTPCmdTarget::FromUnknown(pProvider), pTarget);
    EXPECT_EQ(pTarget->m_dwRef, 2); // FromUnknown released what it took

    // Starts with a value that is not null, to show that a failed query clears the output pointer.
    IDispatch* pDispatch = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(pProvider->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch)), E_NOINTERFACE);
    EXPECT_EQ(pDispatch, nullptr);

    pProvider->Release();
    EXPECT_FALSE(bDeleted);
    pProvider->Release(); // the creator's reference: the last one
    EXPECT_TRUE(bDeleted);
}

TEST(CXTPCmdTargetTest, FromUnknownFindsTheTargetBehindTheClassLibrarysDispatch)
{
    CCmdTarget target;
    target.EnableAutomation();
    // FALSE asks for the pointer without a reference, so the count of 1 at the end shows that
    // FromUnknown gave back whatever it took.
    IDispatch* pDispatch = target.GetIDispatch(FALSE);
    ASSERT_NE(pDispatch, nullptr);
    EXPECT_EQ(CXTPCmdTarget::FromUnknown(pDispatch), &target);
    EXPECT_EQ(target.m_dwRef, 1);
}

TEST(CXTPCmdTargetTest, FromUnknownIsNullForForeignObjects)
{
    ForeignDispatch* pForeign = new ForeignDispatch;
    PlainUnknown* pPlain = new PlainUnknown;
    // Having an IDispatch is not enough: this one does not belong to a command target, so it must
    // not be taken for one.
    EXPECT_EQ(CXTPCmdTarget::FromUnknown(pForeign), nullptr);
    EXPECT_EQ(CXTPCmdTarget::FromUnknown(pPlain), nullptr);
    EXPECT_EQ(CXTPCmdTarget::FromUnknown(nullptr), nullptr);
    // Reaching 0 with one release proves that the lookups left no reference behind.
    EXPECT_EQ(pForeign->Release(), 0u);
    EXPECT_EQ(pPlain->Release(), 0u);
}
