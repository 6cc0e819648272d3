// Mega-Render: the document as if drawn s times larger. Every visible object
// is copied, the copy's box scaled by s and rendered again at that size, and
// the copies are composited in z-order; packages are rebuilt from their
// members at the same magnification and x-ray objects filled from magnified
// copies of what lies beneath them.
#include "document/CZelkoraDoc.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "document/COwnedObjectList.h"
#include "document/CPSDLayerList.h"
#include "document/CPackageBlock.h"
#include "document/XRayCover.h"
#include "objects/CDrawObject.h"

namespace {

// Whether fill textures, surface maps and transparency masks grow with the
// magnification on one object (by its name), or keep their pixel size.
struct UpsampleChoice
{
    int texture = 0;
    int surface = 0;
    int transparency = 0;
};

UpsampleChoice ChooseUpsampling(const CZelkoraDoc& doc, const CString& name)
{
    UpsampleChoice choice;
    if (doc.MegaRenderTextureMode == 1) {
        choice.texture = choice.surface = 1;
    } else if (doc.MegaRenderTextureMode == 2) {
        // "Name -s" grows the texture but not the surface map; entries that
        // name other objects leave the choice as it is.
        for (INT_PTR i = 0; i < doc.MegaRenderTextureList.GetSize(); ++i) {
            const CString& entry = doc.MegaRenderTextureList[i];
            const int mark = entry.Find(L"-s");
            if (mark >= 0) {
                CString named = entry.Left(mark);
                named.Trim();
                if (named == name) {
                    choice.texture = 1;
                    choice.surface = 0;
                }
            } else if (entry == name) {
                choice.texture = choice.surface = 1;
            }
        }
    }
    if (doc.MegaRenderTranspMode == 1) {
        choice.transparency = 1;
    } else if (doc.MegaRenderTranspMode == 2) {
        for (INT_PTR i = 0; i < doc.MegaRenderTranspList.GetSize(); ++i)
            if (doc.MegaRenderTranspList[i] == name)
                choice.transparency = 1;
    }
    return choice;
}

} // namespace

void CZelkoraDoc::GetMegaRenderUpsampling(const CString& name, int& texture, int& surface, int& transparency) const
{
    const UpsampleChoice choice = ChooseUpsampling(*this, name);
    texture = choice.texture;
    surface = choice.surface;
    transparency = choice.transparency;
}

