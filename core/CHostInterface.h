#pragma once
#include "core/CHostSlot.h"

// The base of a narrow host interface: where its installed host is found.
// Each interface defines its slot beside its do-nothing host and declares
// that definition in its header.
template <class Host>
class CHostInterface
{
public:
    // The installed host, or the interface's do-nothing one.
    static Host& Current() { return Slot().Current(); }
    static Host& None() { return Slot().Fallback(); }
    // Installs `host` (none: the do-nothing one) and answers the one it
    // replaces, so that a scope can put it back.
    static Host* Install(Host* host) { return Slot().Install(host); }

protected:
    ~CHostInterface() = default;

private:
    static CHostSlot<Host>& Slot();
};
