#pragma once
#include <functional>

#include "platform/classlib/classlib.h"

class CDIBSection;
class CPSDLayerList;
struct PSDLayerRecord;
class CZelkoraDoc;

// A document's objects as the layers of a PSD file, over the document
// rendered on its background.
class CPsdLayerExport
{
public:
    explicit CPsdLayerExport(CZelkoraDoc& document) : m_document(document) {}

    // Every object that is not hidden as a layer, bottom first: merged, each
    // object rendered alone with its shadow and effects (cropped to the
    // canvas); else the shadow bitmap as a layer of its own ("Shadow " and
    // the name) below the object's rendered picture.
    void CollectLayers(CPSDLayerList& layers, BOOL merge);
    // Those layers written by the PhotoShop 6 writer (SaveLayers) or the one
    // of PhotoShop 5 that keeps the layer names; failures are shown. 1 when
    // written.
    int SaveLayers(const CString& path, BOOL merge);
    int SaveNamedLayers(const CString& path, BOOL merge);

private:
    // Collects the layers into a writer's records, hands `write` the document
    // rendered on its background and frees the records again.
    int WriteLayers(CTypedPtrArray<CPtrArray, PSDLayerRecord*>& records, BOOL merge,
                    const std::function<int(const CDIBSection& merged)>& write);

    CZelkoraDoc& m_document;
};