namespace {

// The copy renders at scale s with its box scaled about the canvas origin;
// the border keeps its width.
void Magnify(CDrawObject& object, int s, const UpsampleChoice& choice)
{
    object.RenderScale = s;
    object.TextureUpsample = choice.texture;
    object.SurfaceUpsample = choice.surface;
    object.TranspTextureUpsample = choice.transparency;
    object.NPRUpsample = 0;
    C2DBox& box = object.Box;
    const int b = box.m_border;
    box.OffsetInt(s * (box.m_leftInt - b) + b - box.m_leftInt, s * (box.m_topInt - b) + b - box.m_topInt);
    const int width = s * (box.m_widthInt + 2 * b);
    const int height = s * (box.m_heightInt + 2 * b);
    box.GrowInt(width - 2 * b - box.m_widthInt, height - 2 * b - box.m_heightInt);
    object.WorkImage.Create(std::max(width, 0), std::max(height, 0));
}

// The NPR shake map of an object lent to its magnified copy, so that both
// paint the same strokes; the source takes it back as the copy's render
// left it.
class ShakeMapLoan
{
public:
    ShakeMapLoan(CDrawObject& source, CDrawObject& copy) : m_source(source), m_copy(copy)
    {
        m_active = source.IsNPREnabled() && source.NPRShakeCoef > 0;
        if (m_active) {
            copy.PaintLayerCache = source.PaintLayerCache;
            source.PaintLayerCache = nullptr;
        }
    }
    ~ShakeMapLoan() { GiveBack(); }
    void GiveBack()
    {
        if (!m_active)
            return;
        m_source.PaintLayerCache = m_copy.PaintLayerCache;
        m_copy.PaintLayerCache = nullptr;
        m_source.ShakeMapAmount = m_copy.ShakeMapAmount;
        m_active = false;
    }

private:
    CDrawObject& m_source;
    CDrawObject& m_copy;
    bool m_active = false;
};

const XRayCover* FindCover(const std::vector<XRayCover>& entries, const CString& key)
{
    for (const XRayCover& entry : entries)
        if (entry.Key == key)
            return &entry;
    return nullptr;
}

// An x-ray copy shows the cover copies of its entry that are already
// magnified; without an entry it keeps the picture it copied.
void FillXRayPicture(CZelkoraDoc& doc, CDrawObject& xray, const std::vector<XRayCover>& entries,
                     const std::vector<std::unique_ptr<CDrawObject>>& covers, int s)
{
    const XRayCover* entry = FindCover(entries, xray.Key);
    if (entry == nullptr)
        return;
    const CRect outer = xray.GetOuterRect();
    xray.Image.Create(std::max(outer.Width(), 0), std::max(outer.Height(), 0));
    xray.BitmapWidth = xray.Image.m_nWidth;
    xray.BitmapHeight = xray.Image.m_nHeight;
    xray.LensCache = outer;
    xray.LensFlareDirty = 0;
    const int y0 = doc.CanvasHeight - xray.Box.m_bottomInt - xray.Box.m_border;
    for (const CString& key : entry->Keys)
        for (const auto& cover : covers)
            if (cover->Key == key && cover->RenderScale == s)
                doc.CompositeObject(xray.Image, cover.get(), outer.left, y0, outer.Width(), outer.Height(), TRUE);
}

// The cover copies of an object take its magnified rendering.
void RefreshCovers(const std::vector<std::unique_ptr<CDrawObject>>& covers, const CDrawObject& magnified)
{
    for (const auto& cover : covers) {
        if (cover->Key != magnified.Key)
            continue;
        cover->CopyFrom(magnified);
        cover->Key = magnified.Key;
        cover->RenderScale = magnified.RenderScale;
        cover->TextureUpsample = magnified.TextureUpsample;
        cover->SurfaceUpsample = magnified.SurfaceUpsample;
        cover->TranspTextureUpsample = magnified.TranspTextureUpsample;
        cover->WorkImage = magnified.WorkImage;
        cover->ShadowImage = magnified.ShadowImage;
        cover->Image = magnified.Image;
    }
}

// The canvas size for the time of one step.
class CanvasSizeScope
{
public:
    explicit CanvasSizeScope(CZelkoraDoc& doc) : m_doc(doc), m_width(doc.CanvasWidth), m_height(doc.CanvasHeight) {}
    ~CanvasSizeScope() { m_doc.SetCanvasSize(m_width, m_height); }

private:
    CZelkoraDoc& m_doc;
    int m_width;
    int m_height;
};

} // namespace

