/*
 * Stores records in two chains, used and free, linked both ways by file offset, with the newest
 * record of each named at the start of the file. GoToRecord and AddRecord select a record by
 * setting m_nCurrent, m_header and m_nDataPos; ReadData and WriteData then work inside that record
 * and move the position on. While a file is built, its entries collect in m_entries, and Close
 * saves them as one more record whose offset goes into the header record. Open follows that offset
 * back to refill m_entries. Since the selection is shared, a call that selects another record
 * redirects the reads and writes after it.
 */
#include "imaging/CBlockStorage.h"

#include <cstring>

namespace {

// The file header takes bytes 0 to 7, so the first record added to a new file starts here. Offset
// 0 can therefore stand for "no record" in links and return values.
const DWORD kHeaderRecord = 8;
const ULONGLONG kMaxOffset = 0xFFFFFFFFull;

// Puts the lowest byte first whatever the processor's own order: the bytes 66 BB 55 AA give
// 0xAA55BB66.
DWORD GetDWord(const BYTE* p)
{
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}

void PutDWord(BYTE* p, DWORD v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p[2] = static_cast<BYTE>(v >> 16);
    p[3] = static_cast<BYTE>(v >> 24);
}

} // namespace

CBlockStorage::CBlockStorage()
    : m_bOpen(FALSE), m_bWritable(FALSE), m_bDirty(FALSE), m_nStatus(0), m_nLastUsed(0), m_nLastFree(0),
      m_nCurrent(0), m_header{0, 0, 0, 0}, m_nTrailer(0), m_nDataPos(0), m_nFrameRate(0), m_nFrameCount(0),
      m_bHeaderChanged(FALSE), m_pBuffer(nullptr), m_nBufferCapacity(0), m_nDataSize(0), m_bWriteFailed(FALSE)
{}

