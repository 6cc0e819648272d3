#pragma once
#include "controls/CSliderEx.h"
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/classlib.h"
#include "resources/Resource.h"
#include "toolkit/propertygrid/CXTPColorPicker.h"

// "Outline ": the outline colour, one of the five outline styles and the
// outline width (0 to 100) of the objects the caller applies them to.
class COutlineProperties : public CDialogEx
{
public:
    enum { IDD = IDD_OUTLINE };
    enum { kIdColor = IDC_OUTLINE_COLOR, kIdStyle = IDC_OUTLINE_STYLE, kIdWidth = IDC_OUTLINE_WIDTH };
    // What the picker reports when the user chose a new colour.
    enum { kColorChanged = 10028 };

    explicit COutlineProperties(CWnd* parent = nullptr);

    COLORREF m_color = 0;
    int m_style = 0;
    int m_width = 20;
    CXTPColorPicker m_picker;
    CSliderEx m_slider;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnColorChanged();
    DECLARE_MESSAGE_MAP()
};
