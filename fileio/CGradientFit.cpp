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
};

Rgb Channels(unsigned int color)
{
    Rgb rgb;
    for (int k = 0; k < 3; ++k)
        rgb.c[k] = (color >> (8 * k)) & 0xFF;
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

// The squared difference over the samples, the colours blended by the
// ramp's weights of the back colour as the object's renderer blends and
// truncates them.
double Error(const std::vector<Sample>& samples, const std::vector<double>& weights, const Fitted& fitted)
{
    double error = 0;
    for (int k = 0; k < 3; ++k) {
        for (size_t i = 0; i < samples.size(); ++i) {
            const double value =
                std::clamp(static_cast<int>(fitted.fill[k] + (fitted.back[k] - fitted.fill[k]) * weights[i]), 0, 255);
            const double d = value - samples[i].color.c[k];
            error += d * d;
        }
    }
    return error;
}

// The two colours that come nearest to the samples' colours for the ramp's
// weights, one channel at a time.
Fitted Fit(const std::vector<Sample>& samples, const std::vector<double>& weights)
{
    Fitted fitted;
    double aa = 0, aw = 0, ww = 0;
    for (const double w : weights) {
        aa += (1 - w) * (1 - w);
        aw += (1 - w) * w;
        ww += w * w;
    }
    const double det = aa * ww - aw * aw;
    const double count = static_cast<double>(samples.size());
    for (int k = 0; k < 3; ++k) {
        double ac = 0, wc = 0, sum = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            const double c = samples[i].color.c[k];
            ac += (1 - weights[i]) * c;
            wc += weights[i] * c;
            sum += c;
        }
        double f = sum / count;
        double b = f;
        if (det > 1e-9 * count * count) {
            f = (ww * ac - aw * wc) / det;
            b = (aa * wc - aw * ac) / det;
            // A colour beyond a byte is held at its end and the other one
            // found again for it.
            if (f < 0 || f > 255) {
                f = std::clamp(f, 0.0, 255.0);
                if (ww > 0)
                    b = (wc - f * aw) / ww;
            } else if (b < 0 || b > 255) {
                b = std::clamp(b, 0.0, 255.0);
                if (aa > 0)
                    f = (ac - b * aw) / aa;
            }
        }
        fitted.fill[k] = static_cast<int>(std::lround(std::clamp(f, 0.0, 255.0)));
        fitted.back[k] = static_cast<int>(std::lround(std::clamp(b, 0.0, 255.0)));
    }
    fitted.error = Error(samples, weights, fitted);
    return fitted;
}

