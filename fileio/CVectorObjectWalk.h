#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "objects/CGroup.h"
#include "platform/classlib/classlib.h"

class CDrawObject;
class CPolynome;
class CZelkoraDoc;

// The objects a vector file can hold, in list order: hidden objects and
// sparkles are left out, and a package is opened into its members, placed
// and sized where the package shows them (nested packages are not opened).
// Each visited object is a temporary copy the visitor may change. A damaged
// package stream ends the walk with the class library's archive error.
class CVectorObjectWalk
{
public:
    using Visitor = std::function<void(CDrawObject& object)>;

    // skipBitmaps: bitmap objects outside packages are left out too.
    CVectorObjectWalk(const CZelkoraDoc& document, bool skipBitmaps);

    // The objects of a list, back to front.
    static std::vector<CDrawObject*> InOrder(const CDrawObjectList& list);
    // Text objects are left out too, inside packages as well.
    void SkipText(bool skip) { m_skipText = skip; }
    // While the visitor runs: whether the object is a package's member.
    bool InPackage() const { return m_inPackage; }

    // `done` runs after every object of the list, skipped ones included.
    void Walk(const std::vector<CDrawObject*>& objects, const Visitor& visit, const std::function<void()>& done = {});
    void VisitPackage(const CDrawObject& package, const Visitor& visit);

    // The path written for an object: its copy turned into a path (a bitmap
    // into its placeholder box first), with colour, line width and the box
    // it is drawn in (inside the picture's border).
    static std::unique_ptr<CPolynome> ExportPath(CDrawObject& object);
    // The same without a line width; with `placeholder` clear a bitmap is
    // traced from its picture (rendered first when the copy has none).
    static std::unique_ptr<CPolynome> ConvertedPath(CDrawObject& object, bool placeholder);

private:
    void ReadMembers(const CDrawObject& package, const std::function<void(CDrawObject& member)>& each);

    const CZelkoraDoc& m_document;
    bool m_skipBitmaps;
    bool m_skipText = false;
    bool m_inPackage = false;
};
