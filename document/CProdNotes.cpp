/*
 * Edits a project's note texts in a modal dialog. DoDataExchange first ties the edits to their
 * control objects, then moves strings and check value in either direction; OnInitDialog styles the
 * edits afterwards.
 */
#include "document/CProdNotes.h"

#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/DDX.h"

CProdNotes::CProdNotes(CWnd* pParent) : CDialog(IDD, pParent) {}

CProdNotes::~CProdNotes() = default;

void CProdNotes::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NOTES_VERSION, m_editVersion);
    DDX_Control(pDX, IDC_NOTES_PROJECT, m_editProject);
    DDX_Control(pDX, IDC_NOTES_TEXT, m_editNotes);
    DDX_Control(pDX, IDC_NOTES_DATE, m_editDate);
    DDX_Control(pDX, IDC_NOTES_LEGAL, m_editLegal);
    DDX_Control(pDX, IDC_NOTES_AUTHOR, m_editAuthor);
    DDX_Text(pDX, IDC_NOTES_PROJECT, m_strProject);
    DDX_Text(pDX, IDC_NOTES_AUTHOR, m_strAuthor);
    DDX_Text(pDX, IDC_NOTES_LEGAL, m_strLegal);
    DDX_Text(pDX, IDC_NOTES_VERSION, m_strVersion);
    DDX_Text(pDX, IDC_NOTES_DATE, m_strDate);
    DDX_Check(pDX, IDC_NOTES_SHOW_ON_LOAD, m_bShowOnLoad);
    DDX_Text(pDX, IDC_NOTES_TEXT, m_strNotes);
}

BOOL CProdNotes::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the edits; SetFont and SetBkColor need
    // them attached.
    CDialog::OnInitDialog();
    // The dialog font is small for running text.
    if (m_font.CreateFont(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Arial"))
        m_editNotes.SetFont(&m_font);
    // Colours are stored as blue, green, red from the high byte down: 0xE6FFFF is red 255, green
    // 255, blue 230, a pale yellow.
    m_editAuthor.SetBkColor(0xD0D0C0);
    m_editProject.SetBkColor(0xC0C0D0);
    m_editNotes.SetBkColor(0xE6FFFF);
    return TRUE;
}