CBlockStorage::~CBlockStorage()
{
    if (m_bOpen) {
        // Gives a file under construction its index even while its writer
        // unwinds; a failing close must not escape a destructor.
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    ClearIndex();
    delete[] m_pBuffer;
}

// ---- writing ----

BOOL CBlockStorage::Create(LPCTSTR lpszPath)
{
    m_nStatus = 0;
    if (m_bOpen) {
        m_nStatus = 1;
        return FALSE;
    }
    CString finalPath = lpszPath;
    CString tempPath = finalPath + L".part";
    // A reader holds an existing file with writers denied: then it cannot be
    // replaced. Holding it ourselves keeps new readers off until Close.
    if (::GetFileAttributesW(finalPath) != INVALID_FILE_ATTRIBUTES &&
        !m_guard.Open(finalPath, CFile::modeWrite | CFile::shareDenyWrite)) {
        m_nStatus = 3;
        return FALSE;
    }
    // Read access is needed as well: each AddRecord reads the chain ends back from the file
    // header, and the records it visits.
    if (!m_file.Open(tempPath,
                     CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite | CFile::osRandomAccess)) {
        m_guard.Abort();
        m_nStatus = 3;
        return FALSE;
    }
    m_strFinalPath = finalPath;
    m_strTempPath = tempPath;
    m_bWriteFailed = FALSE;
    m_bOpen = TRUE;
    m_bWritable = TRUE;
    m_bDirty = TRUE;
    ClearIndex();
    m_nCurrent = 0;
    m_nLastUsed = 0;
    m_nLastFree = 0;
    m_nFrameRate = 0;
    m_nFrameCount = 0;
    m_bHeaderChanged = FALSE;
    try {
        const BYTE fileHeader[kFileHeaderSize] = {};
        WriteAt(0, fileHeader, kFileHeaderSize);
        // With only the eight header bytes in the file, this record lands at kHeaderRecord. It
        // also becomes entry 0, so the caller's records count from 1.
        AddRecord(16, "*//*", -2);
        BYTE info[16];
        PutDWord(info, 0);
        PutDWord(info + 4, static_cast<DWORD>(kMagic));
        PutDWord(info + 8, 0);
        PutDWord(info + 12, 0);
        WriteData(info, sizeof(info));
    } catch (CException*) {
        // The file is closed before its temporary is deleted, because Windows does not delete a
        // file held open without delete sharing. The caller still gets the exception.
        m_bWriteFailed = TRUE;
        ClearIndex();
        m_file.Abort();
        m_bOpen = FALSE;
        DiscardTemporary();
        throw;
    }
    return TRUE;
}

int CBlockStorage::WriteRecord(const void* pData, DWORD nSize, const char* pszName, int nTag)
{
    // Close leaves m_bWritable set, so a store that was created and then closed passes this test
    // and gets -1 from the next one.
    if (!m_bWritable)
        return 0;
    if (!m_bOpen)
        return -1;
    try {
        if (AddRecord(nSize, pszName, nTag) == 0)
            return -1; // never write the data into whatever record is current
        // A record of size 0 is added without data and gets its number, but ReadRecord answers it
        // with status 9.
        if (nSize != 0 && WriteData(pData, nSize) != nSize)
            return -1;
    } catch (CException*) {
        // Makes Close skip the index and delete the temporary instead of renaming it.
        m_bWriteFailed = TRUE;
        throw;
    }
    return GetEntryCount() - 1;
}

void CBlockStorage::SetInfo(int nFrameRate, int nFrameCount)
{
    // The values stay in memory until WriteIndex puts them into the header record; without this
    // call the zeros written by Create remain there.
    m_nFrameRate = nFrameRate;
    m_nFrameCount = nFrameCount;
    m_bHeaderChanged = TRUE;
}

// Returns TRUE for a file that was only read, and for a new one once it has its final name. A new
// file with an earlier failed write is thrown away and gives FALSE; a failure while the index is
// written is cleaned up and thrown on.
BOOL CBlockStorage::Close()
{
    if (!m_bOpen)
        return FALSE;
    try {
        if (!m_bWriteFailed)
            WriteIndex();
    } catch (CException*) {
        m_bWriteFailed = TRUE;
        ClearIndex();
        m_nCurrent = 0;
        m_bDirty = FALSE;
        m_file.Abort();
        m_bOpen = FALSE;
        DiscardTemporary();
        throw;
    }
    ClearIndex();
    m_nCurrent = 0;
    m_bDirty = FALSE;
    m_file.Abort(); // the handle is only closed; nothing is pending
    m_bOpen = FALSE;
    // Only Create sets this path; without one there is nothing to rename.
    if (m_strTempPath.IsEmpty())
        return TRUE;
    if (m_bWriteFailed) {
        DiscardTemporary();
        return FALSE;
    }
    return Publish();
}

BOOL CBlockStorage::Publish()
{
    // Our own handle on the old file would block its replacement, so it is let go just before the
    // rename.
    m_guard.Abort();
    // On failure the complete file stays under its temporary name.
    if (!::MoveFileExW(m_strTempPath, m_strFinalPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        return FALSE;
    m_strTempPath.Empty();
    m_strFinalPath.Empty();
    return TRUE;
}

// Deletes only the temporary; a file already under the final name keeps its contents and can be
// opened by others again.
void CBlockStorage::DiscardTemporary()
{
    m_guard.Abort();
    if (!m_strTempPath.IsEmpty())
        ::DeleteFileW(m_strTempPath);
    m_strTempPath.Empty();
    m_strFinalPath.Empty();
}

// Returns the new record's offset, or 0 when it cannot be added. The record is left selected with
// the position at its first data byte, so WriteData can follow directly.
DWORD CBlockStorage::AddRecord(DWORD nSize, const char* pszName, int nTag)
{
    if (!m_bOpen || !m_bWritable)
        return 0;
    // Called to reload m_nLastUsed and m_nLastFree from the file. Its result does not matter: in a
    // new file there is no last record yet.
    GoToLastRecord();

    DWORD offset = 0;
    DWORD recordSize = nSize;
    // First fit among the free records, newest first. The step bound stops a
    // damaged chain that loops.
    ULONGLONG steps = m_file.GetLength() / kRecordOverhead + 1;
    if (GoToRecord(m_nLastFree)) {
        while (m_nCurrent != 0 && steps-- > 0) {
            const DWORD s = m_header.size;
            if (static_cast<ULONGLONG>(nSize) + kRecordOverhead < s) {
                // Split: the free record keeps the front part.
                m_header.size = s - nSize - kRecordOverhead;
                WriteRecordHeader();
                offset = m_nCurrent + s - nSize;
                break;
            }
            // Too little is left over for a record of its own, so the whole one is taken and keeps
            // its size s, up to 20 bytes more than was asked for.
            if (nSize <= s) {
                if (!Unlink())
                    return 0;
                offset = m_nCurrent;
                recordSize = s;
                break;
            }
            // A free record that cannot be read ends the search too, and the new record then goes
            // to the end of the file.
            if (m_header.previous == 0 || !GoToPrevious())
                break;
        }
    }
    if (offset == 0) {
        ULONGLONG end = m_file.SeekToEnd();
        // Offsets are 32-bit: a record must end below 4 GB.
        if (end + nSize + kRecordOverhead > kMaxOffset)
            return 0;
        offset = static_cast<DWORD>(end);
        m_file.SetLength(end + nSize + kRecordOverhead);
    }

    m_nCurrent = offset;
    m_header.previous = m_nLastUsed;
    m_header.next = 0;
    m_header.size = recordSize;
    m_header.flags = 0;
    WriteRecordHeader();
    // The older record's next field, 4 bytes into its header, is set only after the new header is
    // in place.
    if (m_header.previous != 0)
        WriteDWordAt(static_cast<ULONGLONG>(m_header.previous) + 4, offset);
    SetLastUsed(offset);
    m_nDataPos = static_cast<ULONGLONG>(offset) + kRecordHeaderSize;
    m_file.Seek(static_cast<LONGLONG>(m_nDataPos), CFile::begin);

    Entry entry = {};
    entry.offset = offset;
    entry.tag = nTag;
    if (pszName != nullptr) {
        // At most 19 characters are copied; the zeroed entry supplies the terminator.
        for (int i = 0; i < kNameSize - 1 && pszName[i] != '\0'; ++i)
            entry.name[i] = pszName[i];
    }
    m_entries.push_back(entry);
    return offset;
}

void CBlockStorage::WriteIndex()
{
    if (!m_bDirty || !m_bOpen || !m_bWritable)
        return;
    const size_t n = m_entries.size();
    DWORD indexOffset = 0;
    if (n != 0) {
        // The bytes are gathered before AddRecord appends an entry for the index itself, so the
        // index does not list itself. Three entries make 84 bytes.
        std::vector<BYTE> data(n * kEntrySize);
        for (size_t i = 0; i < n; ++i) {
            BYTE* p = data.data() + i * kEntrySize;
            PutDWord(p, static_cast<DWORD>(m_entries[i].tag));
            PutDWord(p + 4, m_entries[i].offset);
            std::memcpy(p + 8, m_entries[i].name, kNameSize);
        }
        indexOffset = AddRecord(static_cast<DWORD>(data.size()), "index", -1);
        if (indexOffset != 0)
            WriteData(data.data(), static_cast<DWORD>(data.size()));
    }
    if (!GoToRecord(kHeaderRecord))
        return;
    BYTE value[4];
    // An offset of 0 is stored when there is no index record; LoadIndex then leaves the entry list
    // empty.
    PutDWord(value, indexOffset);
    WriteData(value, 4);
    // Writing the offset moved the position 4 bytes into the record, so these twelve bytes fill
    // the rest of its sixteen.
    if (m_bHeaderChanged) {
        BYTE info[12];
        PutDWord(info, static_cast<DWORD>(kMagic));
        PutDWord(info + 4, static_cast<DWORD>(m_nFrameRate));
        PutDWord(info + 8, static_cast<DWORD>(m_nFrameCount));
        WriteData(info, sizeof(info));
    }
}

// Writes all n bytes or, if they would run past the record's data, none. With 16 data bytes and
// the position at 4, n may be at most 12.
DWORD CBlockStorage::WriteData(const void* pBuffer, DWORD n)
{
    if (!m_bOpen || m_nCurrent == 0 || !m_bWritable)
        return 0;
    // Computed in 64 bits, and n is compared with the room left, so large values cannot wrap
    // around.
    const ULONGLONG end = static_cast<ULONGLONG>(m_nCurrent) + kRecordHeaderSize + m_header.size;
    if (m_nDataPos > end || n > end - m_nDataPos)
        return 0;
    WriteAt(m_nDataPos, pBuffer, n);
    m_bDirty = TRUE;
    m_nDataPos += n;
    return n;
}

// ---- reading ----

BOOL CBlockStorage::Open(LPCTSTR lpszPath)
{
    m_nStatus = 0;
    if (m_bOpen) {
        m_nStatus = 1;
        return FALSE;
    }
    if (!m_file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::osRandomAccess)) {
        m_nStatus = 4;
        return FALSE;
    }
    m_bDirty = FALSE;
    m_bOpen = TRUE;
    m_bWritable = FALSE;
    m_nCurrent = 0;
    m_nLastUsed = 0;
    m_nLastFree = 0;
    LoadIndex();
    // Status 2 is LoadIndex's only sign of failure. A file with a valid header record but no index
    // still opens, with no entries.
    if (m_nStatus == 2) {
        ClearIndex();
        m_nCurrent = 0;
        m_file.Abort();
        m_bOpen = FALSE;
        return FALSE;
    }
    GoToLastRecord();
    return TRUE;
}

void CBlockStorage::GetInfo(int& nFrameRate, int& nFrameCount) const
{
    nFrameRate = m_nFrameRate;
    nFrameCount = m_nFrameCount;
}

void CBlockStorage::LoadIndex()
{
    ClearIndex();
    BYTE info[16];
    if (!GoToRecord(kHeaderRecord) || ReadData(info, sizeof(info)) != sizeof(info) ||
        GetDWord(info + 4) != static_cast<DWORD>(kMagic)) {
        m_nStatus = 2;
        return;
    }
    const DWORD indexOffset = GetDWord(info);
    m_nFrameRate = static_cast<int>(GetDWord(info + 8));
    m_nFrameCount = static_cast<int>(GetDWord(info + 12));
    m_bHeaderChanged = FALSE;
    if (indexOffset == 0 || !GoToRecord(indexOffset))
        return;
    // The division drops a tail shorter than one entry. An index placed in a reused record can
    // have up to 20 spare bytes, fewer than the 28 that would pass for another entry.
    const DWORD n = m_header.size / kEntrySize;
    std::vector<BYTE> data(static_cast<size_t>(n) * kEntrySize);
    if (n == 0)
        return;
    const DWORD got = ReadData(data.data(), static_cast<DWORD>(data.size()));
    // After a short read only the entries that arrived whole are kept.
    for (DWORD i = 0; i < got / kEntrySize; ++i) {
        const BYTE* p = data.data() + static_cast<size_t>(i) * kEntrySize;
        Entry entry = {};
        entry.tag = static_cast<int>(GetDWord(p));
        entry.offset = GetDWord(p + 4);
        std::memcpy(entry.name, p + 8, kNameSize);
        entry.name[kNameSize - 1] = '\0'; // a damaged name still ends
        m_entries.push_back(entry);
    }
}

int CBlockStorage::ReadRecord(int nRecord)
{
    m_nStatus = 0;
    // Entry 0 is the header record, which is not handed out as data.
    if (nRecord == 0) {
        m_nStatus = 8;
        return 0;
    }
    if (!m_bOpen || m_entries.empty()) {
        m_nStatus = 7;
        return 0;
    }
    if (nRecord < 0 || nRecord >= GetEntryCount()) {
        m_nStatus = 5;
        return 0;
    }
    // The cast also refuses sizes of 2 GB and more, which the int result could not express.
    if (!GoToEntry(nRecord) || static_cast<int>(m_header.size) <= 0) {
        m_nStatus = 9;
        return 0;
    }
    const DWORD size = m_header.size;
    if (m_nBufferCapacity < size) {
        // Pointer and capacity are cleared before the allocation, so if new throws, the destructor
        // does not free the old buffer twice. The buffer only grows, and a pointer from GetData
        // holds the previous record only until the next read.
        delete[] m_pBuffer;
        m_pBuffer = nullptr;
        m_nBufferCapacity = 0;
        m_pBuffer = new BYTE[size];
        m_nBufferCapacity = size;
    }
    m_nDataSize = size;
    return static_cast<int>(ReadData(m_pBuffer, size));
}

DWORD CBlockStorage::ReadData(void* pBuffer, DWORD n)
{
    if (!m_bOpen || m_nCurrent == 0)
        return 0;
    const ULONGLONG end = static_cast<ULONGLONG>(m_nCurrent) + kRecordHeaderSize + m_header.size;
    if (m_nDataPos > end || n > end - m_nDataPos)
        return 0;
    m_file.Seek(static_cast<LONGLONG>(m_nDataPos), CFile::begin);
    const UINT got = m_file.Read(pBuffer, n);
    if (got == n) {
        m_nDataPos += n;
        return n;
    }
    // After a short read m_nDataPos stays where it was, so a repeated call starts at the same
    // byte.
    m_file.Seek(static_cast<LONGLONG>(m_nDataPos), CFile::begin);
    return got;
}

// The first match wins when tags repeat. The result counts like ReadRecord's argument, with the
// header record as 0.
int CBlockStorage::FindIndexByTag(int nTag) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].tag == nTag)
            return static_cast<int>(i);
    }
    return -1;
}

