#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

#include "controls/CSliderControl.h"

// The "Text Object" dialog (template 155): the text of a text object with
// its font, size, bold and italic styles and line alignment. The caller fills
// the fields, runs it modally and reads them back after OK. It reads and
// writes no settings of its own. Its character map button inserts characters
// chosen in the "Character Map" dialog into the text.
// The owner-drawn font list and image buttons come with the custom controls;
// until then plain controls with the same images and tooltips stand in.
class CTextDlg : public CDialog
{
public:
    enum { IDD = 155 };

    explicit CTextDlg(CWnd* pParent = nullptr);
    ~CTextDlg() override;

    CString m_text;
    int m_italic;
    double m_size;
    int m_bold;
    int m_alignment;
    CString m_realSize;
    int m_globalNPR;
    LOGFONTW m_font;
    double m_scaleX;
    double m_scaleY;
    int m_reset;
    int m_globalNPRAvailable;

    CButton m_resetButton;
    CButton m_rightButton;
    CButton m_centerButton;
    CButton m_leftButton;
    CButton m_italicButton;
    CButton m_boldButton;
    CSliderControl m_sizeSlider;
    CEdit m_sizeBox;
    CButton m_charMapButton;
    CEdit m_textBox;
    CComboBox m_fontList;
    CToolTipCtrl m_tooltips;

    // "%d.%d": the integer part and the first decimal digit, truncated.
    static CString FormatRealSize(double value);
    // The font list's selection as a font: face name, height 10, weight 400,
    // default character set, all else 0. -1 and the font untouched when
    // nothing is selected.
    int GetSelectedLogFont(LOGFONTW& font) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnBold();
    afx_msg void OnItalic();
    afx_msg void OnAlignLeft();
    afx_msg void OnAlignCenter();
    afx_msg void OnAlignRight();
    afx_msg void OnResetSize();
    afx_msg void OnSizeChanged();
    afx_msg void OnCharacterMap();
    afx_msg void OnDelete();
    afx_msg void OnBackSpace();
    afx_msg void OnEnter();
    DECLARE_MESSAGE_MAP()

private:
    void FillFontList();
    void SetUpButtons();
    void ShowButtonStates();
    void SetAlignment(int alignment);
    void SendToTextBox(UINT message, WPARAM key);

    HFONT m_textFont;
    // Normal, pressed and disabled images of the six image buttons.
    HBITMAP m_images[6][3];
    HICON m_charMapIcon;
};
