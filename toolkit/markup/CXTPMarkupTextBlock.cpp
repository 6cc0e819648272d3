/*
 * Lays out, draws and hit-tests a flow of inlines as lines of runs. Measuring walks the leaf
 * inlines, cuts them into pieces at break positions, queues the pieces of a word and places them
 * on lines, which stay in m_lines. Arranging only adds an offset to each run for padding,
 * alignment and baseline, and drawing and hit testing use the rectangle made of both. Lines must
 * therefore be measured before they are arranged, and arranged before they are drawn. Setting Text
 * replaces the inlines with one run, and an invalidated measure drops the cached width that lets a
 * repeated layout be skipped.
 */
#include "toolkit/markup/CXTPMarkupTextBlock.h"

#include <algorithm>

#include "toolkit/markup/CXTPMarkupBrush.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupConverter.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupInline.h"
#include "toolkit/markup/CXTPMarkupInlineCollection.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupRun.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupTextElement.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/MarkupAutomation.h"

CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pBackgroundProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pForegroundProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pFontSizeProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pFontWeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pFontQualityProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pFontCharsetProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pFontFamilyProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pFontStyleProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pTextDecorationsProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pTextWrappingProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pTextTrimmingProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pTextAlignmentProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pPaddingProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pTextProperty = nullptr;

CXTPMarkupType* const CXTPMarkupTextBlock::s_pMarkupType = new CXTPMarkupType(
    L"TextBlock", L"CXTPMarkupTextBlock", &MarkupCreateObject<CXTPMarkupTextBlock>,
    [] { return CXTPMarkupFrameworkElement::s_pMarkupType; }, &CXTPMarkupTextBlock::RegisterProperties);

// The get and put entries of a property share one id. Automation clients may bind by number, so
// the ids should stay as they are.
BEGIN_DISPATCH_MAP(CXTPMarkupTextBlock, CXTPMarkupFrameworkElement)
    DISP_PROPERTY_GET_ID(L"TextWrapping", 500, OleGetTextWrapping)
    DISP_PROPERTY_PUT_ID(L"TextWrapping", 500, OleSetTextWrapping)
    DISP_PROPERTY_GET_ID(L"TextTrimming", 501, OleGetTextTrimming)
    DISP_PROPERTY_PUT_ID(L"TextTrimming", 501, OleSetTextTrimming)
    DISP_PROPERTY_GET_ID(L"TextAlignment", 502, OleGetTextAlignment)
    DISP_PROPERTY_PUT_ID(L"TextAlignment", 502, OleSetTextAlignment)
    DISP_PROPERTY_GET_ID(L"TextDecorations", 503, OleGetTextDecorations)
    DISP_PROPERTY_PUT_ID(L"TextDecorations", 503, OleSetTextDecorations)
    DISP_PROPERTY_GET_ID(L"FontSize", 504, OleGetFontSize)
    DISP_PROPERTY_PUT_ID(L"FontSize", 504, OleSetFontSize)
    DISP_PROPERTY_GET_ID(L"FontWeight", 505, OleGetFontWeight)
    DISP_PROPERTY_PUT_ID(L"FontWeight", 505, OleSetFontWeight)
    DISP_PROPERTY_GET_ID(L"FontFamily", 506, OleGetFontFamily)
    DISP_PROPERTY_PUT_ID(L"FontFamily", 506, OleSetFontFamily)
    DISP_PROPERTY_GET_ID(L"FontStyle", 507, OleGetFontStyle)
    DISP_PROPERTY_PUT_ID(L"FontStyle", 507, OleSetFontStyle)
    DISP_PROPERTY_GET_ID(L"Padding", 508, OleGetPadding)
    DISP_PROPERTY_PUT_ID(L"Padding", 508, OleSetPadding)
    DISP_PROPERTY_GET_ID(L"FontQuality", 509, OleGetFontQuality)
    DISP_PROPERTY_PUT_ID(L"FontQuality", 509, OleSetFontQuality)
    DISP_PROPERTY_GET_ID(L"Background", 510, OleGetBackground)
    DISP_PROPERTY_PUT_ID(L"Background", 510, OleSetBackground)
    DISP_PROPERTY_GET_ID(L"Foreground", 511, OleGetForeground)
    DISP_PROPERTY_PUT_ID(L"Foreground", 511, OleSetForeground)
    DISP_PROPERTY_GET_ID(L"Text", 512, OleGetText)
    DISP_PROPERTY_PUT_ID(L"Text", 512, OleSetText)
    DISP_PROPERTY_GET_ID(L"Inlines", 513, OleGetInlines)
    DISP_PROPERTY_PUT_ID(L"Inlines", 513, OleSetInlines)
END_DISPATCH_MAP()

using TextElement = CXTPMarkupTextElement;

// ---- runs ----

CXTPMarkupTextBlock::CRunInfo::CRunInfo(CXTPMarkupInline* pInlineIn, INT_PTR nPosition)
    : pInline(pInlineIn), nStart(nPosition), nEnd(nPosition)
{
    // Each piece counts as an owner of its inline. The blank and ellipsis runs made during layout
    // belong to no collection and live only through the pieces that refer to them.
    if (pInline != nullptr)
        pInline->AddRef();
}