// The pointer leads into m_entries and is void once a record is added or the index is cleared.
const CBlockStorage::Entry* CBlockStorage::GetEntry(int nRecord) const
{
    if (nRecord < 0 || nRecord >= GetEntryCount())
        return nullptr;
    return &m_entries[static_cast<size_t>(nRecord)];
}

// ---- moving ----

BOOL CBlockStorage::MoveRecord(DWORD nFrom, DWORD nTo)
{
    if (nFrom == nTo)
        return TRUE;
    if (!m_bOpen || !m_bWritable || !GoToRecord(nFrom))
        return FALSE;
    const ULONGLONG total = static_cast<ULONGLONG>(m_header.size) + kRecordOverhead;
    // A record is valid only if its trailer equals its own offset, so the new offset is set here
    // and travels along with the copied bytes.
    WriteDWordAt(static_cast<ULONGLONG>(nFrom) + kRecordHeaderSize + m_header.size, nTo);
    LinkFromNext(nTo);
    LinkFromPrevious(nTo);
    // The selected position no longer describes this record; a caller has to select it again at
    // nTo.
    m_nCurrent = 0;

    BYTE buffer[512];
    // The two ranges may overlap. Moving down copies from the front and moving up from the back,
    // so no byte is overwritten before it has been read.
    if (nTo < nFrom) {
        for (ULONGLONG done = 0; done < total;) {
            DWORD chunk = static_cast<DWORD>(total - done < sizeof(buffer) ? total - done : sizeof(buffer));
            if (!ReadAt(nFrom + done, buffer, chunk))
                return FALSE;
            WriteAt(nTo + done, buffer, chunk);
            done += chunk;
        }
    } else {
        for (ULONGLONG left = total; left > 0;) {
            DWORD chunk = static_cast<DWORD>(left < sizeof(buffer) ? left : sizeof(buffer));
            left -= chunk;
            if (!ReadAt(nFrom + left, buffer, chunk))
                return FALSE;
            WriteAt(nTo + left, buffer, chunk);
        }
    }
    m_bDirty = TRUE;
    return TRUE;
}

