#pragma once
#include "toolkit/propertygrid/CXTPColorPopup.h"

class CXTPPropertyGridItemColor;

// The colour item's drop-down popup: deletes itself when closed, listens
// to its own selector's results and commits a new colour to the item,
// whose counted reference it holds while it lives.
class CPropertyGridItemColorColorPopup : public CXTPColorPopup
{
public:
    explicit CPropertyGridItemColorColorPopup(CXTPPropertyGridItemColor* pItem);
    ~CPropertyGridItemColorColorPopup() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CXTPPropertyGridItemColor* m_pItem;
};