CXTPMarkupTextBlock::CRunInfo::CRunInfo(const CRunInfo& other)
    : pInline(other.pInline), nStart(other.nStart), nEnd(other.nEnd), ptPosition(other.ptPosition),
      ptOffset(other.ptOffset), szRun(other.szRun), nDescent(other.nDescent), bParagraphStart(other.bParagraphStart)
{
    if (pInline != nullptr)
        pInline->AddRef();
}

CXTPMarkupTextBlock::CRunInfo& CXTPMarkupTextBlock::CRunInfo::operator=(const CRunInfo& other)
{
    // The new inline is referenced before the old one is released, so assigning a piece to itself,
    // or one with the same inline, cannot drop the last reference halfway.
    if (other.pInline != nullptr)
        other.pInline->AddRef();
    if (pInline != nullptr)
        pInline->Release();
    pInline = other.pInline;
    nStart = other.nStart;
    nEnd = other.nEnd;
    ptPosition = other.ptPosition;
    ptOffset = other.ptOffset;
    szRun = other.szRun;
    nDescent = other.nDescent;
    bParagraphStart = other.bParagraphStart;
    return *this;
}

CXTPMarkupTextBlock::CRunInfo::~CRunInfo()
{
    if (pInline != nullptr)
        pInline->Release();
}

CRect CXTPMarkupTextBlock::CRunInfo::GetRect() const
{
    // The position comes from measuring and the offset from arranging. Position (10, 20), offset
    // (4, 2) and size 30 x 12 give the rectangle 14, 22, 44, 34 in the block's coordinates.
    const int x = ptPosition.x + ptOffset.x;
    const int y = ptPosition.y + ptOffset.y;
    return CRect(x, y, x + szRun.cx, y + szRun.cy);
}

// ---- type and properties ----

void CXTPMarkupTextBlock::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    using Property = CXTPMarkupDependencyProperty;
    // The AddOwner calls below go through the property pointers of the text element class, which
    // its own registration has to set first.
    CXTPMarkupType::EnsureStaticInit(TextElement::s_pMarkupType);
    CXTPMarkupType* pOwner = s_pMarkupType;
    m_pBackgroundProperty = TextElement::m_pBackgroundProperty->AddOwner(pOwner);
    m_pForegroundProperty = TextElement::m_pForegroundProperty->AddOwner(pOwner);
    m_pFontSizeProperty = TextElement::m_pFontSizeProperty->AddOwner(pOwner);
    m_pFontWeightProperty = TextElement::m_pFontWeightProperty->AddOwner(pOwner);
    m_pFontQualityProperty = TextElement::m_pFontQualityProperty->AddOwner(pOwner);
    m_pFontCharsetProperty = TextElement::m_pFontCharsetProperty->AddOwner(pOwner);
    m_pFontFamilyProperty = TextElement::m_pFontFamilyProperty->AddOwner(pOwner);
    m_pFontStyleProperty = TextElement::m_pFontStyleProperty->AddOwner(pOwner);
    m_pTextDecorationsProperty = TextElement::m_pTextDecorationsProperty->AddOwner(pOwner);

    // Wrapping and trimming decide where lines end and how wide they become, so a change of either
    // asks for a new measure.
    m_pTextWrappingProperty = Property::Register(
        L"TextWrapping", CXTPMarkupEnum::s_pMarkupType, pOwner,
        new Metadata(CXTPMarkupEnum::FromInt(wrapNone), &CXTPMarkupConverter::ConvertTextWrapping, nullptr,
                     Metadata::flagAffectsMeasure));
    m_pTextTrimmingProperty = Property::Register(
        L"TextTrimming", CXTPMarkupEnum::s_pMarkupType, pOwner,
        new Metadata(CXTPMarkupEnum::FromInt(trimmingNone), &CXTPMarkupConverter::ConvertTextTrimming, nullptr,
                     Metadata::flagAffectsMeasure));
    m_pTextAlignmentProperty = Property::Register(
        L"TextAlignment", CXTPMarkupEnum::s_pMarkupType, pOwner,
        new Metadata(CXTPMarkupEnum::FromInt(alignLeftText), &CXTPMarkupConverter::ConvertTextAlignment, nullptr,
                     Metadata::flagAffectsArrange));
    m_pPaddingProperty = Property::Register(
        L"Padding", CXTPMarkupThickness::s_pMarkupType, pOwner,
        new Metadata(CXTPMarkupThickness::GetSharedZeroThickness(),
                     Metadata::flagAffectsMeasure | Metadata::flagHorzDpiSensible | Metadata::flagVertDpiSensible));
    m_pTextProperty = Property::Register(L"Text", CXTPMarkupString::s_pMarkupType, pOwner,
                                         new Metadata(nullptr, Metadata::flagAffectsMeasure));
}

CXTPMarkupType* CXTPMarkupTextBlock::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupTextBlock::CXTPMarkupTextBlock() : m_pInlines(new CXTPMarkupInlineCollection())
{
    m_pInlines->SetLogicalParent(this);
}

CXTPMarkupTextBlock::~CXTPMarkupTextBlock()
{
    // The lines go first, so their pieces let go of the inlines while the collection is still
    // whole.
    m_lines.clear();
    // An automation client may hold the collection longer than the block lives, so the way back to
    // the block is cut.
    m_pInlines->SetLogicalParent(nullptr);
    m_pInlines->Release();
}

int CXTPMarkupTextBlock::GetTextWrapping() const
{
    return TextElement::GetIntOf(this, m_pTextWrappingProperty);
}

