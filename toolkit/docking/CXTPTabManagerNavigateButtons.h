#pragma once
#include "platform/classlib/CArray.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"

// An ordered array of navigate buttons that owns them.
class CXTPTabManagerNavigateButtons : public CArray<CXTPTabManagerNavigateButton*, CXTPTabManagerNavigateButton*>
{
public:
    CXTPTabManagerNavigateButtons() = default;
    ~CXTPTabManagerNavigateButtons() { DeleteAll(); }

    CXTPTabManagerNavigateButtons(const CXTPTabManagerNavigateButtons&) = delete;
    CXTPTabManagerNavigateButtons& operator=(const CXTPTabManagerNavigateButtons&) = delete;

    void DeleteAll()
    {
        // Empty the array first: a button's destructor may look at its owner.
        while (GetSize() > 0) {
            CXTPTabManagerNavigateButton* pButton = GetAt(GetSize() - 1);
            RemoveAt(GetSize() - 1);
            delete pButton;
        }
    }
};
