#include "imaging/CFBFLibraryItem.h"

#include "platform/classlib/CMemoryGuard.h"

CFBFLibraryItem::CFBFLibraryItem(const CString& path, const CString& name, int id, DWORD fileSize)
    : m_strPath(path), m_strName(name), m_nID(id), m_nFileSize(fileSize), m_nFrameCount(0), m_nWidth(0), m_nHeight(0),
      m_nFrameRate(0), m_nCurrentRecord(-1)
{}

CFBFLibraryItem::~CFBFLibraryItem() {}

void CFBFLibraryItem::Open()
{
    m_nFrameCount = 0;
    m_nWidth = 0;
    m_nHeight = 0;
    m_nFrameRate = 0;
    if (!m_store.Open(m_strPath))
        return;
    int frameRate = 0;
    int frameCount = 0;
    m_store.GetInfo(frameRate, frameCount);
    m_nFrameRate = frameRate;
    const int entries = m_store.GetEntryCount();
    if (entries < 2)
        return;
    DecodeFrame(1);
    if (m_image.HasPixels()) {
        m_nWidth = m_image.m_width;
        m_nHeight = m_image.m_height;
        m_nFrameCount = entries - 1;
    }
}

namespace {

// Decodes the frame record held in the store's read buffer. A picture goes
// into `image` only when it decoded whole; a truncated record leaves it alone.
// Returns the record number a reference points to, or -1.
int DecodeRecordData(CBlockStorage& store, int nBytes, CISImageEx& image)
{
    CMemFile file(const_cast<BYTE*>(store.GetData()), static_cast<UINT>(nBytes));
    CArchive ar(&file, CArchive::load, 4096);
    CISImageEx picture;
    int marker = -1;
    ar >> marker;
    switch (marker) {
    case 0:
        picture.SerializeJPEG(ar);
        break;
    case 1:
        picture.SerializePNG(ar);
        break;
    case 2: {
        picture.SerializeJPEG(ar);
        CISImageEx alpha;
        alpha.SerializeGrayJPEG(ar);
        if (picture.HasPixels()) {
            picture.ConvertTo32();
            picture.SetChannelFrom(alpha, 3);
        }
        break;
    }
    case 3: {
        int tag = 0;
        ar >> tag;
        return store.FindIndexByTag(tag);
    }
    default:
        return -1;
    }
    if (picture.HasPixels())
        image.TakeOver(picture);
    return -1;
}

} // namespace

void CFBFLibraryItem::DecodeFrame(int r)
{
    if (r == m_nCurrentRecord && m_image.HasPixels())
        return;
    CMemoryGuard::Run(false, [&] {
        DecodeFrameRecords(r);
        return true;
    });
}

void CFBFLibraryItem::DecodeFrameRecords(int r)
{
    try {
        int bytes = m_store.ReadRecord(r);
        if (bytes == 0 || m_store.GetData() == nullptr)
            return;
        m_nCurrentRecord = r;
        // A reference names another frame's record. Writers never chain them,
        // but a damaged file could loop: no more hops than the file has records.
        int hopsLeft = m_store.GetEntryCount();
        int hopCurrent = r;
        int target = DecodeRecordData(m_store, bytes, m_image);
        while (target >= 0 && hopsLeft-- > 0) {
            if (target == hopCurrent && m_image.HasPixels())
                break;
            bytes = m_store.ReadRecord(target);
            if (bytes == 0 || m_store.GetData() == nullptr)
                break;
            hopCurrent = target;
            target = DecodeRecordData(m_store, bytes, m_image);
        }
    } catch (CException* e) {
        // A record that cannot be read keeps the picture shown before it.
        e->Delete();
    }
}
