#pragma once
#include <windows.h>

#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarListItem.h"

class CXTPImageManager;

// A list entry with a pin at its right end. The pin is the control's
// checked state; a click on the pin toggles it, a click elsewhere runs the
// entry. While the mouse is over the pin the selected state is 5.
class CXTPRibbonControlSystemPopupBarPinableListItem : public CXTPRibbonControlSystemPopupBarListItem
{
    DECLARE_SERIAL(CXTPRibbonControlSystemPopupBarPinableListItem)
public:
    // The strip of three 16 x 16 pins: pinned, not pinned, spare.
    static constexpr UINT kPinImagesResource = 9619;
    enum { davPinPinned = 0, davPinUnpinned = 1 };
    // The selected state while the mouse is over the pin.
    static constexpr int kSelectedPin = 5;

    CXTPRibbonControlSystemPopupBarPinableListItem();
    ~CXTPRibbonControlSystemPopupBarPinableListItem() override;
    CXTPRibbonControlSystemPopupBarPinableListItem(const CXTPRibbonControlSystemPopupBarPinableListItem&) = delete;
    CXTPRibbonControlSystemPopupBarPinableListItem& operator=(const CXTPRibbonControlSystemPopupBarPinableListItem&) =
        delete;

    BOOL IsPinned() const { return GetChecked() == 1; }
    // The rightmost 28 pixels of the item.
    CRect GetPinRect() const;
    CXTPImageManager* GetPinImages() const { return m_pPinImages; }

    void Draw(CDC* pDC) override;
    // On the pin: toggles it and nothing else; elsewhere the button's release.
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    BOOL SetSelected(int nSelected) override;
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;

private:
    CXTPImageManager* m_pPinImages;
};
