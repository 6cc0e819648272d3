/*
 * Runs a modal dialog that tries out picture filters on a reduced preview and, on OK, applies the
 * chosen one to the caller's pixels. OnInitDialog scales the picture and fills the list, then
 * OnFilterChange loads the filter's values into the sliders. Slider moves and the random button go
 * the other way: PassValues hands the values to m_factory, then RefreshPreview recomputes
 * m_preview and OnPaint draws it. The factory writes to whichever buffer SetImage received last,
 * so OnOK has to redirect it before applying.
 */
#include "effects/CFilterFactoryDlg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "effects/FilterMath.h"
#include "objects/ObjectPixels.h"
#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/CWinApp.h"
#include "resources/Resource.h"

const int CFilterFactoryDlg::kLabelIds[kSlots] = {IDC_FILTER_LABEL1, IDC_FILTER_LABEL2, IDC_FILTER_LABEL3,
                                                  IDC_FILTER_LABEL4, IDC_FILTER_LABEL5, IDC_FILTER_LABEL6,
                                                  IDC_FILTER_LABEL7, IDC_FILTER_LABEL8};
const int CFilterFactoryDlg::kSliderIds[kSlots] = {IDC_FILTER_SLIDER1, IDC_FILTER_SLIDER2, IDC_FILTER_SLIDER3,
                                                   IDC_FILTER_SLIDER4, IDC_FILTER_SLIDER5, IDC_FILTER_SLIDER6,
                                                   IDC_FILTER_SLIDER7, IDC_FILTER_SLIDER8};

BEGIN_MESSAGE_MAP(CFilterFactoryDlg, CDialog)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(IDC_FILTER_LIST, OnFilterChange)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_FILTER_RANDOM, OnRandom)
END_MESSAGE_MAP()

CFilterFactoryDlg::CFilterFactoryDlg(CWnd* pParent) : CDialog(IDD_FILTER_FACTORY, pParent)
{
    // This seeds the runtime's shared generator, so besides OnRandom it also steers the noise that
    // AgedPhoto draws through std::rand.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    for (int i = 0; i < 3; ++i)
        std::rand();
}

void CFilterFactoryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kSlots; ++i)
        DDX_Control(pDX, kSliderIds[i], m_sliders[i]);
    DDX_Control(pDX, IDC_FILTER_PREVIEW, m_previewFrame);
    DDX_Control(pDX, IDC_FILTER_LIST, m_filterList);
}

BOOL CFilterFactoryDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the controls, so it must come before they
    // are used.
    CDialog::OnInitDialog();
    for (CSliderEx& slider : m_sliders) {
        slider.m_nMin = 0;
        slider.m_nMax = 255;
        slider.m_bShowLabel = 1;
    }
    // Without a picture the preview size stays 0, which RefreshPreview and OnPaint take as nothing
    // to draw.
    if (m_picture != nullptr && m_pictureWidth > 0 && m_pictureHeight > 0)
        MakePreview();
    // OnFilterChange uses the list index as the filter id, so entries must stay in id order; the
    // first empty name ends the list.
    for (int id = 0; !m_factory.GetFilterName(id).IsEmpty(); ++id)
        m_filterList.AddString(m_factory.GetFilterName(id));
    m_filterList.SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the first filter is loaded by hand.
    OnFilterChange();
    return TRUE;
}

void CFilterFactoryDlg::MakePreview()
{
    CRect frame;
    m_previewFrame.GetWindowRect(&frame);
    const int frameWidth = frame.Width(), frameHeight = frame.Height();
    if (m_pictureWidth < frameWidth && m_pictureHeight < frameHeight) {
        m_previewWidth = m_pictureWidth;
        m_previewHeight = m_pictureHeight;
    } else {
        // The larger ratio wins so that both sides fit: 800x600 in a 200x200 frame gives f = 4 and
        // a 200x150 preview.
        const double f = std::max(static_cast<double>(m_pictureHeight) / std::max(frameHeight, 1),
                                  static_cast<double>(m_pictureWidth) / std::max(frameWidth, 1));
        // A very thin picture still keeps one pixel across.
        m_previewWidth = std::max(1, TruncD(m_pictureWidth / f));
        m_previewHeight = std::max(1, TruncD(m_pictureHeight / f));
    }
    m_preview.Create(m_previewWidth, m_previewHeight, 32);
    m_pristinePreview.Create(m_previewWidth, m_previewHeight, 32);
    const std::vector<BYTE> scaled =
        ScalePixels(m_picture, m_pictureWidth, m_pictureHeight, 4, m_previewWidth, m_previewHeight);
    std::memcpy(m_preview.GetBits(), scaled.data(), scaled.size());
    std::memcpy(m_pristinePreview.GetBits(), scaled.data(), scaled.size());
    // The factory keeps this pointer for Apply, so m_preview must not be recreated without another
    // SetImage.
    m_factory.SetImage(m_preview.GetBits(), m_previewWidth, m_previewHeight);
}