int CZelkoraDoc::MegaRender(CDIBSection& target, int scale, CPSDLayerList* layers, int transparent)
{
    const int s = scale;
    MakeKeysUnique();
    std::vector<XRayCover> entries;
    std::vector<std::unique_ptr<CDrawObject>> covers;
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = Objects.GetNext(pos);
        if (object->IsXRay())
            CollectXRayCover(object, entries, covers, Objects);
    }

    const bool framed = FixedFrameSize || ExportCrop;
    int x0 = 0, y0 = 0, width = CanvasWidth, height = CanvasHeight;
    if (framed) {
        x0 = s * FrameRect.left;
        y0 = CanvasHeight - s * FrameRect.bottom;
        width = s * FrameRect.Width();
        height = s * FrameRect.Height();
    }
    target.Create(std::max(width, 0), std::max(height, 0));
    target.FillColor(BackgroundColor);
    target.SetAlpha(transparent ? 0 : 255);
    const CRect window(s * FrameRect.left, s * FrameRect.top, s * FrameRect.left + width, s * FrameRect.top + height);

    const int count = static_cast<int>(Objects.GetCount());
    int visited = 0;
    pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* source = Objects.GetNext(pos);
        const CRect outer = source->GetOuterRect();
        CRect overlap;
        const bool outside = framed && !overlap.IntersectRect(&window, CRect(s * outer.left, s * outer.top,
                                                                             s * outer.right, s * outer.bottom));
        if (!outside && !source->Hidden) {
            const UpsampleChoice choice = ChooseUpsampling(*this, source->KindName);
            auto copy = std::make_unique<CDrawObject>();
            copy->CopyFrom(*source);
            copy->Key = source->Key;
            copy->FBFTime = source->FBFTime;
            copy->AnimationFrame = source->AnimationFrame;
            copy->ShakeMapAmount = source->ShakeMapAmount;
            ShakeMapLoan loan(*source, *copy);
            Magnify(*copy, s, choice);
            if (copy->LinkSource > 0) {
                const CDrawObject* package = FindPackageByCloneId(copy->LinkSource);
                if (package != nullptr && package->IsPackage())
                    copy->SetPackageData(package->PackageData, package->PackageLength);
            }
            MegaRenderPackage(copy.get(), s);
            if (copy->IsXRay())
                FillXRayPicture(*this, *copy, entries, covers, s);
            copy->RenderStub(0, nullptr, 0);
            loan.GiveBack();
            RefreshCovers(covers, *copy);
            AddPsdLayers(layers, copy.get(), x0, y0);
            CompositeObject(target, copy.get(), x0, y0, width, height, TRUE);
        }
        ShowWorkingProgress(++visited, count);
    }
    return TRUE;
}

// Rebuilds a package's picture (or that of a clone given its package's
// members) from the members rendered at the magnification.
void CZelkoraDoc::MegaRenderPackage(CDrawObject* object, int scale)
{
    if (object == nullptr || !object->IsPackage())
        return;
    const int s = scale;
    std::vector<CString> keys;
    std::vector<XRayCover> entries;
    std::vector<std::unique_ptr<CDrawObject>> covers;
    int fixed = 0;
    {
        // First reading: the members' keys and what their x-rays show.
        COwnedObjectList members;
        CPackageBlock block(object->PackageData, object->PackageLength);
        const int count = block.ReadCount();
        for (int i = 0; i < count; ++i) {
            auto member = std::make_unique<CDrawObject>();
            block.ReadMember(*member, 0);
            member->ShowSubpicture(0);
            keys.push_back(member->Key);
            members.AddTail(member.release());
        }
        const CPackageSettings settings = block.ReadSettings();
        fixed = settings.hasFixedCanvas ? settings.fixedCanvas : 0;
        POSITION pos = members.GetHeadPosition();
        while (pos != nullptr) {
            CDrawObject* member = members.GetNext(pos);
            if (member->IsXRay())
                CollectXRayCover(member, entries, covers, members);
        }
    }
    const PackageSize stored = object->PackageHeader;

    COwnedObjectList rendered;
    CPackageBlock block(object->PackageData, object->PackageLength);
    const int count = block.ReadCount();
    for (int i = 0; i < count; ++i) {
        auto member = std::make_unique<CDrawObject>();
        block.ReadMember(*member, 0);
        member->ShowSubpicture(0);
        if (i < static_cast<int>(keys.size()))
            member->Key = keys[i];
        if (member->Hidden)
            continue;
        Magnify(*member, s, ChooseUpsampling(*this, member->KindName));
        MegaRenderPackage(member.get(), s);
        if (member->IsXRay()) {
            CanvasSizeScope canvas(*this);
            if (fixed)
                SetCanvasSize(s * stored.width, s * stored.height);
            FillXRayPicture(*this, *member, entries, covers, s);
        }
        member->RenderStub(0, nullptr, 0);
        RefreshCovers(covers, *member);
        rendered.AddTail(member.release());
    }
    const CPackageSettings settings = block.ReadSettings();
    const int background =
        settings.hasBackground && settings.background >= 0 ? settings.background : static_cast<int>(BackgroundColor);
    fixed = settings.hasFixedCanvas ? settings.fixedCanvas : 0;
    entries.clear();
    covers.clear();

    CRect bounds;
    {
        CanvasSizeScope canvas(*this);
        if (fixed)
            SetCanvasSize(s * stored.width, s * stored.height);
        bounds = RenderObjectsToBitmap(object->Image, rendered, 0, background, fixed, PackageOpaque);
    }
    object->PackageHeader = {bounds.Width(), bounds.Height()};
    object->BitmapWidth = object->Image.m_nWidth;
    object->BitmapHeight = object->Image.m_nHeight;
    if (object->LinkMirrorH)
        object->Flip(false);
    if (object->LinkMirrorV)
        object->Flip(true);
}

