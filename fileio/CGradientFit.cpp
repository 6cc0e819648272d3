#include "fileio/CGradientFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "objects/CDrawObject.h"

namespace {

// Samples of the picture a side: enough for the fit, few enough that some
// sixty reaches can be tried for each angle.
constexpr int kSamplesASide = 32;

struct Rgb
{
    double c[3] = {0, 0, 0};
    // How much the colour shows, 0 to 1.
    double alpha = 1;
};

Rgb Channels(unsigned int color)
{
    Rgb rgb;
    for (int k = 0; k < 3; ++k)
        rgb.c[k] = (color >> (8 * k)) & 0xFF;
    rgb.alpha = (color >> 24) / 255.0;
    return rgb;
}

// The drawing's colour at `t` of its gradient's own space: between two stops
// in proportion, beyond the first and last stop their colours.
Rgb ColorAt(const CSVGImage::Gradient& gradient, double t)
{
    const std::vector<unsigned int>& stops = gradient.stops;
    const size_t n = stops.size();
    const bool placed = gradient.offsets.size() == n;
    auto offset = [&](size_t i) {
        return placed ? static_cast<double>(gradient.offsets[i]) : n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
    };
    if (!std::isfinite(t) || t <= offset(0))
        return Channels(stops.front());
    for (size_t i = 1; i < n; ++i) {
        const double low = offset(i - 1);
        const double high = offset(i);
        if (t >= high)
            continue;
        const Rgb a = Channels(stops[i - 1]);
        const Rgb b = Channels(stops[i]);
        const double share = high > low ? (t - low) / (high - low) : 1.0;
        Rgb mixed;
        for (int k = 0; k < 3; ++k)
            mixed.c[k] = a.c[k] + (b.c[k] - a.c[k]) * share;
        mixed.alpha = a.alpha + (b.alpha - a.alpha) * share;
        return mixed;
    }
    return Channels(stops.back());
}

// A pixel of the object's picture: where it lies and its colour in the
// drawing.
struct Sample
{
    int column;
    int row; // stored rows, counted from the bottom
    Rgb color;
};

// The samples that share one weight of the ramp, each counted by its share
// `alpha`: a colour nearly transparent in the drawing barely matters to the eye.
struct Group
{
    double count = 0;
    double sum[3] = {0, 0, 0};
    double squares[3] = {0, 0, 0};

