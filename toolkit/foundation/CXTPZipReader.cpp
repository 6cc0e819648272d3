/*
 * Lists and unpacks the items of a zip archive held in memory. Open must succeed first: it finds
 * the end record and from it the directory, the item count and the length of any data in front of
 * the archive. GoTo and its helpers then walk the central headers, keeping the current one in
 * m_header, and CheckLocalHeader compares it with the item's local header before GetItem or
 * OpenItemData goes on. UnzipItem keeps one item open in m_pOpen across calls, fed by FillInput,
 * so a large item can be taken out in pieces. A successful FindItem or GetItem closes that item
 * and loses its progress.
 */
#include "toolkit/foundation/CXTPZipReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Signatures as Le32 reads them: the bytes 50 4B 05 06 in the archive give 0x06054B50.
constexpr DWORD kEndSignature = 0x06054B50;
constexpr DWORD kCentralSignature = 0x02014B50;
constexpr DWORD kLocalSignature = 0x04034B50;
constexpr DWORD kEndRecordSize = 22;
constexpr DWORD kCentralHeaderSize = 46;
constexpr DWORD kLocalHeaderSize = 30;
constexpr DWORD kMaxBack = 65535;
constexpr DWORD kWindowStep = 1024;
// Neighbouring windows share four bytes, so a signature lying across a step boundary is seen whole
// in one of them.
constexpr DWORD kWindowSize = kWindowStep + 4;
constexpr DWORD kEncryptionHeader = 12;
constexpr WORD kFlagEncrypted = 0x0001;
constexpr WORD kFlagDescriptor = 0x0008;
constexpr DWORD kMaxNameBytes = 259;
constexpr DWORD kCompareBytes = 256;
constexpr LONGLONG kUnixEpochSeconds = 11644473600LL;

WORD Le16(const BYTE* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

DWORD Le32(const BYTE* p)
{
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}

BYTE UpperAscii(BYTE c)
{
    return c >= 'a' && c <= 'z' ? static_cast<BYTE>(c - 'a' + 'A') : c;
}

FILETIME UnixToFileTime(LONG t)
{
    // Widened to 64 bits before the sum, since the offset alone exceeds a LONG. Time 0 gives
    // 11644473600 * 10000000 = 116444736000000000 units of 100 ns since 1601; negative times give
    // dates before 1970.
    ULONGLONG v = static_cast<ULONGLONG>((static_cast<LONGLONG>(t) + kUnixEpochSeconds) * 10000000LL);
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(v);
    ft.dwHighDateTime = static_cast<DWORD>(v >> 32);
    return ft;
}

// The DOS date and time, taken as local time, in UTC; zero when invalid.
FILETIME DosToFileTime(DWORD dwDosDateTime)
{
    // The date is in the high word, the time in the low one, with seconds stored halved.
    // 0x5821600F splits into date 0x5821, which is 44, 1, 1 or 1 January 2024, and time 0x600F,
    // which is 12:00 and 15 * 2 = 30 seconds.
    WORD wTime = LOWORD(dwDosDateTime);
    WORD wDate = HIWORD(dwDosDateTime);
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(1980 + (wDate >> 9));
    st.wMonth = static_cast<WORD>((wDate >> 5) & 0x0F);
    st.wDay = static_cast<WORD>(wDate & 0x1F);
    st.wHour = static_cast<WORD>(wTime >> 11);
    st.wMinute = static_cast<WORD>((wTime >> 5) & 0x3F);
    st.wSecond = static_cast<WORD>((wTime & 0x1F) * 2);
    FILETIME local = {};
    FILETIME utc = {};
    if (::SystemTimeToFileTime(&st, &local))
        ::LocalFileTimeToFileTime(&local, &utc);
    return utc;
}

// Drops drive prefixes, leading slashes and everything up to a ".." step,
// so that a name cannot point outside the folder it is read into.
std::wstring CleanName(std::wstring name)
{
    static const wchar_t* const kParentSteps[] = {L"\\..\\", L"\\../", L"/../", L"/..\\"};
    for (;;) {
        if (name.size() >= 2 && name[1] == L':') {
            name.erase(0, 2);
            continue;
        }
        if (!name.empty() && (name[0] == L'/' || name[0] == L'\\')) {
            name.erase(0, 1);
            continue;
        }
        bool bDropped = false;
        for (const wchar_t* pszStep : kParentSteps) {
            size_t nPos = name.find(pszStep);
            if (nPos != std::wstring::npos) {
                name.erase(0, nPos + 4);
                bDropped = true;
                break;
            }
        }
        if (!bDropped)
            return name;
    }
}

DWORD ExtractAttributes(WORD wVersionMadeBy, DWORD dwExternal)
{
    BYTE host = static_cast<BYTE>(wVersionMadeBy >> 8);
    if (host == 0 || host == 7 || host == 11 || host == 14) {
        // MS-DOS style attributes in the low byte.
        return dwExternal & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                             FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE);
    }
    // Unix mode bits in the high word: owner write, directory.
    DWORD dwAttributes = FILE_ATTRIBUTE_ARCHIVE;
    // A regular file of mode 0644 has 0x81A4 in the high word: the write bit 0x0080 is set and
    // 0x4000 is not, so only ARCHIVE results. A directory of mode 0755 has 0x41ED and gets
    // DIRECTORY as well.
    if ((dwExternal & 0x00800000) == 0)
        dwAttributes |= FILE_ATTRIBUTE_READONLY;
    if ((dwExternal & 0x40000000) != 0)
        dwAttributes |= FILE_ATTRIBUTE_DIRECTORY;
    return dwAttributes;
}

