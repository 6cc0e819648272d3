/*
 * Reads and writes binary data through a buffer over a CFile, and on top of that stores strings
 * and whole object graphs. An archive either loads or stores for its whole life, and the mode
 * decides what the buffer pointers mean. Classes and objects share one running number, assigned in
 * the same order on both sides, so a repeated pointer is written as a number and resolved on
 * loading. Any change to the order of writes, reads or MapNext calls therefore breaks existing
 * data. Errors are raised as exceptions, and Close or the destructor writes out what is still
 * buffered.
 */
#include "platform/classlib/CArchive.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/CException.h"

namespace {
// Tags are normally one WORD: 0 is a null object, 0xFFFF announces a new class, and the 0x8000 bit
// marks a reference to a known class. Numbers from 0x7FFF up don't fit, so 0x7FFF is written as an
// escape and a DWORD follows, with the top bit as class mark.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
constexpr WORD wBigObjectTag = 0x7FFF;
// Keeps numbers well below the top bit, which marks classes in the DWORD form.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
} // namespace

// The size is raised to at least 16 bytes, which applies to a caller's buffer too, so that must be
// at least as large.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(nullptr), m_nMode(nMode), m_pFile(pFile), m_nObjectSchema(static_cast<UINT>(-1)),
      m_bUserBuf(lpBuf != nullptr), m_nBufSize(static_cast<UINT>(std::max(nBufSize, 16))), m_lpBufStart(nullptr),
      m_lpBufCur(nullptr), m_lpBufMax(nullptr), m_nMapCount(1)
{
    if (pFile == nullptr)
        AfxThrowInvalidArgException();
    m_strFileName = pFile->GetFilePath();
    m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
    m_lpBufCur = m_lpBufStart;
    // A loading archive starts with an empty buffer, which makes the first read fill it; a storing
    // one starts with all its space free.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    // Slot 0 stands for null, so tag 0 resolves like any other object. It also keeps the array's
    // size equal to m_nMapCount.
    m_loadArray.push_back({nullptr, false, 0});
}

CArchive::~CArchive()
{
    // A closed or aborted archive has no file and is skipped here.
    if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete(); // nowhere to report it from a destructor
        }
    }
    // A buffer passed in by the caller stays the caller's to free.
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
}

BOOL CArchive::IsBufferEmpty() const
{
    return m_lpBufCur == m_lpBufMax;
}

void CArchive::CheckStoring()
{
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

void CArchive::CheckLoading()
{
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
}

// Returns fewer bytes than asked only when the file delivers none. With a 4096-byte buffer holding
// 100 bytes, a request for 5000 copies those 100 and reads the other 4900 straight into the
// target. A request for 200 copies 100, refills the buffer and copies the rest.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    BYTE* dst = static_cast<BYTE*>(lpBuf);
    UINT total = 0;
    while (total < nMax) {
        UINT avail = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        if (avail == 0) {
            UINT remaining = nMax - total;
            if (remaining >= m_nBufSize) {
                UINT got = m_pFile->Read(dst + total, remaining);
                if (got == 0)
                    break;
                total += got;
                continue;
            }
            // Marked empty before the file is read, so an exception or the end of the file can't
            // leave stale bytes to be read again.
            m_lpBufCur = m_lpBufMax = m_lpBufStart;
            UINT got = m_pFile->Read(m_lpBufStart, m_nBufSize);
            if (got == 0)
                break;
            m_lpBufMax += got;
            continue;
        }
        UINT n = std::min(avail, nMax - total);
        std::memcpy(dst + total, m_lpBufCur, n);
        m_lpBufCur += n;
        total += n;
    }
    return total;
}

ULONGLONG CArchive::GetBytesLeft() const
{
    const ULONGLONG held = static_cast<ULONGLONG>(m_lpBufMax - m_lpBufCur);
    if (m_pFile == nullptr)
        return held;
    try {
        const ULONGLONG length = m_pFile->GetLength();
        const ULONGLONG position = m_pFile->GetPosition();
        // The file position is already past the read-ahead, so the bytes still in the buffer are
        // added.
        return held + (length > position ? length - position : 0);
    } catch (CException* e) {
        e->Delete();
        // An unknown length counts as unlimited, so callers must still cope with a short read.
        return ULLONG_MAX;
    }
}

