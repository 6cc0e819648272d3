#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

// An owner-drawn combo box of the texture files of one library folder. Each
// item shows a framed, tiled sample of its texture with the name along the
// bottom; folders and the way up get a folder sign. The owner fills the list
// (texts relative to the base folder, folders ending with "\", and
// "_folderup.tmb" for the way up) and sets the base folder and the display
// prefix before items are drawn.
//
// Thumbnails: the sample of "<name>.<ext>" comes from "<name>.tmb" beside it,
// a 24-bit BMP of the texture's top-left part of at most 79 x 32 pixels. It
// is written at the first drawing of the item and read afterwards; a missing
// or unreadable one is made again from the texture when the texture exists.
// A folder's sample is "_folder.tmb" in the base folder.
class CTextureCombo : public CComboBox
{
public:
    CTextureCombo();
    ~CTextureCombo() override;

    enum { kItemHeight = 50, kThumbWidth = 79, kThumbHeight = 32 };

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // The thumbnail file of a texture path: its last three characters
    // replaced by "tmb".
    static CString ThumbnailPath(const CString& path);
    // The caption an item text gets with a display prefix.
    static CString MakeCaption(const CString& text, const CString& prefix);

    CFont m_font;
    int m_nItemHeight = kItemHeight;
    CString m_baseFolder;
    CString m_displayPrefix;
    HBITMAP m_hFolderIcon = nullptr;
    int m_nIconWidth = 0;
    int m_nIconHeight = 0;

protected:
    void DrawSample(HDC hdc, CRect rect, const CString& text, int textHeight);
    // The item's picture as 24-bit pixels: thumbnail, texture file (which then
    // writes the thumbnail) or texture bank; FALSE when none gave pixels.
    BOOL LoadSample(const CString& text, std::vector<BYTE>& storage, const BYTE*& pixels, int& width, int& height);
    static void TileRGB(HDC hdc, const BYTE* pixels, int width, int height, const CRect& rect);
    void DrawFolderIcon(HDC hdc, int x, int y);
};