// The times of the first extended-timestamp record ("UT") of an extra field:
// flags, then a 32-bit Unix time for each of modification, access, creation.
void ApplyExtendedTimestamp(const std::vector<BYTE>& extra, DAV_ZIP_ENTRY& entry)
{
    size_t nPos = 0;
    while (nPos + 4 <= extra.size()) {
        WORD wSize = Le16(&extra[nPos + 2]);
        // A record that claims more bytes than are left ends the search, and the times set before
        // stay as they are.
        if (nPos + 4 + wSize > extra.size())
            return;
        if (extra[nPos] == 'U' && extra[nPos + 1] == 'T') {
            const BYTE* pData = &extra[nPos + 4];
            if (wSize < 1)
                return;
            BYTE flags = pData[0];
            // Times that are absent take no room, so the offset moves on only for flagged ones.
            // With flags 5 and size 9, the modification time is read at 1 and the creation time at
            // 5, while the access time keeps its earlier value.
            size_t nOffset = 1;
            FILETIME* const targets[] = {&entry.ftModification, &entry.ftAccess, &entry.ftCreation};
            for (int bit = 0; bit < 3; ++bit) {
                if ((flags & (1 << bit)) == 0)
                    continue;
                if (nOffset + 4 > wSize)
                    return;
                *targets[bit] = UnixToFileTime(static_cast<LONG>(Le32(pData + nOffset)));
                nOffset += 4;
            }
            return;
        }
        nPos += 4 + static_cast<size_t>(wSize);
    }
}

} // namespace

// The source keeps only a pointer to the data, so the caller's block must outlive the reader. The
// password is copied.
CXTPZipReader::CXTPZipReader(const void* pData, DWORD nSize, const char* pszPassword) : m_source(pData, nSize)
{
    if (pszPassword != nullptr) {
        m_strPassword = pszPassword;
        m_bHasPassword = TRUE;
    }
}

CXTPZipReader::~CXTPZipReader()
{
    CloseItemData();
}

