#pragma once
#include <windows.h>

#include "platform/classlib/CPen.h"
#include "platform/classlib/CProgressCtrl.h"

// A progress bar drawn as a shaded tube in shades of one base colour over
// the system progress control, whose range and position it paints.
class CMacProgressCtrl : public CProgressCtrl
{
public:
    CMacProgressCtrl();
    ~CMacProgressCtrl() override;

    void SetColor(COLORREF clrBase);
    COLORREF GetColor() const { return m_clrBase; }

    // The shades: lights step up by 51 per channel (light 3 fills the body),
    // darks step down by 51; the shadows come from the system colours.
    COLORREF m_clrBase;
    COLORREF m_clrLight1 = 0;
    COLORREF m_clrLight2 = 0;
    COLORREF m_clrLight3 = 0;
    COLORREF m_clrDark1 = 0;
    COLORREF m_clrDark2 = 0;
    COLORREF m_clrDarkShadow = 0;
    COLORREF m_clrShadow = 0;
    COLORREF m_clrMidShadow = 0;

protected:
    void ComputeShades();
    void CreatePens();
    void DrawBar(CDC* pDC, const CRect& rcBar);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CPen m_penLight1;
    CPen m_penLight2;
    CPen m_penBase;
    CPen m_penDark1;
    CPen m_penDark2;
    CPen m_penDarkShadow;
    CPen m_penShadow;
    CPen m_penMidShadow;
};
