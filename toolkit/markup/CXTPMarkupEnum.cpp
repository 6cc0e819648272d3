/*
 * Hands out shared objects for enumeration codes. FromInt looks the code up in one cache, makes
 * the object on first use and returns it with an extra reference for the caller. The cache keeps
 * its own reference to each object until it is destroyed.
 */
#include "toolkit/markup/CXTPMarkupEnum.h"

#include "platform/classlib/CMap.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupEnum::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupEnum", &MarkupCreateObject<CXTPMarkupEnum>, [] { return CXTPMarkupObject::s_pMarkupType; },
    nullptr);

namespace {

// The shared objects by code; each holds the reference it was made with.
struct MarkupEnumCache
{
    CMap<int, int, CXTPMarkupEnum*, CXTPMarkupEnum*> map{10};
    MarkupEnumCache() = default;
    // A copy would release the same references a second time in its destructor.
    MarkupEnumCache(const MarkupEnumCache&) = delete;
    MarkupEnumCache& operator=(const MarkupEnumCache&) = delete;
    ~MarkupEnumCache()
    {
        POSITION pos = map.GetStartPosition();
        while (pos != nullptr) {
            int nCode = 0;
            CXTPMarkupEnum* pValue = nullptr;
            map.GetNextAssoc(pos, nCode, pValue);
            // Drops the cache's reference only; an object still held elsewhere lives on.
            pValue->Release();
        }
    }
};

MarkupEnumCache* SharedEnums()
{
    // Built on the first call, so the cache is ready even if another static's initializer asks for
    // a value.
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<MarkupEnumCache>());
    return static_cast<MarkupEnumCache*>(holder.GetInstance());
}

} // namespace

CXTPMarkupType* CXTPMarkupEnum::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupEnum* CXTPMarkupEnum::FromInt(int nValue)
{
    MarkupEnumCache* pCache = SharedEnums();
    CXTPMarkupEnum* pValue = nullptr;
    if (!pCache->map.Lookup(nValue, pValue)) {
        pValue = new CXTPMarkupEnum(nValue);
        pCache->map.SetAt(nValue, pValue);
    }
    // The creation reference stays with the cache and this one goes to the caller, so a new object
    // leaves with two.
    pValue->AddRef();
    return pValue;
}

// Values are compared, not pointers, because the public constructor can make further objects with
// the same code.
BOOL CXTPMarkupEnum::IsEqual(const CXTPMarkupObject* pObject) const
{
    return pObject != nullptr && pObject->GetType() == GetType() &&
           static_cast<const CXTPMarkupEnum*>(pObject)->m_nValue == m_nValue;
}
