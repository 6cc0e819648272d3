/*
 * Turns a document's visible objects into PSD layer records and hands them, with a rendering of
 * the whole document, to one of two file writers. Both save methods differ only in the writer and
 * its save call; WriteLayers does the common work and receives that call as a function. The
 * records live in the writer object, which therefore has to exist before the layers are collected
 * and stay until the file is written.
 */
#include "fileio/CPsdLayerExport.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "document/CZelkoraDoc.h"
#include "fileio/CPSDFile.h"
#include "fileio/CPSDLayerRecordList.h"
#include "objects/CDrawObject.h"

namespace {

// The part of a rendered bitmap (covering `from` on the canvas) that lies
// inside `to`; what the bitmap does not cover stays transparent black.
std::unique_ptr<CDIBSection> CropLayer(const CDIBSection& source, const CRect& from, const CRect& to)
{
    auto cropped = std::make_unique<CDIBSection>();
    cropped->Create(to.Width(), to.Height());
    const size_t stride = static_cast<size_t>(to.Width()) * 4;
    // Clearing first lets the loop skip rows and columns outside the source, and an empty source
    // yields a fully transparent layer.
    std::memset(cropped->GetBits(), 0, stride * to.Height());
    if (source.IsEmpty() || source.GetBits() == nullptr)
        return cropped;
    // Both bitmaps are stored bottom row first; y counts canvas rows downwards.
    for (int y = 0; y < to.Height(); ++y) {
        // Shifts a row of the target into the source. With `from` starting at -10 and `to` at 0,
        // row 0 is read from source row 10.
        const int sy = y + to.top - from.top;
        if (sy < 0 || sy >= source.m_nHeight)
            continue;
        // Rows are counted from the top but stored from the bottom, so canvas row 0 is the last
        // one in memory.
        BYTE* out = cropped->GetBits() + static_cast<size_t>(to.Height() - 1 - y) * stride;
        const BYTE* in = source.GetBits() + static_cast<size_t>(source.m_nHeight - 1 - sy) * source.m_nWidth * 4;
        for (int x = 0; x < to.Width(); ++x) {
            const int sx = x + to.left - from.left;
            if (sx >= 0 && sx < source.m_nWidth)
                std::memcpy(out + static_cast<size_t>(x) * 4, in + static_cast<size_t>(sx) * 4, 4);
        }
    }
    return cropped;
}

} // namespace

void CPsdLayerExport::CollectLayers(CPSDLayerList& layers, BOOL merge)
{
    const int canvasWidth = m_document.CanvasWidth;
    const int canvasHeight = m_document.CanvasHeight;
    // The list is walked from head to tail and each layer is appended, so the list order becomes
    // the stacking order of the file.
    POSITION pos = m_document.Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = m_document.Objects.GetNext(pos);
        if (object == nullptr || object->Hidden)
            continue;
        if (merge) {
            // A list holding just this object makes the document's renderer draw it without its
            // neighbours; the returned rectangle says where the bitmap lies on the canvas.
            CDrawObjectList one;
            one.AddTail(object);
            auto rendered = std::make_unique<CDIBSection>();
            CRect rect = m_document.RenderObjectsToBitmap(*rendered, one, 0, -1, FALSE, FALSE);
            if (rect.left < 0 || rect.top < 0 || rect.right > canvasWidth - 1 || rect.bottom > canvasHeight - 1) {
                // The overlap of the rendering and the canvas. An object from -20 to 80 on a
                // canvas 60 wide keeps 0 to 60.
                const CRect inside(std::max<LONG>(0, rect.left), std::max<LONG>(0, rect.top),
                                   std::min<LONG>(canvasWidth, rect.right), std::min<LONG>(canvasHeight, rect.bottom));
                // An object wholly off the canvas keeps what it rendered.
                if (inside.Width() >= 1 && inside.Height() >= 1) {
                    // Cropping needs the old rectangle to locate the pixels, so `rect` may change
                    // only afterwards.
                    rendered = CropLayer(*rendered, rect, inside);
                    rect = inside;
                }
            }
            layers.Add(std::move(rendered), rect.left, rect.top, CPSDLayerList::NameOf(*object), 0);
            continue;
        }
        // As the canvas composites it: only a border lens keeps its lens flag.
        if (!object->IsBorderLens())
            object->LensEnvFlag = 0;
        // The picture starts outside the box by the width of its border, and the shadow is placed
        // from the same corner.
        const int left = object->Box.m_leftInt - object->Box.m_border;
        const int top = object->Box.m_topInt - object->Box.m_border;
        if (object->CastsShadow()) {
            const CSize d = object->GetShadowOffset(object->RenderScale);
            auto shadow = std::make_unique<CDIBSection>();
            if (!object->ShadowImage.IsEmpty())
                shadow->CopyFrom(&object->ShadowImage);
            // Added before the picture so that it lies beneath it. With left 50, an offset of 8
            // and a margin of 5 the shadow starts at 53. An object without a shadow bitmap still
            // gets this layer, with an empty bitmap.
            layers.Add(std::move(shadow), left + d.cx - object->ShadowMargin, top + d.cy - object->ShadowMargin,
                       L"Shadow " + CPSDLayerList::NameOf(*object), 0);
        }
        auto picture = std::make_unique<CDIBSection>();
        if (!object->WorkImage.IsEmpty())
            picture->CopyFrom(&object->WorkImage);
        // The picture carries the object's own mixing mode into the file, while the shadow and the
        // merged layers pass 0.
        layers.Add(std::move(picture), left, top, CPSDLayerList::NameOf(*object), object->MixingMode);
    }
}

int CPsdLayerExport::SaveLayers(const CString& path, BOOL merge)
{
    CPSDWrite writer;
    // The function refers to `writer` and `path` by reference, which holds because WriteLayers
    // calls it before returning.
    return WriteLayers(writer.m_layers, merge, [&](const CDIBSection& merged) {
        return CPSDFile::Save(path, writer, merged.GetBits(), merged.m_nWidth, merged.m_nHeight);
    });
}

int CPsdLayerExport::SaveNamedLayers(const CString& path, BOOL merge)
{
    CPSDWrite4 writer;
    return WriteLayers(writer.m_layers, merge, [&](const CDIBSection& merged) {
        return CPSDFile::SaveNamed(path, writer, merged.GetBits(), merged.m_nWidth, merged.m_nHeight);
    });
}

int CPsdLayerExport::WriteLayers(CTypedPtrArray<CPtrArray, PSDLayerRecord*>& records, BOOL merge,
                                 const std::function<int(const CDIBSection& merged)>& write)
{
    // The guard is created before any record and destroyed after `write` has returned, so the
    // records last through the save and are freed even when collecting or rendering throws.
    CPSDLayersGuard guard(records);
    CPSDLayerRecordList layers(records);
    CollectLayers(layers, merge);
    CDIBSection merged;
    // The flat picture of the whole document goes into the file beside the layers; it is rendered
    // once they are collected.
    m_document.RenderDocument(merged, FALSE, m_document.BackgroundColor, nullptr, FALSE, FALSE, FALSE);
    return write(merged);
}
