// The JPEG that carries its project behind the picture.
#include "fileio/CExportDlg.h"

#include "core/CAppServices.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CAtomicFile.h"
#include "platform/classlib/CFileException.h"
#include "platform/classlib/CMemFile.h"
#include "platform/classlib/CMemoryGuard.h"

#include <zlib.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

// Ten characters with no terminating zero, so sizeof gives exactly the bytes to write.
constexpr char kTrailerWord[10] = {'S', 'T', 'A', 'N', 'D', 'A', 'L', 'O', 'N', 'E'};
// The ten-byte word plus the four-byte block length behind it.
constexpr UINT kTrailerSize = 14;
constexpr int kArchiveBuffer = 4096;
// deflate never packs more than this many bytes into one.
constexpr ULONGLONG kLargestExpansion = 1032;

// The project is written and read without its preview picture.
class CPreviewOff
{
public:
    // The setting is shared by the whole program, so the destructor puts the old value back, also
    // when Serialize leaves by an exception.
    CPreviewOff() : m_saved(CAppServices::m_bStorePreview) { CAppServices::m_bStorePreview = 0; }
    ~CPreviewOff() { CAppServices::m_bStorePreview = m_saved; }
    CPreviewOff(const CPreviewOff&) = delete;
    CPreviewOff& operator=(const CPreviewOff&) = delete;

private:
    int m_saved;
};

void ReportOutOfMemory()
{
    CMemoryException error(FALSE);
    error.ReportError();
}

// The bytes of an archived "CMPCD" that open a block: 14 in the wide form,
// 6 in the single-byte one; 0 when the bytes begin with neither. Only the
// first `count` bytes are compared.
UINT ProjectTagSize(const BYTE* bytes, UINT count)
{
    // The wide form is how an archive stores a Unicode string: the mark FF FE FF, the character
    // count 5, then two bytes a character.
    static const BYTE wide[14] = {0xFF, 0xFE, 0xFF, 5, 'C', 0, 'M', 0, 'P', 0, 'C', 0, 'D', 0};
    static const BYTE narrow[6] = {5, 'C', 'M', 'P', 'C', 'D'};
    // A shorter run that matches so far still answers 14: OpenEditableJpeg passes at most 10
    // bytes. A caller must therefore check for itself that the whole tag is there.
    if (count >= 4 && std::memcmp(bytes, wide, count < 14 ? count : 14) == 0)
        return 14;
    if (count >= 6 && std::memcmp(bytes, narrow, 6) == 0)
        return 6;
    return 0;
}

// Writing leaves the position at the end, so it is rewound before the read. The archive on the
// file must be closed first, or its buffered tail is missing here.
std::vector<BYTE> MemoryFileBytes(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

} // namespace