void CXTPMarkupTextBlock::SetTextWrapping(int nWrapping)
{
    TextElement::SetIntOf(this, m_pTextWrappingProperty, nWrapping);
}

int CXTPMarkupTextBlock::GetTextTrimming() const
{
    return TextElement::GetIntOf(this, m_pTextTrimmingProperty);
}

void CXTPMarkupTextBlock::SetTextTrimming(int nTrimming)
{
    TextElement::SetIntOf(this, m_pTextTrimmingProperty, nTrimming);
}

int CXTPMarkupTextBlock::GetTextAlignment() const
{
    return TextElement::GetIntOf(this, m_pTextAlignmentProperty);
}

void CXTPMarkupTextBlock::SetTextAlignment(int nAlignment)
{
    TextElement::SetIntOf(this, m_pTextAlignmentProperty, nAlignment);
}

CXTPMarkupThickness* CXTPMarkupTextBlock::GetPadding() const
{
    auto* pPadding = static_cast<CXTPMarkupThickness*>(
        MarkupDynamicCast(CXTPMarkupThickness::s_pMarkupType, GetValue(m_pPaddingProperty)));
    if (pPadding != nullptr)
        return pPadding;
    // The shared zero thickness lives for the process.
    CXTPMarkupThickness* pZero = CXTPMarkupThickness::GetSharedZeroThickness();
    // The getter hands out a reference; it is given back at once so that both paths return a
    // borrowed pointer. Callers must not release the result.
    pZero->Release();
    return pZero;
}

void CXTPMarkupTextBlock::SetPadding(CXTPMarkupThickness* pPadding)
{
    SetValue(m_pPaddingProperty, pPadding);
}

void CXTPMarkupTextBlock::SetText(LPCWSTR lpszText)
{
    // CreateString returns a new reference, which passes to the property. A null text is stored as
    // the empty string, not as a missing value.
    SetValue(m_pTextProperty, CXTPMarkupString::CreateString(lpszText));
}

CXTPMarkupBrush* CXTPMarkupTextBlock::GetBackground() const
{
    return TextElement::GetBackgroundOf(this);
}

CXTPMarkupBrush* CXTPMarkupTextBlock::GetForeground() const
{
    return TextElement::GetForegroundOf(this);
}

int CXTPMarkupTextBlock::GetFontSize() const
{
    return TextElement::GetFontSizeOf(this);
}

int CXTPMarkupTextBlock::GetFontWeight() const
{
    return TextElement::GetFontWeightOf(this);
}

LPCWSTR CXTPMarkupTextBlock::GetFontFamily() const
{
    return TextElement::GetFontFamilyOf(this);
}

CXTPMarkupObject* CXTPMarkupTextBlock::GetChild(int nIndex) const
{
    // The inline collection is the only child; the inlines themselves are reached through it.
    return nIndex == 0 ? m_pInlines : nullptr;
}

BOOL CXTPMarkupTextBlock::HasContent() const
{
    return m_pInlines->HasContent();
}

void CXTPMarkupTextBlock::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    m_pInlines->AddContent(pBuilder, pContent);
}

void CXTPMarkupTextBlock::OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                            CXTPMarkupObject* pNewValue)
{
    // The inlines are rebuilt before the base class is told of the change, so whatever it triggers
    // sees the new content. Inlines added earlier are lost. A null new value still leaves one run,
    // without text.
    if (pProperty == m_pTextProperty) {
        m_pInlines->RemoveAll();
        CXTPMarkupContext* pContext = GetMarkupContext();
        // The run is made through the markup context when the block has one, and directly from its
        // type otherwise, so Text also works on a block that is not attached.
        auto* pRun = static_cast<CXTPMarkupRun*>(pContext != nullptr
                                                     ? pContext->CreateMarkupObject(CXTPMarkupRun::s_pMarkupType)
                                                     : CXTPMarkupRun::s_pMarkupType->CreateObject(nullptr));
        // The old and new values belong to the caller; the run gets a reference of its own.
        if (pNewValue != nullptr)
            pNewValue->AddRef();
        pRun->SetText(pNewValue);
        m_pInlines->Add(pRun);
    }
    CXTPMarkupFrameworkElement::OnPropertyChanged(pProperty, pOldValue, pNewValue);
}

void CXTPMarkupTextBlock::InvalidateMeasure(CXTPMarkupDrawingContext* pDC)
{
    // -1 can match no real width, because MeasureOverride passes at least 0, so the next layout
    // runs in full.
    m_nCachedWidth = -1;
    CXTPMarkupFrameworkElement::InvalidateMeasure(pDC);
}

// ---- layout ----

SIZE CXTPMarkupTextBlock::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    const CXTPMarkupThickness* pPadding = GetPadding();
    const int nHorizontal = pPadding->GetLeft() + pPadding->GetRight();
    // Text gets what the padding leaves. With 100 available and 5 on the left and right the lines
    // are laid out in 90, and the 10 are added back to the result; with 6 available the width is
    // held at 0.
    LayoutText(pDC, std::max<int>(0, szAvailable.cx - nHorizontal));
    return SIZE{nHorizontal + m_szText.cx, pPadding->GetTop() + pPadding->GetBottom() + m_szText.cy};
}

