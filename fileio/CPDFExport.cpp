/*
 * Edits a PDF page's size, margin and orientation, with size and margin remembered between runs.
 * The constructor loads the stored values, data exchange moves them to and from the controls, a
 * chosen preset overwrites width and height, and OK stores the result. Orientation and page count
 * start at 0 and are not stored.
 */
#include "fileio/CPDFExport.h"

#include <iterator>

#include "core/CSettings.h"

BEGIN_MESSAGE_MAP(CPDFExport, CDialog)
    ON_CBN_SELCHANGE(IDC_PRESET, OnSelChangePreset)
END_MESSAGE_MAP()

namespace {

const wchar_t kSection[] = L"PDFExport";

struct Preset
{
    const wchar_t* name;
    double width;
    double height;
};

// Index 0 is the list's title and changes nothing.
const Preset kPresets[] = {
    {L"Presets...", 0, 0},
    {L"Letter 8.5 x 11.0", 8.5, 11.0},
    {L"Legal 8.5 x 14.0", 8.5, 14.0},
    {L"A4 8.27 x 11.69", 8.27, 11.69},
};

const wchar_t* const kOrientations[] = {L"Auto", L"Portrait", L"Landscape"};

} // namespace

// Missing settings fall back to 850, 1100 and 50 hundredths, which is 8.5 x 11.0 with a margin of
// 0.5.
CPDFExport::CPDFExport(CWnd* pParent)
    : CDialog(IDD, pParent), m_width(CSettings::GetInt(kSection, L"Width", 850) / 100.0),
      m_height(CSettings::GetInt(kSection, L"Height", 1100) / 100.0),
      m_margin(CSettings::GetInt(kSection, L"Margin", 50) / 100.0), m_preset(0), m_orientation(0), m_pages(0)
{}

void CPDFExport::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_PRESET, m_preset);
    DDX_CBIndex(pDX, IDC_ORIENTATION, m_orientation);
    DDX_Text(pDX, IDC_PAGES, m_pages);
    DDX_Text(pDX, IDC_WIDTH, m_width);
    DDX_Text(pDX, IDC_HEIGHT, m_height);
    DDX_Text(pDX, IDC_MARGIN, m_margin);
}

BOOL CPDFExport::OnInitDialog()
{
    // The orientation names are the template's list.
    for (const wchar_t* name : kOrientations)
        SendDlgItemMessage(IDC_ORIENTATION, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    for (const Preset& preset : kPresets)
        SendDlgItemMessage(IDC_PRESET, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(preset.name));
    m_preset = 0;
    // Both lists are filled before this call, because its data exchange selects entries by index.
    CDialog::OnInitDialog();
    return TRUE;
}

void CPDFExport::OnSelChangePreset()
{
    // The fields are read first so that a typed margin survives the write-back below.
    if (!UpdateData(TRUE))
        return;
    if (m_preset > 0 && m_preset < static_cast<int>(std::size(kPresets))) {
        m_width = kPresets[m_preset].width;
        m_height = kPresets[m_preset].height;
    }
    UpdateData(FALSE);
}

void CPDFExport::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The cast truncates: 8.275 is stored as 827.
    CSettings::WriteInt(kSection, L"Width", static_cast<int>(m_width * 100));
    CSettings::WriteInt(kSection, L"Height", static_cast<int>(m_height * 100));
    CSettings::WriteInt(kSection, L"Margin", static_cast<int>(m_margin * 100));
    EndDialog(IDOK);
}
