/*
 * Draws a ruler in layers, each over the last: mode colours, highlight, scale, mouse mark and drag
 * line. Box and Line swap the axes for the vertical ruler, so the other steps are written once.
 * What Paint selects stays selected until the destructor restores the context, so the caller's
 * pen, font and device context must outlive the painter.
 */
#include "view/RulerPainter.h"

#include <algorithm>

#include "view/CRulerBar.h"

namespace {

// Across the ruler: the highlight bar, long and short ticks, label centre.
const int kHighlightStart = 13;
// Ticks run from here towards the labels. LineTo leaves out its end point, so a major tick covers
// 19 to 14, six pixels, and a minor one 19 to 17, three.
const int kTickBase = 19;
const int kMajorTickEnd = 13;
const int kMinorTickEnd = 16;
const int kLabelCentre = 8;
// The horizontal ruler keeps its first pixels free of the backward scale;
// the vertical one draws it down to its first pixel.
const int kHorizontalBackwardLimit = 20;
const int kVerticalBackwardLimit = 0;

} // namespace

RulerPainter::RulerPainter(CDC& dc, const RECT& client, bool horizontal)
    : m_dc(dc), m_horizontal(horizontal),
      m_length(horizontal ? client.right - client.left : client.bottom - client.top),
      m_thickness(horizontal ? client.bottom - client.top : client.right - client.left), m_saved(dc.SaveDC())
{}

RulerPainter::~RulerPainter()
{
    // Restoring to the saved level also drops any later saves still open on this context.
    m_dc.RestoreDC(m_saved);
}

void RulerPainter::CreateLabelFont(CFont& font, int escapement)
{
    LOGFONTW label = {};
    // Negative asks for the height of the characters, not of the whole text cell.
    label.lfHeight = -9;
    label.lfWeight = 400;
    label.lfEscapement = escapement;
    label.lfPitchAndFamily = 32;
    wcscpy_s(label.lfFaceName, L"Arial");
    font.CreateFontIndirect(&label);
}

void RulerPainter::ResetTickPen(CPen& pen)
{
    // The old pen goes first, so its handle is not lost when the new one is made. It must not be
    // selected in a device context at that moment.
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_WINDOWTEXT));
}

CRect RulerPainter::Box(int alongFrom, int acrossFrom, int alongTo, int acrossTo) const
{
    return m_horizontal ? CRect(alongFrom, acrossFrom, alongTo, acrossTo)
                        : CRect(acrossFrom, alongFrom, acrossTo, alongTo);
}

void RulerPainter::Line(int alongFrom, int acrossFrom, int alongTo, int acrossTo)
{
    if (m_horizontal) {
        m_dc.MoveTo(alongFrom, acrossFrom);
        m_dc.LineTo(alongTo, acrossTo);
    } else {
        m_dc.MoveTo(acrossFrom, alongFrom);
        m_dc.LineTo(acrossTo, alongTo);
    }
}

void RulerPainter::Paint(const Scene& scene, CPen& pen, CFont& font)
{
    const int origin = Along(scene.canvasRect.left, scene.canvasRect.top);
    PaintBackground(scene, origin);

    const RECT& marked = scene.highlight;
    if (marked.right - marked.left > 0 && marked.bottom - marked.top > 0) {
        // The highlight is in canvas units and needs the zoom, while the origin is in pixels
        // already.
        const int from = CRulerBar::ToPixel(Along(marked.left, marked.top), scene.zoom, origin);
        const int to = CRulerBar::ToPixel(Along(marked.right, marked.bottom), scene.zoom, origin);
        m_dc.FillSolidRect(Box(from, kHighlightStart, to, CRulerBar::kThickness), scene.highlightColor);
    }

    // Selected before the scale is drawn, because the labels are measured with the current font.
    // The transparent mode keeps the background visible behind them and in the gaps of the dotted
    // line.
    m_dc.SelectObject(&pen);
    m_dc.SelectObject(&font);
    m_dc.SetBkMode(TRANSPARENT);
    PaintScale(scene, origin);

    const int mark = Along(scene.mousePos);
    Line(mark, 0, mark, m_thickness);

    if (scene.dragging) {
        m_dotted.CreatePen(PS_DOT, 0, kGrey);
        m_dc.SelectObject(&m_dotted);
        const int across = Across(scene.dragPoint);
        Line(0, across, m_length, across);
    }
}

void RulerPainter::PaintBackground(const Scene& scene, int origin)
{
    COLORREF outside = 0;
    COLORREF canvas = 0;
    CRulerBar::ModeColors(scene.mode, m_horizontal, outside, canvas);
    const RECT& rect = scene.canvasRect;
    const int end = CRulerBar::ToPixel(Along(rect.right - rect.left, rect.bottom - rect.top), scene.zoom, origin);
    m_dc.FillSolidRect(Box(0, 0, m_length, m_thickness), outside);
    // Clips the canvas to the ruler: with origin -50, end 300 and length 200 it fills 0 to 200. A
    // canvas wholly outside gets no fill.
    if (std::max(origin, 0) < std::min(end, m_length))
        m_dc.FillSolidRect(Box(std::max(origin, 0), 0, std::min(end, m_length), m_thickness), canvas);
    // White along the outer edge, and on the horizontal ruler across its start.
    m_dc.FillSolidRect(Box(0, 0, m_length, 1), kWhite);
    if (m_horizontal)
        m_dc.FillSolidRect(Box(0, 0, 1, m_thickness), kWhite);
}

void RulerPainter::PaintScale(const Scene& scene, int origin)
{
    const int backwardLimit = m_horizontal ? kHorizontalBackwardLimit : kVerticalBackwardLimit;
    for (const CRulerBar::Mark& mark : CRulerBar::ScaleMarks(origin, scene.zoom, m_length, backwardLimit)) {
        Line(mark.position, kTickBase, mark.position, mark.major ? kMajorTickEnd : kMinorTickEnd);
        if (!mark.major)
            continue;
        CString text;
        text.Format(L"%d", mark.value);
        // The extent ignores the turn of the font, so cx is the length along either ruler. A 20 by
        // 10 label at tick 100 starts at x 90, y 3 when horizontal; when vertical it starts at x
        // 3, y 110 and runs up to 90.
        const CSize size = m_dc.GetTextExtent(text);
        m_dc.SetTextColor(mark.backward ? kGrey : kBlack);
        if (m_horizontal)
            m_dc.TextOut(mark.position - size.cx / 2, kLabelCentre - size.cy / 2, text);
        else // turned a quarter: the text runs upwards, centred on the tick
            m_dc.TextOut(kLabelCentre - size.cy / 2, mark.position + size.cx / 2, text);
    }
}
