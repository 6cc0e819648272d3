#pragma once
#include "core/CHostInterface.h"

class CLiquifyPanel;

// The effects' liquify panel, which the canvas view's liquify tool opens.
class CLiquifyHost : public CHostInterface<CLiquifyHost>
{
public:
    virtual ~CLiquifyHost() = default;

    // A new liquify panel, which the caller owns; none when there is none.
    virtual CLiquifyPanel* CreateLiquifyPanel() = 0;
};

template <>
CHostSlot<CLiquifyHost>& CHostInterface<CLiquifyHost>::Slot();
