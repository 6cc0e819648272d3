/*
 * Splits a picture into ever smaller levels, scales the finest differences and puts the picture
 * together again. Build first fills every level with a low pass through Reduce, then has Expand
 * subtract the enlarged next level from each one. Collapse adds the same enlargements back, so
 * their rounding cancels wherever no sample was clamped. EnhanceDetail32 and EnhanceDetail24 run
 * that path in order, with ScaleLevel0 between building and Collapse. The levels are owned by
 * m_levels, which a new Build empties first.
 */
#include "imaging/CLaplacePyramid.h"

#include <algorithm>
#include <vector>

namespace {
// The taps sum to 16, so a horizontal and a vertical pass together weigh by 16 * 16 = 256, the
// divisor at the end of Reduce.
const int kReduceTaps[5] = {1, 4, 6, 4, 1};

inline int Clamp(int v, int low, int high)
{
    return v < low ? low : (v > high ? high : v);
}

// Boosted samples must not wrap around in 16 bits.
inline short ToSample(int v)
{
    return static_cast<short>(Clamp(v, -32768, 32767));
}

// Taps of one expanded position: even 2k reads k-1, k, k+1 with 1, 6, 1;
// odd 2k+1 reads k, k+1 with 4, 4; taps outside 0..size-1 are dropped.
struct ExpandTaps
{
    int count = 0;
    int pos[3] = {};
    int weight[3] = {};
    // Sum of the weights kept. Expand divides by it, so a flat area keeps its value up to the
    // border: with 100 everywhere, position 0 gives (6 * 100 + 1 * 100) / 7 = 100.
    int total = 0;

    ExpandTaps(int outPos, int size)
    {
        const int k = outPos >> 1;
        if ((outPos & 1) == 0) {
            Add(k - 1, 1, size);
            Add(k, 6, size);
            Add(k + 1, 1, size);
        } else {
            Add(k, 4, size);
            Add(k + 1, 4, size);
        }
    }

    void Add(int p, int w, int size)
    {
        if (p < 0 || p >= size)
            return;
        pos[count] = p;
        weight[count] = w;
        total += w;
        ++count;
    }
};
} // namespace

CLaplacePyramid::CLaplacePyramid() : m_nChannels(3) {}

CLaplacePyramid::~CLaplacePyramid()
{
    FreeLevels();
}

void CLaplacePyramid::FreeLevels()
{
    for (INT_PTR i = 0; i < m_levels.GetSize(); ++i)
        delete static_cast<CIntImage*>(m_levels[i]);
    m_levels.RemoveAll();
}

CIntImage* CLaplacePyramid::Level(int index) const
{
    if (index < 0 || index >= m_levels.GetSize())
        return nullptr;
    return static_cast<CIntImage*>(m_levels[index]);
}

short* CLaplacePyramid::GetLevelData(int index) const
{
    // The pointer belongs to the level, so it must not be used after FreeLevels or a new Build.
    const CIntImage* level = Level(index);
    return level != nullptr ? level->GetData() : nullptr;
}

void CLaplacePyramid::GetLevelSize(int index, int& width, int& height) const
{
    const CIntImage* level = Level(index);
    width = level != nullptr ? level->GetWidth() : 0;
    height = level != nullptr ? level->GetHeight() : 0;
}

int CLaplacePyramid::GetWidth() const
{
    const CIntImage* level = Level(0);
    return level != nullptr ? level->GetWidth() : 0;
}

int CLaplacePyramid::GetHeight() const
{
    const CIntImage* level = Level(0);
    return level != nullptr ? level->GetHeight() : 0;
}

void CLaplacePyramid::BuildFrom32(const BYTE* pixels, int width, int height, int maxLevels)
{
    Build(pixels, width, height, maxLevels, 4);
}

void CLaplacePyramid::BuildFrom24(const BYTE* pixels, int width, int height, int maxLevels)
{
    Build(pixels, width, height, maxLevels, 3);
}