void CArchive::EnsureRead(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

// Copies straight from the buffer when it holds all n bytes. Everything else, including a closed
// or storing archive, goes to EnsureRead, which raises the exception.
CArchive& CArchive::ReadRaw(void* p, UINT n)
{
    if (m_pFile != nullptr && IsLoading() && static_cast<UINT>(m_lpBufMax - m_lpBufCur) >= n) {
        std::memcpy(p, m_lpBufCur, n);
        m_lpBufCur += n;
    } else {
        EnsureRead(p, n);
    }
    return *this;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    const BYTE* src = static_cast<const BYTE*>(lpBuf);
    while (nMax > 0) {
        UINT space = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        if (space == 0) {
            Flush();
            // The buffer has just been flushed, so a large remainder can go directly to the file
            // without overtaking earlier bytes.
            if (nMax >= m_nBufSize) {
                m_pFile->Write(src, nMax);
                return;
            }
            continue;
        }
        UINT n = std::min(space, nMax);
        std::memcpy(m_lpBufCur, src, n);
        m_lpBufCur += n;
        src += n;
        nMax -= n;
    }
}

CArchive& CArchive::WriteRaw(const void* p, UINT n)
{
    if (m_pFile != nullptr && IsStoring() && static_cast<UINT>(m_lpBufMax - m_lpBufCur) >= n) {
        std::memcpy(m_lpBufCur, p, n);
        m_lpBufCur += n;
    } else {
        Write(p, n);
    }
    return *this;
}

// When loading, this moves the file back over unused read-ahead: after 4096 bytes were fetched and
// 100 used, it seeks back 3996.
void CArchive::Flush()
{
    if (m_pFile == nullptr)
        return;
    if (IsLoading()) {
        // Give back what was read ahead, so the file stands after the data used.
        if (m_lpBufMax != m_lpBufCur)
            m_pFile->Seek(-static_cast<LONGLONG>(m_lpBufMax - m_lpBufCur), CFile::current);
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
    } else {
        if (m_lpBufCur != m_lpBufStart)
            m_pFile->Write(m_lpBufStart, static_cast<UINT>(m_lpBufCur - m_lpBufStart));
        m_lpBufCur = m_lpBufStart;
    }
}

void CArchive::Close()
{
    Flush();
    // Reached only if Flush succeeded; after an exception the file stays attached and the
    // destructor tries again. The CFile itself isn't closed here.
    m_pFile = nullptr;
}

// Drops buffered data without touching the file. With m_pFile null, the destructor won't flush and
// later reads or writes raise an exception.
void CArchive::Abort()
{
    m_pFile = nullptr;
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by = 0;
    *this >> by;
    b = by != 0;
    return *this;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    // Writes neither a length nor an ending, so a text meant for ReadString needs its own line
    // feed.
    if (lpsz != nullptr)
        Write(lpsz, static_cast<UINT>(::lstrlenW(lpsz)) * sizeof(WCHAR));
}

// FALSE means that nothing was left to read; an empty line gives TRUE with an empty string. The
// line ending is removed.
BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    bool bAny = false;
    WCHAR ch = 0;
    while (Read(&ch, sizeof(ch)) == sizeof(ch)) {
        bAny = true;
        if (ch == L'\n')
            break;
        rString.AppendChar(ch);
    }
    if (!rString.IsEmpty() && rString[rString.GetLength() - 1] == L'\r')
        rString.Truncate(rString.GetLength() - 1);
    return bAny;
}

// Unlike the CString version this keeps the line feed: "ab\r\n" becomes "ab\n". At most nMax - 1
// characters are stored, and a longer line continues with the next call.
LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (lpsz == nullptr || nMax == 0)
        return nullptr;
    UINT n = 0;
    bool bAny = false;
    WCHAR ch = 0;
    while (n + 1 < nMax && Read(&ch, sizeof(ch)) == sizeof(ch)) {
        bAny = true;
        if (ch == L'\n') {
            if (n > 0 && lpsz[n - 1] == L'\r')
                --n;
            lpsz[n++] = L'\n';
            break;
        }
        lpsz[n++] = ch;
    }
    lpsz[n] = 0;
    return bAny ? lpsz : nullptr;
}

