#pragma once
#include <memory>

#include "imaging/CDIBSection.h"
#include "platform/classlib/classlib.h"

// One layer of a layered PSD file: its picture (owned), its top-left corner
// on the canvas, its name and its mixing mode (0 normal, 3 screen, else a
// MixingMode value). The PSD writers that take a list of them come with the
// file export subsystem.
struct PSDLayerRecord
{
    std::unique_ptr<CDIBSection> bitmap;
    int left = 0;
    int top = 0;
    CString name;
    int mode = 0;
};
