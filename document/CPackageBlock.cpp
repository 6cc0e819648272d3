/*
 * Packs a package's member objects and editor settings into one byte block and unpacks them again.
 * Write sends both through an archive over a memory file and returns the bytes. A reader lays a
 * loading archive over the caller's block, and its read position carries over between calls:
 * ReadCount comes first, then ReadMember once for each counted member, then ReadSettings.
 */
#include "document/CPackageBlock.h"

#include "core/CSaveOptions.h"
#include "objects/CDrawObject.h"

namespace {

constexpr int kEnd = -1;
constexpr int kMore = 0;

void StoreInts(CArchive& ar, const std::vector<int>& values)
{
    ar << static_cast<int>(values.size());
    for (int value : values)
        ar << value;
}

void LoadInts(CArchive& ar, std::vector<int>& values)
{
    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    values.clear();
    // Values are appended as they are read, so a count larger than the data ends in the archive's
    // end-of-file exception, not in one huge allocation up front.
    for (int i = 0; i < count; ++i) {
        int value = 0;
        ar >> value;
        values.push_back(value);
    }
}

} // namespace

std::vector<BYTE> CPackageBlock::Write(const std::vector<CDrawObject*>& members, const CPackageSettings* settings)
{
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store, 4096);
        CSaveOptions options(ar, CSaveOptions::compressBitmaps);
        ar << static_cast<int>(members.size());
        for (CDrawObject* member : members)
            member->SerializeObject(ar, 0);
        if (settings == nullptr) {
            ar << kEnd;
        } else {
            ar << kMore << settings->snapToGuides;
            StoreInts(ar, settings->verticalGuides);
            StoreInts(ar, settings->horizontalGuides);
            ar << settings->background << kMore << settings->fixedCanvas << kMore << settings->opaque << kEnd;
        }
        // Closing flushes the archive's buffer into the file; without it GetLength could miss the
        // last bytes of the block.
        ar.Close();
    }
    std::vector<BYTE> block(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!block.empty())
        file.Read(block.data(), static_cast<UINT>(block.size()));
    return block;
}

CPackageBlock::CPackageBlock(const BYTE* data, int length) : m_file(0)
{
    // The archive only reads, so the block is lent, not copied.
    m_file.Attach(const_cast<BYTE*>(data), length > 0 ? static_cast<UINT>(length) : 0, 0);
    m_archive = std::make_unique<CArchive>(&m_file, CArchive::load, 4096);
}

CPackageBlock::~CPackageBlock()
{
    // The archive works on m_file, so it goes first; then m_file lets go of memory that still
    // belongs to the caller.
    m_archive.reset();
    m_file.Detach();
}

int CPackageBlock::ReadCount()
{
    int count = 0;
    *m_archive >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, m_archive->m_strFileName);
    return count;
}

void CPackageBlock::ReadMember(CDrawObject& member, int skipRender)
{
    member.SerializeObject(*m_archive, skipRender);
}

CPackageSettings CPackageBlock::ReadSettings()
{
    CArchive& ar = *m_archive;
    CPackageSettings settings;
    int marker = 0;
    ar >> marker;
    if (marker < 0)
        return settings;
    settings.present = true;
    ar >> settings.snapToGuides;
    LoadInts(ar, settings.verticalGuides);
    LoadInts(ar, settings.horizontalGuides);
    int value = 0;
    ar >> value;
    // With a stored background of -1 reading stops here: present and the guides are set, while
    // fixedCanvas and opaque keep their defaults.
    if (value < 0)
        return settings;
    settings.hasBackground = true;
    settings.background = value;
    ar >> marker;
    if (marker < 0)
        return settings;
    ar >> settings.fixedCanvas;
    settings.hasFixedCanvas = true;
    ar >> marker;
    if (marker < 0)
        return settings;
    ar >> settings.opaque;
    settings.hasOpaque = true;
    ar >> marker;
    return settings;
}
