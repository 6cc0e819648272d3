#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

#include "controls/CButtonEx.h"
#include "controls/CFontCombo.h"
#include "controls/COXBitmapButton.h"
#include "controls/CSliderControl.h"
#include "resources/Resource.h"

// The "Text Object" dialog (template 155): the text of a text object with
// its font, size, bold and italic styles and line alignment. The caller fills
// the fields, runs it modally and reads them back after OK. It reads and
// writes no settings of its own (the font list keeps its recent fonts). Its
// character map button inserts characters chosen in the "Character Map"
// dialog into the text.
class CTextDlg : public CDialog
{
public:
    enum { IDD = IDD_TEXT_OBJECT };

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

    CButtonEx m_resetButton;
    CButtonEx m_rightButton;
    CButtonEx m_centerButton;
    CButtonEx m_leftButton;
    CButtonEx m_italicButton;
    CButtonEx m_boldButton;
    CSliderControl m_sizeSlider;
    CEdit m_sizeBox;
    COXBitmapButton m_charMapButton;
    CEdit m_textBox;
    CFontCombo m_fontList;

    // "%d.%d": the integer part and the first decimal digit, truncated.
    static CString FormatRealSize(double value);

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
    void SetUpButtons();
    void SetAlignment(int alignment);
    // Flips bold or italic after reading the fields, and shows it on its button.
    void ToggleStyle(int& style, CButtonEx& button);
    void SendToTextBox(UINT message, WPARAM key);

    HFONT m_textFont;
};
