#pragma once
#include "platform/classlib/classlib.h"

#include <memory>
#include <vector>

class CDrawObject;

// The mouse-cursor objects of the factory "Swatches" folder: a white arrow
// lying on a black one, the black one with or without a drop shadow. They are
// written in the object-list form (count, then each object's record), which
// the canvas reads when a cursor is inserted.
class CCursorSwatchMaker
{
public:
    static std::vector<std::unique_ptr<CDrawObject>> BuildObjects(bool withShadow);
    static void WriteObjects(CArchive& ar, const std::vector<std::unique_ptr<CDrawObject>>& objects);
    static BOOL WriteFile(LPCTSTR path, bool withShadow);
};