// ---- record navigation ----

BOOL CBlockStorage::ReadRecordHeader()
{
    if (m_nCurrent == 0 || !m_bOpen)
        return FALSE;
    BYTE raw[kRecordHeaderSize];
    BYTE trailer[4];
    if (!ReadAt(m_nCurrent, raw, kRecordHeaderSize)) {
        m_nCurrent = 0;
        return FALSE;
    }
    const DWORD size = GetDWord(raw + 8);
    // The record at 8 with 16 data bytes must have the value 8 at offset 40. Any mismatch clears
    // m_nCurrent, which makes ReadData and WriteData refuse to work.
    if (size >= m_file.GetLength() ||
        !ReadAt(static_cast<ULONGLONG>(m_nCurrent) + kRecordHeaderSize + size, trailer, 4) ||
        GetDWord(trailer) != m_nCurrent) {
        m_nCurrent = 0;
        return FALSE;
    }
    m_header.previous = GetDWord(raw);
    m_header.next = GetDWord(raw + 4);
    m_header.size = size;
    m_header.flags = raw[12];
    m_nTrailer = m_nCurrent;
    return TRUE;
}

// Writes the trailer along with the header, at the place m_header.size gives, so a changed size
// always gets a matching trailer.
void CBlockStorage::WriteRecordHeader()
{
    m_nTrailer = m_nCurrent;
    BYTE raw[kRecordHeaderSize] = {};
    PutDWord(raw, m_header.previous);
    PutDWord(raw + 4, m_header.next);
    PutDWord(raw + 8, m_header.size);
    raw[12] = static_cast<BYTE>(m_header.flags & 0xFF);
    WriteAt(m_nCurrent, raw, kRecordHeaderSize);
    WriteDWordAt(static_cast<ULONGLONG>(m_nCurrent) + kRecordHeaderSize + m_header.size, m_nTrailer);
}

