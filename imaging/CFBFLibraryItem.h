#pragma once
#include "imaging/CBlockStorage.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/classlib.h"

// One frame-by-frame file opened by the library: its store, open for reading
// while in use, and the last decoded frame.
class CFBFLibraryItem
{
public:
    CFBFLibraryItem(const CString& path, const CString& name, int id, DWORD fileSize);
    ~CFBFLibraryItem();

    // Opens the store again and decodes record 1 to learn the picture size.
    void Open();
    // Decodes record r into the current picture; a record that cannot be
    // read or decoded leaves the previous picture in place.
    void DecodeFrame(int r);
    void DecodeFrameRecords(int r);

    CString m_strPath;
    CString m_strName;
    int m_nID;
    DWORD m_nFileSize;
    int m_nFrameCount;
    int m_nWidth;
    int m_nHeight;
    int m_nFrameRate;
    CBlockStorage m_store;
    CISImageEx m_image;
    int m_nCurrentRecord; // -1: none

private:
    CFBFLibraryItem(const CFBFLibraryItem&) = delete;
    CFBFLibraryItem& operator=(const CFBFLibraryItem&) = delete;
};