void CLaplacePyramid::Build(const BYTE* pixels, int width, int height, int maxLevels, int bytesPerPixel)
{
    FreeLevels();
    CIntImage* level0 = new CIntImage;
    // Listed before Create runs, so FreeLevels deletes the level even if Create throws.
    m_levels.Add(level0);
    level0->Create(width, height);
    if (bytesPerPixel == 4)
        level0->ReadPixels32(pixels, width, height);
    else
        level0->ReadPixels24(pixels, width, height);

    for (int k = 1; k < maxLevels; ++k) {
        int w = Level(k - 1)->GetWidth();
        int h = Level(k - 1)->GetHeight();
        w = (w + 1) >> 1;
        h = (h + 1) >> 1;
        // Stops before a side falls under 2: 5 x 5 gives 3 x 3 and 2 x 2, and the next would be 1
        // x 1. A 2 x 2 picture keeps level 0 alone, as its low pass.
        if (w < 2 || h < 2)
            break;
        CIntImage* next = new CIntImage;
        m_levels.Add(next);
        next->Create(w, h);
        Reduce(*Level(k - 1), *next);
    }

    // Fine to coarse: level k needs level k + 1 while that is still a low pass, before its own
    // turn makes it detail.
    const int count = GetLevelCount();
    for (int k = 0; k + 1 < count; ++k)
        for (int c = 0; c < 3; ++c)
            Expand(*Level(k + 1), *Level(k), c, ExpandSubtract);
}

// Smooths and halves src into dst, which must already have the rounded-up half size. Returns 1
// when done, or 0 with dst untouched if sizes or data do not fit.
int CLaplacePyramid::Reduce(const CIntImage& src, CIntImage& dst) const
{
    const int w = src.GetWidth();
    const int h = src.GetHeight();
    if (w <= 1 || h <= 1)
        return 0;
    const int outW = (w + 1) >> 1;
    const int outH = (h + 1) >> 1;
    if (dst.GetWidth() != outW || dst.GetHeight() != outH || src.GetData() == nullptr || dst.GetData() == nullptr)
        return 0;
    const int channels = src.GetChannels();
    const short* in = src.GetData();
    short* out = dst.GetData();
    const size_t rowLength = static_cast<size_t>(outW) * channels;

    // Horizontal sums of the five source rows an output row needs, kept
    // in a ring so each source row is filtered about once.
    std::vector<int> rows(rowLength * 5);
    int tags[5] = {-1, -1, -1, -1, -1};
    auto horizontal = [&](int sy) -> const int* {
        // Five neighbouring rows take five different slots, and the tag tells which row a slot
        // holds. Output row 1 reads rows 0 to 4 and row 2 reads 2 to 6, so only 5 and 6 are new,
        // replacing 0 and 1.
        const int slot = sy % 5;
        int* row = &rows[slot * rowLength];
        if (tags[slot] != sy) {
            const short* line = in + static_cast<size_t>(sy) * w * channels;
            for (int x = 0; x < outW; ++x) {
                for (int c = 0; c < channels; ++c) {
                    // Columns past an edge repeat the edge sample: at x = 0 the positions -2, -1,
                    // 0, 1, 2 read 0, 0, 0, 1, 2.
                    int sum = 0;
                    for (int i = 0; i < 5; ++i)
                        sum += kReduceTaps[i] * line[Clamp(2 * x + i - 2, 0, w - 1) * channels + c];
                    row[x * channels + c] = sum;
                }
            }
            tags[slot] = sy;
        }
        return row;
    };

    std::vector<int> acc(rowLength);
    for (int y = 0; y < outH; ++y) {
        std::fill(acc.begin(), acc.end(), 0);
        for (int j = 0; j < 5; ++j) {
            const int* row = horizontal(Clamp(2 * y + j - 2, 0, h - 1));
            for (size_t i = 0; i < rowLength; ++i)
                acc[i] += kReduceTaps[j] * row[i];
        }
        short* target = out + y * rowLength;
        for (size_t i = 0; i < rowLength; ++i)
            target[i] = ToSample(acc[i] / 256);
    }
    return 1;
}

