/*
 * Reduces a packed 3-byte picture in place to a limited number of colours by cutting the colour
 * cube into boxes. BuildHistogram counts the pixels into cells, and AccumulateMoments turns the
 * tables into running totals from which BoxSum gets any box in eight reads. Quantize then keeps
 * cutting the box with the largest variance through CutBox and BestCut, and paints each pixel with
 * the mean colour of its box. The tables are consumed on the way, so an object serves one picture.
 */
#include "imaging/CWuQuantizer.h"

#include <cstring>
#include <new>

CWuQuantizer::CWuQuantizer(int nWidth, int nHeight)
    : m_weights(nullptr), m_sums{}, m_squares(nullptr), m_tags(nullptr), m_nWidth(nWidth), m_nHeight(nHeight),
      m_pPixels(nullptr)
{
    // A refused size leaves the tables null, which makes Quantize return 0. Within these limits
    // the pixel count fits 32 bits.
    if (nWidth < 0 || nHeight < 0 || nWidth > 65535 || nHeight > 65535)
        return;
    size_t pixels = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight);
    m_weights = new (std::nothrow) LONGLONG[kCells]();
    for (int c = 0; c < 3; ++c)
        m_sums[c] = new (std::nothrow) LONGLONG[kCells]();
    m_squares = new (std::nothrow) float[kCells]();
    m_tags = new (std::nothrow) WORD[pixels > 0 ? pixels : 1]();
    // One failed table releases them all, so the object is either complete or empty.
    if (m_weights == nullptr || m_sums[0] == nullptr || m_sums[1] == nullptr || m_sums[2] == nullptr ||
        m_squares == nullptr || m_tags == nullptr)
        FreeTables();
}

CWuQuantizer::~CWuQuantizer()
{
    FreeTables();
}

void CWuQuantizer::FreeTables()
{
    delete[] m_weights;
    m_weights = nullptr;
    for (int c = 0; c < 3; ++c) {
        delete[] m_sums[c];
        m_sums[c] = nullptr;
    }
    delete[] m_squares;
    m_squares = nullptr;
    delete[] m_tags;
    m_tags = nullptr;
}

int CWuQuantizer::Quantize(BYTE* pPixels, int nColors)
{
    // The tables are used once; a second call would count every pixel twice.
    if (pPixels == nullptr || m_weights == nullptr || m_squares == nullptr || m_tags == nullptr)
        return 0;
    m_pPixels = pPixels;
    if (nColors > kMaxColors)
        nColors = kMaxColors;
    // At least two colours are aimed for, though the loop below may settle for fewer.
    int k = nColors < 2 ? 2 : nColors;

    BuildHistogram();
    AccumulateMoments();

    Box boxes[kMaxColors];
    float variance[kMaxColors] = {};
    // A box excludes its lower bound and includes its upper one. Lower bound 0 therefore takes in
    // everything from cell 1, where the histogram starts.
    for (int axis = 0; axis < 3; ++axis) {
        boxes[0].lower[axis] = 0;
        boxes[0].upper[axis] = kSide - 1;
    }
    SetVolume(boxes[0]);
    int next = 0;
    for (int i = 1; i < k; ++i) {
        if (CutBox(boxes[next], boxes[i])) {
            // A box of a single cell cannot be cut, so it gets variance 0 and is not chosen again.
            variance[next] = boxes[next].volume > 1 ? BoxVariance(boxes[next]) : 0.0f;
            variance[i] = boxes[i].volume > 1 ? BoxVariance(boxes[i]) : 0.0f;
        } else {
            // The box could not be cut. Its variance is zeroed so that another one is picked, and
            // i steps back because slot i was not filled.
            variance[next] = 0.0f;
            --i;
        }
        next = 0;
        float largest = variance[0];
        for (int j = 1; j <= i; ++j) {
            if (variance[j] > largest) {
                largest = variance[j];
                next = j;
            }
        }
        // No box is left that can be cut. A picture of one colour ends here after the first try
        // with k = 1.
        if (largest <= 0.0f) {
            k = i + 1;
            break;
        }
    }
    // Only the variances need the squares. Without them a later call returns 0 at the check on
    // entry.
    delete[] m_squares;
    m_squares = nullptr;

    BYTE* map = new (std::nothrow) BYTE[kCells];
    if (map == nullptr)
        return 0;
    std::memset(map, 0, kCells);
    BYTE colors[kMaxColors][3] = {};
    for (int b = 0; b < k; ++b) {
        const Box& box = boxes[b];
        for (int r = box.lower[0] + 1; r <= box.upper[0]; ++r) {
            for (int g = box.lower[1] + 1; g <= box.upper[1]; ++g) {
                for (int c = box.lower[2] + 1; c <= box.upper[2]; ++c)
                    map[CellOf(r, g, c)] = static_cast<BYTE>(b);
            }
        }
        // An empty box keeps colour 0 and avoids a division by zero. The added 0.5 rounds: a sum
        // of 301 over 2 pixels gives 151.
        LONGLONG weight = BoxSum(box, m_weights);
        if (weight != 0) {
            for (int c = 0; c < 3; ++c) {
                float mean = static_cast<float>(BoxSum(box, m_sums[c])) / static_cast<float>(weight) + 0.5f;
                colors[b][c] = static_cast<BYTE>(mean > 255.0f ? 255.0f : mean);
            }
        }
    }

    size_t pixels = static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight);
    for (size_t i = 0; i < pixels; ++i) {
        // The tag still names the cell of the original colour, so the pixels can be overwritten as
        // the loop goes.
        const BYTE* color = colors[map[m_tags[i]]];
        BYTE* p = m_pPixels + i * 3;
        p[0] = color[0];
        p[1] = color[1];
        p[2] = color[2];
    }
    delete[] map;
    return 1;
}

