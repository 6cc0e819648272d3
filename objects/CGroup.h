#pragma once
#include "platform/classlib/classlib.h"

class CDrawObject;

// The document's object lists: drawable objects, back to front.
typedef CTypedPtrList<CObList, CDrawObject*> CDrawObjectList;

// Objects that the canvas selects and moves as one. A group owns nothing and
// points to nothing: it names its members by their Key and keeps the
// rectangle they covered when it was made; the document resolves the keys.
//
// Record: int key count n, Bounds as four ints (left, top, right, bottom),
// then n archive strings. Loading empties the keys first; a short read raises
// the archive's exception with the keys read so far kept, and a negative
// count (never written) is refused as damaged data.
class CGroup : public CObject
{
    DECLARE_DYNCREATE(CGroup)
public:
    CGroup();
    ~CGroup() override;

    void Serialize(CArchive& ar) override;

    // Appends the objects' keys (a key the group holds already is replaced
    // on the object first), locks them and takes the union of their update
    // rectangles as Bounds. Null entries are skipped.
    void BuildFromSelection(const CDrawObjectList& selection);
    // Empty beyond the last member.
    CString GetMemberName(int index) const;
    // Ignored beyond the last member.
    void SetMemberName(int index, const CString& key);
    BOOL Contains(const CString& key) const;
    int GetMemberCount() const { return static_cast<int>(MemberKeys.GetSize()); }

    CStringArray MemberKeys;
    CRect Bounds;
};
