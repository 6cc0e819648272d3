#pragma once
#include "fileio/CPSDWrite.h"
#include "fileio/CPSDWrite4.h"
#include "platform/classlib/classlib.h"

// A layered PSD written to disk with the user told of what went wrong: a
// target that cannot be created, or one that runs out of room on the way.
// A file that failed on the way is removed, so that nothing half-written is
// left looking like a picture. The layer records stay the caller's.
class CPSDFile
{
public:
    // 1 when the whole file was written.
    static int Save(const CString& path, CPSDWrite& writer, const BYTE* bits, int width, int height);
    static int SaveNamed(const CString& path, CPSDWrite4& writer, const BYTE* bits, int width, int height);
    // Writes into an open file; a file or memory error is shown and gives
    // 0. The caller closes the file.
    static int WriteTo(CFile& file, CPSDWrite& writer, const BYTE* bits, int width, int height);
    // Deletes every record of the list and empties it.
    static void FreeLayers(CTypedPtrArray<CPtrArray, PSDLayerRecord*>& layers);
};

// Frees a writer's layer records on every way out of a scope.
class CPSDLayersGuard
{
public:
    explicit CPSDLayersGuard(CTypedPtrArray<CPtrArray, PSDLayerRecord*>& layers) : m_layers(layers) {}
    ~CPSDLayersGuard() { CPSDFile::FreeLayers(m_layers); }
    CPSDLayersGuard(const CPSDLayersGuard&) = delete;
    CPSDLayersGuard& operator=(const CPSDLayersGuard&) = delete;

private:
    CTypedPtrArray<CPtrArray, PSDLayerRecord*>& m_layers;
};
