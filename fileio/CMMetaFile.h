#pragma once
#include "platform/classlib/CMetaFileDC.h"
#include "platform/classlib/classlib.h"

// A serialisable holder of an enhanced metafile, made only by dynamic
// creation while an archive is read. Stored form: a reserved block of 24
// bytes, a 32-bit size and that many bytes of standard EMF data (size 0: no
// metafile).
class CMMetaFile : public CMetaFileDC
{
    DECLARE_SERIAL(CMMetaFile)
public:
    CMMetaFile();
    ~CMMetaFile() override;

    void Serialize(CArchive& ar) override;

    ULONGLONG Reserved[3];
    HENHMETAFILE Metafile;

private:
    CMMetaFile(const CMMetaFile&) = delete;
    CMMetaFile& operator=(const CMMetaFile&) = delete;
};