BOOL CXTPZipReader::Open()
{
    const DWORD nSize = m_source.GetSize();
    const DWORD nMaxBack = std::min(nSize, kMaxBack);
    BYTE window[kWindowSize];
    LONGLONG nFound = -1;
    // Searches backwards in steps of 1,024 bytes, each window from its end, so the last signature
    // in the searched range wins. In an archive of 5,000 bytes the first window covers 3972 to
    // 5000 and the second 2948 to 3976. The final step is clipped to nMaxBack; a block of four
    // bytes or fewer is not searched at all.
    for (DWORD nBack = 4; nBack < nMaxBack && nFound < 0;) {
        nBack = nBack + kWindowStep > nMaxBack ? nMaxBack : nBack + kWindowStep;
        DWORD nStart = nSize - nBack;
        DWORD nRead = std::min(kWindowSize, nSize - nStart);
        if (!m_source.ReadAt(nStart, window, nRead))
            return FALSE;
        for (int i = static_cast<int>(nRead) - 4; i >= 0; --i) {
            if (Le32(window + i) == kEndSignature) {
                nFound = static_cast<LONGLONG>(nStart) + i;
                break;
            }
        }
    }
    if (nFound < 0)
        return FALSE;

    BYTE record[kEndRecordSize];
    if (!m_source.ReadAt(nFound, record, kEndRecordSize))
        return FALSE;
    WORD wDisk = Le16(record + 4);
    WORD wDirectoryDisk = Le16(record + 6);
    WORD wEntriesHere = Le16(record + 8);
    WORD wEntries = Le16(record + 10);
    m_nDirectorySize = Le32(record + 12);
    m_nDirectoryOffset = Le32(record + 16);
    // Archives split over several disks are refused, as offsets are taken to lie in this one
    // block.
    if (wDisk != 0 || wDirectoryDisk != 0 || wEntriesHere != wEntries)
        return FALSE;
    LONGLONG nDirectoryEnd = static_cast<LONGLONG>(m_nDirectoryOffset) + m_nDirectorySize;
    if (nFound < nDirectoryEnd)
        return FALSE;
    // Every item takes a central header of its own: a count the directory
    // cannot hold is damage.
    if (static_cast<LONGLONG>(wEntries) * kCentralHeaderSize > static_cast<LONGLONG>(m_nDirectorySize))
        return FALSE;
    // Bytes put in front of the archive shift it without changing its recorded offsets. With the
    // directory recorded at 5000, 300 bytes long, and the end record found at 6300, the prefix is
    // 1000. It has to be added to each recorded offset before reading; the check above keeps it
    // from being negative.
    m_nPrefix = nFound - nDirectoryEnd;
    m_nItems = wEntries;
    // The result is not checked, so Open also succeeds when the first header is damaged; that
    // shows once an item is asked for.
    GoToFirst(); // an empty archive has no first item
    return TRUE;
}

// Fills m_header from the header at m_nCurrentPos. The bounds check comes after the fields are
// stored, so m_header may be used only while m_bCurrentOk is set.
BOOL CXTPZipReader::ReadCentralHeader()
{
    BYTE raw[kCentralHeaderSize];
    if (!m_source.ReadAt(m_nPrefix + m_nCurrentPos, raw, kCentralHeaderSize) || Le32(raw) != kCentralSignature)
        return FALSE;
    m_header.wVersionMadeBy = Le16(raw + 4);
    m_header.wFlags = Le16(raw + 8);
    m_header.wMethod = Le16(raw + 10);
    m_header.dwDosDateTime = Le32(raw + 12);
    m_header.dwCrc = Le32(raw + 16);
    m_header.nCompressedSize = Le32(raw + 20);
    m_header.nUncompressedSize = Le32(raw + 24);
    m_header.nNameLength = Le16(raw + 28);
    m_header.nExtraLength = Le16(raw + 30);
    m_header.nCommentLength = Le16(raw + 32);
    m_header.dwExternalAttributes = Le32(raw + 38);
    m_header.nLocalOffset = Le32(raw + 42);
    // The walk stays within the directory the end record gave.
    const LONGLONG nHeaderEnd = static_cast<LONGLONG>(m_nCurrentPos) + kCentralHeaderSize + m_header.nNameLength +
                                m_header.nExtraLength + m_header.nCommentLength;
    return nHeaderEnd <= static_cast<LONGLONG>(m_nDirectoryOffset) + m_nDirectorySize;
}

BOOL CXTPZipReader::GoToFirst()
{
    m_nCurrent = 0;
    m_nCurrentPos = m_nDirectoryOffset;
    m_bCurrentOk = m_nItems > 0 && ReadCentralHeader();
    return m_bCurrentOk;
}

