/*
 * Gives an untyped pointer map typed keys and values by casting at its boundary, with no data
 * added. KEY and VALUE must have the same representation as the base types, because references are
 * reinterpreted and not converted.
 */
#pragma once
#include <windows.h>
#include "platform/classlib/CollectionHelpers.h"

// Type-safe view of one of the pointer maps (CMapStringToPtr, CMapPtrToPtr,
// CMapStringToOb ...) for one key and value type.
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS
{
public:
    using BASE_KEY = typename BASE_CLASS::BASE_KEY;
    using BASE_ARG_KEY = typename BASE_CLASS::BASE_ARG_KEY;
    using BASE_VALUE = typename BASE_CLASS::BASE_VALUE;

    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    BOOL Lookup(BASE_ARG_KEY key, VALUE& rValue) const
    {
        // The base writes straight into the caller's variable, seen as its own value type.
        return BASE_CLASS::Lookup(key, reinterpret_cast<BASE_VALUE&>(rValue));
    }
    // The reference leads to the stored value, so assigning through it changes the map.
    VALUE& operator[](BASE_ARG_KEY key) { return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key)); }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        // The key and value are filled in place and rPosition moves on to the next pair.
        BASE_CLASS::GetNextAssoc(rPosition, reinterpret_cast<BASE_KEY&>(rKey), reinterpret_cast<BASE_VALUE&>(rValue));
    }
};