// Enlarges one channel of src to the size of dst and adds or subtracts it there. Both modes share
// the same arithmetic, without which Collapse could not undo Build.
void CLaplacePyramid::Expand(const CIntImage& src, CIntImage& dst, int channel, ExpandMode mode) const
{
    const int w = src.GetWidth();
    const int h = src.GetHeight();
    const int outW = dst.GetWidth();
    const int outH = dst.GetHeight();
    if (w <= 0 || h <= 0 || src.GetData() == nullptr || dst.GetData() == nullptr)
        return;
    // Takes both sizes that Reduce halves to w: 5 and 6 columns come from 3. The limit also keeps
    // the tap at k in range for every position, so no total is zero.
    if ((outW != 2 * w - 1 && outW != 2 * w) || (outH != 2 * h - 1 && outH != 2 * h))
        return;
    const int channels = m_nChannels;
    const short* in = src.GetData();
    short* out = dst.GetData();

    std::vector<ExpandTaps> columns;
    columns.reserve(outW);
    for (int x = 0; x < outW; ++x)
        columns.emplace_back(x, w);

    // Horizontally expanded source rows, three at a time.
    std::vector<int> rows(static_cast<size_t>(outW) * 3);
    int tags[3] = {-1, -1, -1};
    auto horizontal = [&](int sy) -> const int* {
        // A position reads at most three neighbouring rows, which take different slots, so the
        // pointers gathered in taps stay valid together.
        const int slot = sy % 3;
        int* row = &rows[static_cast<size_t>(slot) * outW];
        if (tags[slot] != sy) {
            const short* line = in + static_cast<size_t>(sy) * w * channels + channel;
            for (int x = 0; x < outW; ++x) {
                const ExpandTaps& t = columns[x];
                int sum = 0;
                for (int i = 0; i < t.count; ++i)
                    sum += t.weight[i] * line[t.pos[i] * channels];
                row[x] = sum;
            }
            tags[slot] = sy;
        }
        return row;
    };

    for (int y = 0; y < outH; ++y) {
        const ExpandTaps vertical(y, h);
        const int* taps[3] = {};
        for (int j = 0; j < vertical.count; ++j)
            taps[j] = horizontal(vertical.pos[j]);
        short* target = out + static_cast<size_t>(y) * outW * channels + channel;
        for (int x = 0; x < outW; ++x) {
            int sum = 0;
            for (int j = 0; j < vertical.count; ++j)
                sum += vertical.weight[j] * taps[j][x];
            // A weighted mean of shorts is itself within short range, so only the sum or
            // difference with the sample needs clamping.
            const short e = static_cast<short>(sum / (columns[x].total * vertical.total));
            short& sample = target[static_cast<size_t>(x) * channels];
            sample = mode == ExpandAdd ? ToSample(sample + e) : ToSample(sample - e);
        }
    }
}

void CLaplacePyramid::Collapse()
{
    if (m_nChannels != 3)
        return;
    // Coarse to fine: level k + 1 must be whole again before it is enlarged into level k.
    for (int k = GetLevelCount() - 2; k >= 0; --k)
        for (int c = 0; c < 3; ++c)
            Expand(*Level(k + 1), *Level(k), c, ExpandAdd);
}

void CLaplacePyramid::WriteLevel0To24(BYTE* pixels, int width, int height) const
{
    const CIntImage* level = Level(0);
    if (level != nullptr && level->GetWidth() == width && level->GetHeight() == height)
        level->WritePixels24(pixels, width, height);
}

void CLaplacePyramid::WriteLevel0To32(BYTE* pixels, int width, int height) const
{
    const CIntImage* level = Level(0);
    if (level != nullptr && level->GetWidth() == width && level->GetHeight() == height)
        level->WritePixels32(pixels, width, height);
}

void CLaplacePyramid::ScaleLevel0(double factor)
{
    CIntImage* level = Level(0);
    if (level == nullptr || level->GetData() == nullptr)
        return;
    short* samples = level->GetData();
    const size_t count = static_cast<size_t>(level->GetWidth()) * level->GetHeight() * level->GetChannels();
    for (size_t i = 0; i < count; ++i) {
        // Limited while still a double, as converting a value too large for an int is undefined.
        // The fraction is cut toward zero: -3 at a factor of 1.5 gives -4.
        double v = samples[i] * factor;
        if (v < -32768.0)
            v = -32768.0;
        else if (v > 32767.0)
            v = 32767.0;
        samples[i] = static_cast<short>(static_cast<int>(v));
    }
}

void CLaplacePyramid::EnhanceDetail32(BYTE* pixels, int width, int height, int maxLevels, double factor)
{
    // A detail of 10 over an enlarged low pass of 100 stands for 110; a factor of 2 brings it back
    // as 100 + 20 = 120. If only one level was built, the factor scales the picture itself.
    CLaplacePyramid pyramid;
    pyramid.BuildFrom32(pixels, width, height, maxLevels);
    pyramid.ScaleLevel0(factor);
    pyramid.Collapse();
    pyramid.WriteLevel0To32(pixels, width, height);
}

void CLaplacePyramid::EnhanceDetail24(BYTE* pixels, int width, int height, int maxLevels, double factor)
{
    CLaplacePyramid pyramid;
    pyramid.BuildFrom24(pixels, width, height, maxLevels);
    pyramid.ScaleLevel0(factor);
    pyramid.Collapse();
    pyramid.WriteLevel0To24(pixels, width, height);
}