// The stops' own colours, the ramp running from `fill` to `back`.
Fitted Stops(const std::vector<Sample>& samples, const std::vector<double>& weights, unsigned int fill,
             unsigned int back)
{
    Fitted fitted;
    for (int k = 0; k < 3; ++k) {
        fitted.fill[k] = (fill >> (8 * k)) & 0xFF;
        fitted.back[k] = (back >> (8 * k)) & 0xFF;
    }
    fitted.error = Error(samples, weights, fitted);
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

// The object's linear ramp for an angle: each sample's position along it.
std::vector<int> LinearPositions(const std::vector<Sample>& samples, int angle, int width, int height, int& length)
{
    constexpr double kPi = 3.1415926535;
    const int q = static_cast<int>((360 - angle) * 0.7111111111111111 * 4);
    const double radians = angle * kPi / 180;
    length = std::abs(static_cast<int>(std::sin(radians) * height)) +
             std::abs(static_cast<int>(std::cos(radians) * width));
    std::vector<int> positions;
    positions.reserve(samples.size());
    for (const Sample& sample : samples) {
        const int u = sample.column - width / 2;
        const int v = sample.row - height / 2;
        const int r = static_cast<int>(std::sqrt(static_cast<double>(u * u + v * v)));
        const double theta = std::atan2(static_cast<double>(v), static_cast<double>(u));
        const double k = std::cos((q - static_cast<int>(theta * -162.97466173075898)) * 0.006135923151367188);
        positions.push_back(static_cast<int>(k * r + length / 2));
    }
    return positions;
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
    std::vector<Sample> all;
    for (int l = 0; l < down; ++l) {
        for (int k = 0; k < across; ++k) {
            Sample sample;
            sample.column = static_cast<int>((k + 0.5) * width / across);
            sample.row = rows[l];
            const double x = left + sample.column + 0.5;
            const double y = ys[l];
            const double gx = m[0] * x + m[2] * y + m[4];
            const double gy = m[1] * x + m[3] * y + m[5];
            sample.color = ColorAt(gradient, radial ? std::hypot(gx, gy) : gy);
            all.push_back(sample);
            if (inside.At(l, x))
                samples.push_back(sample);
        }
    }
    // A shape too thin to hold a sample: the whole picture.
    if (samples.empty())
        samples.swap(all);

    const unsigned int first = gradient.stops.front();
    const unsigned int last = gradient.stops.back();
    const std::vector<int> coarse = CoarseReaches();
    std::vector<double> weights(samples.size());
    // The nearest colours of all, and the nearest ramp between the end
    // stops' own colours.
    struct Choice
    {
        Fitted fitted;
        int reach = 128;
        int angle = 0;
        bool found = false;
    } nearest, own;
    // A later, less plain, candidate only when it is clearly nearer.
    auto keep = [](Choice& choice, const Fitted& fitted, int reach, int angle) {
        if (!choice.found || fitted.error < choice.fitted.error * 0.99)
            choice = Choice{fitted, reach, angle, true};
    };
    // Every eighth reach for an angle, then those round the nearest ones;
    // `weigh` sets the weights of the back colour for a reach.
    auto search = [&](const auto& weigh, int angle) {
        auto consider = [&](int reach) {
            weigh(reach);
            keep(nearest, Fit(samples, weights), reach, angle);
            // The ramp starts at the centre with the first stop's colour, or
            // on a linear gradient's far side with the last stop's.
            keep(own, radial ? Stops(samples, weights, first, last) : Stops(samples, weights, last, first), reach,
                 angle);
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
        for (const Sample& sample : samples) {
            const double u = sample.column - width / 2;
            const double v = sample.row - height / 2;
            spread.push_back(u * u * halfH / halfW + v * v * halfW / halfH);
        }
        search(
            [&](int reach) {
                const int most = static_cast<int>(reach / 128.0 * static_cast<int>(halfH * halfW));
                for (size_t i = 0; i < samples.size(); ++i)
                    weights[i] = most == 0 ? 1.0 : std::clamp(spread[i], 0.0, static_cast<double>(most)) / most;
            },
            0);
    } else {
        // Towards the first stop, y upwards, and the opposite way.
        const int towardsFirst =
            (static_cast<int>(std::lround(std::atan2(m[3], -m[1]) * 180 / 3.14159265358979)) % 360 + 360) % 360;
        for (const int angle : {towardsFirst, (towardsFirst + 180) % 360}) {
            int length = 0;
            const std::vector<int> positions = LinearPositions(samples, angle, width, height, length);
            search(
                [&](int reach) {
                    for (size_t i = 0; i < samples.size(); ++i)
                        weights[i] = length == 0 ? 1.0 : static_cast<double>(positions[i] * reach / 128) / length;
                },
                angle);
        }
    }
    // The stops' own colours, as the drawing gives them, where they come
    // about as near: within a quarter more difference, or four levels a
    // channel, which the eye does not tell apart.
    const double slack = 16.0 * 3.0 * static_cast<double>(samples.size());
    const Choice& chosen = own.fitted.error <= nearest.fitted.error * 1.25 + slack ? own : nearest;
    object.ColorFill = chosen.reach;
    if (!radial)
        object.GradientAngle = chosen.angle;
    // The alpha bytes as the stops at each end give them.
    object.FillColor = Color(chosen.fitted.fill, radial ? first : last);
    object.BackColor = Color(chosen.fitted.back, radial ? last : first);
}

double CGradientFit::MeanOpacity(const CSVGImage::Gradient& gradient)
{
    const std::vector<unsigned int>& stops = gradient.stops;
    const size_t n = stops.size();
    if (n == 0)
        return 1.0;
    auto alpha = [&](size_t i) { return (stops[i] >> 24) / 255.0; };
    auto offset = [&](size_t i) {
        const double at = gradient.offsets.size() == n ? gradient.offsets[i] : n > 1 ? static_cast<double>(i) / (n - 1) : 0;
        return std::clamp(at, 0.0, 1.0);
    };
    // Before the first stop and after the last their own opacities.
    double sum = offset(0) * alpha(0) + (1 - offset(n - 1)) * alpha(n - 1);
    for (size_t i = 1; i < n; ++i)
        sum += (offset(i) - offset(i - 1)) * (alpha(i - 1) + alpha(i)) / 2;
    return sum;
}
