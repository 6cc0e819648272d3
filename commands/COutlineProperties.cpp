/*
 * Carries the outline values between the public members and the controls: the caller sets them
 * before the dialog runs and reads them after IDOK. Colour and style travel through the data
 * exchange, while the width is put on the slider and read back by hand.
 */
#include "commands/COutlineProperties.h"

#include "platform/classlib/DDX.h"

namespace {

// The styles by their index in the object's outline type.
constexpr const wchar_t* kStyles[] = {L"No Outline", L"Solid Outline", L"Thick Outline", L"Soft Outline", L"Blured"};

} // namespace

BEGIN_MESSAGE_MAP(COutlineProperties, CDialogEx)
    ON_CONTROL(kColorChanged, kIdColor, OnColorChanged)
END_MESSAGE_MAP()

COutlineProperties::COutlineProperties(CWnd* parent) : CDialogEx(static_cast<UINT>(IDD), parent) {}

void COutlineProperties::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, kIdColor, m_picker);
    DDX_ColorPickerColor(pDX, kIdColor, m_color);
    DDX_CBIndex(pDX, kIdStyle, m_style);
    DDX_Control(pDX, kIdWidth, m_slider);
}

BOOL COutlineProperties::OnInitDialog()
{
    // The list is filled before the exchange selects the style in it.
    if (CWnd* list = GetDlgItem(kIdStyle); list != nullptr)
        for (const wchar_t* style : kStyles)
            list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
    // This call runs the exchange that attaches m_slider, so the slider can be set up only
    // afterwards.
    CDialogEx::OnInitDialog();
    m_slider.m_nMin = 0;
    m_slider.m_nMax = 100;
    m_slider.SetValue(m_width);
    return TRUE;
}

void COutlineProperties::OnColorChanged()
{
    UpdateData(TRUE);
}

void COutlineProperties::OnOK()
{
    // A failed exchange leaves the dialog open and m_width unchanged.
    if (!UpdateData(TRUE))
        return;
    m_width = m_slider.GetValue();
    EndDialog(IDOK);
}
