/*
 * Sends one settings object through a property exchange in either direction. The same Exchange
 * routine writes the fields when the exchange is storing and fills them when it is loading, so
 * names and order cannot drift apart between the two. A test can store Filled(), load into a fresh
 * object and compare the two with operator==.
 */
#pragma once
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CMemFile.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "tests/support/MemoryArchive.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPPropExchangeEnumeratorPtr.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

using Bytes = std::vector<BYTE>;

// One exchange routine of the kind the toolkit's objects write: a tagged
// schema, integers, a flag, a string, a rectangle, a block of bytes and a
// list of numbered sections.
struct SampleSettings
{
    int nWidth = 0;
    short nShort = 0;
    BOOL bCustomizable = FALSE;
    CString strTitle;
    CRect rcWindow;
    Bytes data;
    std::vector<int> items;

    static inline const RECT kDefaultWindow = {10, 10, 20, 20};

    // The width of 640 is neither the member's initial 0 nor the exchange default of 100, so a
    // value that was really loaded can be told from both.
    static SampleSettings Filled()
    {
        SampleSettings s;
        s.nWidth = 640;
        s.nShort = -2;
        s.bCustomizable = TRUE;
        s.strTitle = L"Hi";
        s.rcWindow = CRect(1, 2, 3, 4);
        s.data = {0x3C, 0x01};
        s.items = {7, 8, 9};
        return s;
    }

    void Exchange(CXTPPropExchange* pPX)
    {
        pPX->ExchangeSchemaTagged();
        PX_Int(pPX, L"Width", nWidth, 100);
        PX_Short(pPX, L"Short", nShort, 0);
        PX_Bool(pPX, L"Customizable", bCustomizable, TRUE);
        PX_String(pPX, L"Title", strTitle, L"Untitled");
        pPX->ExchangeValue(L"Window", VT_DAV_RECT, static_cast<RECT*>(&rcWindow), &kDefaultWindow);
        // Storing lends the vector's own buffer, which must not be freed here. Loading receives a
        // separate buffer, copies it into the vector and then frees it; a null pointer leaves data
        // empty and is harmless to free.
        if (pPX->IsStoring()) {
            BYTE* p = data.data();
            DWORD n = static_cast<DWORD>(data.size());
            PX_Binary(pPX, L"Data", p, n);
        } else {
            BYTE* p = nullptr;
            DWORD n = 0;
            data.clear();
            if (PX_Binary(pPX, L"Data", p, n) && p != nullptr)
                data.assign(p, p + n);
            std::free(p);
        }
        CXTPPropExchangeEnumeratorPtr enumerator(pPX->CreateEnumerator(L"Control"));
        // The item count is given only when storing. The loop then indexes items without a bounds
        // check, so it relies on getting no more positions than that count.
        POSITION pos = enumerator->Begin(pPX->IsStoring() ? static_cast<DWORD>(items.size()) : 0, FALSE);
        // Loaded ids replace the old list instead of being appended to it.
        if (pPX->IsLoading())
            items.clear();
        size_t i = 0;
        while (pos != nullptr) {
            CXTPPropExchangeSection item(enumerator->Next(pos));
            // Each section carries one Id, so 7, 8, 9 takes three passes. When loading, the 0 is
            // just a placeholder for PX_Int to fill.
            int nId = pPX->IsStoring() ? items[i++] : 0;
            PX_Int(item, L"Id", nId, -1);
            if (pPX->IsLoading())
                items.push_back(nId);
        }
    }

    bool operator==(const SampleSettings& o) const
    {
        return nWidth == o.nWidth && nShort == o.nShort && bCustomizable == o.bCustomizable && strTitle == o.strTitle &&
               rcWindow == o.rcWindow && data == o.data && items == o.items;
    }
};
