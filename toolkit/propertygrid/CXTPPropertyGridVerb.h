#pragma once
#include <windows.h>
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

// One command link of the grid's verbs panel. The paint manager stores the
// rectangle of the verb's last piece when it lays the panel out.
class CXTPPropertyGridVerb : public CXTPCmdTarget
{
public:
    CXTPPropertyGridVerb(LPCTSTR lpszCaption, UINT nId, int nIndex)
        : m_strCaption(lpszCaption), m_nId(nId), m_nIndex(nIndex)
    {}

    CString GetCaption() const { return m_strCaption; }
    UINT GetID() const { return m_nId; }
    int GetIndex() const { return m_nIndex; }

    CString m_strCaption;
    UINT m_nId;
    int m_nIndex;
    CRect m_rcPart;
    CPoint m_ptClick;
};
