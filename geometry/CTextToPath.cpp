/*
 * Each change of side or start rebuilds the preview from the untouched source and lays it along
 * the guide again, all through OnPlace. The start has two inputs, the edit box and the slider;
 * both set m_start, show it through ShowFields and then lay out. m_showingFields is raised during
 * such writes so that they are not taken for typing. Side and start are saved on OK, the window
 * position whenever the window is destroyed.
 */
#include "geometry/CTextToPath.h"

#include <algorithm>
#include <cwchar>

#include "core/CSettings.h"
#include "geometry/C2DBox.h"
#include "geometry/CPolynome.h"
#include "resources/Resource.h"

namespace {

const wchar_t kSection[] = L"TxToPath";

} // namespace

BEGIN_MESSAGE_MAP(CTextToPath, CDialog)
    ON_BN_CLICKED(IDC_FIT_PREVIEW, OnPlace)
    ON_BN_CLICKED(IDC_FIT_OUTSIDE, OnPlace)
    ON_BN_CLICKED(IDC_FIT_CENTERLINE, OnPlace)
    ON_BN_CLICKED(IDC_FIT_INSIDE, OnPlace)
    ON_EN_CHANGE(IDC_FIT_START, OnStartChanged)
    ON_WM_HSCROLL()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTextToPath::CTextToPath(CWnd* pParent)
    : CDialog(IDD, pParent), m_source(nullptr), m_guide(nullptr), m_view(nullptr), m_place(0), m_start(0),
      m_showingFields(false)
{}

CTextToPath::~CTextToPath() = default;

void CTextToPath::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIT_START_SLIDER, m_slider);
    DDX_Radio(pDX, IDC_FIT_OUTSIDE, m_place);
    DDX_Text(pDX, IDC_FIT_START, m_start);
}

BOOL CTextToPath::OnInitDialog()
{
    m_place = CSettings::GetInt(kSection, L"Place", 0);
    // Stored in tenths of a percent: 125 is 12.5.
    m_start = static_cast<UINT>(CSettings::GetInt(kSection, L"Start", 0)) / 10.0;
    // The base call fills the start box, whose change notice would otherwise start a layout before
    // the slider is set up.
    m_showingFields = true;
    CDialog::OnInitDialog();
    m_showingFields = false;
    // The slider counts half percents, so 12.5 sits at 25. A start of 12.7 also sits at 25, while
    // m_start keeps 12.7.
    m_slider.m_nMin = 0;
    m_slider.m_nMax = 200;
    m_slider.SetValue(static_cast<int>(m_start * 2));

    int left = std::max(CSettings::GetInt(kSection, L"Left", 80), 0);
    int top = std::max(CSettings::GetInt(kSection, L"Top", 10), 0);
    // Keeps the top left corner on the primary screen even if it has become smaller since the
    // position was saved.
    top = std::min(top, ::GetSystemMetrics(SM_CYSCREEN) - ::GetSystemMetrics(SM_CYICON));
    left = std::min(left, ::GetSystemMetrics(SM_CXSCREEN) - ::GetSystemMetrics(SM_CXICON) - 10);
    SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    OnPlace();
    return TRUE;
}

void CTextToPath::OnPlace()
{
    UpdateData(TRUE);
    if (m_source == nullptr)
        return;
    if (m_preview == nullptr)
        m_preview = m_source->NewObject();
    // Copying afresh each time keeps one fit from being applied on top of the last. Without a
    // guide or a plain path the preview stays this copy.
    m_preview->CopyFrom(*m_source);
    if (m_guide == nullptr || !m_preview->IsPlainPath())
        return;
    m_guide->MakePlainPath();

    // Limited for the layout only; m_start keeps the number typed.
    const double start = std::clamp(m_start, 0.0, 100.0);
    C2DBox& box = m_preview->GetBox();
    const C2DBox& guideBox = m_guide->GetBox();
    const int outerWidth = box.m_widthInt + box.m_border2;
    const int outerHeight = box.m_heightInt + box.m_border2;
    CPolynome& path = m_preview->GetPath();
    path.FitAlongPath(m_guide->GetPath(), guideBox.m_widthInt, guideBox.m_heightInt, outerWidth, outerHeight, m_place,
                      1, start);
    double x = 0;
    double y = 0;
    double w = outerWidth;
    double h = outerHeight;
    path.FitToBounds(x, y, w, h);
    // The fitted bounds are relative to the guide's box, and Offset takes a distance: with x 5,
    // guide left 100 and box left 40 it moves by 65, to 105.
    box.Offset(x + guideBox.m_left - box.m_left, y + guideBox.m_top - box.m_top);
    box.Grow(w - box.m_width, h - box.m_height);

    if (m_view != nullptr) {
        // The copied picture still shows the unfitted source: render the fit.
        m_preview->ShowOn(*m_view);
    }
}

void CTextToPath::ShowFields()
{
    m_showingFields = true;
    UpdateData(FALSE);
    m_showingFields = false;
}

void CTextToPath::OnStartChanged()
{
    if (m_showingFields)
        return;
    CString text;
    GetDlgItemText(IDC_FIT_START, text);
    // An empty box gives 0.
    m_start = std::wcstod(text, nullptr);
    ShowFields();
    OnPlace();
}

void CTextToPath::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && pScrollBar->m_hWnd == m_slider.m_hWnd) {
        m_start = m_slider.GetValue() * 0.5;
        ShowFields();
        // The number follows the slider all along, but the layout waits until the scroll ends.
        if (nSBCode == SB_ENDSCROLL)
            OnPlace();
    }
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CTextToPath::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CSettings::WriteInt(kSection, L"Place", m_place);
    // Digits past the tenth are cut: 12.34 is stored as 123.
    CSettings::WriteInt(kSection, L"Start", static_cast<int>(m_start * 10));
    EndDialog(IDOK);
}

void CTextToPath::OnDestroy()
{
    WINDOWPLACEMENT placement = {};
    // GetWindowPlacement requires the length to be set beforehand.
    placement.length = sizeof(placement);
    if (GetWindowPlacement(&placement)) {
        CSettings::WriteInt(kSection, L"Top", placement.rcNormalPosition.top);
        CSettings::WriteInt(kSection, L"Left", placement.rcNormalPosition.left);
    }
    CDialog::OnDestroy();
}
