/*
 * Makes Boolean markup values from texts and hands out the shared True and False objects.
 * SharedBools creates the pair on first use; GetTrue, GetFalse and, through them, ConvertFrom
 * return counted references to it.
 */
#include "toolkit/markup/CXTPMarkupBool.h"

#include "toolkit/foundation/CXTPSingletonPointer.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupBool::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupBool", &MarkupCreateObject<CXTPMarkupBool>, [] { return CXTPMarkupObject::s_pMarkupType; },
    nullptr);

namespace {

// The shared pair; each holds the reference it was made with.
struct MarkupBoolPair
{
    CXTPMarkupBool* pTrue = new CXTPMarkupBool(TRUE);
    CXTPMarkupBool* pFalse = new CXTPMarkupBool(FALSE);
    ~MarkupBoolPair()
    {
        pTrue->Release();
        pFalse->Release();
    }
    MarkupBoolPair() = default;
    MarkupBoolPair(const MarkupBoolPair&) = delete;
    MarkupBoolPair& operator=(const MarkupBoolPair&) = delete;
};

// The local static builds the pair on the first call, so no start-up order between files matters.
MarkupBoolPair* SharedBools()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<MarkupBoolPair>());
    return static_cast<MarkupBoolPair*>(holder.GetInstance());
}

} // namespace

CXTPMarkupType* CXTPMarkupBool::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupBool* CXTPMarkupBool::GetTrue()
{
    CXTPMarkupBool* pValue = SharedBools()->pTrue;
    // The caller releases what it gets; without this count that release would eat into the pair's
    // own reference.
    pValue->AddRef();
    return pValue;
}

CXTPMarkupBool* CXTPMarkupBool::GetFalse()
{
    CXTPMarkupBool* pValue = SharedBools()->pFalse;
    pValue->AddRef();
    return pValue;
}

BOOL CXTPMarkupBool::IsEqual(const CXTPMarkupObject* pObject) const
{
    // The type is compared first, as the cast is valid only for the same class.
    return pObject != nullptr && pObject->GetType() == GetType() &&
           static_cast<const CXTPMarkupBool*>(pObject)->m_bValue == m_bValue;
}

CXTPMarkupObject* CXTPMarkupBool::ConvertFrom(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pObject) const
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    if (pString == nullptr)
        return nullptr;
    // Case is ignored: "true" and "TRUE" both match. A text that is neither word, or an object
    // that is no string, gives null.
    if (_wcsicmp(pString->GetBuffer(), L"True") == 0)
        return GetTrue();
    if (_wcsicmp(pString->GetBuffer(), L"False") == 0)
        return GetFalse();
    return nullptr;
}
