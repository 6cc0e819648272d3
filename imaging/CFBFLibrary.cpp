/*
 * Keeps a list of frame-by-frame files that callers address by id, and turns animated GIFs into
 * such files. AddFile finds or registers a file, and GetInfo and GetFrame then look up its item by
 * the id. Closing a file leaves its item in the list, so the id stays good until RemoveAll.
 * Decoding is left to the item, which holds the last picture, and GetFrame hands out a pointer
 * into that picture. ImportAnimatedGIF does not touch the list: it returns a path that can be
 * given to AddFile afterwards.
 */
#include "imaging/CFBFLibrary.h"

#include <cstdio>
#include <vector>

#include "core/CUserPrompt.h"
#include "platform/classlib/CWaitCursor.h"
#include "core/CUserDiffData.h"
#include "platform/imagelib/ImgSource.h"

CFBFLibrary::CFBFLibrary() : m_nNextID(0) {}

CFBFLibrary::~CFBFLibrary()
{
    RemoveAll();
}

// m_nNextID is not reset, so files added later get fresh ids and an old id finds nothing.
void CFBFLibrary::RemoveAll()
{
    while (!m_items.IsEmpty())
        delete m_items.RemoveHead();
}

CFBFLibraryItem* CFBFLibrary::FindItem(int id) const
{
    POSITION pos = m_items.GetHeadPosition();
    while (pos != nullptr) {
        CFBFLibraryItem* item = m_items.GetNext(pos);
        if (item->m_nID == id)
            return item;
    }
    return nullptr;
}

int CFBFLibrary::AddFile(CString& path)
{
    // The name is taken before path can be replaced by the cached copy, so the search of the list
    // uses the name the caller asked for. When the cache has no copy, path comes back empty.
    const CString name = GetFileNamePart(path);
    if (!FileExists(path)) {
        CUserDiffData cache(L"Pantello", L"FBFcache");
        path = cache.FindFile(name);
        if (path.IsEmpty())
            return 0;
    }
    WIN32_FILE_ATTRIBUTE_DATA status = {};
    if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &status))
        return 0;
    const DWORD size = status.nFileSizeLow;

    // Same name and size: the file already known, wherever it lies now.
    POSITION pos = m_items.GetHeadPosition();
    while (pos != nullptr) {
        CFBFLibraryItem* item = m_items.GetNext(pos);
        if (item->m_strName == name && item->m_nFileSize == size) {
            if (!item->m_store.IsOpen())
                item->Open();
            return item->m_nID;
        }
    }
    ++m_nNextID;
    // The item joins the list before it is opened, so a file that cannot be opened still gets an
    // id; its frame count is then 0.
    CFBFLibraryItem* item = new CFBFLibraryItem(path, name, m_nNextID, size);
    m_items.AddTail(item);
    item->Open();
    return item->m_nID;
}

// Answers from the values the item stored in Open. On FALSE the outputs are left untouched.
BOOL CFBFLibrary::GetInfo(int id, int& width, int& height, int& frameCount, int& frameRate)
{
    CFBFLibraryItem* item = FindItem(id);
    if (item == nullptr)
        return FALSE;
    width = item->m_nWidth;
    height = item->m_nHeight;
    frameCount = item->m_nFrameCount;
    frameRate = item->m_nFrameRate;
    return TRUE;
}

BYTE* CFBFLibrary::GetFrame(int id, int k, int& width, int& height, int& bytesPerPixel, BOOL loop, BOOL reverse)
{
    CFBFLibraryItem* item = FindItem(id);
    if (item == nullptr)
        return nullptr;
    const int count = item->m_nFrameCount;
    if (count > 0) {
        if (k < 0)
            k = 0;
        // Frames count from 0, records from 1. With 5 frames and k = 6, looping gives k = 1, which
        // is record 2 forwards or record 4 in reverse. Without looping k stops at 4, which is
        // record 5 or record 1.
        k = loop ? k % count : (k < count - 1 ? k : count - 1);
        item->DecodeFrame(reverse ? count - k : k + 1);
    }
    CISImageEx& image = item->m_image;
    // A frame that cannot be decoded leaves the item's earlier picture in place, and that one is
    // then returned.
    if (!image.HasPixels())
        return nullptr;
    width = image.m_width;
    height = image.m_height;
    bytesPerPixel = image.m_bpp / 8;
    return image.GetBits();
}

BOOL CFBFLibrary::CloseFile(int id)
{
    CFBFLibraryItem* item = FindItem(id);
    if (item == nullptr)
        return FALSE;
    // Only the store is closed: the item keeps its id, sizes and last picture, and AddFile can
    // open it again.
    item->m_store.Close();
    return TRUE;
}

