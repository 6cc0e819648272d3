/*
 * Edits a pair of colours and offers the channel arithmetic that applies their difference to
 * another colour. The members are copied to the two colour controls at the start and back only on
 * OK, so Cancel leaves them as they were.
 */
#include "commands/CShiftColor.h"

#include <algorithm>

#include "platform/classlib/DDX.h"
#include "resources/Resource.h"

CShiftColor::CShiftColor(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {}

COLORREF CShiftColor::Shift(COLORREF color, COLORREF from, COLORREF towards)
{
    auto channel = [](int value, int from, int towards) {
        // The sum is formed as int and clamped before the cast, so it cannot wrap: from 100
        // towards 150, a value of 230 gives 280 and becomes 255.
        return static_cast<BYTE>(std::clamp(value + towards - from, 0, 255));
    };
    return RGB(channel(GetRValue(color), GetRValue(from), GetRValue(towards)),
               channel(GetGValue(color), GetGValue(from), GetGValue(towards)),
               channel(GetBValue(color), GetBValue(from), GetBValue(towards)));
}

void CShiftColor::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHIFT_FROM, m_fromSelect);
    DDX_Control(pDX, IDC_SHIFT_TOWARDS, m_towardsSelect);
}

BOOL CShiftColor::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_fromSelect.m_clrFirst = m_from;
    m_towardsSelect.m_clrFirst = m_towards;
    // Setting the field alone draws nothing, hence the explicit repaint.
    m_fromSelect.Invalidate(FALSE);
    m_towardsSelect.Invalidate(FALSE);
    return TRUE;
}

void CShiftColor::OnOK()
{
    m_from = m_fromSelect.m_clrFirst;
    m_towards = m_towardsSelect.m_clrFirst;
    CDialog::OnOK();
}