void CXTPMarkupTextBlock::LayoutText(CXTPMarkupDrawingContext* pDC, int nWidth)
{
    CLayoutState s;
    s.pDC = pDC;
    s.nWidth = nWidth;
    s.bWrap = GetTextWrapping() != wrapNone;
    // Trimming applies to unwrapped text only; when wrapping is on, the trimming property is
    // ignored.
    s.nTrimming = s.bWrap ? trimmingNone : GetTextTrimming();
    // Justified text keeps its words as separate runs, since each has to be movable by itself;
    // PlaceQueue looks at this flag before it joins runs.
    s.bJustify = s.bWrap && GetTextAlignment() == alignJustifyText;

    // With the same width the old lines and m_szText still hold. A provisional measure does not
    // take this way out, and at the end it resets the cached width, so its lines are not reused by
    // a later normal measure.
    if (nWidth == m_nCachedWidth && !pDC->IsProvisionalMeasure())
        return;
    m_nCachedWidth = nWidth;
    m_lines.clear();

    // The walk takes the leaves in reading order, whatever their nesting, so a word may run across
    // the borders of inlines.
    auto* pFirstItem = static_cast<CXTPMarkupInline*>(m_pInlines->GetItem(0));
    for (CXTPMarkupInline* pInline = pFirstItem != nullptr ? pFirstItem->GetFirstLeaf() : nullptr; pInline != nullptr;
         pInline = pInline->GetNextInline()) {
        pInline->PrepareDrawingContext(pDC);
        INT_PTR p = pInline->GetFirstPosition();
        // The pending piece starts empty at the current position; its end follows p until a break
        // or the end of the inline closes it.
        s.pending = CRunInfo(pInline, p);
        while (p != CXTPMarkupInline::kEndPosition) {
            s.pending.nEnd = p;
            // A carriage return stays out of a piece ended by the line feed
            // after it; the tests below look at the character that follows.
            if (pInline->IsSkipPosition(p))
                pInline->GetNextPosition(p);
            if (p == CXTPMarkupInline::kEndPosition)
                break;
            // A possible break ends the word, so everything queued so far, together with the
            // pending piece, can be placed as a unit. Without wrapping this step is skipped and
            // text is cut only at line breaks and inline ends.
            if (s.bWrap && pInline->IsWordBreakPosition(p)) {
                MeasurePiece(s, s.pending);
                PlaceQueue(s);
            }
            if (pInline->IsLineBreakPosition(p)) {
                MeasurePiece(s, s.pending);
                // The text before the line break has to be on the line before the line is closed.
                // The break position itself is then stepped over and belongs to no piece.
                PlaceQueue(s);
                if (s.line.runs.empty()) {
                    // An empty line is as high as the font.
                    AddEmptyRun(s);
                    PlaceQueue(s);
                }
                CompleteLine(s);
                pInline->GetNextPosition(p);
                s.pending = CRunInfo(pInline, p);
                // The mark keeps the first piece of a paragraph out of justification and out of
                // joining with an earlier run.
                s.pending.bParagraphStart = TRUE;
            } else {
                pInline->GetNextPosition(p);
            }
        }
        // Not placed yet: a word may go on in the next inline.
        if (!s.pending.IsEmpty() || s.pending.bParagraphStart) {
            MeasurePiece(s, s.pending);
            s.queue.push_back(s.pending);
        }
        s.pending = CRunInfo();
    }
    // A block without inlines still takes the height of one line in its own font.
    if (pFirstItem == nullptr)
        AddEmptyRun(s);
    // The last word has no break after it, so it is still waiting in the queue here. CompleteLine
    // does nothing if no run was placed.
    PlaceQueue(s);
    CompleteLine(s);

    if (pDC->IsProvisionalMeasure())
        m_nCachedWidth = -1;
    // The widest line and the sum of the line heights, both without padding, which MeasureOverride
    // adds.
    m_szText = SIZE{s.nWidestLine, s.nTotalHeight};
}

void CXTPMarkupTextBlock::MeasurePiece(CLayoutState& s, CRunInfo& piece) const
{
    if (piece.pInline == nullptr)
        return;
    piece.szRun = piece.pInline->MeasureInline(s.pDC, piece.nStart, piece.nEnd);
    // The value is used as the distance from the baseline to the bottom of the piece; CompleteLine
    // takes it off the height to get the part above the baseline.
    piece.nDescent = piece.pInline->GetBaselineOffset();
}

CXTPMarkupInline* CXTPMarkupTextBlock::CreateLayoutRun(LPCWSTR lpszText)
{
    // Makes a run that belongs to the layout and not to the inline collection. The caller owns the
    // reference, and the block becomes the logical parent so that the run can find the block's
    // font settings.
    CXTPMarkupContext* pContext = GetMarkupContext();
    auto* pRun = static_cast<CXTPMarkupRun*>(pContext != nullptr
                                                 ? pContext->CreateMarkupObject(CXTPMarkupRun::s_pMarkupType)
                                                 : CXTPMarkupRun::s_pMarkupType->CreateObject(nullptr));
    // The text first: with a parent, setting it would lay this block out again.
    pRun->SetText(lpszText);
    pRun->SetLogicalParent(this);
    return pRun;
}

void CXTPMarkupTextBlock::AddEmptyRun(CLayoutState& s)
{
    CXTPMarkupInline* pRun = CreateLayoutRun(L" ");
    // Start and end are the same position: the piece covers no character and is there for its
    // height.
    CRunInfo piece(pRun, pRun->GetFirstPosition());
    // The piece has taken its own reference by now, so the run stays valid after this release.
    pRun->Release();
    pRun->PrepareDrawingContext(s.pDC);
    MeasurePiece(s, piece);
    s.queue.push_back(piece);
}

