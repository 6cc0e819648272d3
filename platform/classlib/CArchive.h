#pragma once
#include <windows.h>
#include <concepts>
#include <map>
#include <type_traits>
#include <vector>

#include "platform/classlib/CFile.h"
#include "platform/classlib/CObject.h"
#include "platform/classlib/CString.h"

class CDocument;

// Buffered binary stream over a CFile, in one direction. Integers are
// little-endian; objects are written with class tags so that a reader can
// recreate them and resolve repeated pointers.
class CArchive
{
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const;
    CFile* GetFile() const { return m_pFile; }

    UINT Read(void* lpBuf, UINT nMax); // short at the end of the data
    // The most bytes a loading archive can still read: those it holds and
    // the rest of its file (ULLONG_MAX when the file cannot tell).
    ULONGLONG GetBytesLeft() const;
    void EnsureRead(void* lpBuf, UINT nCount); // throws endOfFile when short
    void Write(const void* lpBuf, UINT nMax);
    void Flush();
    void Close();
    void Abort();

    // Text lines (in this build, UTF-16 characters). ReadString drops the
    // line end; it returns FALSE at the end of the data.
    void WriteString(LPCTSTR lpsz);
    BOOL ReadString(CString& rString);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);

    // Counts: WORD up to 0xFFFE, else 0xFFFF + DWORD, else also + ULONGLONG.
    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    CObject* ReadObject(const CRuntimeClass* pClass);
    void WriteObject(const CObject* pOb);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void WriteClass(const CRuntimeClass* pClassRef);
    void SerializeClass(const CRuntimeClass* pClassRef);
    void MapObject(const CObject* pOb);

    // The schema of the object being read; reading it resets it to -1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    CArchive& operator<<(BYTE by) { return WriteRaw(&by, 1); }
    CArchive& operator<<(WORD w) { return WriteRaw(&w, 2); }
    CArchive& operator<<(LONG l) { return WriteRaw(&l, 4); }
    CArchive& operator<<(DWORD dw) { return WriteRaw(&dw, 4); }
    CArchive& operator<<(int i) { return WriteRaw(&i, 4); }
    CArchive& operator<<(unsigned u) { return WriteRaw(&u, 4); }
    CArchive& operator<<(short w) { return WriteRaw(&w, 2); }
    CArchive& operator<<(char ch) { return WriteRaw(&ch, 1); }
    CArchive& operator<<(signed char ch) { return WriteRaw(&ch, 1); }
    CArchive& operator<<(wchar_t ch) { return WriteRaw(&ch, 2); }
    CArchive& operator<<(float f) { return WriteRaw(&f, 4); }
    CArchive& operator<<(double d) { return WriteRaw(&d, 8); }
    CArchive& operator<<(LONGLONG ll) { return WriteRaw(&ll, 8); }
    CArchive& operator<<(ULONGLONG ull) { return WriteRaw(&ull, 8); }
    // Only a real bool: a pointer must not quietly become one.
    template <std::same_as<bool> B>
    CArchive& operator<<(B b)
    {
        return operator<<(static_cast<BYTE>(b ? 1 : 0));
    }

    CArchive& operator>>(BYTE& by) { return ReadRaw(&by, 1); }
    CArchive& operator>>(WORD& w) { return ReadRaw(&w, 2); }
    CArchive& operator>>(LONG& l) { return ReadRaw(&l, 4); }
    CArchive& operator>>(DWORD& dw) { return ReadRaw(&dw, 4); }
    CArchive& operator>>(int& i) { return ReadRaw(&i, 4); }
    CArchive& operator>>(unsigned& u) { return ReadRaw(&u, 4); }
    CArchive& operator>>(short& w) { return ReadRaw(&w, 2); }
    CArchive& operator>>(char& ch) { return ReadRaw(&ch, 1); }
    CArchive& operator>>(signed char& ch) { return ReadRaw(&ch, 1); }
    CArchive& operator>>(wchar_t& ch) { return ReadRaw(&ch, 2); }
    CArchive& operator>>(float& f) { return ReadRaw(&f, 4); }
    CArchive& operator>>(double& d) { return ReadRaw(&d, 8); }
    CArchive& operator>>(LONGLONG& ll) { return ReadRaw(&ll, 8); }
    CArchive& operator>>(ULONGLONG& ull) { return ReadRaw(&ull, 8); }
    CArchive& operator>>(bool& b);

    CDocument* m_pDocument;
    CString m_strFileName;

protected:
    CArchive& WriteRaw(const void* p, UINT n);
    CArchive& ReadRaw(void* p, UINT n);
    void FillBuffer(UINT nAtLeast);
    void CheckStoring();
    void CheckLoading();
    void MapNext(const void* p, bool bClass, UINT nSchema);

    UINT m_nMode;
    CFile* m_pFile;
    UINT m_nObjectSchema;
    BOOL m_bUserBuf;
    UINT m_nBufSize;
    BYTE* m_lpBufStart;
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax;

    // Objects and classes share one index space; index 0 is the null entry.
    struct LoadEntry
    {
        void* p;
        bool bClass;
        UINT nSchema;
    };
    std::vector<LoadEntry> m_loadArray;
    std::map<const void*, DWORD> m_storeMap;
    DWORD m_nMapCount;
};

// Strings: 0xFF, 0xFFFE (UTF-16 marker), then the length form and the text.
// 8-bit strings are written without the marker.
CArchive& operator<<(CArchive& ar, const CStringW& str);
CArchive& operator>>(CArchive& ar, CStringW& str);
CArchive& operator<<(CArchive& ar, const CStringA& str);
CArchive& operator>>(CArchive& ar, CStringA& str);
CArchive& operator<<(CArchive& ar, LPCWSTR psz);
CArchive& operator<<(CArchive& ar, LPCSTR psz);

CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);

// Reads an object pointer of a class that has its own runtime record; the
// stored class must derive from it.
template <class T>
requires(std::is_base_of_v<CObject, T> && !std::is_same_v<std::remove_cv_t<T>, CObject>) CArchive& operator>>(
    CArchive& ar, T*& pOb)
{
    pOb = static_cast<T*>(ar.ReadObject(T::GetThisClass()));
    return ar;
}
