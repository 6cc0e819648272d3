/*
 * Builds the lists that font and file slots offer, and the paths of thumbnails. Font faces go into
 * m_fontList through a GDI callback, and the images of m_currentFolder go into m_fileList as full
 * paths. ListFolderImages has to run before SelectListedFile, which looks a slot's text up in
 * m_fileList and turns it into a row number and a scroll position. m_currentFolder must be set
 * before a listing or a thumbnail path is asked for, as both can depend on it.
 */
#include "app/CMultiControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CUserDiffData.h"

namespace {

int CALLBACK CollectFontName(const LOGFONTW* pLogFont, const TEXTMETRICW*, DWORD fontType, LPARAM lParam)
{
    // Fonts that are neither TrueType nor device fonts are passed over; returning 1 keeps the
    // enumeration going.
    if ((fontType & (TRUETYPE_FONTTYPE | DEVICE_FONTTYPE)) == 0)
        return 1;
    // Vertical faces ("@Name") are listed under their plain name.
    CString name = reinterpret_cast<const ENUMLOGFONTEXW*>(pLogFont)->elfLogFont.lfFaceName;
    name.Remove(L'@');
    if (name.IsEmpty())
        return 1;
    auto* pList = reinterpret_cast<CStringArray*>(lParam);
    // One face is reported once per character set, so names already in the list are dropped.
    for (INT_PTR i = 0; i < pList->GetSize(); ++i) {
        if ((*pList)[i] == name)
            return 1;
    }
    pList->Add(name);
    return 1;
}

bool IsListedImage(const CString& name)
{
    static const wchar_t* const kExtensions[] = {L".jpg", L".bmp", L".png", L".gif", L".tga",
                                                 L".tif", L".pcx", L".pn1", L".pt1", L".pn0"};
    if (name.GetLength() < 4)
        return false;
    CString tail = name.Right(4);
    tail.MakeLower();
    for (const wchar_t* extension : kExtensions) {
        if (tail == extension)
            return true;
    }
    return false;
}

CString WithoutTrailingBackslash(CString path)
{
    // "C:\" becomes "C:", so callers can append a backslash without doubling it.
    while (!path.IsEmpty() && path[path.GetLength() - 1] == L'\\')
        path.Truncate(path.GetLength() - 1);
    return path;
}

} // namespace

void CMultiControl::EnumFontNames()
{
    m_fontList.RemoveAll();
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = 32;
    const HDC hdc = ::GetDC(nullptr);
    if (hdc != nullptr) {
        ::EnumFontFamiliesExW(hdc, &lf, CollectFontName, reinterpret_cast<LPARAM>(&m_fontList), 0);
        ::ReleaseDC(nullptr, hdc);
    }
    std::vector<CString> names;
    names.reserve(static_cast<size_t>(m_fontList.GetSize()));
    for (INT_PTR i = 0; i < m_fontList.GetSize(); ++i)
        names.push_back(m_fontList[i]);
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    m_fontList.RemoveAll();
    // Added after the sort so that it stays entry 0 whatever the font names are.
    m_fontList.Add(CString(L"Default"));
    for (const CString& name : names)
        m_fontList.Add(name);
}

// Returns path itself if it exists, else the file of that name in m_currentFolder, else "Missing:
// " and the name; an empty path gives an empty text. m_fileList is refilled in each of these
// cases.
CString CMultiControl::ListFolderImages(const CString& path)
{
    CString fileName = path.Mid(path.ReverseFind(L'\\') + 1);
    CString wantedName = fileName;
    wantedName.MakeLower();
    CString result = !path.IsEmpty() && FileExists(path) ? path : CString();

    m_fileList.RemoveAll();
    CString remembered;
    // Without a folder there is nothing to list (an empty one would mean the drive's root).
    const CString folder = WithoutTrailingBackslash(m_currentFolder);
    if (!folder.IsEmpty()) {
        std::vector<CString> found;
        WIN32_FIND_DATAW data;
        const HANDLE hFind = ::FindFirstFileW(folder + L"\\*", &data);
        if (hFind != INVALID_HANDLE_VALUE) {
            do {
                if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                    continue;
                const CString name = data.cFileName;
                if (IsListedImage(name))
                    found.push_back(folder + L"\\" + name);
            } while (::FindNextFileW(hFind, &data));
            ::FindClose(hFind);
        }
        // The four-character extension is left out of the comparison, so "a.png" comes before "a
        // 1.png"; with it, the space would sort before the dot.
        std::sort(found.begin(), found.end(), [](const CString& a, const CString& b) {
            return a.Left(a.GetLength() - 4).Compare(b.Left(b.GetLength() - 4)) < 0;
        });
        for (const CString& listed : found) {
            m_fileList.Add(listed);
            CString name = listed.Mid(listed.ReverseFind(L'\\') + 1);
            name.MakeLower();
            if (remembered.IsEmpty() && !wantedName.IsEmpty() && name == wantedName)
                remembered = listed;
        }
    }

    if (result.IsEmpty())
        result = remembered;
    if (result.IsEmpty() && !fileName.IsEmpty())
        result = CString(L"Missing: ") + fileName;
    return result;
}

void CMultiControl::SelectListedFile(int index)
{
    if (!IsValidIndex(index))
        return;
    const int count = static_cast<int>(m_fileList.GetSize());
    int found = -1;
    for (int i = 0; i < count; ++i) {
        if (m_fileList[i].CompareNoCase(m_itemText[index]) == 0) {
            found = i;
            break;
        }
    }
    // -1 stands for no selected row.
    m_itemValue[index] = found;
    if (found < 0)
        return;
    const double extra = m_itemExtra[index];
    const int rows = std::isnan(extra) || extra < 0 ? 0 : (extra > count ? count : static_cast<int>(extra));
    if (found < m_firstListRow || found > m_firstListRow + rows)
        m_firstListRow = found - rows / 2;
    // Keeps the last page full: with 20 files, 5 rows and file 19 found from row 0, centring gives
    // 17, which is cut to 15. The check for 0 comes last, for files near the top.
    if (m_firstListRow > count - rows)
        m_firstListRow = count - rows;
    if (m_firstListRow < 0)
        m_firstListRow = 0;
}

CString CMultiControl::GetThumbnailPath(const CString& imagePath) const
{
    const CString thumbFolder = WithoutTrailingBackslash(m_thumbnailFolder);
    const int slash = imagePath.ReverseFind(L'\\');
    if (thumbFolder.IsEmpty() || slash < 0)
        return imagePath + L".tmb";
    const CString current = WithoutTrailingBackslash(m_currentFolder);
    // The last part of the current folder goes into the name: "C:\My Pics" and image "a.png" give
    // "TMB_My_Pics_a.png.tmb".
    CString tag = current.Mid(current.ReverseFind(L'\\') + 1) + L"\\";
    tag.Trim();
    tag.Replace(L'\\', L'_');
    tag.Replace(L' ', L'_');
    return thumbFolder + L"\\TMB_" + tag + imagePath.Mid(slash + 1) + L".tmb";
}