void CXTPMarkupTextBlock::PlaceQueue(CLayoutState& s)
{
    // The pending piece joins the queue and a fresh one starts at its end. The fresh one carries
    // no paragraph mark, so only the first piece of a paragraph has it.
    if (s.pending.pInline != nullptr && (!s.pending.IsEmpty() || s.pending.bParagraphStart)) {
        s.queue.push_back(s.pending);
        s.pending = CRunInfo(s.pending.pInline, s.pending.nEnd);
    }
    // The queue holds one word, perhaps in several fonts, and moves as a whole. At x = 70 in a
    // width of 100, pieces of 20 and 15 would end at 105, so the line is closed and both go to the
    // next one. On an empty line the word stays, since another line would give it no more room.
    if (s.bWrap && s.x > 0) {
        int nQueued = 0;
        for (const CRunInfo& piece : s.queue)
            nQueued += piece.szRun.cx;
        if (s.x + nQueued > s.nWidth) {
            s.line.bWrapped = TRUE;
            CompleteLine(s);
        }
    }
    // Only wrapWrap cuts inside a word; in the other wrapping mode a word that is too wide sticks
    // out of its line.
    const BOOL bBreakWords = GetTextWrapping() == wrapWrap;
    while (!s.queue.empty()) {
        CRunInfo piece = s.queue.front();
        s.queue.pop_front();
        CXTPMarkupInline* pInline = piece.pInline;

        if (s.x == 0 && s.nTotalHeight > 0 && pInline->IsWhiteSpacePosition(piece.nStart)) {
            // Leading white space goes on every line but the first.
            while (piece.nStart != piece.nEnd && pInline->IsWhiteSpacePosition(piece.nStart))
                pInline->GetNextPosition(piece.nStart);
            if (piece.IsEmpty())
                continue;
            // The piece begins later now, so its measured width has to be renewed before it is
            // compared with the line.
            MeasurePiece(s, piece);
        }

        // In a width of 50, a word of ten characters 8 wide keeps six of them (48), as a seventh
        // would reach 56. The other four, 32 wide, go back to the front of the queue, ahead of
        // later pieces, and are tried on the next line.
        if (bBreakWords && s.x + piece.szRun.cx > s.nWidth && !piece.IsEmpty()) {
            // The line keeps at least one character of a word too wide for it.
            INT_PTR nEnd = piece.nStart;
            // The first step is taken without measuring. It makes the piece shrink on every pass,
            // so the loop ends even at width 0.
            pInline->GetNextPosition(nEnd);
            while (nEnd != piece.nEnd && nEnd != CXTPMarkupInline::kEndPosition) {
                INT_PTR nNext = nEnd;
                pInline->GetNextPosition(nNext);
                if (nNext == CXTPMarkupInline::kEndPosition ||
                    s.x + pInline->MeasureInline(s.pDC, piece.nStart, nNext).cx > s.nWidth)
                    break;
                nEnd = nNext;
            }
            CRunInfo rest = piece;
            rest.nStart = nEnd;
            rest.bParagraphStart = FALSE;
            piece.nEnd = nEnd;
            MeasurePiece(s, piece);
            piece.ptPosition = POINT{s.x, s.nTotalHeight};
            s.line.runs.push_back(piece);
            s.x += piece.szRun.cx;
            s.line.bWrapped = TRUE;
            CompleteLine(s);
            if (!rest.IsEmpty()) {
                MeasurePiece(s, rest);
                s.queue.push_front(rest);
            }
            continue;
        }

        // A piece that continues the last run of the same inline is joined to it, and the joined
        // range is measured again as a whole instead of adding up the two widths.
        if (!s.bJustify && !s.line.runs.empty() && !piece.bParagraphStart) {
            CRunInfo& last = s.line.runs.back();
            if (last.pInline == pInline && last.nEnd == piece.nStart) {
                // One run per inline on a line: one text call to draw it.
                s.x -= last.szRun.cx;
                last.nEnd = piece.nEnd;
                MeasurePiece(s, last);
                s.x += last.szRun.cx;
                continue;
            }
        }
        // The vertical position is the top of the current line; where the run sits within the line
        // is left to ArrangeOverride, as the line's height is not known yet.
        piece.ptPosition = POINT{s.x, s.nTotalHeight};
        s.line.runs.push_back(piece);
        s.x += piece.szRun.cx;
    }
}

void CXTPMarkupTextBlock::CompleteLine(CLayoutState& s)
{
    // Callers may close a line without checking for content, and no line of zero runs gets into
    // m_lines.
    if (s.line.runs.empty())
        return;
    // Trimming has to come before the sums below, because it changes the runs they are made from.
    if (s.nTrimming != trimmingNone && s.x > s.nWidth)
        TrimLine(s);
    CLineInfo& line = s.line;
    line.nWidth = 0;
    line.nDescent = 0;
    int nAscent = 0;
    // The tallest part above the baseline and the deepest part below it may come from different
    // runs. Heights 20 and 16 with descents 4 and 6 give 16 above and 6 below, so the line is 22
    // high, more than either run.
    for (const CRunInfo& run : line.runs) {
        line.nWidth += run.szRun.cx;
        line.nDescent = std::max(line.nDescent, run.nDescent);
        nAscent = std::max<int>(nAscent, run.szRun.cy - run.nDescent);
    }
    line.nHeight = line.nDescent + nAscent;
    s.nWidestLine = std::max(s.nWidestLine, line.nWidth);
    // The next line starts at the left edge, below this one.
    s.x = 0;
    s.nTotalHeight += line.nHeight;
    m_lines.push_back(line);
    s.line = CLineInfo();
}