BOOL CXTPZipReader::GoToNext()
{
    // At the last item this returns FALSE without moving, and the current item stays valid.
    if (!m_bCurrentOk || m_nCurrent + 1 >= m_nItems)
        return FALSE;
    // Needs the lengths of the header being left, so it must run before ReadCentralHeader
    // overwrites them. A header with a name of 8 bytes and no extra field or comment is followed
    // by the next one 54 bytes on.
    m_nCurrentPos += kCentralHeaderSize + m_header.nNameLength + m_header.nExtraLength + m_header.nCommentLength;
    ++m_nCurrent;
    m_bCurrentOk = ReadCentralHeader();
    return m_bCurrentOk;
}

BOOL CXTPZipReader::GoTo(int nIndex)
{
    // Headers vary in length and can only be walked forwards, so an earlier index, or a walk that
    // broke on a bad header, starts again from the first item.
    if (nIndex < m_nCurrent || !m_bCurrentOk)
        GoToFirst();
    while (m_bCurrentOk && m_nCurrent < nIndex) {
        if (!GoToNext())
            return FALSE;
    }
    return m_bCurrentOk && m_nCurrent == nIndex;
}

DWORD CXTPZipReader::CheckLocalHeader(LocalHeader& local)
{
    BYTE raw[kLocalHeaderSize];
    if (!m_source.ReadAt(m_nPrefix + m_header.nLocalOffset, raw, kLocalHeaderSize) || Le32(raw) != kLocalSignature)
        return ZR_CORRUPT;
    WORD wFlags = Le16(raw + 6);
    WORD wMethod = Le16(raw + 8);
    if (wMethod != m_header.wMethod || (m_header.wMethod != 0 && m_header.wMethod != Z_DEFLATED))
        return ZR_CORRUPT;
    // With the descriptor flag set, the writer may have left these local fields empty and put the
    // values after the data, so the central header's values are used without comparison.
    if ((wFlags & kFlagDescriptor) == 0 &&
        (Le32(raw + 14) != m_header.dwCrc || Le32(raw + 18) != m_header.nCompressedSize ||
         Le32(raw + 22) != m_header.nUncompressedSize))
        return ZR_CORRUPT;
    WORD nNameLength = Le16(raw + 26);
    if (nNameLength != m_header.nNameLength)
        return ZR_CORRUPT;
    // The local extra field may differ in length from the central one, so the start of the data
    // must be worked out from this length. Both offsets are still without the prefix.
    local.nExtraLength = Le16(raw + 28);
    local.nExtraOffset = static_cast<LONGLONG>(m_header.nLocalOffset) + kLocalHeaderSize + nNameLength;
    local.nDataOffset = local.nExtraOffset + local.nExtraLength;
    // The data lies within the archive, and no item claims to inflate past
    // deflate's largest ratio (about 1032:1): callers size buffers by it.
    const LONGLONG nLargest = static_cast<LONGLONG>(m_header.nCompressedSize) * 1100 + 1024;
    // For 100 compressed bytes the limit is 100 * 1100 + 1024 = 111024. The sums are made in 64
    // bits, so large recorded sizes cannot wrap round and pass.
    if (m_nPrefix + local.nDataOffset + m_header.nCompressedSize > static_cast<LONGLONG>(m_source.GetSize()) ||
        static_cast<LONGLONG>(m_header.nUncompressedSize) > nLargest)
        return ZR_CORRUPT;
    return ZR_OK;
}

