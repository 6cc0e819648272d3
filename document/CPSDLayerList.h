#pragma once
#include <memory>

#include "imaging/CDIBSection.h"
#include "platform/classlib/classlib.h"

class CDrawObject;

// The layers of a layered PSD file, as the Mega-Render adds them, bottom-most
// first. The PSD writer that takes them comes with the file export subsystem,
// which keeps each layer in its own record.
class CPSDLayerList
{
public:
    virtual ~CPSDLayerList() = default;

    // One more layer on top: its picture, its top-left corner on the canvas,
    // its name and its mixing mode (0 normal, 3 screen, else a MixingMode
    // value).
    virtual void Add(std::unique_ptr<CDIBSection> bitmap, int left, int top, const CString& name, int mode) = 0;

    // The name of an object's layer: the object's own, or for an object
    // without one its kind as the timeline names it, so no layer is nameless.
    static CString NameOf(const CDrawObject& object);
};
