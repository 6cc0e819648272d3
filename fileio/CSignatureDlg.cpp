/*
 * Runs the dialog around a drawing panel and fills that panel's stroke list from pictures and SVG
 * drawings. Stroke coordinates are fractions of the panel, so both imports scale by a fitted size
 * and add a margin. ImportFile picks the reader by file extension and then calls ApplySmoothing,
 * which passes the slider's value to the panel. The dialog's fields and controls are kept in step
 * by UpdateData, so handlers that need typed values fetch them first. The slider position,
 * animation choice and last folder are kept in the settings.
 */
#include "fileio/CSignatureDlg.h"

#include <algorithm>
#include <vector>

#include "core/CSettings.h"
#include "core/CUserPrompt.h"
#include "document/CDocumentHost.h"
#include "fileio/CSVGShapeParser.h"
#include "geometry/CTraceVector.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/CScrollBar.h"
#include "platform/classlib/CWaitCursor.h"

BEGIN_MESSAGE_MAP(CSignatureDlg, CDialogEx)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_ERASE_ALL, OnEraseAll)
    ON_BN_CLICKED(IDC_UNDO_STROKE, OnUndoStroke)
    ON_BN_CLICKED(IDC_REMOVE_ORPHANS, OnRemoveOrphans)
    ON_BN_CLICKED(IDC_IMPORT, OnImport)
    ON_BN_CLICKED(IDC_RELAX_CURVES, OnRelaxCurves)
    ON_BN_CLICKED(IDC_ANIMATE, OnAnimate)
    ON_BN_CLICKED(IDC_BLUEPRINT, OnBlueprint)
END_MESSAGE_MAP()

namespace {

const wchar_t kSettings[] = L"Settings";
const wchar_t kAnimateKey[] = L"SignatureAnim";
const wchar_t kRelaxKey[] = L"LineRelax";
const wchar_t kDocument[] = L"Document";
const wchar_t kFolderKey[] = L"Path2";

// Length in pixels of a bitmap's longer side before tracing; smaller pictures are enlarged to it
// too.
const int kTraceSide = 800;
// Fill and margin belong together: 0.03 + 0.94 = 0.97, which leaves the same 0.03 free at the far
// edge.
const double kSvgFill = 0.94;
const double kSvgMargin = 0.03;

} // namespace

// The animation choice is loaded here because the first data exchange, in the base OnInitDialog,
// already copies it to the check box.
CSignatureDlg::CSignatureDlg(CWnd* pParent)
    : CDialogEx(IDD, pParent), m_animate(CSettings::GetInt(kSettings, kAnimateKey, 1)), m_orphanSize(40), m_smoothing(0)
{}

void CSignatureDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SMOOTHING_SLIDER, m_slider);
    DDX_Control(pDX, IDC_HEAD_SMOOTHING, m_headSmoothing);
    DDX_Control(pDX, IDC_HEAD_TRACER, m_headTracer);
    DDX_Control(pDX, IDC_HEAD_STROKES, m_headStrokes);
    DDX_Control(pDX, IDC_HEAD_ANIMATION, m_headAnimation);
    DDX_Check(pDX, IDC_ANIMATE, m_animate);
    DDX_Text(pDX, IDC_ORPHAN_SIZE, m_orphanSize);
    DDX_Text(pDX, IDC_SMOOTHING_VALUE, m_smoothing);
}

BOOL CSignatureDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_slider to its window; the slider cannot
    // be used before that.
    CDialogEx::OnInitDialog();
    m_panel.CreateOver(this, GetDlgItem(IDC_PANEL_PLACE));
    m_slider.SetRange(1, 100);
    m_slider.SetPos(CSettings::GetInt(kSettings, kRelaxKey, 50));
    ApplySmoothing();
    return TRUE;
}

void CSignatureDlg::ApplySmoothing()
{
    // Typed values are fetched first, otherwise the UpdateData(FALSE) at the end would put an old
    // orphan size back over what the user entered.
    UpdateData(TRUE);
    m_panel.m_tolerance = m_slider.GetPos();
    m_smoothing = m_panel.m_tolerance;
    m_panel.m_inputEnabled = 1;
    m_panel.m_fitCurves = 1;
    UpdateData(FALSE);
}

void CSignatureDlg::OnHScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    // TB_ENDTRACK comes once, when a slide or key press ends. The new tolerance applies to later
    // strokes; those already in the list keep their shape until RelaxCurves runs.
    if (nSBCode == TB_ENDTRACK && pScrollBar != nullptr && pScrollBar->m_hWnd == m_slider.m_hWnd)
        ApplySmoothing();
}

void CSignatureDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The slider is stored only on OK, whereas OnAnimate stores its choice at once, so that one
    // survives Cancel.
    CSettings::WriteInt(kSettings, kRelaxKey, m_slider.GetPos());
    EndDialog(IDOK);
}

void CSignatureDlg::OnEraseAll()
{
    m_panel.Clear();
}

void CSignatureDlg::OnUndoStroke()
{
    m_panel.m_strokes.RemoveLastStroke();
    m_panel.Invalidate(FALSE);
}

void CSignatureDlg::OnRemoveOrphans()
{
    UpdateData(TRUE);
    m_panel.m_strokes.RemoveOrphans(m_orphanSize);
    m_panel.Invalidate(FALSE);
}

void CSignatureDlg::OnRelaxCurves()
{
    m_panel.RelaxCurves();
}

void CSignatureDlg::OnAnimate()
{
    UpdateData(TRUE);
    CSettings::WriteInt(kSettings, kAnimateKey, m_animate);
}

CString CSignatureDlg::AskImageFile(LPCTSTR filter, LPCTSTR defaultExtension)
{
    const CString folder = CSettings::GetString(kDocument, kFolderKey, L"");
    CFileDialog dialog(TRUE, defaultExtension, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, this);
    dialog.m_ofn.lpstrTitle = L"Load image file";
    // The dialog structure keeps a bare pointer, so folder has to stay alive until the dialog has
    // run.
    dialog.m_ofn.lpstrInitialDir = folder;
    if (CDocumentHost::Current().RunFileDialog(dialog) != IDOK)
        return CString();
    const CString path = dialog.GetPathName();
    // For C:\a\b.png the last backslash is at index 4, so C:\a is stored.
    CSettings::WriteString(kDocument, kFolderKey, path.Left(path.ReverseFind(L'\\')));
    return path;
}

void CSignatureDlg::OnImport()
{
    CUserPrompt::Ask(L"This will trace line drawing: dark pen on white background", MB_OK);
    const CString path = AskImageFile(
        L"All Supported Image Files|*.BMP;*.JPG;*.PCX;*.PNG;*.TGA;*.TIF;*.PSD;*.PCD;*.SVG|SVG line drawing|*.svg||",
        L"*.Png;*.Jpg;*.Bmp;*.Pcx;*.Tga;*.Tif;*.Psd;*.Pcd;*.Svg");
    if (!path.IsEmpty())
        ImportFile(path);
}

void CSignatureDlg::ImportFile(const CString& path)
{
    // Only the last three characters are compared, in lower case, so A.SVG also goes to ReadSvg.
    CString lower = path.Right(3);
    lower.MakeLower();
    if (lower == L"svg")
        ReadSvg(path);
    else
        TraceBitmap(path);
    UpdateData(FALSE);
    ApplySmoothing();
}

// Scales the picture, reduces it to pure black and white and hands it to the tracer. Each early
// return comes before the panel is cleared, so a picture that fails to load or convert leaves the
// present strokes alone.
void CSignatureDlg::TraceBitmap(const CString& path)
{
    UpdateData(TRUE);
    CISImageEx image;
    if (image.LoadFile(path, CISImageEx::typeUnknown, 0) != 0 || !image.HasPixels())
        return;
    const CSize source = image.GetSize();
    if (source.cx <= 0 || source.cy <= 0)
        return;
    {
        CWaitCursor wait;
        const double aspect = static_cast<double>(source.cy) / source.cx;
        // The width is tried at full length first. A 1600 by 400 picture has aspect 0.25 and
        // becomes 800 by 200; a 400 by 1600 one has aspect 4, would be 3200 high, and is fitted by
        // height to 200 by 800.
        CSize fitted(kTraceSide, static_cast<int>(aspect * kTraceSide));
        if (fitted.cy > kTraceSide)
            fitted = CSize(static_cast<int>(kTraceSide / aspect), kTraceSide);
        // A sliver of a picture still keeps one row or column.
        fitted.cx = std::max<LONG>(fitted.cx, 1);
        fitted.cy = std::max<LONG>(fitted.cy, 1);
        // The loop below steps three bytes per pixel and relies on this conversion to 24 bits.
        if (image.Resize(fitted, 0, FALSE) != 0 || image.ConvertTo24() != 0)
            return;
    }
    CTraceVector tracer;
    if (!tracer.LoadPlugin())
        return;
    const CSize size = image.GetSize();
    const int rowBytes = image.BytesPerRow();
    BYTE* bits = image.GetBits();
    for (int y = 0; y < size.cy; ++y) {
        BYTE* pixel = bits + static_cast<size_t>(y) * rowBytes;
        for (int x = 0; x < size.cx; ++x, pixel += 3) {
            // The integer mean must exceed 128 to become white: 200, 100 and 90 give 130 and turn
            // white, while a mean of exactly 128 turns black.
            const BYTE value = (pixel[0] + pixel[1] + pixel[2]) / 3 > 128 ? 255 : 0;
            pixel[0] = pixel[1] = pixel[2] = value;
        }
    }
    tracer.TracePoints(bits, size.cx, size.cy, 0, 1);
    m_panel.Clear();
    std::vector<CSignatureStrokes::Point> points;
    for (INT_PTR i = 0; i < tracer.m_points.GetSize(); ++i) {
        const TracedPoint* p = tracer.m_points[i];
        points.push_back(CSignatureStrokes::Point{p->x, p->y, p->type});
    }
    // This argument is width over height, the inverse of the aspect used for scaling above.
    m_panel.TraceBitmapPoints(points, static_cast<double>(size.cx) / size.cy);
    tracer.ClearPoints();
    m_panel.Invalidate(FALSE);
}

