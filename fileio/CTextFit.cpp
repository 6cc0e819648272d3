/*
 * Finds which run of a text's characters fits into given limits, either along a straight line or
 * inside a rectangle after turning. Both searches start from Measure, which gives cumulative
 * character edges and the alignment shift, and then trim the run so that no surrogate pair is
 * split. A default Span with a count of 0 means that nothing fits or the measuring failed.
 */
#include "fileio/CTextFit.h"

#include <climits>
#include <cmath>
#include <vector>

// The right edge of each character counted from the text's start, and where
// the start lies from the anchor for the alignment.
bool CTextFit::Measure(HDC dc, const CString& text, UINT align, std::vector<INT>& ends, double& start)
{
    const int length = text.GetLength();
    if (length == 0)
        return false;
    ends.assign(static_cast<size_t>(length), 0);
    INT fit = 0;
    SIZE size = {};
    if (!::GetTextExtentExPointW(dc, text, length, INT_MAX, &fit, ends.data(), &size) || fit < length)
        return false;
    const double width = ends.back();
    start = 0;
    // TA_CENTER includes the TA_RIGHT bit, so the masked value is compared as a whole; testing the
    // bit alone would take centred text for right-aligned. A centred text 100 wide starts at -50.
    if ((align & TA_CENTER) == TA_CENTER)
        start = -width / 2;
    else if ((align & TA_CENTER) == TA_RIGHT)
        start = -width;
    return true;
}

CTextFit::Span CTextFit::Within(HDC dc, const CString& text, double anchor, UINT align, double low, double high)
{
    Span span;
    const int length = text.GetLength();
    std::vector<INT> ends;
    double start = 0;
    if (!Measure(dc, text, align, ends, start))
        return span;
    start += anchor;
    auto leftOf = [&](int i) { return start + (i > 0 ? ends[static_cast<size_t>(i - 1)] : 0); };
    int first = 0;
    // With edges 10, 20 and 30, a start of 0 and limits 5 to 30, the first character begins below
    // 5 and drops out. The span is then first 1, count 2, left 10.
    while (first < length && leftOf(first) < low)
        ++first;
    int last = length - 1;
    while (last >= first && start + ends[static_cast<size_t>(last)] > high)
        --last;
    // A low surrogate at the front has lost its high half to the trimming, so it goes too; the
    // check on the end does the reverse.
    if (first < length && first > 0 && IS_LOW_SURROGATE(text[first]))
        ++first;
    if (last >= 0 && IS_HIGH_SURROGATE(text[last]))
        --last;
    if (last < first)
        return span;
    span.first = first;
    span.count = last - first + 1;
    span.left = leftOf(first);
    return span;
}

CTextFit::Span CTextFit::WithinTurned(HDC dc, const CString& text, UINT align, const Turned& place)
{
    Span span;
    const int length = text.GetLength();
    std::vector<INT> ends;
    double start = 0;
    if (!Measure(dc, text, align, ends, start))
        return span;
    // Along the baseline and down across it, in the drawing.
    const double radians = place.degrees * 3.14159265358979323846 / 180;
    const double ux = std::cos(radians);
    const double uy = std::sin(radians);
    auto inside = [&](double along, double across) {
        // The drawing's y axis points down, so positive degrees turn clockwise: at 90 degrees, 10
        // along the baseline moves the point 10 down.
        const double x = place.x + along * ux - across * uy;
        const double y = place.y + along * uy + across * ux;
        return x >= place.left && x <= place.right && y >= place.top && y <= place.bottom;
    };
    // Testing the four corners is enough, because a rectangle that contains them contains the
    // whole turned cell.
    auto holds = [&](int i) {
        const double from = start + (i > 0 ? ends[static_cast<size_t>(i - 1)] : 0);
        const double to = start + ends[static_cast<size_t>(i)];
        return inside(from, -place.ascent) && inside(to, -place.ascent) && inside(from, place.descent) &&
               inside(to, place.descent);
    };
    int first = 0;
    while (first < length && !holds(first))
        ++first;
    int last = first;
    while (last + 1 < length && holds(last + 1))
        ++last;
    if (first < length && first > 0 && IS_LOW_SURROGATE(text[first]))
        ++first;
    // When no character fits, last equals length here, and the bound keeps the text from being
    // indexed past its end.
    if (last < length && IS_HIGH_SURROGATE(text[last]))
        --last;
    if (first >= length || last < first)
        return span;
    span.first = first;
    span.count = last - first + 1;
    span.left = place.x + start + (first > 0 ? ends[static_cast<size_t>(first - 1)] : 0);
    return span;
}