void CWuQuantizer::BuildHistogram()
{
    size_t pixels = static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight);
    for (size_t i = 0; i < pixels; ++i) {
        const BYTE* p = m_pPixels + i * 3;
        // Each channel keeps its upper five bits, moved up by 1: 200 becomes 25 + 1 = 26. Index 0
        // stays empty on each axis and serves as the zero border of the running totals.
        int cell = CellOf((p[0] >> 3) + 1, (p[1] >> 3) + 1, (p[2] >> 3) + 1);
        m_tags[i] = static_cast<WORD>(cell);
        ++m_weights[cell];
        for (int c = 0; c < 3; ++c)
            m_sums[c][cell] += p[c];
        m_squares[cell] += static_cast<float>(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    }
}

// Afterwards an entry (r, g, b) holds the total of all cells from 1 up to r, g and b. It works in
// place because a cell is read before it is overwritten, and the plane below is already finished.
void CWuQuantizer::AccumulateMoments()
{
    for (int r = 1; r < kSide; ++r) {
        LONGLONG area[kSide] = {};
        LONGLONG areaSum[3][kSide] = {};
        float areaSquares[kSide] = {};
        for (int g = 1; g < kSide; ++g) {
            LONGLONG line = 0;
            LONGLONG lineSum[3] = {};
            float lineSquares = 0.0f;
            for (int b = 1; b < kSide; ++b) {
                int cell = CellOf(r, g, b);
                int below = CellOf(r - 1, g, b);
                line += m_weights[cell];
                // line is the total along b in this row, and area[b] adds up those totals over the
                // rows so far in this plane. The plane below supplies the rest.
                area[b] += line;
                m_weights[cell] = m_weights[below] + area[b];
                for (int c = 0; c < 3; ++c) {
                    lineSum[c] += m_sums[c][cell];
                    areaSum[c][b] += lineSum[c];
                    m_sums[c][cell] = m_sums[c][below] + areaSum[c][b];
                }
                lineSquares += m_squares[cell];
                areaSquares[b] += lineSquares;
                m_squares[cell] = m_squares[below] + areaSquares[b];
            }
        }
    }
}

void CWuQuantizer::SetVolume(Box& box)
{
    box.volume = (box.upper[0] - box.lower[0]) * (box.upper[1] - box.lower[1]) * (box.upper[2] - box.lower[2]);
}

// Inclusion and exclusion over the eight corners. On one axis it would be t[upper] - t[lower],
// which is why the lower bound is not part of the box.
template <typename T>
T CWuQuantizer::BoxSum(const Box& box, const T* t) const
{
    const int r0 = box.lower[0], r1 = box.upper[0];
    const int g0 = box.lower[1], g1 = box.upper[1];
    const int b0 = box.lower[2], b1 = box.upper[2];
    return t[CellOf(r1, g1, b1)] - t[CellOf(r1, g1, b0)] - t[CellOf(r1, g0, b1)] + t[CellOf(r1, g0, b0)] -
           t[CellOf(r0, g1, b1)] + t[CellOf(r0, g1, b0)] + t[CellOf(r0, g0, b1)] - t[CellOf(r0, g0, b0)];
}

// The four corners of the box's face at 'position' on 'axis', with the signs
// they carry at the upper bound.
template <typename T>
static T FaceAt(const T* t, int axis, int position, const int* lower, const int* upper)
{
    // The two other axes.
    int u = axis == 0 ? 1 : 0;
    int v = axis == 2 ? 1 : 2;
    auto at = [t](const int* c) { return t[(c[0] * CWuQuantizer::kSide + c[1]) * CWuQuantizer::kSide + c[2]]; };
    int p[3];
    p[axis] = position;
    p[u] = upper[u];
    p[v] = upper[v];
    T sum = at(p);
    p[v] = lower[v];
    sum -= at(p);
    p[u] = lower[u];
    p[v] = upper[v];
    sum -= at(p);
    p[v] = lower[v];
    sum += at(p);
    return sum;
}

