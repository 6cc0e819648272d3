/*
 * Keeps up to three stored looks of a drawing and swaps them into the object itself, with
 * ButtonShown telling which one is current. SetButtonMode saves the outgoing look before it loads
 * the requested one.
 */
#include "objects/CDrawObject.h"

#include <memory>

void CDrawObject::StoreSubpicture()
{
    if ((!ButtonState1 && !ButtonState2) || ButtonSingle)
        return;
    CDrawObject** slot = nullptr;
    // Looks 1 and 2 are stored only while their state flag is set; otherwise slot stays null and
    // nothing is saved.
    if (ButtonShown == 0)
        slot = &SubPicture3;
    else if (ButtonShown == 1 && ButtonState1)
        slot = &SubPicture1;
    else if (ButtonShown == 2 && ButtonState2)
        slot = &SubPicture2;
    if (slot == nullptr)
        return;
    if (*slot == nullptr)
        *slot = new CDrawObject;
    (*slot)->CopyFrom(*this);
}

void CDrawObject::SetButtonMode(int look, int state1, int state2, int single)
{
    ButtonState1 = state1;
    ButtonState2 = state2;
    ButtonSingle = single;
    if (single) {
        delete SubPicture1;
        SubPicture1 = nullptr;
        delete SubPicture2;
        SubPicture2 = nullptr;
        if (SubPicture3 != nullptr) {
            CopyFrom(*SubPicture3);
            SetSize(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
            delete SubPicture3;
            SubPicture3 = nullptr;
        }
        ButtonShown = 0;
        return;
    }
    if ((!state1 && !state2) || look == ButtonShown)
        return;
    // Indexed by look number, so look 0 lives in SubPicture3.
    CDrawObject** slots[3] = {&SubPicture3, &SubPicture1, &SubPicture2};
    if (ButtonShown >= 0 && ButtonShown <= 2) {
        CDrawObject*& shown = *slots[ButtonShown];
        if (shown == nullptr)
            shown = new CDrawObject;
        shown->CopyFrom(*this);
    }
    // By now the outgoing look is saved even if the request is refused, as with look 2 while
    // state2 is 0.
    if (look < 0 || look > 2 || (look == 1 && !state1) || (look == 2 && !state2))
        return;
    CDrawObject*& wanted = *slots[look];
    if (wanted == nullptr) {
        // A look without a stored picture starts as a copy of the current one; if CopyFrom throws,
        // the slot stays null.
        auto copy = std::make_unique<CDrawObject>();
        copy->CopyFrom(*this);
        wanted = copy.release();
    } else {
        CopyFrom(*wanted);
    }
    ButtonShown = look;
    SetSize(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
}
