/*
 * Holds decoded textures in a list that owns its items, so a pixel pointer handed out dies with
 * its item when that is swept, cleared or replaced by a load. Fetching tries the list first, then
 * the file, and adds what it reads. Dropping unused items takes three steps in order: clear the
 * marks, mark the names in use, sweep.
 */
#include "objects/CTextureBank.h"

#include <memory>
#include <new>

#include "core/CAppServices.h"
#include "core/CLibraryFolders.h"
#include "core/CUserDiffData.h"
#include "platform/classlib/CMemoryGuard.h"

IMPLEMENT_SERIAL(CTextureBank, CObject, 1)

namespace {

CString Lower(const CString& text)
{
    CString result(text);
    result.MakeLower();
    return result;
}

} // namespace

BOOL IsFullTexturePath(const CString& name)
{
    // In C:\oak.jpg the match is at index 1; a match at 0 has no drive letter before it and does
    // not count.
    return name.Find(L":\\") >= 1;
}

CTextureBank::CTextureBank() : m_items(10) {}

CTextureBank::~CTextureBank()
{
    Clear();
}

CTextureBank* CTextureBank::GetApplicationBank()
{
    return CAppServices::m_pTextureBank;
}

CTextureItem* CTextureBank::GetItem(int index) const
{
    POSITION pos = m_items.FindIndex(index);
    return pos != nullptr ? m_items.GetAt(pos) : nullptr;
}

BYTE* CTextureBank::FindTexture(const CString& name, int& width, int& height, const CString& category)
{
    if (name.IsEmpty())
        return nullptr;
    const CString key = Lower(name);
    POSITION pos = m_items.GetHeadPosition();
    while (pos != nullptr) {
        CTextureItem* item = m_items.GetNext(pos);
        if (item->TextureKey != key)
            continue;
        // An empty category on either side matches, so a lookup without one takes the first item
        // with the key.
        if (!category.IsEmpty() && !item->Category.IsEmpty() && item->Category != category)
            continue;
        width = item->Width;
        height = item->Height;
        // The search ends at the first match even when it has no pixels; width and height are
        // already set by then.
        return item->Pixels.empty() ? nullptr : item->Pixels.data();
    }
    return nullptr;
}

BYTE* CTextureBank::LoadTexture(const CString& path, int& width, int& height, const CString& category, BOOL keepPath)
{
    auto item = std::make_unique<CTextureItem>();
    if (!item->LoadFile(path))
        return nullptr;
    const int slash = path.ReverseFind(L'\\');
    // With keepPath, D:\Art\Oak.jpg is keyed d:\art\oak.jpg, otherwise oak.jpg.
    item->TextureKey = Lower(keepPath || slash < 0 ? path : path.Mid(slash + 1));
    item->Category = category;
    width = item->Width;
    height = item->Height;
    // The pixels do not move when the item is handed to the list, so this pointer stays good after
    // the release below.
    BYTE* pixels = item->Pixels.data();
    m_items.AddTail(item.release());
    return pixels;
}

CString CTextureBank::AddProjectTexture(const BYTE* bits, int width, int height)
{
    if (bits == nullptr || width <= 0 || height <= 0)
        return CString();
    CString key = L"project-texture";
    // The plain key is tried first, then project-texture 1, 2 and so on until one is free.
    for (int n = 1; HasKey(key); ++n)
        key.Format(L"project-texture %d", n);
    auto item = std::make_unique<CTextureItem>();
    // When the copy fails, the item is freed before it reaches the list, and the bank is
    // unchanged.
    if (!CMemoryGuard::Run(false, [&] {
            item->SetFrom32(bits, width, height);
            return true;
        }))
        return CString();
    item->TextureKey = key;
    m_items.AddTail(item.release());
    return key;
}

BOOL CTextureBank::HasKey(const CString& name) const
{
    const CString key = Lower(name);
    POSITION pos = m_items.GetHeadPosition();
    while (pos != nullptr)
        if (m_items.GetNext(pos)->TextureKey == key)
            return TRUE;
    return FALSE;
}

void CTextureBank::ClearUsedMarks()
{
    POSITION pos = m_items.GetHeadPosition();
    while (pos != nullptr)
        m_items.GetNext(pos)->Used = 0;
}

void CTextureBank::MarkUsed(const CString& fill, const CString& transparency, const CString& pen, const CString& paper)
{
    // Marks are set but not reset here, so calls for several objects add up. Categories play no
    // part: every item sharing a key is marked.
    const CString names[4] = {Lower(fill), Lower(transparency), Lower(pen), Lower(paper)};
    POSITION pos = m_items.GetHeadPosition();
    while (pos != nullptr) {
        CTextureItem* item = m_items.GetNext(pos);
        for (const CString& name : names)
            if (item->TextureKey == name)
                item->Used = 1;
    }
}

void CTextureBank::SweepUnused()
{
    POSITION pos = m_items.GetHeadPosition();
    while (pos != nullptr) {
        // GetNext moves pos on before the removal, so deleting the current node does not break the
        // walk.
        POSITION current = pos;
        CTextureItem* item = m_items.GetNext(pos);
        if (item->Used == 0) {
            m_items.RemoveAt(current);
            delete item;
        }
    }
}

void CTextureBank::Clear()
{
    while (!m_items.IsEmpty())
        delete m_items.RemoveHead();
}

void CTextureBank::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_items.GetCount());
        POSITION pos = m_items.GetHeadPosition();
        while (pos != nullptr)
            m_items.GetNext(pos)->Serialize(ar);
        ar << -1;
        return;
    }
    // The old items go before anything is read, so a read that throws does not bring them back.
    Clear();
    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    for (int i = 0; i < count; ++i) {
        // The item joins the list once it has been read whole; if reading throws, the unique_ptr
        // frees it.
        auto item = std::make_unique<CTextureItem>();
        item->Serialize(ar);
        m_items.AddTail(item.release());
    }
    int end = 0;
    ar >> end;
}

BYTE* CTextureBank::FetchLibraryTexture(const CString& name, int libraryKind, const CString& category, int& width,
                                        int& height, CString& missingName)
{
    missingName.Empty();
    if (BYTE* pixels = FindTexture(name, width, height, category))
        return pixels;
    const BOOL fullPath = IsFullTexturePath(name);
    CString path = name;
    if (!fullPath) {
        // A bare name is looked up with TRUE first, and with FALSE when that gives no path.
        path = CLibraryFolders::GetFilePath(libraryKind, name, TRUE);
        if (path.IsEmpty())
            path = CLibraryFolders::GetFilePath(libraryKind, name, FALSE);
    }
    // Passing fullPath as keepPath keys a full path by the whole name asked for, so the next fetch
    // of it is answered from the list.
    if (BYTE* pixels = LoadTexture(path, width, height, category, fullPath))
        return pixels;
    missingName = GetFileNamePart(path);
    return nullptr;
}