namespace {

// Ends the renderer on every way out.
class GIFRenderHolder
{
public:
    explicit GIFRenderHolder(HISGIFRENDER render) : m_render(render) {}
    ~GIFRenderHolder()
    {
        if (m_render != nullptr)
            _is6_DestroyAnimatedGIFRender(m_render);
    }
    HISGIFRENDER Get() const { return m_render; }

private:
    HISGIFRENDER m_render;
};

class WaitCursorScope
{
public:
    // The paired calls keep the wait cursor count balanced on every return and exception.
    WaitCursorScope() { AfxDoWaitCursor(1); }
    ~WaitCursorScope() { AfxDoWaitCursor(-1); }
};

// Frame rate from the summed delays (hundredths of a second). GIFs that give
// no delays at all play at the common default of 10 frames a second.
int FrameRateFromDelays(UINT32 frameCount, UINT32 totalDelay)
{
    if (totalDelay == 0)
        return 10;
    return static_cast<int>((static_cast<double>(frameCount) + 1.0) / (totalDelay / 100.0) + 0.5);
}

} // namespace

// The GIF is opened twice: first to count its frames, so that a still picture is turned away
// before a question is asked or a file is created, then to render them. An empty result covers
// refusal and failure alike.
CString CFBFLibrary::ImportAnimatedGIF(const CString& gifPath)
{
    HISSRC source = _is6_OpenFileSourceW(gifPath);
    if (source == nullptr)
        return CString();
    const CString fbfPath = StripExtension(gifPath) + L".fbf";
    if (!_is6_ReadMultiFrameGIF(source, nullptr)) {
        _is6_CloseSource(source);
        return CString();
    }
    const UINT32 frameCount = _is6_GetGIFFrameCount(source);
    _is6_CloseSource(source);
    // One frame (or none) stays a still picture.
    if (frameCount < 2)
        return CString();
    if (CUserPrompt::Ask(L"This is an Animated GIF. Do you want to import it as an animation? (The GIF will be "
                         L"converted to FBF file)",
                         MB_YESNO) != IDYES)
        return CString();
    if (FileExists(fbfPath) && CUserPrompt::Ask(L"File already exist. Overwrite?\n" + fbfPath, MB_YESNO) != IDYES)
        return CString();

    try {
        CBlockStorage store;
        if (!store.Create(fbfPath)) {
            CUserPrompt::Ask(L"Can't write the FBF file in the location:\n" + fbfPath, MB_OK);
            return CString();
        }
        source = _is6_OpenFileSourceW(gifPath);
        if (source == nullptr)
            return CString();
        WaitCursorScope wait;
        UINT32 width = 0;
        UINT32 height = 0;
        GIFRenderHolder render(_is6_AnimatedGIFRenderInit(source, &width, &height, 0));
        _is6_CloseSource(source);
        if (render.Get() == nullptr)
            return CString();
        CISImageEx picture;
        // Create returns 0 on success. The same 32-bit picture receives every frame in turn.
        if (picture.Create(static_cast<int>(width), static_cast<int>(height), 32) != 0 || !picture.HasPixels())
            return CString();

        UINT32 totalDelay = 0;
        std::vector<BYTE> bytes;
        for (UINT32 i = 1; i <= frameCount; ++i) {
            UINT32 delay = 0;
            _is6_AnimatedGIFRenderNextFrame(render.Get(), picture.GetBits(), &delay, 0);
            CMemFile file(1024);
            {
                // The marker 1 tells the item's decoder that a PNG record follows. The archive has
                // to be closed before the length is taken, since it may still hold buffered bytes
                // that the memory file lacks.
                CArchive ar(&file, CArchive::store, 4096);
                ar << 1;
                picture.SerializePNG(ar);
                ar.Close();
            }
            bytes.resize(static_cast<size_t>(file.GetLength()));
            file.SeekToBegin();
            file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
            char name[32];
            std::snprintf(name, sizeof(name), "Frame %u", i);
            store.WriteRecord(bytes.data(), static_cast<DWORD>(bytes.size()), name, static_cast<int>(i));
            totalDelay += delay;
        }
        store.SetInfo(FrameRateFromDelays(frameCount, totalDelay), static_cast<int>(frameCount));
        if (!store.Close())
            return CString();
        return fbfPath;
    } catch (CException* e) {
        // Any other failure leaves the GIF a still picture, silently.
        e->Delete();
        return CString();
    }
}
