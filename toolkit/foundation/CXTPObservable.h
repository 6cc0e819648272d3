#pragma once
#include <windows.h>
#include "platform/classlib/CArray.h"

// A list of observers that a source notifies in registration order. An
// observer that unregisters while a notification runs is only marked; the
// marked records are taken out, last first, when the outermost notification
// ends, so a running pass still visits every later observer. Callers that
// share the source between threads guard Subscribe/Unsubscribe themselves.
template <class TSource, class TObserver>
class CXTPObservable
{
public:
    struct OBSERVER_RECORD
    {
        TObserver* pObserver;
        BOOL bRemoved;
        void* pBackLink;
    };

    // FALSE when the observer is already registered.
    BOOL Subscribe(TObserver* pObserver)
    {
        for (INT_PTR i = 0; i < m_arrObservers.GetSize(); ++i) {
            if (m_arrObservers[i].pObserver == pObserver)
                return FALSE;
        }
        m_arrObservers.Add(OBSERVER_RECORD{pObserver, FALSE, nullptr});
        return TRUE;
    }

    void Unsubscribe(TObserver* pObserver)
    {
        for (INT_PTR i = 0; i < m_arrObservers.GetSize(); ++i) {
            if (m_arrObservers[i].pObserver == pObserver) {
                if (m_nNotificationDepth == 0)
                    m_arrObservers.RemoveAt(i);
                else
                    m_arrObservers[i].bRemoved = TRUE;
                return;
            }
        }
    }

    INT_PTR GetObserverCount() const { return m_arrObservers.GetSize(); }
    const OBSERVER_RECORD& GetObserverRecord(INT_PTR nIndex) const { return m_arrObservers[nIndex]; }
    int GetNotificationDepth() const { return m_nNotificationDepth; }

protected:
    CXTPObservable() = default;
    ~CXTPObservable() = default;

    // Calls (observer->*pfn)(source, args...) on every observer not removed.
    template <class Fn, class... Args>
    void NotifyObservers(Fn pfn, Args... args)
    {
        ++m_nNotificationDepth;
        for (INT_PTR i = 0; i < m_arrObservers.GetSize(); ++i) {
            if (m_arrObservers[i].bRemoved)
                continue;
            TObserver* pObserver = m_arrObservers[i].pObserver;
            (pObserver->*pfn)(static_cast<TSource*>(this), args...);
        }
        EndNotification();
    }

    CArray<OBSERVER_RECORD, const OBSERVER_RECORD&> m_arrObservers;
    int m_nNotificationDepth = 0;

private:
    void EndNotification()
    {
        if (--m_nNotificationDepth != 0)
            return;
        for (INT_PTR i = m_arrObservers.GetSize() - 1; i >= 0; --i) {
            if (m_arrObservers[i].bRemoved)
                m_arrObservers.RemoveAt(i);
        }
    }
};
