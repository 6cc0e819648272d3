/*
 * Lets a test describe a dialog in code instead of a resource script. The constructor and the
 * chained Item calls only store values; Build lays them out as a fresh array of words on each call
 * and leaves the builder unchanged, so items can be added and Build called again.
 */
#pragma once
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

// Builds a plain in-memory dialog template word by word: header, no menu,
// the default class, a title, with DS_SETFONT a point size and face, then
// items on DWORD boundaries (class by ordinal, title text, no creation data).
class DialogTemplateBuilder
{
public:
    enum { kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082 };

    DialogTemplateBuilder(DWORD dwStyle, short cx, short cy, const wchar_t* pszTitle,
                          const wchar_t* pszFace = L"DejaVu Sans", WORD nPointSize = 8)
        : m_dwStyle(dwStyle), m_cx(cx), m_cy(cy), m_strTitle(pszTitle), m_strFace(pszFace), m_nPointSize(nPointSize)
    {}

    DialogTemplateBuilder& Item(WORD nClass, WORD nId, DWORD dwStyle, short x, short y, short cx, short cy,
                                const wchar_t* pszText)
    {
        m_items.push_back({nClass, nId, dwStyle, x, y, cx, cy, pszText});
        return *this;
    }

    std::vector<WORD> Build() const
    {
        std::vector<WORD> words;
        // Low word first, as a DWORD lies in little-endian memory: 0x00010002 becomes 0x0002,
        // 0x0001.
        auto dword = [&words](DWORD dw) {
            words.push_back(LOWORD(dw));
            words.push_back(HIWORD(dw));
        };
        auto text = [&words](const std::wstring& str) {
            for (wchar_t ch : str)
                words.push_back(static_cast<WORD>(ch));
            words.push_back(0);
        };
        dword(m_dwStyle);
        dword(0);
        words.push_back(static_cast<WORD>(m_items.size()));
        for (short v : {short(0), short(0), m_cx, m_cy})
            words.push_back(static_cast<WORD>(v));
        words.push_back(0); // no menu
        words.push_back(0); // default class
        text(m_strTitle);
        // These words may follow the title only when the style has DS_SETFONT; otherwise they
        // would be read as the start of the first item.
        if (m_dwStyle & DS_SETFONT) {
            words.push_back(m_nPointSize);
            text(m_strFace);
        }
        for (const ItemData& item : m_items) {
            // An even word count means a DWORD boundary. With the title "Hi" and the default font,
            // 11 header words, 3 for the title, 1 for the size and 12 for the face make 27, so one
            // padding word puts the item at word 28.
            if (words.size() % 2 != 0)
                words.push_back(0);
            dword(item.dwStyle | WS_CHILD | WS_VISIBLE);
            dword(0);
            for (short v : {item.x, item.y, item.cx, item.cy})
                words.push_back(static_cast<WORD>(v));
            words.push_back(item.nId);
            // Marks the next word as a class ordinal rather than the first character of a class
            // name.
            words.push_back(0xFFFF);
            words.push_back(item.nClass);
            text(item.strText);
            words.push_back(0); // no creation data
        }
        return words;
    }

private:
    struct ItemData
    {
        WORD nClass;
        WORD nId;
        DWORD dwStyle;
        short x, y, cx, cy;
        std::wstring strText;
    };

    DWORD m_dwStyle;
    short m_cx;
    short m_cy;
    std::wstring m_strTitle;
    std::wstring m_strFace;
    WORD m_nPointSize;
    std::vector<ItemData> m_items;
};