// The objects beneath an x-ray object that it overlaps: the nearest one
// moved down by the x-ray's depth, and from there up the keys it shows;
// each gets one cover copy.
void CZelkoraDoc::CollectXRayCover(CDrawObject* xray, std::vector<XRayCover>& entries,
                                   std::vector<std::unique_ptr<CDrawObject>>& copies, const CDrawObjectList& list)
{
    const CRect outer = xray->GetOuterRect();
    std::vector<CDrawObject*> candidates;
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* candidate = list.GetNext(pos);
        if (candidate == xray)
            break;
        CRect overlap;
        if (!candidate->IsXRay() && overlap.IntersectRect(outer, candidate->GetOuterRect()))
            candidates.push_back(candidate);
    }
    const int n = static_cast<int>(candidates.size());
    const int depth = xray->DropOffset;
    if (n < 2 || depth <= 0)
        return;
    XRayCover entry;
    entry.Key = xray->Key;
    const int start = std::max(0, std::min(n - 2, n - depth - 1));
    CDrawObject* nearest = candidates.back();
    candidates.pop_back();
    candidates.insert(candidates.begin() + start, nearest);
    for (int i = start; i < n; ++i) {
        const CDrawObject* candidate = candidates[i];
        if (candidate->Hidden)
            continue;
        entry.Keys.push_back(candidate->Key);
        const bool copied =
            std::any_of(copies.begin(), copies.end(), [&](const auto& copy) { return copy->Key == candidate->Key; });
        if (!copied) {
            auto copy = std::make_unique<CDrawObject>();
            copy->CopyFrom(*candidate);
            copy->Key = candidate->Key;
            copies.push_back(std::move(copy));
        }
    }
    if (!entry.Keys.empty())
        entries.push_back(std::move(entry));
}

// The layers of one magnified copy: its shadow, then itself, or for a lens
// flare one canvas-sized layer in screen mode. Layers keep the magnified
// canvas coordinates: an export frame does not shift them.
void CZelkoraDoc::AddPsdLayers(CPSDLayerList* layers, CDrawObject* copy, int /*x0*/, int /*y0*/)
{
    if (layers == nullptr || copy == nullptr || copy->Hidden)
        return;
    const int left = copy->Box.m_leftInt - copy->Box.m_border;
    const int top = copy->Box.m_topInt - copy->Box.m_border;
    if (copy->CastsShadow() && !copy->ShadowImage.IsEmpty()) {
        const CSize d = copy->GetShadowOffset(copy->RenderScale);
        auto shadow = std::make_unique<CDIBSection>();
        shadow->CopyFrom(&copy->ShadowImage);
        layers->Add(std::move(shadow), left + d.cx - copy->ShadowMargin, top + d.cy - copy->ShadowMargin,
                    L"Shadow " + CPSDLayerList::NameOf(*copy), 0);
    }
    auto bitmap = std::make_unique<CDIBSection>();
    if (copy->IsLensFlare()) {
        // Blended at the canvas origin, so that every layer stays aligned.
        copy->RenderLensFlare(CanvasWidth, CanvasHeight);
        bitmap->Create(std::max(CanvasWidth, 0), std::max(CanvasHeight, 0));
        bitmap->FillOpaque(RGB(0, 0, 0));
        bitmap->ScreenBlendFrom(&copy->Image, 0, 0, static_cast<float>(copy->GlobalOpacity) / 255.0f);
        layers->Add(std::move(bitmap), 0, 0, L"Flare", 3);
    } else {
        bitmap->CopyFrom(&copy->WorkImage);
        layers->Add(std::move(bitmap), left, top, CPSDLayerList::NameOf(*copy), copy->MixingMode);
    }
}
