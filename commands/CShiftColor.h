#pragma once
#include "controls/CColorSelect.h"
#include "platform/classlib/CDialog.h"
#include "platform/classlib/classlib.h"
#include "resources/Resource.h"

// "Shift Color": the colour to shift from and the colour to shift towards.
class CShiftColor : public CDialog
{
public:
    enum { IDD = IDD_SHIFT_COLOR };

    explicit CShiftColor(CWnd* parent = nullptr);

    CColorSelect m_fromSelect;
    CColorSelect m_towardsSelect;
    COLORREF m_from = 0;
    COLORREF m_towards = 0;

    // Each channel moved by towards - from, kept within 0..255.
    static COLORREF Shift(COLORREF color, COLORREF from, COLORREF towards);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