// Mirrors WriteCount: an all-ones value means that a wider number follows. 70000 is stored as the
// WORD 0xFFFF and then the DWORD 70000.
DWORD_PTR CArchive::ReadCount()
{
    WORD w = 0;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD dw = 0;
    *this >> dw;
    if (dw != 0xFFFFFFFF)
        return dw;
    ULONGLONG q = 0;
    *this >> q;
    return static_cast<DWORD_PTR>(q);
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 65535 itself must take the longer form, since its WORD is the escape.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (dwCount < 0xFFFFFFFF) {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF);
    *this << static_cast<ULONGLONG>(dwCount);
}

// Hands out the schema once and then resets it to -1, so a Serialize that needs it twice must keep
// a copy.
UINT CArchive::GetObjectSchema()
{
    UINT n = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return n;
}

// Gives the next number to a class or object. Storing needs pointer to number and loading needs
// number to pointer, hence two containers with a common counter.
void CArchive::MapNext(const void* p, bool bClass, UINT nSchema)
{
    if (m_nMapCount >= nMaxMapCount)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    if (IsStoring())
        m_storeMap[p] = m_nMapCount;
    else
        m_loadArray.push_back({const_cast<void*>(p), bClass, nSchema});
    ++m_nMapCount;
}

// Numbers an object without writing anything, so loading code must make the same call at the same
// point.
void CArchive::MapObject(const CObject* pOb)
{
    MapNext(pOb, false, 0);
}

// The first use of a class writes its description, and later uses only its number. For two objects
// of one class in a new archive, the class gets 1 and the first object 2; the second object is
// then preceded by 0x8001 and gets 3.
void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (pClassRef == nullptr || pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException(); // not a serialisable class
    auto it = m_storeMap.find(pClassRef);
    if (it != m_storeMap.end()) {
        DWORD nClassIndex = it->second;
        if (nClassIndex < wBigObjectTag) {
            *this << static_cast<WORD>(wClassTag | nClassIndex);
        } else {
            *this << wBigObjectTag;
            *this << static_cast<DWORD>(dwBigClassTag | nClassIndex);
        }
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    MapNext(pClassRef, true, 0);
}

// Returns null when the tag names an existing object or null, with the number in pObTag. Otherwise
// it returns the class of a new object whose data follows.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    WORD wTag = 0;
    *this >> wTag;
    DWORD obTag = 0;
    // Both forms end up as a DWORD with the class mark in the top bit: 0x8001 becomes 0x80000001.
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag)) {
        // An object tag: the caller resolves it.
        if (pObTag != nullptr)
            *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef = nullptr;
    UINT nSchema = 0;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        // A differing schema is accepted only for classes marked VERSIONABLE_SCHEMA, which must
        // then handle old layouts themselves.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
        // Stored with the schema from the file, so later references to the class report the same
        // version.
        MapNext(pClassRef, true, nSchema);
    } else {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        // The bClass test keeps an object's number in damaged data from being cast to a class.
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].bClass)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nClassIndex].p);
        nSchema = m_loadArray[nClassIndex].nSchema;
    }

    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);

    // Without a place to return it, the schema waits in m_nObjectSchema for GetObjectSchema.
    if (pSchema != nullptr)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != nullptr)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (pOb == nullptr) {
        *this << wNullTag;
        return;
    }
    auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end()) {
        DWORD nObIndex = it->second;
        if (nObIndex < wBigObjectTag) {
            *this << static_cast<WORD>(nObIndex);
        } else {
            *this << wBigObjectTag;
            *this << nObIndex;
        }
        return;
    }
    // Comes before the object gets its number because a new class takes one first; ReadObject
    // follows the same order.
    WriteClass(pOb->GetRuntimeClass());
    // Mapped before Serialize, so that pointers back to it become references.
    MapNext(pOb, false, 0);
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Several references to one object return the same pointer, so a caller that frees what it loaded
// must do so once per object.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (pClassRef == nullptr) {
        // A number not handed out yet, or one belonging to a class, can't be resolved to an
        // object.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].bClass)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        CObject* pOb = static_cast<CObject*>(m_loadArray[obTag].p);
        if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        return pOb;
    }
    if (pClassRef->m_pfnCreateObject == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        AfxThrowMemoryException();
    // As on the writing side, numbered before its contents are read, so members can refer back to
    // it.
    MapNext(pOb, false, 0);
    // Nested objects set their own schema while loading, so the outer one is put back afterwards,
    // on an exception too.
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        m_nObjectSchema = nSchemaSave;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

// ---- strings ---------------------------------------------------------------

namespace {

// Uses the shortest form that fits: 254 is one byte, while 255 takes the escape 0xFF and a WORD.
// The wide marker comes first, so three wide characters start with 0xFF, 0xFFFE, 3.
void WriteStringLength(CArchive& ar, ULONGLONG nLength, bool bUnicode)
{
    if (bUnicode) {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0xFFFE);
    }
    if (nLength < 0xFF) {
        ar << static_cast<BYTE>(nLength);
        return;
    }
    ar << static_cast<BYTE>(0xFF);
    // The limit is 0xFFFE and not 0xFFFF because a WORD of 0xFFFE is the wide marker.
    if (nLength < 0xFFFE) {
        ar << static_cast<WORD>(nLength);
        return;
    }
    ar << static_cast<WORD>(0xFFFF);
    if (nLength < 0xFFFFFFFF) {
        ar << static_cast<DWORD>(nLength);
        return;
    }
    ar << static_cast<DWORD>(0xFFFFFFFF);
    ar << nLength;
}

ULONGLONG ReadStringLength(CArchive& ar, int& nCharSize)
{
    nCharSize = 1;
    BYTE b = 0;
    ar >> b;
    if (b < 0xFF)
        return b;
    WORD w = 0;
    ar >> w;
    if (w == 0xFFFE) {
        nCharSize = 2;
        // After the marker the length starts afresh with its one-byte form.
        ar >> b;
        if (b < 0xFF)
            return b;
        ar >> w;
    }
    if (w < 0xFFFF)
        return w;
    DWORD dw = 0;
    ar >> dw;
    if (dw < 0xFFFFFFFF)
        return dw;
    ULONGLONG q = 0;
    ar >> q;
    return q;
}

// Reads in pieces, so that a damaged length runs into the end of the data
// instead of asking for a huge block first.
template <class Ch>
void ReadChars(CArchive& ar, CStringT<Ch>& str, ULONGLONG nLength)
{
    str.Empty();
    constexpr ULONGLONG nChunk = 0x10000;
    while (nLength > 0) {
        int n = static_cast<int>(std::min(nLength, nChunk));
        int nOld = str.GetLength();
        // Keeps the total, counted in bytes of wide characters, within the range of int.
        if (nOld > INT_MAX / 2 - 64 - n)
            AfxThrowMemoryException();
        // Fetched anew for each piece, since growing the string may move its buffer.
        Ch* p = str.GetBufferSetLength(nOld + n);
        ar.EnsureRead(p + nOld, static_cast<UINT>(n) * sizeof(Ch));
        nLength -= static_cast<ULONGLONG>(n);
    }
}

} // namespace

