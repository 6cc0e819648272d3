/*
 * Hands the drawable objects of a list to a visitor one at a time, and turns a visited object into
 * a coloured path. Walk copies a plain object before the visit and passes a package to
 * VisitPackage, which reads the package's stream twice: first to measure its members, then to
 * place, scale and visit them. ExportPath and ConvertedPath change the object they are given, so
 * they suit the temporary copies handed out by the walk.
 */
#include "fileio/CVectorObjectWalk.h"

#include "document/CPackageBlock.h"
#include "document/CZelkoraDoc.h"
#include "geometry/CPolynome.h"
#include "objects/CDrawObject.h"
#include "objects/DrawObjectTypes.h"

CVectorObjectWalk::CVectorObjectWalk(const CZelkoraDoc& document, bool skipBitmaps)
    : m_document(document), m_skipBitmaps(skipBitmaps)
{}

std::vector<CDrawObject*> CVectorObjectWalk::InOrder(const CDrawObjectList& list)
{
    std::vector<CDrawObject*> objects;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        objects.push_back(list.GetNext(pos));
    return objects;
}

void CVectorObjectWalk::Walk(const std::vector<CDrawObject*>& objects, const Visitor& visit,
                             const std::function<void()>& done)
{
    for (CDrawObject* object : objects) {
        if (object->IsPackage()) {
            VisitPackage(*object, visit);
        } else if (!object->Hidden && !object->IsSparkle() && !(m_skipBitmaps && object->IsBitmap()) &&
                   !(m_skipText && object->IsTextPath())) {
            CDrawObject copy;
            copy.CopyFrom(*object);
            visit(copy);
        }
        if (done)
            done();
    }
}

// Builds every member afresh from the stream, so what the callback changes is gone when it
// returns, and a second call starts from the stored state again. VisitPackage relies on this for
// its two passes.
void CVectorObjectWalk::ReadMembers(const CDrawObject& package, const std::function<void(CDrawObject& member)>& each)
{
    CPackageBlock block(package.PackageData, package.PackageLength);
    const int count = block.ReadCount();
    for (int i = 0; i < count; ++i) {
        CDrawObject member;
        m_document.ApplyNewObjectDefaults(&member);
        block.ReadMember(member, 0);
        each(member);
    }
}

void CVectorObjectWalk::VisitPackage(const CDrawObject& package, const Visitor& visit)
{
    // UnionRect ignores an empty rectangle, so this zero start does not pull the origin into the
    // extent.
    CRect extent(0, 0, 0, 0);
    ReadMembers(package, [&](CDrawObject& member) {
        const CRect area = member.AddShadowExtent(member.GetUpdateRect());
        extent.UnionRect(&extent, &area);
    });
    int designWidth = package.PackageHeader.width;
    int designHeight = package.PackageHeader.height;
    // A header without a usable size falls back to the measured extent of the members, shadows
    // included.
    if (designWidth <= 0 || designHeight <= 0) {
        designWidth = extent.Width();
        designHeight = extent.Height();
    }
    // Members that take no room cannot be scaled into the package.
    if (designWidth <= 0 || designHeight <= 0)
        return;
    const CRect outer = package.GetOuterRect();
    const double sx = static_cast<double>(outer.Width()) / designWidth;
    const double sy = static_cast<double>(outer.Height()) / designHeight;
    ReadMembers(package, [&](CDrawObject& member) {
        const CRect own = member.GetOuterRect();
        // Both steps use the rectangle taken before the move. With a design width of 100 shown 200
        // wide, sx is 2: a member 10 from the extent's left and 30 wide lands 20 from the outer
        // left, and Grow gets 30 * (2 - 1) = 30.
        member.MoveTo(static_cast<int>((own.left - extent.left) * sx + outer.left),
                      static_cast<int>((own.top - extent.top) * sy + outer.top));
        member.Box.Grow(own.Width() * (sx - 1), own.Height() * (sy - 1));
        if (!member.IsSparkle() && !member.Hidden && !member.IsPackage() &&
            !(m_skipText && member.IsTextPath())) {
            // The flag has to fall on both ways out, or InPackage() would stay true after a
            // visitor that threw.
            m_inPackage = true;
            try {
                visit(member);
            } catch (...) {
                m_inPackage = false;
                throw;
            }
            m_inPackage = false;
        }
    });
}

std::unique_ptr<CPolynome> CVectorObjectWalk::ExportPath(CDrawObject& object)
{
    auto path = ConvertedPath(object, true);
    path->m_exportLineWidth = object.OpenLineSize;
    return path;
}

std::unique_ptr<CPolynome> CVectorObjectWalk::ConvertedPath(CDrawObject& object, bool placeholder)
{
    if (placeholder && object.IsBitmap())
        object.MakeBitmapPlaceholder();
    // A bitmap is traced from its rendered picture, which a copy lacks.
    if (object.IsBitmap() && object.WorkImage.IsEmpty())
        object.Render(0, nullptr, 0);
    object.ConvertToPolynome();
    auto path = std::make_unique<CPolynome>();
    path->Copy(object.Path);
    path->m_exportColor = object.FillColor;
    // The path is drawn in the box inside the picture's border, not across
    // the whole picture: an open stroke's border alone is 12 pixels a side.
    const C2DBox& box = object.Box;
    const CRect drawn(box.m_leftInt, box.m_topInt, box.m_rightInt, box.m_bottomInt);
    path->m_exportRect = drawn;
    return path;
}
