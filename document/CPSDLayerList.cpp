/*
 * Picks a layer name for an object that is never empty.
 */
#include "document/CPSDLayerList.h"

#include "objects/CDrawObject.h"

CString CPSDLayerList::NameOf(const CDrawObject& object)
{
    if (!object.KindName.IsEmpty())
        return object.KindName;
    return object.IsBitmap() ? L"Bitmap" : L"Object";
}