    void Add(const Rgb& color)
    {
        count += color.alpha;
        for (int k = 0; k < 3; ++k) {
            sum[k] += color.alpha * color.c[k];
            squares[k] += color.alpha * color.c[k] * color.c[k];
        }
    }
};

// The samples gathered by a key of the ramp (a distance from its middle):
// each reach then costs one step a key, not one a sample. `keys[i]` is the
// key of sample i.
void Gather(const std::vector<Sample>& samples, const std::vector<double>& keys, std::vector<double>& groupKeys,
            std::vector<Group>& groups)
{
    std::vector<size_t> order(samples.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    groupKeys.clear();
    groups.clear();
    for (const size_t i : order) {
        if (groupKeys.empty() || groupKeys.back() != keys[i]) {
            groupKeys.push_back(keys[i]);
            groups.emplace_back();
        }
        groups.back().Add(samples[i].color);
    }
}

// The same for whole positions along a linear ramp, which lie close together.
void Gather(const std::vector<Sample>& samples, const std::vector<int>& keys, std::vector<int>& groupKeys,
            std::vector<Group>& groups)
{
    groupKeys.clear();
    groups.clear();
    if (keys.empty())
        return;
    const auto [least, most] = std::minmax_element(keys.begin(), keys.end());
    const int low = *least;
    std::vector<int> slot(static_cast<size_t>(*most - low) + 1, -1);
    for (const int key : keys)
        slot[static_cast<size_t>(key - low)] = 0;
    for (size_t k = 0; k < slot.size(); ++k) {
        if (slot[k] < 0)
            continue;
        slot[k] = static_cast<int>(groupKeys.size());
        groupKeys.push_back(low + static_cast<int>(k));
    }
    groups.resize(groupKeys.size());
    for (size_t i = 0; i < samples.size(); ++i)
        groups[static_cast<size_t>(slot[static_cast<size_t>(keys[i] - low)])].Add(samples[i].color);
}

// The picture's sample rows that lie inside the outline, by the even-odd
// rule on its points taken as a polygon.
class Inside
{
public:
    Inside(const CPolynomeItemList& outline, const std::vector<double>& ys) : m_crossings(ys.size())
    {
        std::vector<std::pair<double, double>> figure;
        auto close = [&]() {
            for (size_t i = 0; i < figure.size(); ++i) {
                const auto& p = figure[i];
                const auto& q = figure[(i + 1) % figure.size()];
                for (size_t r = 0; r < ys.size(); ++r) {
                    if ((p.second > ys[r]) != (q.second > ys[r]))
                        m_crossings[r].push_back(p.first +
                                                 (ys[r] - p.second) / (q.second - p.second) * (q.first - p.first));
                }
            }
            figure.clear();
        };
        POSITION pos = outline.GetHeadPosition();
        while (pos != nullptr) {
            const CPolynomeItem* item = outline.GetNext(pos);
            if (item->m_type == 6)
                close();
            figure.emplace_back(item->m_x, item->m_y);
        }
        close();
        for (std::vector<double>& row : m_crossings)
            std::sort(row.begin(), row.end());
    }
    bool At(size_t row, double x) const
    {
        const std::vector<double>& crossings = m_crossings[row];
        return (std::lower_bound(crossings.begin(), crossings.end(), x) - crossings.begin()) % 2 == 1;
    }

private:
    std::vector<std::vector<double>> m_crossings;
};

// Two colours of the object's gradient, bytes, and how far the picture they
// give lies from the samples' colours.
struct Fitted
{
    int fill[3] = {0, 0, 0};
    int back[3] = {0, 0, 0};
    double error = 0;
};

// The squared difference over the groups, the colours blended by the ramp's
// weights of the back colour as the object's renderer blends and truncates
// them.
double Error(const std::vector<Group>& groups, const std::vector<double>& weights, const Fitted& fitted)
{
    double error = 0;
    for (int k = 0; k < 3; ++k) {
        for (size_t i = 0; i < groups.size(); ++i) {
            const double value =
                std::clamp(static_cast<int>(fitted.fill[k] + (fitted.back[k] - fitted.fill[k]) * weights[i]), 0, 255);
            const Group& g = groups[i];
            error += g.count * value * value - 2 * value * g.sum[k] + g.squares[k];
        }
    }
    return error;
}

// The normal equations of a two-colour ramp: sums of (1 - w)², (1 - w)w and
// w² over the samples, their determinant and the number of samples.
struct Normal
{
    double aa;
    double aw;
    double ww;
    double det;
    double count;
};

// One channel's two colours from the normal equations and the channel's sums
// (`ac` of (1 - w)c, `wc` of wc, `sum` of c): the mean for both where the
// weights cannot tell them apart.
void SolvePair(const Normal& e, double ac, double wc, double sum, int& fill, int& back)
{
    double f = e.count > 0 ? sum / e.count : 0;
    double b = f;
    if (e.det > 1e-9 * e.count * e.count) {
        f = (e.ww * ac - e.aw * wc) / e.det;
        b = (e.aa * wc - e.aw * ac) / e.det;
        // A colour beyond a byte is held at its end and the other one
        // found again for it.
        if (f < 0 || f > 255) {
            f = std::clamp(f, 0.0, 255.0);
            if (e.ww > 0)
                b = (wc - f * e.aw) / e.ww;
        } else if (b < 0 || b > 255) {
            b = std::clamp(b, 0.0, 255.0);
            if (e.aa > 0)
                f = (ac - b * e.aw) / e.aa;
        }
    }
    fill = static_cast<int>(std::lround(std::clamp(f, 0.0, 255.0)));
    back = static_cast<int>(std::lround(std::clamp(b, 0.0, 255.0)));
}

// The two colours that come nearest to the groups' colours for the ramp's
// weights, one channel at a time.
Fitted Fit(const std::vector<Group>& groups, const std::vector<double>& weights)
{
    Fitted fitted;
    double aa = 0, aw = 0, ww = 0, count = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        const double w = weights[i];
        const double n = groups[i].count;
        aa += n * (1 - w) * (1 - w);
        aw += n * (1 - w) * w;
        ww += n * w * w;
        count += n;
    }
    const double det = aa * ww - aw * aw;
    for (int k = 0; k < 3; ++k) {
        double ac = 0, wc = 0, sum = 0;
        for (size_t i = 0; i < groups.size(); ++i) {
            const double c = groups[i].sum[k];
            ac += (1 - weights[i]) * c;
            wc += weights[i] * c;
            sum += c;
        }
        SolvePair(Normal{aa, aw, ww, det, count}, ac, wc, sum, fitted.fill[k], fitted.back[k]);
    }
    fitted.error = Error(groups, weights, fitted);
    return fitted;
}

// The stops' own colours, the ramp running from `own.fill` to `own.back`.
Fitted Stops(const std::vector<Group>& groups, const std::vector<double>& weights, const Fitted& own)
{
    Fitted fitted = own;
    fitted.error = Error(groups, weights, fitted);
    return fitted;
}

// The sums over the groups that a ramp's weights give, enough to find the
// nearest two colours and how near a ramp comes without the renderer's
// truncation: one pass of a few steps a group, where the exact difference
// costs a blend of each colour.
struct Moments
{
    double n = 0;
    double nw = 0;
    double nww = 0;
    double s[3] = {0, 0, 0};
    double ws[3] = {0, 0, 0};
    double q[3] = {0, 0, 0};
};

// The weight-free sums, once for a set of groups.
Moments Totals(const std::vector<Group>& groups)
{
    Moments totals;
    for (const Group& g : groups) {
        totals.n += g.count;
        for (int k = 0; k < 3; ++k) {
            totals.s[k] += g.sum[k];
            totals.q[k] += g.squares[k];
        }
    }
    return totals;
}

Moments Weighed(const Moments& totals, const std::vector<Group>& groups, const std::vector<double>& weights)
{
    Moments m = totals;
    for (size_t i = 0; i < groups.size(); ++i) {
        const double w = weights[i];
        const Group& g = groups[i];
        m.nw += g.count * w;
        m.nww += g.count * w * w;
        for (int k = 0; k < 3; ++k)
            m.ws[k] += w * g.sum[k];
    }
    return m;
}

// The squared difference of the ramp from `fill` to `back` as a straight
// line, neither truncated nor held within a byte.
double LineError(const Moments& m, const Fitted& fitted)
{
    double error = 0;
    for (int k = 0; k < 3; ++k) {
        const double f = fitted.fill[k];
        const double d = fitted.back[k] - f;
        error += f * f * m.n + 2 * f * d * m.nw + d * d * m.nww - 2 * f * m.s[k] - 2 * d * m.ws[k] + m.q[k];
    }
    return error;
}

// As Fit, from the sums.
Fitted FitLine(const Moments& m)
{
    Fitted fitted;
    const double aa = m.n - 2 * m.nw + m.nww;
    const double aw = m.nw - m.nww;
    const double ww = m.nww;
    const double det = aa * ww - aw * aw;
    for (int k = 0; k < 3; ++k) {
        const double ac = m.s[k] - m.ws[k];
        const double wc = m.ws[k];
        SolvePair(Normal{aa, aw, ww, det, m.n}, ac, wc, m.s[k], fitted.fill[k], fitted.back[k]);
    }
    fitted.error = LineError(m, fitted);
    return fitted;
}

unsigned int Color(const int channels[3], unsigned int alphaFrom)
{
    return (alphaFrom & 0xFF000000) | static_cast<unsigned int>(channels[0]) |
           static_cast<unsigned int>(channels[1]) << 8 | static_cast<unsigned int>(channels[2]) << 16;
}

// The reaches tried first, every eighth, in the order they are tried:
// exactly across the picture first, so that of fits as near the plainest is
// kept; the nearest of them is then looked for to the unit.
std::vector<int> CoarseReaches()
{
    std::vector<int> reaches = {128};
    for (int d = 8; d <= 120; d += 8) {
        reaches.push_back(128 - d);
        reaches.push_back(128 + d);
    }
    reaches.push_back(1);
    reaches.push_back(255);
    return reaches;
}

// The object's linear ramp for an angle: each sample's position along it,
// its distance from the picture's middle projected on the ramp's direction
// as the renderer takes it (the distance in whole pixels, the direction in
// 1024ths of a turn), within a fraction of a pixel: a projection, where the
// renderer's own turns cost two arcs a sample.
std::vector<int> LinearPositions(const std::vector<Sample>& samples, int angle, int width, int height, int& length)
{
    constexpr double kPi = 3.1415926535;
    const int q = static_cast<int>((360 - angle) * 0.7111111111111111 * 4);
    const double radians = angle * kPi / 180;
    length =
        std::abs(static_cast<int>(std::sin(radians) * height)) + std::abs(static_cast<int>(std::cos(radians) * width));
    const double direction = q * 0.006135923151367188;
    const double c = std::cos(direction);
    const double s = std::sin(direction);
    std::vector<int> positions;
    positions.reserve(samples.size());
    for (const Sample& sample : samples) {
        const double u = sample.column - width / 2;
        const double v = sample.row - height / 2;
        const double r = std::sqrt(u * u + v * v);
        const double whole = std::floor(r);
        const double along = r > 0 ? (u * c - v * s) * (whole / r) : 0.0;
        positions.push_back(static_cast<int>(along + length / 2));
    }
    return positions;
}

// The samples of the object's picture inside the outline (all of the
// picture when none is), on a grid of at most kSamplesASide a side, their
// colours as the drawing gives them.
std::vector<Sample> SamplesOf(const CDrawObject& object, const CSVGImage::Gradient& gradient, bool radial,
                              const CPolynomeItemList& outline)
{
    const int width = object.Box.m_widthInt + object.Box.m_border2;
    const int height = object.Box.m_heightInt + object.Box.m_border2;
    const double left = object.Box.m_leftInt - object.Box.m_border;
    const double top = object.Box.m_topInt - object.Box.m_border;
    const float* m = gradient.transform;
    const int across = std::min(width, kSamplesASide);
    const int down = std::min(height, kSamplesASide);
    std::vector<double> ys;
    std::vector<int> rows;
    for (int l = 0; l < down; ++l) {
        const int row = static_cast<int>((l + 0.5) * height / down);
        rows.push_back(row);
        ys.push_back(top + (height - 1 - row) + 0.5);
    }
    const Inside inside(outline, ys);
    std::vector<Sample> samples;
    samples.reserve(static_cast<size_t>(across) * down);
    // A shape too thin to hold a sample: the whole picture.
    for (const bool any : {false, true}) {
        for (int l = 0; l < down; ++l) {
            for (int k = 0; k < across; ++k) {
                Sample sample;
                sample.column = static_cast<int>((k + 0.5) * width / across);
                sample.row = rows[l];
                const double x = left + sample.column + 0.5;
                if (!any && !inside.At(l, x))
                    continue;
                const double y = ys[l];
                const double gx = m[0] * x + m[2] * y + m[4];
                const double gy = m[1] * x + m[3] * y + m[5];
                sample.color = ColorAt(gradient, radial ? std::hypot(gx, gy) : gy);
                samples.push_back(sample);
            }
        }
        if (!samples.empty())
            break;
    }
    return samples;
}

} // namespace