DWORD CXTPZipReader::FindItem(LPCWSTR lpszName, BOOL bIgnoreCase, int* pIndex, DAV_ZIP_ENTRY* pEntry)
{
    if (lpszName == nullptr)
        return ZR_ARGS;
    char target[kMaxNameBytes + 1] = {};
    int nTarget = ::WideCharToMultiByte(CP_UTF8, 0, lpszName, -1, target, kMaxNameBytes, nullptr, nullptr);
    nTarget = nTarget > 0 ? nTarget - 1 : -1; // without the terminator; -1 when it did not fit

    // The search moves the walk, so its state is saved; a failed search puts it back and leaves an
    // open item open.
    const int nSavedCurrent = m_nCurrent;
    const LONGLONG nSavedPos = m_nCurrentPos;
    const BOOL bSavedOk = m_bCurrentOk;
    const CentralHeader savedHeader = m_header;

    int nFound = -1;
    if (nTarget >= 0 && nTarget < static_cast<int>(kCompareBytes) && GoToFirst()) {
        BYTE name[kCompareBytes];
        do {
            // Longer names are clipped to 256, which cannot equal a target of at most 255 bytes,
            // so a long name never matches by its beginning alone.
            DWORD nLength = std::min<DWORD>(m_header.nNameLength, kCompareBytes);
            if (nLength != static_cast<DWORD>(nTarget) ||
                !m_source.ReadAt(m_nPrefix + m_nCurrentPos + kCentralHeaderSize, name, nLength))
                continue;
            bool bEqual = true;
            for (DWORD i = 0; i < nLength && bEqual; ++i) {
                BYTE a = name[i];
                BYTE b = static_cast<BYTE>(target[i]);
                // Compares the stored UTF-8 bytes: only a to z are folded, accented letters must
                // match exactly, and a backslash does not match a slash.
                bEqual = bIgnoreCase ? UpperAscii(a) == UpperAscii(b) : a == b;
            }
            if (bEqual) {
                nFound = m_nCurrent;
                break;
            }
        } while (GoToNext());
    }

    if (nFound < 0) {
        m_nCurrent = nSavedCurrent;
        m_nCurrentPos = nSavedPos;
        m_bCurrentOk = bSavedOk;
        m_header = savedHeader;
        if (pIndex != nullptr)
            *pIndex = -1;
        if (pEntry != nullptr) {
            *pEntry = {};
            pEntry->nIndex = -1;
        }
        return ZR_NOTFOUND;
    }
    // Closed even when the found item is the open one, so the next UnzipItem starts at its first
    // byte.
    CloseItemData();
    if (pIndex != nullptr)
        *pIndex = nFound;
    return pEntry != nullptr ? GetItem(nFound, pEntry) : ZR_OK;
}

DWORD CXTPZipReader::GetItem(int nIndex, DAV_ZIP_ENTRY* pEntry)
{
    if (nIndex < -1 || nIndex >= m_nItems || pEntry == nullptr)
        return ZR_ARGS;
    CloseItemData();
    // Index -1 asks for the archive itself: nIndex of the entry then carries the number of items.
    if (nIndex == -1) {
        *pEntry = {};
        pEntry->nIndex = m_nItems;
        return ZR_OK;
    }
    // The last entry built is answered from the cache, without moving the walk or reading the
    // headers again.
    if (nIndex == m_nCachedIndex) {
        *pEntry = m_cachedEntry;
        return ZR_OK;
    }
    if (!GoTo(nIndex))
        return ZR_CORRUPT;

    BYTE rawName[kMaxNameBytes];
    DWORD nNameBytes = std::min<DWORD>(m_header.nNameLength, kMaxNameBytes);
    if (!m_source.ReadAt(m_nPrefix + m_nCurrentPos + kCentralHeaderSize, rawName, nNameBytes))
        return ZR_CORRUPT;
    LocalHeader local;
    DWORD dwResult = CheckLocalHeader(local);
    if (dwResult != ZR_OK)
        return dwResult;
    // The extra field lies where the other recorded offsets do: after the prefix.
    LONGLONG nExtraPos = m_nPrefix + local.nExtraOffset;
    if (nExtraPos + local.nExtraLength > static_cast<LONGLONG>(m_source.GetSize()))
        return ZR_READ;
    std::vector<BYTE> extra(local.nExtraLength);
    if (!extra.empty() && !m_source.ReadAt(nExtraPos, extra.data(), local.nExtraLength))
        return ZR_READ;

    DAV_ZIP_ENTRY entry = {};
    entry.nIndex = nIndex;
    // UTF-16 never needs more units than UTF-8 has bytes, so 259 bytes of name fit and the last
    // element stays zero.
    WCHAR wide[kMaxNameBytes + 1] = {};
    int nWide = nNameBytes != 0 ? ::MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<LPCSTR>(rawName),
                                                        static_cast<int>(nNameBytes), wide, kMaxNameBytes)
                                : 0;
    std::wstring name = CleanName(std::wstring(wide, static_cast<size_t>(std::max(nWide, 0))));
    size_t nCopy = std::min<size_t>(name.size(), 259);
    std::wmemcpy(entry.szName, name.data(), nCopy);
    entry.szName[nCopy] = 0;
    entry.dwAttributes = ExtractAttributes(m_header.wVersionMadeBy, m_header.dwExternalAttributes);
    // The DOS time fills all three fields first, so ApplyExtendedTimestamp has to follow and
    // replace just the times its record holds.
    entry.ftModification = DosToFileTime(m_header.dwDosDateTime);
    entry.ftAccess = entry.ftModification;
    entry.ftCreation = entry.ftModification;
    ApplyExtendedTimestamp(extra, entry);
    entry.nCompressedSize = m_header.nCompressedSize;
    entry.nUncompressedSize = m_header.nUncompressedSize;

    // Stored only after the checks have passed, so a damaged item is examined again on the next
    // call.
    m_cachedEntry = entry;
    m_nCachedIndex = nIndex;
    *pEntry = entry;
    return ZR_OK;
}