void CXTPMarkupTextBlock::TrimLine(CLayoutState& s)
{
    CXTPMarkupInline* pEllipsisRun = CreateLayoutRun(L"...");
    CRunInfo ellipsis(pEllipsisRun, pEllipsisRun->GetFirstPosition());
    pEllipsisRun->Release();
    pEllipsisRun->PrepareDrawingContext(s.pDC);
    // Three steps extend the piece over the three dots.
    for (int i = 0; i < 3; ++i)
        pEllipsisRun->GetNextPosition(ellipsis.nEnd);
    MeasurePiece(s, ellipsis);
    // If the dots alone are wider than the line, the room is negative: the first run is then cut
    // to nothing and the dots stand by themselves.
    const int nRoom = s.nWidth - ellipsis.szRun.cx;

    std::vector<CRunInfo>& runs = s.line.runs;
    int c = 0;
    size_t nRun = 0;
    // Whole runs are kept while they fit. With a room of 88 and runs of 40, 30 and 50 the first
    // two stay (70), and the third is cut to what fits in the remaining 18.
    while (nRun < runs.size() && c + runs[nRun].szRun.cx <= nRoom) {
        c += runs[nRun].szRun.cx;
        ++nRun;
    }
    if (nRun == runs.size())
        return;

    CRunInfo& run = runs[nRun];
    CXTPMarkupInline* pInline = run.pInline;
    INT_PTR nEnd = run.nStart;
    // Before the first white space the cut falls at the end of the runs
    // before; on the first run there is no word cut yet.
    BOOL bWordEnd = c > 0;
    INT_PTR nWordEnd = run.nStart;
    // The cut grows one position at a time. nEnd is the last position that fits, and nWordEnd the
    // last of these where a word may end.
    for (INT_PTR nTry = run.nStart;;) {
        if (c + pInline->MeasureInline(s.pDC, run.nStart, nTry).cx > nRoom)
            break;
        nEnd = nTry;
        if (pInline->IsWordBreakPosition(nTry)) {
            bWordEnd = TRUE;
            nWordEnd = nTry;
        }
        if (nTry == run.nEnd)
            break;
        pInline->GetNextPosition(nTry);
        if (nTry == CXTPMarkupInline::kEndPosition)
            break;
    }
    // Word trimming falls back to the last word end. If the first run has none that fits, the cut
    // by character stands, so some text remains visible where possible.
    if (s.nTrimming == trimmingWordEllipsis && bWordEnd)
        nEnd = nWordEnd;
    run.nEnd = nEnd;
    MeasurePiece(s, run);
    c += run.szRun.cx;
    // Runs after the cut one are dropped, and the dots go right behind the shortened run. Their
    // position is set by hand because they do not pass through PlaceQueue.
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(nRun) + 1, runs.end());
    ellipsis.ptPosition = POINT{c, s.nTotalHeight};
    runs.push_back(ellipsis);
}

SIZE CXTPMarkupTextBlock::ArrangeOverride(SIZE szFinal)
{
    const CXTPMarkupThickness* pPadding = GetPadding();
    const int nAlignment = GetTextAlignment();
    // Offsets are computed afresh from the measured lines and not added to old ones, so arranging
    // again with another size needs no new layout.
    for (CLineInfo& line : m_lines) {
        // With a final width of 200, padding of 10 on both sides and a line of 120 the spare room
        // is 60: right alignment shifts by 60, centring by 30.
        const int nExtra = szFinal.cx - pPadding->GetRight() - pPadding->GetLeft() - line.nWidth;
        int nShift = 0;
        if (nAlignment == alignRightText)
            nShift = nExtra;
        else if (nAlignment == alignCenterText)
            nShift = nExtra / 2;

        // Justify spreads the room over the gaps of a wrapped line only.
        const BOOL bJustify = nAlignment == alignJustifyText && line.bWrapped && szFinal.cx - line.nWidth > 0;
        // Starting at -1 turns the count of movable runs into the count of gaps between them.
        int nGaps = -1;
        for (const CRunInfo& run : line.runs)
            nGaps += run.bParagraphStart ? 0 : 1;
        int nJustifyExtra = nExtra;
        int nCarried = 0;
        BOOL bFirstSeen = FALSE;

        for (CRunInfo& run : line.runs) {
            if (bJustify && !run.bParagraphStart) {
                // Each gap takes its share of what is left, so rounding evens out. Room 10 over 3
                // gaps gives 3, 3 and 4, and the runs move by 3, 6 and 10. With room 2 over 3 gaps
                // the first two take 1 each and the last takes none.
                if (bFirstSeen && nGaps > 0 && nJustifyExtra > 0) {
                    int nUnit = nJustifyExtra / nGaps;
                    if (nUnit == 0)
                        nUnit = 1;
                    --nGaps;
                    nJustifyExtra -= nUnit;
                    nCarried += nUnit;
                }
                bFirstSeen = TRUE;
            }
            // This first value puts the bottom of the run on the bottom of the line; the cases
            // below move it from there, and an alignment not listed leaves it there.
            int dy = pPadding->GetTop() + line.nHeight - run.szRun.cy;
            switch (run.pInline->GetBaselineAlignment()) {
            case CXTPMarkupInline::baselineTop:
            case CXTPMarkupInline::baselineTextTop:
                // The heights cancel out, which leaves the run at the top of the line.
                dy += run.szRun.cy - line.nHeight;
                break;
            case CXTPMarkupInline::baselineCenter:
                dy += (run.szRun.cy - line.nHeight) / 2;
                break;
            case CXTPMarkupInline::baseline:
                dy += run.nDescent - line.nDescent;
                break;
            case CXTPMarkupInline::baselineSubscript:
                // The baseline of the run ends up half the line's descent above the line's bottom,
                // and so lower than that of normal text.
                dy += run.nDescent - line.nDescent / 2;
                break;
            case CXTPMarkupInline::baselineSuperscript:
                dy += line.nDescent / 2 - run.nDescent - line.nHeight + run.szRun.cy;
                break;
            default:
                break;
            }
            // Only the offset is written. GetRect adds it to the measured position, and the inline
            // receives the finished rectangle.
            run.ptOffset = POINT{pPadding->GetLeft() + nShift + nCarried, dy};
            run.pInline->ArrangeInline(run.GetRect(), run.nStart, run.nEnd);
        }
    }
    return szFinal;
}

