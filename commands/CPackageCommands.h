#pragma once
#include "platform/classlib/classlib.h"

class CZelkoraView;

// The animation-group (package) commands of the canvas: the document does
// the work and takes the undo checkpoint; these keep the view's selection
// valid while objects leave and come, and repaint.
class CPackageCommands
{
public:
    // The active object, or else the multi-selection, becomes one package,
    // which is then selected.
    static void Create(CZelkoraView& view);
    // The selected package's members back at its place, selected.
    static void Unpack(CZelkoraView& view);
    // The selected package's picture made again from its members, as the
    // "Reload from Package" dialog says.
    static void Reload(CZelkoraView& view);
    // A clone over the selected package, selected.
    static void Clone(CZelkoraView& view);
    // Small placeholder pictures for the selected package, or for every
    // package and clone with a multi-selection.
    static void Compact(CZelkoraView& view);
};
