/*
 * Records a set of drawing objects by key, together with the rectangle around them, and saves and
 * loads both. The group holds no object pointers, so a member is tied to it only by the key that
 * object and list share.
 */
#include "objects/CGroup.h"

#include "objects/CDrawObject.h"

IMPLEMENT_DYNCREATE(CGroup, CObject)

CGroup::CGroup() : Bounds(0, 0, 0, 0) {}

CGroup::~CGroup() = default;

void CGroup::BuildFromSelection(const CDrawObjectList& selection)
{
    CRect united(0, 0, 0, 0);
    POSITION pos = selection.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = selection.GetNext(pos);
        if (object == nullptr)
            continue;
        // A key already in the list is replaced on the object itself, repeatedly until it is free,
        // so object and list agree and keys stay distinct.
        while (Contains(object->Key))
            object->Key = CDrawObject::MakeObjectKey();
        MemberKeys.Add(object->Key);
        const CRect update = object->GetUpdateRect();
        // UnionRect ignores empty rectangles, so the zero start does not stretch the bounds to the
        // origin.
        united.UnionRect(&united, &update);
        object->Lock = 1;
    }
    Bounds = united;
}

CString CGroup::GetMemberName(int index) const
{
    if (index < 0 || index >= GetMemberCount())
        return CString();
    return MemberKeys[index];
}

void CGroup::SetMemberName(int index, const CString& key)
{
    if (index < 0 || index >= GetMemberCount())
        return;
    MemberKeys[index] = key;
}

BOOL CGroup::Contains(const CString& key) const
{
    for (INT_PTR i = 0; i < MemberKeys.GetSize(); ++i)
        if (MemberKeys[i] == key)
            return TRUE;
    return FALSE;
}

void CGroup::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Count, four raw integers, then the keys: loading must read in this same order.
        ar << GetMemberCount();
        const int bounds[4] = {Bounds.left, Bounds.top, Bounds.right, Bounds.bottom};
        ar.Write(bounds, sizeof(bounds));
        for (INT_PTR i = 0; i < MemberKeys.GetSize(); ++i)
            ar << MemberKeys[i];
        return;
    }
    MemberKeys.RemoveAll();
    int count = 0;
    ar >> count;
    // A negative count means damaged data and stops loading, with the old keys already removed.
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    int bounds[4] = {};
    ar.EnsureRead(bounds, sizeof(bounds));
    Bounds.SetRect(bounds[0], bounds[1], bounds[2], bounds[3]);
    for (int i = 0; i < count; ++i) {
        CString key;
        ar >> key;
        MemberKeys.Add(key);
    }
}