// The part of BoxSum that depends only on the lower bound of the axis. Added to UpperFace at a
// position p, it gives the sum of the box cut off at p.
template <typename T>
T CWuQuantizer::LowerFace(const Box& box, int axis, const T* table) const
{
    return -FaceAt(table, axis, box.lower[axis], box.lower, box.upper);
}

template <typename T>
T CWuQuantizer::UpperFace(const Box& box, int axis, int position, const T* table) const
{
    return FaceAt(table, axis, position, box.lower, box.upper);
}

// The sum of squared distances from the mean, not divided by the count, so well-filled boxes are
// cut first. Two pixels of 10 and 20 in one channel give 500 - 900 / 2 = 50.
float CWuQuantizer::BoxVariance(const Box& box)
{
    float s0 = static_cast<float>(BoxSum(box, m_sums[0]));
    float s1 = static_cast<float>(BoxSum(box, m_sums[1]));
    float s2 = static_cast<float>(BoxSum(box, m_sums[2]));
    float w = static_cast<float>(BoxSum(box, m_weights));
    if (w == 0.0f)
        return 0.0f;
    return BoxSum(box, m_squares) - (s0 * s0 + s1 * s1 + s2 * s2) / w;
}

// Tries the planes from first to last - 1 and returns the best score, with cut at -1 if none
// separates pixels. The sum of squares is the same for every cut, so the largest sum of |half
// sum|^2 / weight leaves the least variance in the two halves.
float CWuQuantizer::BestCut(const Box& box, int axis, int first, int last, float s0, float s1, float s2, float w,
                            int& cut)
{
    float best = 0.0f;
    cut = -1;
    // The lower bound does not move during the search, so its share is computed once.
    LONGLONG base[3], baseWeight = LowerFace(box, axis, m_weights);
    for (int c = 0; c < 3; ++c)
        base[c] = LowerFace(box, axis, m_sums[c]);
    for (int p = first; p < last; ++p) {
        float hw = static_cast<float>(baseWeight + UpperFace(box, axis, p, m_weights));
        // One half would hold no pixels, and its weight is a divisor below.
        if (hw == 0.0f || hw == w)
            continue;
        float h[3];
        for (int c = 0; c < 3; ++c)
            h[c] = static_cast<float>(base[c] + UpperFace(box, axis, p, m_sums[c]));
        float score = (h[0] * h[0] + h[1] * h[1] + h[2] * h[2]) / hw;
        float r0 = s0 - h[0], r1 = s1 - h[1], r2 = s2 - h[2];
        score += (r0 * r0 + r1 * r1 + r2 * r2) / (w - hw);
        if (score > best) {
            best = score;
            cut = p;
        }
    }
    return best;
}

// Cuts a on the axis with the best score: a keeps the lower part and b gets the upper one. When it
// returns FALSE, neither box has been changed.
BOOL CWuQuantizer::CutBox(Box& a, Box& b)
{
    float s0 = static_cast<float>(BoxSum(a, m_sums[0]));
    float s1 = static_cast<float>(BoxSum(a, m_sums[1]));
    float s2 = static_cast<float>(BoxSum(a, m_sums[2]));
    float w = static_cast<float>(BoxSum(a, m_weights));
    int cuts[3];
    float scores[3];
    for (int axis = 0; axis < 3; ++axis)
        scores[axis] = BestCut(a, axis, a.lower[axis] + 1, a.upper[axis], s0, s1, s2, w, cuts[axis]);

    int axis;
    // Testing only cuts[0] is enough. If no axis can be cut, all scores are 0 and the tie ends up
    // here; another axis wins only with a score above 0, and then its cut is set.
    if (scores[0] >= scores[1] && scores[0] >= scores[2]) {
        axis = 0;
        if (cuts[0] < 0)
            return FALSE;
    } else if (scores[1] >= scores[0] && scores[1] >= scores[2]) {
        axis = 1;
    } else {
        axis = 2;
    }
    for (int c = 0; c < 3; ++c) {
        b.upper[c] = a.upper[c];
        b.lower[c] = a.lower[c];
    }
    // The shared plane belongs to a, as upper bounds are included and lower ones are not, so no
    // cell is lost or counted twice.
    b.lower[axis] = cuts[axis];
    a.upper[axis] = cuts[axis];
    SetVolume(a);
    SetVolume(b);
    return TRUE;
}
