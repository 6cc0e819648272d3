#pragma once
#include <windows.h>
#include <type_traits>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CObject.h"
#include "platform/classlib/CString.h"

// Iteration handle of the lists and maps: an opaque pointer to a node.
struct CPositionTag;
using POSITION = CPositionTag*;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<INT_PTR>(-1)))

template <class>
inline constexpr bool AfxDependentFalse = false;

// Element archiving used by the template collections. Plain data goes out as
// its bytes (little-endian here), strings in the string form and CObject
// pointers as objects with class tags. Specialise for other element types.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if constexpr (std::is_same_v<TYPE, CStringW> || std::is_same_v<TYPE, CStringA>) {
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring())
                ar << pElements[i];
            else
                ar >> pElements[i];
        }
    } else if constexpr (std::is_pointer_v<TYPE> &&
                         std::is_base_of_v<CObject, std::remove_cv_t<std::remove_pointer_t<TYPE>>>) {
        using T = std::remove_cv_t<std::remove_pointer_t<TYPE>>;
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring())
                ar.WriteObject(pElements[i]);
            else if constexpr (std::is_same_v<T, CObject>)
                pElements[i] = ar.ReadObject(nullptr);
            else
                pElements[i] = static_cast<TYPE>(ar.ReadObject(T::GetThisClass()));
        }
    } else if constexpr (std::is_trivially_copyable_v<TYPE>) {
        // In pieces: Read/Write take a UINT count.
        BYTE* p = reinterpret_cast<BYTE*>(pElements);
        ULONGLONG nBytes = static_cast<ULONGLONG>(nCount) * sizeof(TYPE);
        while (nBytes > 0) {
            UINT n = static_cast<UINT>(nBytes < 0x40000000 ? nBytes : 0x40000000);
            if (ar.IsStoring())
                ar.Write(p, n);
            else
                ar.EnsureRead(p, n);
            p += n;
            nBytes -= n;
        }
    } else {
        (void)pElements;
        (void)nCount;
        (void)ar;
        AfxThrowNotSupportedException();
    }
}

template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// Hash of a map key. Integers, enums and pointers hash by value; strings by
// their characters. Other key types need a specialisation.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key)
{
    using K = std::remove_cvref_t<ARG_KEY>;
    if constexpr (std::is_pointer_v<K>) {
        return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4);
    } else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
        ULONGLONG v = static_cast<ULONGLONG>(key);
        return static_cast<UINT>(v ^ (v >> 32));
    } else {
        static_assert(AfxDependentFalse<K>, "HashKey needs a specialisation for this key type");
        return 0;
    }
}

template <class Ch>
inline UINT AfxHashString(const Ch* key)
{
    UINT nHash = 0;
    if (key != nullptr) {
        while (*key)
            nHash = (nHash << 5) + nHash + static_cast<UINT>(*key++);
    }
    return nHash;
}

template <>
inline UINT HashKey<LPCWSTR>(LPCWSTR key)
{
    return AfxHashString(key);
}
template <>
inline UINT HashKey<LPCSTR>(LPCSTR key)
{
    return AfxHashString(key);
}
template <>
inline UINT HashKey<const CStringW&>(const CStringW& key)
{
    return AfxHashString(key.GetString());
}
template <>
inline UINT HashKey<const CStringA&>(const CStringA& key)
{
    return AfxHashString(key.GetString());
}
template <>
inline UINT HashKey<CStringW>(CStringW key)
{
    return AfxHashString(key.GetString());
}