// ---- drawing and hit testing ----

void CXTPMarkupTextBlock::OnRender(CXTPMarkupDrawingContext* pDC)
{
    CXTPMarkupBrush* pBackground = GetBackground();
    const SIZE szRender = GetRenderSize();
    if (pBackground != nullptr)
        pDC->FillRectangle(CRect(0, 0, szRender.cx, szRender.cy), pBackground);

    CXTPMarkupContext* pContext = GetMarkupContext();
    // A brush for runs without a foreground of their own. It is made for this one pass and
    // released at the end of it.
    auto* pDefaultBrush =
        new CXTPMarkupSolidColorBrush(pContext != nullptr ? pContext->GetDefaultTextColor() : RGB(0, 0, 0));
    const CRect rcClip(pDC->GetClipBox());
    CXTPMarkupBrush* pSelected = nullptr;
    for (const CLineInfo& line : m_lines) {
        for (const CRunInfo& run : line.runs) {
            const CRect rcRun = run.GetRect();
            CRect rcTest;
            // Runs outside the clip box are left out before any brush is looked up.
            if (!rcTest.IntersectRect(&rcRun, &rcClip))
                continue;
            // An inline that inherits the block's own brush is already painted.
            CXTPMarkupBrush* pRunBackground = run.pInline->GetBackground();
            if (pRunBackground != nullptr && pRunBackground != pBackground)
                pDC->FillRectangle(rcRun, pRunBackground);
            CXTPMarkupBrush* pText = run.pInline->GetForeground();
            if (pText == nullptr)
                pText = pDefaultBrush;
            // The brush is set only when it changes, so neighbouring runs of one colour share it.
            if (pText != pSelected) {
                pDC->SetTextBrush(pText);
                pSelected = pText;
            }
            run.pInline->RenderInline(pDC, rcRun, run.nStart, run.nEnd);
            DrawDecorations(pDC, line, run, pDefaultBrush);
        }
    }
    // The text brush is taken off the drawing context before the default brush, which may be the
    // selected one, is released.
    pDC->SetTextBrush(nullptr);
    pDefaultBrush->Release();
}

void CXTPMarkupTextBlock::DrawDecorations(CXTPMarkupDrawingContext* pDC, const CLineInfo& line, const CRunInfo& run,
                                          CXTPMarkupBrush* pDefaultBrush) const
{
    const int nDecorations = run.pInline->GetTextDecorations();
    if (nDecorations == 0)
        return;
    // The brush is the foreground where the decoration was set.
    const CXTPMarkupObject* pHolder = run.pInline;
    // The search goes up the logical parents to the object that holds the decoration itself. If an
    // outer inline with a red foreground sets the underline, it stays red below a blue inline
    // within it.
    while (pHolder != nullptr && pHolder->LookupValue(m_pTextDecorationsProperty) == nullptr)
        pHolder = pHolder->GetLogicalParent();
    CXTPMarkupBrush* pBrush = pHolder != nullptr ? TextElement::GetForegroundOf(pHolder) : nullptr;
    if (pBrush == nullptr)
        pBrush = pDefaultBrush;

    const CRect rcRun = run.GetRect();
    // A third of the line's descent, but at least 1: descent 6 gives 2, descent 2 still gives 1.
    // Taking it from the line and not from the run keeps bars equally thick across fonts.
    const int nThickness = std::max(1, line.nDescent / 3);
    if (nDecorations & TextElement::decorationUnderline) {
        // The bar starts one thickness below the run's baseline. With the run's bottom at 40, its
        // descent 4 and thickness 2, the baseline is at 36 and the bar covers 38 to 40.
        const int nTop = rcRun.bottom - run.nDescent + nThickness;
        pDC->FillRectangle(CRect(rcRun.left, nTop, rcRun.right, nTop + nThickness), pBrush);
    }
    if (nDecorations & TextElement::decorationStrikethrough) {
        const int nTop = rcRun.bottom - run.nDescent + line.nDescent - (line.nHeight - line.nDescent) / 2;
        pDC->FillRectangle(CRect(rcRun.left, nTop, rcRun.right, nTop + nThickness), pBrush);
    }
}