BOOL CBlockStorage::GoToRecord(DWORD nOffset)
{
    if (nOffset == 0) {
        m_nCurrent = 0;
        return FALSE;
    }
    m_nCurrent = nOffset;
    if (!ReadRecordHeader())
        return FALSE;
    m_nDataPos = static_cast<ULONGLONG>(nOffset) + kRecordHeaderSize;
    m_file.Seek(static_cast<LONGLONG>(m_nDataPos), CFile::begin);
    return TRUE;
}

BOOL CBlockStorage::GoToEntry(int nRecord)
{
    const Entry* entry = GetEntry(nRecord);
    return entry != nullptr && GoToRecord(entry->offset);
}

// The chain ends are loaded even when this returns FALSE because the used chain is empty.
BOOL CBlockStorage::GoToLastRecord()
{
    BYTE raw[kFileHeaderSize];
    if (!m_bOpen || !ReadAt(0, raw, kFileHeaderSize))
        return FALSE;
    m_nLastUsed = GetDWord(raw);
    m_nLastFree = GetDWord(raw + 4);
    return GoToRecord(m_nLastUsed);
}

// Stepping back from the oldest record returns FALSE and leaves nothing selected; with nothing
// selected already, it returns TRUE and does nothing.
BOOL CBlockStorage::GoToPrevious()
{
    if (m_nCurrent == 0)
        return TRUE;
    return GoToRecord(m_header.previous);
}