void CSignatureDlg::ReadSvg(const CString& path)
{
    UpdateData(TRUE);
    CSVGImage image;
    // Sizes are cut to whole pixels, as in the divisions below, so a width of 0.8 counts as 0 and
    // is refused before it can divide.
    if (!CSVGShapeParser::ParseFile(path, image) || static_cast<int>(image.width) == 0 ||
        static_cast<int>(image.height) == 0) {
        CUserPrompt::Ask(L"Error reading svg", MB_OK);
        return;
    }
    m_panel.Clear();
    CRect client;
    m_panel.GetClientRect(&client);
    const double c = client.Width();
    const double d = client.Height();
    if (c <= 0 || d <= 0)
        return;
    const double W = static_cast<int>(image.width);
    const double H = static_cast<int>(image.height);
    // Height the drawing would take at full panel width. A 200 by 100 drawing in a 400 by 300
    // panel gives 200, which fits; its corner (200, 100) then lands at x = 0.94 + 0.03 = 0.97 and
    // y = 0.627 + 0.03 = 0.657. When the height does not fit, the panel's height decides and the
    // width follows.
    const int g = static_cast<int>(c / (W / H));
    const double fittedWidth = d < g ? static_cast<int>(d * W / H) : c;
    const double fittedHeight = d < g ? d : g;
    const double sx = fittedWidth / W * kSvgFill / c;
    const double sy = fittedHeight / H * kSvgFill / d;
    CSignatureStrokes& strokes = m_panel.m_strokes;
    for (const CSVGImage::Shape& shape : image.shapes) {
        for (const CSVGImage::Path& svgPath : shape.paths) {
            const std::vector<float>& p = svgPath.points;
            // A start point and three points per cubic; a broken tail is left out.
            const size_t pointCount = p.size() / 2;
            if (pointCount == 0)
                continue;
            strokes.AddPoint(p[0] * sx + kSvgMargin, p[1] * sy + kSvgMargin, CSignatureStrokes::typeMove);
            // Eight points give 1 + 7 / 3 * 3 = 7: the start and two cubics, with the eighth
            // dropped. The test for zero above keeps the unsigned pointCount - 1 from wrapping
            // round.
            const size_t whole = 1 + (pointCount - 1) / 3 * 3;
            for (size_t i = 1; i < whole; ++i)
                strokes.AddPoint(p[2 * i] * sx + kSvgMargin, p[2 * i + 1] * sy + kSvgMargin,
                                 CSignatureStrokes::typeCurve);
        }
    }
    m_panel.Invalidate(FALSE);
}

void CSignatureDlg::OnBlueprint()
{
    CUserPrompt::Ask(L"Blueprint is only a visual aid when drawing manually. It will not be traced.", MB_OK);
    const CString path =
        AskImageFile(L"All Supported Image Files|*.BMP;*.JPG;*.PCX;*.PNG;*.TGA;*.TIF;*.PSD;*.PCD;*.GIF||",
                     L"*.Png;*.Jpg;*.Bmp;*.Pcx;*.Tga;*.Tif;*.Psd;*.Pcd;*.gif");
    if (!path.IsEmpty())
        LoadBlueprintFile(path);
}

void CSignatureDlg::LoadBlueprintFile(const CString& path)
{
    CISImageEx image;
    if (image.LoadFile(path, CISImageEx::typeUnknown, 0) != 0 || !image.HasPixels())
        return;
    // The panel works on its own copy, so the local image may go when this method returns.
    m_panel.SetBlueprint(image);
    UpdateData(FALSE);
}
