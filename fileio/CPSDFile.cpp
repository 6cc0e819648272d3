/*
 * Runs a PSD writer against a CAtomicFile's writing path and commits only after a complete write.
 * Save opens the file itself and has the writer's exceptions turned into 0, while SaveNamed lets
 * the writer open the path and interprets its result code. Each failed save shows one message.
 */
#include "fileio/CPSDFile.h"

#include <new>

#include "core/CUserPrompt.h"
#include "platform/classlib/CAtomicFile.h"

namespace {

const wchar_t kCannotCreate[] = L"Can't create the file";
const wchar_t kNoSpace[] = L"Can't save to disk. Probably not enough disk space.";

} // namespace

void CPSDFile::FreeLayers(CTypedPtrArray<CPtrArray, PSDLayerRecord*>& layers)
{
    for (INT_PTR i = 0; i < layers.GetSize(); ++i)
        delete layers[i];
    layers.RemoveAll();
}

int CPSDFile::WriteTo(CFile& file, CPSDWrite& writer, const BYTE* bits, int width, int height)
{
    try {
        writer.Write(file, bits, width, height);
        return 1;
    } catch (CFileException* error) {
        error->Delete();
    } catch (CMemoryException* error) {
        error->Delete();
    } catch (const std::bad_alloc&) {}
    CUserPrompt::Ask(kNoSpace);
    return 0;
}

int CPSDFile::Save(const CString& path, CPSDWrite& writer, const BYTE* bits, int width, int height)
{
    CAtomicFile out(path);
    CFile file;
    if (!file.Open(out.GetWritingPath(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        CUserPrompt::Ask(kCannotCreate);
        return 0;
    }
    int written = WriteTo(file, writer, bits, width, height);
    if (written) {
        // Closing can itself fail, so it is done and checked before the commit rather than left to
        // the destructor.
        try {
            file.Close();
        } catch (CFileException* error) {
            error->Delete();
            CUserPrompt::Ask(kNoSpace);
            written = 0;
        }
    }
    if (!written) {
        // Abort closes the handle without throwing, which keeps a second error out of this path.
        file.Abort();
        return 0;
    }
    if (!out.Commit()) {
        CUserPrompt::Ask(kNoSpace);
        return 0;
    }
    return written;
}

int CPSDFile::SaveNamed(const CString& path, CPSDWrite4& writer, const BYTE* bits, int width, int height)
{
    int result = -1;
    CAtomicFile out(path);
    try {
        result = writer.Write(out.GetWritingPath(), bits, width, height);
    } catch (CMemoryException* error) {
        error->Delete();
        result = 0;
    } catch (const std::bad_alloc&) {
        result = 0;
    }
    // A failed Commit after result 1 falls through to the disk space message, as 0 does; a
    // negative result means that the file was not opened.
    if (result == 1 && out.Commit())
        return 1;
    if (result < 0) {
        CUserPrompt::Ask(kCannotCreate);
        return 0;
    }
    CUserPrompt::Ask(kNoSpace);
    return 0;
}