// Joins the neighbours of the selected record to each other. Without a next record it was the
// newest of its chain, so the chain's end in the file header moves back; bit 0 of the flags tells
// which chain.
BOOL CBlockStorage::Unlink()
{
    const DWORD previous = m_header.previous;
    const DWORD next = m_header.next;
    if (next != 0)
        WriteDWordAt(next, previous);
    else if (m_header.flags & 1)
        SetLastFree(previous);
    else
        SetLastUsed(previous);
    if (previous != 0)
        WriteDWordAt(static_cast<ULONGLONG>(previous) + 4, next);
    return TRUE;
}

// Whatever pointed back at the selected record, the next record or the file header, now points to
// nTo.
void CBlockStorage::LinkFromNext(DWORD nTo)
{
    if (m_header.next != 0)
        WriteDWordAt(m_header.next, nTo);
    else if (m_header.flags & 1)
        SetLastFree(nTo);
    else
        SetLastUsed(nTo);
}

// The oldest record of a chain needs nothing here, as the file header names only the newest.
void CBlockStorage::LinkFromPrevious(DWORD nTo)
{
    if (m_header.previous != 0)
        WriteDWordAt(static_cast<ULONGLONG>(m_header.previous) + 4, nTo);
}

void CBlockStorage::SetLastUsed(DWORD nOffset)
{
    m_nLastUsed = nOffset;
    WriteDWordAt(0, nOffset);
}

void CBlockStorage::SetLastFree(DWORD nOffset)
{
    m_nLastFree = nOffset;
    WriteDWordAt(4, nOffset);
}

void CBlockStorage::ClearIndex()
{
    m_entries.clear();
}

// ---- file helpers ----

BOOL CBlockStorage::ReadAt(ULONGLONG nPos, void* pBuffer, DWORD n)
{
    m_file.Seek(static_cast<LONGLONG>(nPos), CFile::begin);
    return m_file.Read(pBuffer, n) == n;
}

void CBlockStorage::WriteAt(ULONGLONG nPos, const void* pBuffer, DWORD n)
{
    // Moves the file pointer but not m_nDataPos; ReadData and WriteData seek for themselves, so
    // header updates may come between them.
    m_file.Seek(static_cast<LONGLONG>(nPos), CFile::begin);
    m_file.Write(pBuffer, n);
    m_bDirty = TRUE;
}

void CBlockStorage::WriteDWordAt(ULONGLONG nPos, DWORD value)
{
    BYTE raw[4];
    PutDWord(raw, value);
    WriteAt(nPos, raw, 4);
}