void CGradientFit::Follow(CDrawObject& object, const CSVGImage::Gradient& gradient, bool radial,
                          const CPolynomeItemList& outline)
{
    if (gradient.stops.empty())
        return;
    const int width = object.Box.m_widthInt + object.Box.m_border2;
    const int height = object.Box.m_heightInt + object.Box.m_border2;
    if (width <= 0 || height <= 0)
        return;
    const float* m = gradient.transform;
    std::vector<Sample> samples = SamplesOf(object, gradient, radial, outline);
    // A colour's difference shows as much as the colour does: each sample
    // counts by the square of its opacity beside the most opaque one's. A
    // gradient that shows nowhere counts all alike.
    double most = 0;
    for (const Sample& sample : samples)
        most = std::max(most, sample.color.alpha);
    double shown = 0;
    for (Sample& sample : samples) {
        sample.color.alpha = most > 0 ? (sample.color.alpha / most) * (sample.color.alpha / most) : 1.0;
        shown += sample.color.alpha;
    }

    const unsigned int first = gradient.stops.front();
    const unsigned int last = gradient.stops.back();
    const std::vector<int> coarse = CoarseReaches();
    std::vector<Group> groups;
    std::vector<double> weights;
    // Differences this small are the sums' rounding, not a nearer fit.
    const double noise = 1e-9 * 255.0 * 255.0 * 3.0 * shown;
    // The nearest colours of all, and the nearest ramp between the end
    // stops' own colours: the reaches ranked by how near their straight
    // ramps come, each one kept then weighed exactly as the renderer blends.
    struct Choice
    {
        Fitted fitted;
        double rank = 0;
        int reach = 128;
        int angle = 0;
        bool found = false;
    } nearest, own;
    Fitted ownLine;
    for (int k = 0; k < 3; ++k) {
        ownLine.fill[k] = ((radial ? first : last) >> (8 * k)) & 0xFF;
        ownLine.back[k] = ((radial ? last : first) >> (8 * k)) & 0xFF;
    }
    Moments totals;
    // A later, less plain, candidate only when it is clearly nearer.
    auto keep = [noise](Choice& choice, double rank, int reach, int angle) {
        if (choice.found && !(rank < choice.rank * 0.99 - noise))
            return false;
        choice.rank = rank;
        choice.reach = reach;
        choice.angle = angle;
        choice.found = true;
        return true;
    };
    // Every eighth reach for an angle, then those round the nearest ones;
    // `weigh` sets the weights of the back colour for a reach.
    auto search = [&](const auto& weigh, int angle) {
        totals = Totals(groups);
        auto consider = [&](int reach) {
            weigh(reach);
            const Moments moments = Weighed(totals, groups, weights);
            if (keep(nearest, FitLine(moments).error, reach, angle))
                nearest.fitted = Fit(groups, weights);
            // The ramp starts at the centre with the first stop's colour, or
            // on a linear gradient's far side with the last stop's.
            if (keep(own, LineError(moments, ownLine), reach, angle))
                own.fitted = Stops(groups, weights, ownLine);
        };
        for (const int reach : coarse)
            consider(reach);
        for (const int centre : {nearest.reach, own.reach})
            for (int d = -7; d <= 7; ++d)
                if (d != 0 && centre + d >= 1 && centre + d <= 255)
                    consider(centre + d);
    };
    if (radial) {
        const double halfW = width / 2.0;
        const double halfH = height / 2.0;
        std::vector<double> spread;
        spread.reserve(samples.size());
        for (const Sample& sample : samples) {
            const double u = sample.column - width / 2;
            const double v = sample.row - height / 2;
            spread.push_back(u * u * halfH / halfW + v * v * halfW / halfH);
        }
        std::vector<double> distances;
        Gather(samples, spread, distances, groups);
        weights.resize(groups.size());
        search(
            [&](int reach) {
                const int most = static_cast<int>(reach / 128.0 * static_cast<int>(halfH * halfW));
                for (size_t i = 0; i < groups.size(); ++i)
                    weights[i] = most == 0 ? 1.0 : std::clamp(distances[i], 0.0, static_cast<double>(most)) / most;
            },
            0);
    } else {
        // Towards the first stop, y upwards, and the opposite way.
        const int towardsFirst =
            (static_cast<int>(std::lround(std::atan2(m[3], -m[1]) * 180 / 3.14159265358979)) % 360 + 360) % 360;
        for (const int angle : {towardsFirst, (towardsFirst + 180) % 360}) {
            int length = 0;
            std::vector<int> positions;
            Gather(samples, LinearPositions(samples, angle, width, height, length), positions, groups);
            weights.resize(groups.size());
            search(
                [&](int reach) {
                    for (size_t i = 0; i < groups.size(); ++i)
                        weights[i] = length == 0 ? 1.0 : static_cast<double>(positions[i] * reach / 128) / length;
                },
                angle);
        }
    }
    // The stops' own colours, as the drawing gives them, where they come
    // about as near: within a quarter more difference, or four levels a
    // channel, which the eye does not tell apart.
    const double slack = 16.0 * 3.0 * shown;
    const Choice& chosen = own.fitted.error <= nearest.fitted.error * 1.25 + slack ? own : nearest;
    object.ColorFill = chosen.reach;
    if (!radial)
        object.GradientAngle = chosen.angle;
    // The alpha bytes as the stops at each end give them.
    object.FillColor = Color(chosen.fitted.fill, radial ? first : last);
    object.BackColor = Color(chosen.fitted.back, radial ? last : first);
}

