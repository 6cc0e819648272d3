/*
 * Keeps a list of delegates per routed event and calls them when that event is raised. Add creates
 * a list when an event gets its first handler, Raise walks the list from the head, and the
 * destructor releases the entries. Events are told apart by pointer.
 */
#include "toolkit/markup/CXTPMarkupEventHandlerMap.h"

#include "platform/classlib/CPtrList.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupDelegate.h"
#include "toolkit/markup/CXTPMarkupRoutedEventArgs.h"

CXTPMarkupEventHandlerMap::~CXTPMarkupEventHandlerMap()
{
    POSITION pos = m_map.GetStartPosition();
    while (pos != nullptr) {
        void* pKey = nullptr;
        void* pValue = nullptr;
        m_map.GetNextAssoc(pos, pKey, pValue);
        auto* pList = static_cast<CPtrList*>(pValue);
        // The list stores bare pointers, so each entry's reference must be released before the
        // list is deleted.
        POSITION posItem = pList->GetHeadPosition();
        while (posItem != nullptr)
            static_cast<CXTPMarkupDelegate*>(pList->GetNext(posItem))->Release();
        delete pList;
    }
    m_map.RemoveAll();
}

void CXTPMarkupEventHandlerMap::Add(CXTPMarkupRoutedEvent* pEvent, CXTPMarkupDelegate* pDelegate)
{
    // The caller has given up its reference even when nothing is added, so the delegate is
    // released here to avoid a leak.
    if (pEvent == nullptr || pDelegate == nullptr) {
        if (pDelegate != nullptr)
            pDelegate->Release();
        return;
    }
    void* pValue = nullptr;
    if (!m_map.Lookup(pEvent, pValue)) {
        pValue = new CPtrList(10);
        m_map.SetAt(pEvent, pValue);
    }
    static_cast<CPtrList*>(pValue)->AddTail(pDelegate);
}

int CXTPMarkupEventHandlerMap::GetCount(CXTPMarkupRoutedEvent* pEvent) const
{
    void* pValue = nullptr;
    return m_map.Lookup(pEvent, pValue) ? static_cast<int>(static_cast<CPtrList*>(pValue)->GetCount()) : 0;
}

void CXTPMarkupEventHandlerMap::Raise(CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs)
{
    void* pValue = nullptr;
    if (pArgs == nullptr || !m_map.Lookup(pArgs->GetEvent(), pValue))
        return;
    auto* pList = static_cast<CPtrList*>(pValue);
    POSITION pos = pList->GetHeadPosition();
    while (pos != nullptr) {
        // GetNext moves pos on before the call. With handlers A and B, one that A appends still
        // runs in this pass, but one that B appends does not, as pos is already null.
        auto* pDelegate = static_cast<CXTPMarkupDelegate*>(pList->GetNext(pos));
        // Kept alive through its call, also when it throws.
        pDelegate->AddRef();
        CXTPMarkupAutoPtr keep(pDelegate);
        pDelegate->Invoke(pSender, pArgs);
    }
}
