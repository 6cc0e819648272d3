/*
 * Deletes a heap-allocated enumerator on scope exit, so a loop over sections can return early or
 * throw, and forbids copying because two holders would delete the same object.
 */
#pragma once
#include "toolkit/foundation/CXTPPropExchangeEnumerator.h"

// Owns an enumerator for the length of a scope.
class CXTPPropExchangeEnumeratorPtr
{
public:
    explicit CXTPPropExchangeEnumeratorPtr(CXTPPropExchangeEnumerator* pEnumerator) : m_pEnumerator(pEnumerator) {}
    ~CXTPPropExchangeEnumeratorPtr() { delete m_pEnumerator; }

    CXTPPropExchangeEnumeratorPtr(const CXTPPropExchangeEnumeratorPtr&) = delete;
    CXTPPropExchangeEnumeratorPtr& operator=(const CXTPPropExchangeEnumeratorPtr&) = delete;

    // There is no null check, so the holder must have been given an enumerator.
    CXTPPropExchangeEnumerator* operator->() const { return m_pEnumerator; }

private:
    CXTPPropExchangeEnumerator* m_pEnumerator;
};
