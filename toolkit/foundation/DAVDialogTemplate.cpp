/*
 * Walks a dialog template from its start with a bounded cursor, since variable-length strings
 * leave no fixed offsets after the header. ReadHeader is shared: the size function goes on through
 * the items and returns the final position, while the caption function stops after the title. A
 * failed read sticks in the cursor, so callers need to test IsOk only at the end.
 */
#include "toolkit/foundation/DAVDialogTemplate.h"

#include <cstring>
#include <string>

namespace {

// A bounded cursor over the template's bytes.
class CTemplateReader
{
public:
    // A limit of 0 becomes the largest SIZE_T, which in effect turns the bounds tests off.
    CTemplateReader(const void* pData, SIZE_T cbLimit)
        : m_pBase(static_cast<const BYTE*>(pData)), m_cbLimit(cbLimit != 0 ? cbLimit : static_cast<SIZE_T>(-1))
    {}

    BOOL Skip(SIZE_T cb)
    {
        // The position never passes the limit, so this subtraction cannot wrap, whereas adding cb
        // to the position could.
        if (!m_bOk || cb > m_cbLimit - m_nPos) {
            m_bOk = FALSE;
            return FALSE;
        }
        m_nPos += cb;
        return TRUE;
    }
    WORD Word()
    {
        if (!m_bOk || m_cbLimit - m_nPos < 2) {
            m_bOk = FALSE;
            return 0;
        }
        WORD w = 0;
        memcpy(&w, m_pBase + m_nPos, 2);
        m_nPos += 2;
        return w;
    }
    // Position 30 skips 2 bytes to 32; the outer mask turns the 4 of an aligned position into 0.
    void AlignDword() { Skip((4 - (m_nPos & 3)) & 3); }
    // A string or 0xFFFF and an ordinal.
    void SkipSzOrOrd(CString* pText = nullptr)
    {
        if (!m_bOk)
            return;
        const SIZE_T nStart = m_nPos;
        WORD w = Word();
        if (w == 0xFFFF) {
            Word();
            return;
        }
        while (m_bOk && w != 0)
            w = Word();
        if (m_bOk && pText != nullptr) {
            // The terminator has been read as well, hence the 1 taken off: "OK" moves the cursor 6
            // bytes and gives 2 characters.
            const SIZE_T nChars = (m_nPos - nStart) / 2 - 1;
            std::wstring text(nChars, L'\0');
            memcpy(text.data(), m_pBase + nStart, nChars * 2);
            *pText = text.c_str();
        }
    }
    BOOL IsOk() const { return m_bOk; }
    SIZE_T Position() const { return m_nPos; }

private:
    const BYTE* m_pBase;
    SIZE_T m_cbLimit;
    SIZE_T m_nPos = 0;
    BOOL m_bOk = TRUE;
};

// Header, menu, class and title; returns the style and item count.
void ReadHeader(CTemplateReader& reader, BOOL bEx, DWORD dwStyle, WORD& nItems, CString* pTitle)
{
    if (bEx) {
        reader.Skip(16);
        nItems = reader.Word();
        reader.Skip(8);
    } else {
        reader.Skip(8);
        nItems = reader.Word();
        reader.Skip(8);
    }
    reader.SkipSzOrOrd();
    reader.SkipSzOrOrd();
    reader.SkipSzOrOrd(pTitle);
    // The font fields are in the template only with this style bit; reading them without it would
    // shift every item.
    if (dwStyle & DS_SETFONT) {
        reader.Skip(bEx ? 6 : 2);
        reader.SkipSzOrOrd();
    }
}

} // namespace

BOOL DAVIsDialogTemplateEx(LPCDLGTEMPLATE lpTemplate)
{
    const WORD* pw = reinterpret_cast<const WORD*>(lpTemplate);
    return pw[0] == 1 && pw[1] == 0xFFFF;
}

DWORD* DAVGetDialogTemplateStyle(LPDLGTEMPLATE lpTemplate)
{
    BYTE* pBytes = reinterpret_cast<BYTE*>(lpTemplate);
    return reinterpret_cast<DWORD*>(pBytes + (DAVIsDialogTemplateEx(lpTemplate) ? 12 : 0));
}

SIZE_T DAVGetDialogTemplateSize(LPCDLGTEMPLATE lpTemplate, SIZE_T cbLimit)
{
    // 18 bytes is the plain fixed header, which also covers the extended style at bytes 12 to 15
    // read before the cursor exists.
    if (lpTemplate == nullptr || (cbLimit != 0 && cbLimit < 18))
        return 0;
    const BOOL bEx = DAVIsDialogTemplateEx(lpTemplate);
    const DWORD dwStyle = *DAVGetDialogTemplateStyle(const_cast<LPDLGTEMPLATE>(lpTemplate));
    CTemplateReader reader(lpTemplate, cbLimit);
    WORD nItems = 0;
    ReadHeader(reader, bEx, dwStyle, nItems, nullptr);
    for (WORD i = 0; i < nItems && reader.IsOk(); i++) {
        reader.AlignDword();
        reader.Skip(bEx ? 24 : 18);
        reader.SkipSzOrOrd();
        reader.SkipSzOrOrd();
        // The count is read before the skip starts; a failed read gives 0 and leaves the cursor
        // failed.
        reader.Skip(reader.Word());
    }
    return reader.IsOk() ? reader.Position() : 0;
}

CString DAVGetDialogTemplateCaption(LPCDLGTEMPLATE lpTemplate, SIZE_T cbLimit)
{
    CString strTitle;
    if (lpTemplate == nullptr || (cbLimit != 0 && cbLimit < 18))
        return strTitle;
    const BOOL bEx = DAVIsDialogTemplateEx(lpTemplate);
    CTemplateReader reader(lpTemplate, cbLimit);
    WORD nItems = 0;
    // Style 0 keeps ReadHeader from going on to the font, which comes after the title and is not
    // needed here.
    ReadHeader(reader, bEx, 0, nItems, &strTitle);
    return reader.IsOk() ? strTitle : CString();
}