void CGradientFit::FollowFade(CDrawObject& object, const CSVGImage::Gradient& gradient, bool radial,
                              const CPolynomeItemList& outline)
{
    if (gradient.stops.size() < 2 || object.TranspType != (radial ? L"Radial.tmb" : L"Linear.tmb"))
        return;
    const int width = object.Box.m_widthInt + object.Box.m_border2;
    const int height = object.Box.m_heightInt + object.Box.m_border2;
    if (width <= 0 || height <= 0)
        return;
    const double first = (gradient.stops.front() >> 24) / 255.0;
    const double last = (gradient.stops.back() >> 24) / 255.0;
    const double more = std::max(first, last);
    if (!(more > 0))
        return;
    // The pattern as the renderer places it: rows counted from the bottom.
    const double* geometry = object.TranspGeometry;
    const int sx = static_cast<int>(geometry[0] * width);
    const int sy = static_cast<int>((1 - geometry[3]) * height);
    const int dx = static_cast<int>(geometry[1] * width) - sx;
    const int dy = static_cast<int>((1 - geometry[4]) * height) - sy;
    const double length2 = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    if (!radial && length2 == 0)
        return;
    const int radius = static_cast<int>(std::lround(std::sqrt(length2)));
    const int strength = std::clamp(object.TransparencyValue, 0, 255);
    const bool invert = object.TranspFlags != 0;

    // The samples gathered by where they lie on the pattern before its
    // reach: radial, their distance in pixels across the ellipse; linear,
    // their share of the run. Each group keeps how opaque the drawing is there.
    std::vector<Sample> samples = SamplesOf(object, gradient, radial, outline);
    std::vector<double> keys;
    keys.reserve(samples.size());
    for (Sample& sample : samples) {
        const double px = sample.column - sx;
        const double py = sample.row - sy;
        keys.push_back(radial ? std::sqrt(px * px + py * py * width / height * width / height)
                              : std::clamp((px * dx + py * dy) / length2, 0.0, 1.0));
        // What is compared is the opacity, the colour taken as wholly shown.
        sample.color.c[0] = sample.color.alpha;
        sample.color.alpha = 1;
    }
    std::vector<double> places;
    std::vector<Group> groups;
    Gather(samples, keys, places, groups);

    // How far the object's opacity, for a mid and a reach in pixels, lies
    // from the drawing's over the samples.
    auto error = [&](double mid, int reach) {
        const double m = mid - 0.5;
        double sum = 0;
        for (size_t i = 0; i < groups.size(); ++i) {
            double v = radial ? places[i] / std::max(reach, 1) : places[i];
            v = std::clamp(v, 0.0, 1.0);
            if (m > 0)
                v = v * v * 2 * m + (1 - 2 * m) * v;
            else if (m < 0)
                v = (1 - (1 - v) * (1 - v)) * (-2 * m) + (1 + 2 * m) * v;
            v = std::clamp(v, 0.0, 1.0);
            if (invert)
                v = 1 - v;
            const double amount = strength > 254 ? v : v * strength / 255;
            const double opacity = (1 - amount) * more;
            const Group& g = groups[i];
            sum += g.count * opacity * opacity - 2 * opacity * g.sum[0] + g.squares[0];
        }
        return sum;
    };
    // The straight run where no other comes clearly nearer; the curve and
    // the reach in turn, each round the other's best.
    const double noise = 1e-9 * static_cast<double>(samples.size());
    double bestMid = 0.5;
    int bestReach = radius;
    double best = error(bestMid, bestReach);
    auto consider = [&](double mid, int reach) {
        const double e = error(mid, reach);
        if (e < best * 0.99 - noise) {
            best = e;
            bestMid = mid;
            bestReach = reach;
        }
    };
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k <= 20; ++k)
            consider(k / 20.0, bestReach);
        if (radial) {
            const int around = bestReach;
            for (int k = 8; k <= 32; ++k)
                consider(bestMid, std::max(1, static_cast<int>(std::lround(around * k / 20.0))));
        }
    }
    object.TranspGeometry[2] = bestMid;
    if (radial && bestReach != radius)
        object.TranspGeometry[1] = (sx + bestReach + 0.5) / width;
}

double CGradientFit::MeanOpacity(const CSVGImage::Gradient& gradient)
{
    const std::vector<unsigned int>& stops = gradient.stops;
    const size_t n = stops.size();
    if (n == 0)
        return 1.0;
    auto alpha = [&](size_t i) { return (stops[i] >> 24) / 255.0; };
    auto offset = [&](size_t i) {
        const double at = gradient.offsets.size() == n ? gradient.offsets[i]
                          : n > 1                      ? static_cast<double>(i) / (n - 1)
                                                       : 0;
        return std::clamp(at, 0.0, 1.0);
    };
    // Before the first stop and after the last their own opacities.
    double sum = offset(0) * alpha(0) + (1 - offset(n - 1)) * alpha(n - 1);
    for (size_t i = 1; i < n; ++i)
        sum += (offset(i) - offset(i - 1)) * (alpha(i - 1) + alpha(i)) / 2;
    return sum;
}