// Builds picture plus project block in a temporary file beside the finished JPEG and swaps it in
// at the end, so the target stays whole until Commit.
void CExportDlg::MakeEditableJpeg(LPCTSTR path)
{
    const CString target(path);
    CAtomicFile replacement(target);
    const CString temp = replacement.GetWritingPath();
    CFile out;
    if (!out.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        CUserPrompt::Ask(L"Cannot Create " + target);
        return;
    }
    CFile jpeg;
    if (!jpeg.Open(target, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        CUserPrompt::Ask(L"Cannot Open " + target);
        out.Close();
        return;
    }
    bool copied = false;
    try {
        std::vector<BYTE> picture(static_cast<size_t>(jpeg.GetLength()));
        if (!picture.empty())
            jpeg.Read(picture.data(), static_cast<UINT>(picture.size()));
        // The target may not be held open when Commit replaces it.
        jpeg.Close();
        if (!picture.empty())
            out.Write(picture.data(), static_cast<UINT>(picture.size()));
        // Set before the project is serialised: if the document fails to serialise, the plain
        // picture is still committed.
        copied = true;

        CMemFile project(1024);
        {
            CArchive ar(&project, CArchive::store, kArchiveBuffer);
            ar.m_pDocument = m_pDoc;
            {
                CPreviewOff previewOff;
                if (m_pDoc != nullptr)
                    m_pDoc->Serialize(ar);
            }
            // Flushes the archive's buffer into the memory file before its bytes are taken.
            ar.Close();
        }
        const std::vector<BYTE> raw = MemoryFileBytes(project);
        SerializeProjectBlock(&out, 1, raw.empty() ? nullptr : raw.data(), static_cast<UINT>(raw.size()));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
    } catch (CException* error) {
        error->ReportError();
        error->Delete();
    }
    out.Close();
    // A partial copy must never replace the picture.
    if (copied)
        replacement.Commit();
}

int CExportDlg::SerializeProjectBlock(CFile* file, int store, const BYTE* data, UINT length)
{
    // Both kinds of memory failure, the class library's exception and the standard one, end in the
    // same message and a 0.
    if (!store) {
        try {
            return UnpackProjectBlock(data, length);
        } catch (CMemoryException* error) {
            error->Delete();
        } catch (const std::bad_alloc&) {}
        ReportOutOfMemory();
        return 0;
    }

    if (file == nullptr)
        return 0;
    CMemFile blockFile(1024);
    CArchive ar(&blockFile, CArchive::store, kArchiveBuffer);
    ar << CString(L"CMPCD");
    // A length above the int range turns negative here and is refused below together with an empty
    // project. Nothing has been written to the file by then.
    const int raw = data != nullptr ? static_cast<int>(length) : 0;
    ar << raw;
    if (raw <= 0) {
        ar.Abort();
        return 0;
    }
    std::vector<BYTE> packed;
    if (!CMemoryGuard::Run(false, [&] {
            // compress needs room for slightly more than its input when data does not shrink. 1000
            // raw bytes get 200 + 1000 + 12 = 1212.
            packed.resize(static_cast<size_t>(raw * 0.2) + raw + 12);
            return true;
        })) {
        ar.Abort();
        ReportOutOfMemory();
        return 0;
    }
    uLongf packedLength = static_cast<uLongf>(packed.size());
    // When packing fails, a packed length of 0 tells the reader that the raw bytes follow
    // unpacked.
    if (compress(packed.data(), &packedLength, data, static_cast<uLong>(raw)) == Z_OK) {
        ar << static_cast<DWORD>(packedLength);
        ar.Write(packed.data(), static_cast<UINT>(packedLength));
    } else {
        ar << static_cast<DWORD>(0);
        ar.Write(data, static_cast<UINT>(raw));
    }
    ar.Close();
    // The block is finished in memory first because the trailer needs its total length, tag and
    // both length fields included.
    const std::vector<BYTE> block = MemoryFileBytes(blockFile);
    const DWORD blockLength = static_cast<DWORD>(block.size());
    file->Write(block.data(), blockLength);
    file->Write(kTrailerWord, sizeof kTrailerWord);
    file->Write(&blockLength, sizeof blockLength);
    return 1;
}

// Walks the block with `at` and `left` moving together, so that `left` is what remains behind the
// read position. Returns 1 for a loaded or empty project, 0 for a block it refuses.
int CExportDlg::UnpackProjectBlock(const BYTE* data, UINT length)
{
    const UINT tag = data != nullptr ? ProjectTagSize(data, length < 14 ? length : 14) : 0;
    // The tag size can exceed the bytes present, so the tag and the raw length are required
    // together before `at` is formed.
    if (tag == 0 || length < tag + 4)
        return 0;
    // Every length is checked against the block before anything is
    // allocated or read from it.
    const BYTE* at = data + tag;
    UINT left = length - tag;
    int raw = 0;
    std::memcpy(&raw, at, 4);
    at += 4;
    left -= 4;
    // An empty project counts as loaded and leaves the document as it was.
    if (raw == 0)
        return 1;
    DWORD packedLength = 0;
    if (raw < 0 || left < 4) {
        CUserPrompt::Ask(L"Corrupted e-JPG file (2)");
        return 0;
    }
    std::memcpy(&packedLength, at, 4);
    at += 4;
    left -= 4;
    const bool stored = packedLength == 0;
    // A packed length of 1000 allows a raw length up to 1,032,000; a larger claim is refused
    // before that much memory is requested. The product is 64-bit and cannot wrap.
    if ((stored && static_cast<UINT>(raw) > left) ||
        (!stored && (packedLength > kMaxPackedLength || packedLength > left ||
                     static_cast<ULONGLONG>(raw) > packedLength * kLargestExpansion))) {
        CUserPrompt::Ask(L"Corrupted e-JPG file (2)");
        return 0;
    }
    if (stored)
        return LoadProject(at, static_cast<UINT>(raw));

    std::vector<BYTE> project(static_cast<size_t>(raw));
    uLongf produced = static_cast<uLongf>(raw);
    // `produced` goes in as the room available and comes back as the bytes made; a project shorter
    // than its stated length is refused too.
    if (uncompress(project.data(), &produced, at, packedLength) != Z_OK || produced != static_cast<uLongf>(raw)) {
        CUserPrompt::Ask(L"Uncompression failed ");
        return 0;
    }
    return LoadProject(project.data(), static_cast<UINT>(raw));
}

int CExportDlg::LoadProject(const BYTE* raw, UINT length)
{
    if (m_pDoc == nullptr)
        return 0;
    // The memory file reads straight from the caller's buffer, which must outlive this call. The
    // cast is for the constructor; loading does not write.
    CMemFile file(const_cast<BYTE*>(raw), length);
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    ar.m_pDocument = m_pDoc;
    // A project that breaks off is reported and leaves no half-read
    // objects: the file then opens as its picture.
    try {
        // Lives inside the try block, so the preview setting is already restored when a handler
        // clears the document.
        CPreviewOff previewOff;
        m_pDoc->Serialize(ar);
        ar.Close();
    } catch (CException* error) {
        ar.Abort();
        m_pDoc->DeleteContents();
        error->ReportError();
        error->Delete();
        return 0;
    } catch (const std::bad_alloc&) {
        ar.Abort();
        m_pDoc->DeleteContents();
        ReportOutOfMemory();
        return 0;
    }
    return 1;
}

// Works backwards from the end of the file: trailer, block length, block start. Without a fitting
// trailer it returns 0 silently, as for an ordinary JPEG; once the trailer fits, a bad block is
// reported.
int CExportDlg::OpenEditableJpeg(LPCTSTR path)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
        CString text;
        text.Format(L"Cannot Open %s\n%d", path, error.m_cause);
        CUserPrompt::Ask(text);
        return 0;
    }
    std::vector<BYTE> block;
    try {
        // The file's own numbers are trusted only inside the file: a trailer
        // that does not fit makes it a plain picture.
        const ULONGLONG size = file.GetLength();
        if (size < kTrailerSize)
            return 0;
        BYTE trailer[kTrailerSize];
        file.Seek(static_cast<LONGLONG>(size - kTrailerSize), CFile::begin);
        if (file.Read(trailer, kTrailerSize) != kTrailerSize || std::memcmp(trailer, kTrailerWord, 10) != 0)
            return 0;
        DWORD blockLength = 0;
        std::memcpy(&blockLength, trailer + 10, 4);
        // Keeps the subtraction below from wrapping. A 1000-byte file with a 900-byte block
        // passes, 900 against 986, and the block starts at 86.
        if (blockLength > size - kTrailerSize)
            return 0;
        const ULONGLONG start = size - kTrailerSize - blockLength;
        BYTE head[10] = {};
        // The tag is tested on ten bytes or fewer before the whole block is allocated. A block
        // length of 0 fails here, so `block` is not empty later.
        const UINT headLength = blockLength < 10 ? blockLength : 10;
        file.Seek(static_cast<LONGLONG>(start), CFile::begin);
        if (file.Read(head, headLength) != headLength || ProjectTagSize(head, headLength) == 0) {
            CUserPrompt::Ask(L"Corrupted e-JPG file (2)");
            return 0;
        }
        block.resize(blockLength);
        file.Seek(static_cast<LONGLONG>(start), CFile::begin);
        if (file.Read(block.data(), blockLength) != blockLength) {
            CUserPrompt::Ask(L"Corrupted e-JPG file (2)");
            return 0;
        }
        file.Close();
    } catch (CMemoryException* memoryError) {
        memoryError->Delete();
        ReportOutOfMemory();
        return 0;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return 0;
    } catch (CFileException* fileError) {
        fileError->ReportError();
        fileError->Delete();
        return 0;
    }
    return SerializeProjectBlock(nullptr, 0, block.data(), static_cast<UINT>(block.size()));
}
