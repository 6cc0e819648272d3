#pragma once
#include <vector>

#include "platform/classlib/classlib.h"

// A file of named, tagged records with an index (the container of ".fbf"
// frame-by-frame files). Written in one pass - Create, WriteRecord...,
// SetInfo, Close - and afterwards only read: Open, ReadRecord, Close.
//
// Layout (32-bit little-endian): file header {last used, last free}; each
// record {previous, next, size, flags + 3 reserved} data trailer(= own offset);
// the header record at 8 holds {index offset, 0xAA55BB66, frame rate, frame
// count}; the index record holds 28-byte entries {tag, offset, name[20]}.
//
// A new file is built under a temporary name beside the final one and renamed
// over it when Close has written everything, so a failed write never leaves a
// half-written file under the final name.
class CBlockStorage
{
public:
    enum { kMagic = static_cast<int>(0xAA55BB66) };
    enum { kFileHeaderSize = 8, kRecordHeaderSize = 16, kRecordOverhead = 20, kEntrySize = 28, kNameSize = 20 };

    CBlockStorage();
    virtual ~CBlockStorage();

    BOOL Create(LPCTSTR lpszPath);
    // The record number (1 for the first record), 0 when the store is not
    // writable, -1 when it has been closed or the record could not be added.
    int WriteRecord(const void* pData, DWORD nSize, const char* pszName, int nTag);
    void SetInfo(int nFrameRate, int nFrameCount);
    BOOL Close();

    BOOL Open(LPCTSTR lpszPath);
    void GetInfo(int& nFrameRate, int& nFrameCount) const;
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    // Bytes read into the read buffer; 0 on failure (see GetStatus).
    int ReadRecord(int nRecord);
    const BYTE* GetData() const { return m_pBuffer; }
    DWORD GetDataSize() const { return m_nDataSize; }
    int FindIndexByTag(int nTag) const;

    virtual BOOL MoveRecord(DWORD nFrom, DWORD nTo);

    // 0 no error; 1 already open; 2 bad header record; 3 cannot create;
    // 4 cannot open; 5 no such entry; 7 nothing open or no index; 8 record 0
    // asked for; 9 invalid record or no data.
    int GetStatus() const { return m_nStatus; }
    BOOL IsOpen() const { return m_bOpen; }

    struct Entry
    {
        DWORD offset;
        int tag;
        char name[kNameSize];
    };
    const Entry* GetEntry(int nRecord) const;

protected:
    struct RecordHeader
    {
        DWORD previous;
        DWORD next;
        DWORD size;
        DWORD flags; // bit 0: free
    };

    DWORD AddRecord(DWORD nSize, const char* pszName, int nTag);
    DWORD WriteData(const void* pBuffer, DWORD n);
    DWORD ReadData(void* pBuffer, DWORD n);
    void LoadIndex();
    void WriteIndex();
    BOOL ReadRecordHeader();
    void WriteRecordHeader();
    BOOL GoToRecord(DWORD nOffset);
    BOOL GoToEntry(int nRecord);
    BOOL GoToLastRecord();
    BOOL GoToPrevious();
    BOOL Unlink();
    void LinkFromNext(DWORD nTo);
    void LinkFromPrevious(DWORD nTo);
    void SetLastUsed(DWORD nOffset);
    void SetLastFree(DWORD nOffset);
    void ClearIndex();

    // File helpers: whole reads report success, writes throw on failure.
    BOOL ReadAt(ULONGLONG nPos, void* pBuffer, DWORD n);
    void WriteAt(ULONGLONG nPos, const void* pBuffer, DWORD n);
    void WriteDWordAt(ULONGLONG nPos, DWORD value);
    BOOL Publish();
    void DiscardTemporary();

    CFile m_file;
    BOOL m_bOpen;
    BOOL m_bWritable;
    BOOL m_bDirty;
    int m_nStatus;
    DWORD m_nLastUsed;
    DWORD m_nLastFree;

    DWORD m_nCurrent;
    RecordHeader m_header;
    DWORD m_nTrailer;
    ULONGLONG m_nDataPos;

    int m_nFrameRate;
    int m_nFrameCount;
    BOOL m_bHeaderChanged;

    std::vector<Entry> m_entries;

    BYTE* m_pBuffer;
    DWORD m_nBufferCapacity;
    DWORD m_nDataSize;

    // Set while a created file is built under its temporary name.
    CString m_strFinalPath;
    CString m_strTempPath;
    CFile m_guard; // the existing final file, held so no reader takes it meanwhile
    BOOL m_bWriteFailed; // a write threw: the temporary is never published
};