CArchive& operator<<(CArchive& ar, const CStringW& str)
{
    WriteStringLength(ar, static_cast<ULONGLONG>(str.GetLength()), true);
    // The stored length counts characters, the write counts bytes.
    ar.Write(str.GetString(), static_cast<UINT>(str.GetLength()) * sizeof(wchar_t));
    return ar;
}

CArchive& operator<<(CArchive& ar, const CStringA& str)
{
    WriteStringLength(ar, static_cast<ULONGLONG>(str.GetLength()), false);
    ar.Write(str.GetString(), static_cast<UINT>(str.GetLength()));
    return ar;
}

CArchive& operator<<(CArchive& ar, LPCWSTR psz)
{
    return ar << CStringW(psz);
}

CArchive& operator<<(CArchive& ar, LPCSTR psz)
{
    return ar << CStringA(psz);
}

// Accepts either width, so data stored from a narrow string loads into a wide one by conversion;
// the CStringA version does the reverse.
CArchive& operator>>(CArchive& ar, CStringW& str)
{
    int nCharSize = 1;
    ULONGLONG nLength = ReadStringLength(ar, nCharSize);
    if (nCharSize == 2) {
        ReadChars(ar, str, nLength);
    } else {
        CStringA narrow;
        ReadChars(ar, narrow, nLength);
        str = narrow;
    }
    return ar;
}

CArchive& operator>>(CArchive& ar, CStringA& str)
{
    int nCharSize = 1;
    ULONGLONG nLength = ReadStringLength(ar, nCharSize);
    if (nCharSize == 2) {
        CStringW wide;
        ReadChars(ar, wide, nLength);
        str = wide;
    } else {
        ReadChars(ar, str, nLength);
    }
    return ar;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb)
{
    // No class is requested, so any object is accepted and the caller must check its type.
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}