CXTPMarkupInputElement* CXTPMarkupTextBlock::HitTestCore(POINT point) const
{
    for (const CLineInfo& line : m_lines) {
        for (const CRunInfo& run : line.runs) {
            // PtInRect leaves out the right and bottom edges, so a point on the border of two
            // touching runs belongs to the second.
            if (run.GetRect().PtInRect(point))
                return run.pInline->InputHitTest(point);
        }
    }
    // Padding, the space beside short lines and gaps between justified words count as the block
    // itself.
    return const_cast<CXTPMarkupTextBlock*>(this);
}

// ---- automation ----

void CXTPMarkupTextBlock::OleSetTextWrapping(long nValue)
{
    // Automation sees wrapping as on or off: any value but 0 selects wrapWithOverflow, so wrapWrap
    // cannot be chosen through this setter.
    SetTextWrapping(nValue != 0 ? wrapWithOverflow : wrapNone);
}

long CXTPMarkupTextBlock::OleGetTextDecorations()
{
    return TextElement::GetIntOf(this, m_pTextDecorationsProperty);
}

void CXTPMarkupTextBlock::OleSetTextDecorations(long nValue)
{
    TextElement::SetIntOf(this, m_pTextDecorationsProperty, nValue);
}

void CXTPMarkupTextBlock::OleSetFontSize(long nValue)
{
    TextElement::SetIntOf(this, m_pFontSizeProperty, nValue);
}

void CXTPMarkupTextBlock::OleSetFontWeight(long nValue)
{
    TextElement::SetIntOf(this, m_pFontWeightProperty, nValue);
}

BSTR CXTPMarkupTextBlock::OleGetFontFamily()
{
    LPCWSTR lpszFamily = GetFontFamily();
    // The caller frees the returned string; a missing family comes back as an empty one.
    return ::SysAllocString(lpszFamily != nullptr ? lpszFamily : L"");
}

void CXTPMarkupTextBlock::OleSetFontFamily(LPCWSTR lpszFamily)
{
    TextElement::SetFontFamilyOf(this, lpszFamily);
}

long CXTPMarkupTextBlock::OleGetFontStyle()
{
    return TextElement::GetIntOf(this, m_pFontStyleProperty);
}

void CXTPMarkupTextBlock::OleSetFontStyle(long nValue)
{
    TextElement::SetIntOf(this, m_pFontStyleProperty, nValue);
}

LPDISPATCH CXTPMarkupTextBlock::OleGetPadding()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pPaddingProperty));
}

void CXTPMarkupTextBlock::OleSetPadding(LPDISPATCH pValue)
{
    MarkupAutomation::SetValueDispatch(this, m_pPaddingProperty, pValue);
}

long CXTPMarkupTextBlock::OleGetFontQuality()
{
    return TextElement::GetIntOf(this, m_pFontQualityProperty);
}

void CXTPMarkupTextBlock::OleSetFontQuality(long nValue)
{
    TextElement::SetIntOf(this, m_pFontQualityProperty, nValue);
}

LPDISPATCH CXTPMarkupTextBlock::OleGetBackground()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pBackgroundProperty));
}

void CXTPMarkupTextBlock::OleSetBackground(LPDISPATCH pValue)
{
    MarkupAutomation::SetValueDispatch(this, m_pBackgroundProperty, pValue);
}

LPDISPATCH CXTPMarkupTextBlock::OleGetForeground()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pForegroundProperty));
}

void CXTPMarkupTextBlock::OleSetForeground(LPDISPATCH pValue)
{
    MarkupAutomation::SetValueDispatch(this, m_pForegroundProperty, pValue);
}

VARIANT CXTPMarkupTextBlock::OleGetText()
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_BSTR;
    // Text is read from the content and not from the Text property. It comes back only when a
    // single run is all there is, as after Text was set; several inlines, or one of another kind,
    // give an empty string.
    const CXTPMarkupRun* pRun =
        m_pInlines->GetCount() == 1
            ? static_cast<const CXTPMarkupRun*>(MarkupDynamicCast(CXTPMarkupRun::s_pMarkupType, m_pInlines->GetItem(0)))
            : nullptr;
    v.bstrVal = ::SysAllocString(pRun != nullptr ? pRun->GetTextBuffer() : L"");
    return v;
}

void CXTPMarkupTextBlock::OleSetText(VARIANT* pText)
{
    // The string is owned here. SetText makes its own copy, so it can be freed right after the
    // call.
    BSTR bstrText = MarkupAutomation::VariantToText(pText);
    SetText(bstrText);
    ::SysFreeString(bstrText);
}

LPDISPATCH CXTPMarkupTextBlock::OleGetInlines()
{
    // TRUE adds a reference for the caller, as automation expects of a returned interface.
    return m_pInlines->GetIDispatch(TRUE);
}

void CXTPMarkupTextBlock::OleSetInlines(LPDISPATCH /*pInlines*/)
{
    // The property has a put entry in the dispatch map, so an attempt to assign it ends here and
    // raises the read-only error.
    MarkupAutomation::ThrowReadOnly();
}