DWORD CXTPZipReader::OpenItemData(int nIndex)
{
    if (!GoTo(nIndex))
        return ZR_CORRUPT;
    LocalHeader local;
    DWORD dwResult = CheckLocalHeader(local);
    if (dwResult != ZR_OK)
        return dwResult;
    // Built apart and handed to m_pOpen only when complete, so a failure leaves no half-open item.
    // Being on the heap, the stream keeps its address when ownership moves, which zlib relies on.
    // Destroying an OpenItem here does not call inflateEnd; a new early return after inflateInit2
    // would have to.
    auto pItem = std::make_unique<OpenItem>();
    pItem->nSourcePos = m_nPrefix + local.nDataOffset;
    pItem->nCompressedLeft = m_header.nCompressedSize;
    pItem->nUncompressedLeft = m_header.nUncompressedSize;
    pItem->dwCrc = ::crc32(0L, Z_NULL, 0);
    pItem->dwExpectedCrc = m_header.dwCrc;
    if (m_header.wMethod == Z_DEFLATED) {
        // Negative window bits select raw deflate data, as zip items carry no zlib header or
        // trailer.
        if (::inflateInit2(&pItem->stream, -MAX_WBITS) != Z_OK)
            return ZR_FLATE;
        pItem->bInflate = TRUE;
    }
    if ((m_header.wFlags & kFlagEncrypted) != 0) {
        pItem->bEncrypted = TRUE;
        pItem->decrypter.Init(m_bHasPassword ? m_strPassword.c_str() : nullptr);
        pItem->nHeaderLeft = kEncryptionHeader;
        // The last byte of the encryption header should decrypt to this value. With a descriptor
        // the CRC was not yet known when the header was written, so the time is used: 0x5821600F
        // gives 0x60. Otherwise it is the top CRC byte: 0xA1B2C3D4 gives 0xA1.
        pItem->byCheck = (m_header.wFlags & kFlagDescriptor) != 0 ? static_cast<BYTE>(m_header.dwDosDateTime >> 8)
                                                                  : static_cast<BYTE>(m_header.dwCrc >> 24);
    }
    m_pOpen = std::move(pItem);
    m_nOpenIndex = nIndex;
    return ZR_OK;
}

void CXTPZipReader::CloseItemData()
{
    if (m_pOpen != nullptr && m_pOpen->bInflate)
        ::inflateEnd(&m_pOpen->stream);
    m_pOpen.reset();
    m_nOpenIndex = -1;
}

BOOL CXTPZipReader::FillInput(OpenItem& item)
{
    if (item.nCompressedLeft == 0)
        return FALSE;
    DWORD nWant = std::min(item.nCompressedLeft, OpenItem::kInputSize);
    // Header reads share the source and move its position, so each refill seeks to the item's own
    // place.
    m_source.Seek(item.nSourcePos, SEEK_SET);
    DWORD nRead = m_source.Read(item.input, nWant);
    if (nRead == 0)
        return FALSE;
    item.nSourcePos += nRead;
    item.nCompressedLeft -= nRead;
    if (item.bEncrypted) {
        // Decrypted once, on arrival and in order, including the encryption header, because each
        // byte advances the keys. A refill overwrites the buffer, so it must be used up first.
        for (DWORD i = 0; i < nRead; ++i)
            item.input[i] = item.decrypter.DecryptByte(item.input[i]);
    }
    item.nInputPos = 0;
    item.nInputLength = nRead;
    return TRUE;
}

