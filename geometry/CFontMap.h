#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

class CCanvasTarget;

// The "Character Map" dialog (template 172): a grid of the characters 32 to
// 255 of one font (bytes of the ANSI code page), a large preview of the
// chosen one and, for an imported font file, the names read from the file.
// The text dialog runs it to pick one character (m_chosenText after OK). With
// a canvas target set it is in insert mode: Insert puts the chosen glyph on the
// canvas as a path object, and the imported font stays in the system's font
// table until the dialog is destroyed. Setting: "GSettings"/"InsGlMulti".
//
// Font files (ReadNameTable), all numbers big-endian: a 12-byte offset
// table, then 16-byte directory entries (tag, checksum, offset, length),
// searched for "name" among the first 101. The name table: format, record
// count and string offset (2 bytes each), then 12-byte records (platform,
// encoding, language, name id, length, offset); each string lies at table
// offset + string offset + its own offset. A string keeps its non-zero bytes
// as characters, so two-byte Latin text reads as plain text; later records
// win. Reading stops at the first read that runs short.
class CFontMap : public CDialog
{
public:
    enum { IDD = IDD_CHARACTER_MAP };

    explicit CFontMap(CWnd* pParent = nullptr);
    ~CFontMap() override;

    // Reads the file's names and adds the font to the system's font table
    // for the dialog's life. A file that is no usable font is reported and
    // changes nothing: FALSE.
    BOOL ImportFont(LPCTSTR path);
    // The names of a font file into the fields; FALSE when the file cannot be
    // opened or has no name table.
    BOOL ReadNameTable(LPCTSTR path);

    // Painting of the grid and the preview, each at its area's rectangle.
    void DrawGrid(CDC* pDC, const CRect& area);
    void DrawPreview(CDC* pDC, const CRect& area);
    // The character of a code of the ANSI code page.
    static CString CharacterOf(int code);

    CFont m_infoFont;
    CEdit m_info;
    CButton m_insertButton;
    CStatic m_preview;
    CStatic m_grid;
    int m_zoom;
    CString m_infoText;
    int m_multiple;
    CCanvasTarget* m_view;
    LOGFONTW m_font;
    CString m_chosenText;
    BYTE m_chosenCode;
    int m_cellSize;
    // By name id: 0 copyright, 1 family, 2 subfamily, 3 unique identifier,
    // 4 full name, 5 version, 6 PostScript name, 7 trademark.
    CString m_names[8];
    CString m_platformText;
    CString m_encodingText;
    CString m_languageText;
    CString m_fontPath;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnZoom();
    afx_msg void OnMultiple();
    afx_msg void OnInsert();
    DECLARE_MESSAGE_MAP()

private:
    void LabelInsertButton();
    CRect AreaRect(CWnd& area) const;
};