void CFilterFactoryDlg::OnFilterChange()
{
    // GetCurSel gives -1 when nothing is selected, which becomes filter 0.
    m_factory.SelectFilter(std::max(0, m_filterList.GetCurSel()));
    const int count = m_factory.GetParamCount();
    for (int i = 0; i < kSlots; ++i) {
        m_sliders[i].SetValue(m_factory.GetParamValue(i));
        const int show = i < count ? SW_SHOW : SW_HIDE;
        m_sliders[i].ShowWindow(show);
        GetDlgItem(kLabelIds[i])->ShowWindow(show);
        SetDlgItemText(kLabelIds[i], m_factory.GetParamName(i));
        m_sliders[i].SetBarColor(m_factory.GetParamColor(i));
    }
    RefreshPreview();
    FitToSliders(count);
}

void CFilterFactoryDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Filtering waits until the scroll ends; the messages during a drag go only to the base class.
    if (nSBCode != SB_ENDSCROLL) {
        CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    PassValues();
    RefreshPreview();
}

void CFilterFactoryDlg::OnRandom()
{
    for (CSliderEx& slider : m_sliders)
        slider.SetValue(std::clamp(TruncD(std::rand() / 32767.0 * 255.0 + 0.5), 0, 255));
    PassValues();
    RefreshPreview();
}

void CFilterFactoryDlg::PassValues()
{
    for (int i = 0; i < kSlots; ++i)
        m_factory.SetParamValue(i, m_sliders[i].GetValue());
}

CRect CFilterFactoryDlg::FrameRect() const
{
    CRect frame;
    m_previewFrame.GetWindowRect(&frame);
    ScreenToClient(&frame);
    return frame;
}

void CFilterFactoryDlg::RefreshPreview()
{
    if (m_previewWidth > 0 && m_previewHeight > 0) {
        std::memcpy(m_preview.GetBits(), m_pristinePreview.GetBits(),
                    static_cast<size_t>(m_previewWidth) * m_previewHeight * 4);
        m_factory.Apply();
    }
    const CRect frame = FrameRect();
    InvalidateRect(&frame, TRUE);
}

void CFilterFactoryDlg::OnPaint()
{
    CPaintDC dc(this);
    const CRect frame = FrameRect();
    dc.FillSolidRect(&frame, RGB(255, 255, 255));
    if (m_previewWidth <= 0 || m_previewHeight <= 0)
        return;
    const int halfWidth = frame.Width() / 2, halfHeight = frame.Height() / 2;
    // Centres the preview: 150 pixels in a frame of 200 start at 100 - 75 = 25. A preview larger
    // than the frame starts at its edge.
    const int left = halfWidth < m_previewWidth / 2 ? 0 : halfWidth - m_previewWidth / 2;
    const int top = halfHeight < m_previewHeight / 2 ? 0 : halfHeight - m_previewHeight / 2;
    m_preview.DrawWithBlendMode(dc.GetSafeHdc(), frame.left + left, frame.top + top, 0);
}

void CFilterFactoryDlg::OnOK()
{
    CWinApp* app = AfxGetApp();
    if (app != nullptr)
        app->BeginWaitCursor();
    // The selected filter and its values stay in the factory, so only the picture changes here.
    // AgedPhoto draws new random numbers, so its grain differs from the preview's.
    m_factory.SetImage(m_picture, m_pictureWidth, m_pictureHeight);
    m_factory.Apply();
    EndDialog(IDOK);
    if (app != nullptr)
        app->EndWaitCursor();
}

void CFilterFactoryDlg::FitToSliders(int count)
{
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // With count sliders shown, index count is the first hidden one, and the window ends below its
    // place. With all eight shown there is no such slot, so the last slider plus 20 pixels is
    // used.
    const int slot = std::clamp(count, 0, kSlots - 1);
    CRect slider;
    m_sliders[slot].GetWindowRect(&slider);
    ScreenToClient(&slider);
    const int bottom = slider.bottom + (count >= kSlots ? 20 : 0);
    // Window height less client height is the caption and borders, so the new client area ends
    // exactly at bottom.
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - client.Height() + bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
