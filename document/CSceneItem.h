#pragma once
#include <vector>

#include "platform/classlib/classlib.h"

// One scene of a project: its name, its animation length when it was stored
// and the scene blob (written by the document), or no blob.
//
// Record: Name (archive string), int Frames, int Size, Size bytes of blob,
// int 255 (read, not checked). A negative size is refused as damaged data; the
// blob is read in slices, so a damaged size costs no more than the bytes left.
class CSceneItem
{
public:
    CSceneItem() = default;
    explicit CSceneItem(const CString& name) : Name(name) {}

    void Serialize(CArchive& ar);

    std::vector<BYTE> Data;
    CString Name;
    int Frames = 0;
};
