/*
 * Writes or reads one scene record, with the same field order in both directions.
 */
#include "document/CSceneItem.h"

#include "platform/classlib/ArchiveBlob.h"

void CSceneItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << Name << Frames << static_cast<int>(Data.size());
        if (!Data.empty())
            ar.Write(Data.data(), static_cast<UINT>(Data.size()));
        ar << 255;
        return;
    }
    int size = 0;
    ar >> Name >> Frames >> size;
    // Checked before the cast below, which would turn -1 into an enormous unsigned length.
    if (size < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    Data = ReadArchiveBlob(ar, static_cast<unsigned long long>(size));
    int end = 0;
    ar >> end;
}