DWORD CXTPZipReader::UnzipItem(int nIndex, void* pBuffer, DWORD nLength)
{
    if (pBuffer == nullptr && nLength != 0)
        return ZR_ARGS;
    if (nIndex != m_nOpenIndex) {
        CloseItemData();
        if (nIndex < 0 || nIndex >= m_nItems)
            return ZR_ARGS;
        if (OpenItemData(nIndex) != ZR_OK)
            return ZR_FLATE;
    }
    OpenItem& item = *m_pOpen;
    BYTE* pOut = static_cast<BYTE*>(pBuffer);
    // Output is capped at the recorded size, so a longer stream cannot write past it. An item of
    // 10 bytes read with a length of 4 returns ZR_MORE twice, each time with a full buffer, then
    // ZR_OK with the last 2 bytes.
    const DWORD nWant = std::min(nLength, item.nUncompressedLeft);
    DWORD nProduced = 0;
    BOOL bStreamEnd = FALSE;
    BOOL bFailed = FALSE;

    while (nProduced < nWant && !bStreamEnd) {
        // With no compressed bytes left the loop still goes on, since inflate may hold output it
        // has not yet delivered.
        if (item.nInputPos == item.nInputLength && item.nCompressedLeft != 0 && !FillInput(item)) {
            bFailed = TRUE; // the data ends before its recorded size
            break;
        }
        DWORD nAvailable = item.nInputLength - item.nInputPos;
        if (item.nHeaderLeft != 0) {
            DWORD nTake = std::min(nAvailable, item.nHeaderLeft);
            if (nTake == 0) {
                bFailed = TRUE;
                break;
            }
            // The header may be spread over several refills, so the last byte taken is remembered
            // until all 12 are through. One byte is a weak test: about one wrong password in 256
            // passes it and is left to inflate or the CRC to catch.
            item.byLastHeader = item.input[item.nInputPos + nTake - 1];
            item.nInputPos += nTake;
            item.nHeaderLeft -= nTake;
            if (item.nHeaderLeft == 0 && item.byLastHeader != item.byCheck) {
                CloseItemData();
                return ZR_PASSWORD;
            }
            continue;
        }
        DWORD nOut = 0;
        if (!item.bInflate) {
            nOut = std::min(nAvailable, nWant - nProduced);
            if (nOut == 0) {
                bFailed = TRUE;
                break;
            }
            std::memcpy(pOut + nProduced, item.input + item.nInputPos, nOut);
            item.nInputPos += nOut;
        } else {
            item.stream.next_in = item.input + item.nInputPos;
            item.stream.avail_in = nAvailable;
            item.stream.next_out = pOut + nProduced;
            item.stream.avail_out = nWant - nProduced;
            int nResult = ::inflate(&item.stream, Z_SYNC_FLUSH);
            DWORD nUsed = nAvailable - item.stream.avail_in;
            nOut = (nWant - nProduced) - item.stream.avail_out;
            item.nInputPos += nUsed;
            if (nResult == Z_STREAM_END) {
                bStreamEnd = TRUE;
            } else if ((nResult != Z_OK && nResult != Z_BUF_ERROR) || (nUsed == 0 && nOut == 0)) {
                // Z_BUF_ERROR alone is no failure, but a round that neither takes input nor gives
                // output would repeat for ever.
                bFailed = TRUE;
                break;
            }
        }
        // The checksum runs over the unpacked bytes and carries on from call to call.
        item.dwCrc = ::crc32(item.dwCrc, pOut + nProduced, nOut);
        nProduced += nOut;
        item.nUncompressedLeft -= nOut;
    }

    // A call that delivers no byte counts as failed and closes the item: this covers a length of
    // 0, an item of size 0 and a further call after ZR_OK.
    if (bFailed || nProduced == 0) {
        CloseItemData();
        return ZR_FLATE;
    }
    if (bStreamEnd || item.nUncompressedLeft == 0) {
        // The whole item is out: it must be as long and as checksummed as recorded.
        if (item.nUncompressedLeft != 0 || item.dwCrc != item.dwExpectedCrc) {
            CloseItemData();
            return ZR_FLATE;
        }
        return ZR_OK;
    }
    return ZR_MORE;
}
