/*
 * Turns an effect's text into steps and runs them in place over a 32-bit picture. Parse fills
 * m_steps and m_parameters; a step holds only indices into the parameter list, so a value changed
 * there takes effect at the next Run. Run takes the steps in order, each working on the pixels the
 * one before left. Blur, dilate, erode and outline go through the window filters on the whole
 * picture; the other operations are done pixel by pixel in the row loop, which also reports
 * progress.
 */
#include "platform/effectengine/CEffectProgram.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// The inputs count is a minimum: Parse accepts further parameters on a step, and Run reads only
// the first two.
struct Operation
{
    const char* name;
    int inputs;
};

// The operations the engine knows, with how many parameters each reads.
const Operation kOperations[] = {
    {"sepia", 1},  {"grain", 1}, {"vignette", 2},  {"posterize", 1}, {"brightness", 1}, {"contrast", 1},
    {"invert", 0}, {"blur", 1},  {"threshold", 1}, {"dilate", 1},    {"erode", 1},      {"outline", 1},
};

BYTE Clamp(double v)
{
    // Limits the value before the cast, since a BYTE would wrap and turn 260 into 4.
    return static_cast<BYTE>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

// Grain must look the same on every run: a fixed hash of the position.
int GrainNoise(int x, int y)
{
    // Unsigned on purpose: these products overflow, which is defined to wrap only for unsigned
    // types.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + 1234567u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low byte shifted down gives noise from -128 to 127.
    return static_cast<int>(h & 0xFF) - 128;
}

// One pass of a running window along rows (horizontal) or columns: the mean,
// the largest or the smallest value of each channel within radius.
enum class Window { mean, largest, smallest };

// Source and target must be different buffers, because later windows still read pixels whose
// results are already written. Each window is gone through afresh, so the time grows with the
// radius.
void WindowPass(const std::vector<BYTE>& source, std::vector<BYTE>& target, int width, int height, int radius,
                bool horizontal, Window kind, int channels)
{
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) {
            // The window is cut off at the picture's edges. With radius 2 the first pixel sees
            // only positions 0 to 2, and the mean is then divided by 3, not 5, so borders do not
            // darken.
            const int lo = std::max(0, i - radius), hi = std::min(length - 1, i + radius);
            for (int c = 0; c < channels; ++c) {
                // Starts from the value that any pixel can replace: 0 when looking for the
                // largest, 255 for the smallest.
                int sum = 0, best = kind == Window::largest ? 0 : 255;
                for (int j = lo; j <= hi; ++j) {
                    const size_t at = horizontal ? (static_cast<size_t>(line) * width + j) * 4 + c
                                                 : (static_cast<size_t>(j) * width + line) * 4 + c;
                    const int v = source[at];
                    sum += v;
                    best = kind == Window::largest ? std::max(best, v) : std::min(best, v);
                }
                const size_t out = horizontal ? (static_cast<size_t>(line) * width + i) * 4 + c
                                              : (static_cast<size_t>(i) * width + line) * 4 + c;
                target[out] = kind == Window::mean ? static_cast<BYTE>(sum / (hi - lo + 1)) : static_cast<BYTE>(best);
            }
        }
    }
}

// Filters rows first and then columns of that result, which together cover a square of 2 * radius
// + 1 pixels a side. With three channels neither pass writes the alpha bytes of a, so they go back
// unchanged. A radius of zero or less leaves the picture as it is.
void WindowFilter(BYTE* bits, int width, int height, int radius, Window kind, int channels)
{
    if (radius <= 0)
        return;
    const size_t size = static_cast<size_t>(width) * height * 4;
    std::vector<BYTE> a(bits, bits + size), b(a);
    WindowPass(a, b, width, height, radius, true, kind, channels);
    WindowPass(b, a, width, height, radius, false, kind, channels);
    std::copy(a.begin(), a.end(), bits);
}

} // namespace

bool CEffectProgram::IsKnownOperation(const std::string& operation)
{
    return std::any_of(std::begin(kOperations), std::end(kOperations),
                       [&](const Operation& op) { return operation == op.name; });
}

bool CEffectProgram::Parse(const std::string& text)
{
    std::istringstream in(text);
    std::string line, word;
    int version = 0;
    if (!std::getline(in, line))
        return false;
    std::istringstream first(line);
    // Only the first two words of the line count; anything after the version is ignored.
    if (!(first >> word >> version) || word != "kivrana-effect" || version != 1)
        return false;

    // Filled aside and moved into the members only once the whole text has passed.
    std::vector<Parameter> parameters;
    std::vector<Step> steps;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        if (!(fields >> word) || word[0] == '#')
            continue;
        if (word == "step") {
            Step step;
            // The limit is tested before the push, so the 64th step is accepted and the 65th fails
            // the text.
            if (!(fields >> step.operation) || !IsKnownOperation(step.operation) || steps.size() >= kMaxSteps)
                return false;
            steps.push_back(step);
        } else if (word == "param") {
            Parameter p;
            // With the range in order, bounding its two ends and keeping the value between them
            // bounds all three numbers. A parameter before the first step has no owner and is
            // refused.
            if (steps.empty() || !(fields >> p.name >> p.minimum >> p.maximum >> p.value) || p.minimum > p.maximum ||
                p.minimum < -kMaxValue || p.maximum > kMaxValue || p.value < p.minimum || p.value > p.maximum ||
                parameters.size() >= kMaxParameters)
                return false;
            // The size before the push is the index the parameter is about to get: the third one
            // gets 2.
            steps.back().parameters.push_back(static_cast<int>(parameters.size()));
            parameters.push_back(p);
        } else {
            return false;
        }
    }
    if (steps.empty())
        return false;
    // Can only be checked at the end, because a step's parameters follow it line by line. A
    // vignette with one parameter fails here.
    for (const Step& step : steps) {
        for (const Operation& op : kOperations) {
            if (step.operation == op.name && static_cast<int>(step.parameters.size()) < op.inputs)
                return false;
        }
    }
    m_parameters = std::move(parameters);
    m_steps = std::move(steps);
    return true;
}

// The index counts within the step; the step's own list turns it into a place in m_parameters. A
// step without that input, such as invert, gets the fallback.
int CEffectProgram::Value(const Step& step, int index, int fallback) const
{
    if (index >= static_cast<int>(step.parameters.size()))
        return fallback;
    return m_parameters[static_cast<size_t>(step.parameters[static_cast<size_t>(index)])].value;
}

bool CEffectProgram::Run(BYTE* bits, int width, int height, double scale,
                         const std::function<bool(int done, int total)>& rowDone) const
{
    // An empty picture counts as done, without a call to rowDone.
    if (bits == nullptr || width <= 0 || height <= 0)
        return true;
    if (scale <= 0.0)
        scale = 1.0;
    // Progress counts rows over all steps: three steps on 200 rows make 600.
    const int total = static_cast<int>(m_steps.size()) * height;
    int done = 0;
    for (const Step& step : m_steps) {
        const std::string& op = step.operation;
        const int a = Value(step, 0, 0), b = Value(step, 1, 0);
        // Brings a size given for the full image down to this picture: 10 at scale 0.25 is 2.5 and
        // rounds to 3.
        const int radius = static_cast<int>(std::lround(a * scale));
        // The neighbourhood operations work on the whole picture at once.
        if (op == "blur")
            WindowFilter(bits, width, height, radius, Window::mean, 4);
        else if (op == "dilate")
            WindowFilter(bits, width, height, radius, Window::largest, 3);
        else if (op == "erode")
            WindowFilter(bits, width, height, radius, Window::smallest, 3);
        else if (op == "outline" && radius > 0) {
            const size_t size = static_cast<size_t>(width) * height * 4;
            // Both copies start from the same untouched picture, so their difference is the local
            // contrast: an edge between 50 and 200 gives 150, a flat area 0.
            std::vector<BYTE> grown(bits, bits + size), shrunk(grown);
            WindowFilter(grown.data(), width, height, radius, Window::largest, 3);
            WindowFilter(shrunk.data(), width, height, radius, Window::smallest, 3);
            for (size_t i = 0; i < size; ++i) {
                // Skips alpha. The difference cannot be negative, since both windows contain the
                // pixel itself.
                if (i % 4 != 3)
                    bits[i] = static_cast<BYTE>(grown[i] - shrunk[i]);
            }
        }
        // Runs for the whole-picture steps too. Their names match no branch below, so the rows
        // only move the progress on. Stopping here leaves the finished rows and steps in the
        // picture.
        for (int y = 0; y < height; ++y, ++done) {
            BYTE* p = bits + static_cast<size_t>(y) * width * 4;
            for (int x = 0; x < width; ++x, p += 4) {
                // Taken before any write, because sepia needs all three old values for each new
                // one.
                const double B = p[0], G = p[1], R = p[2];
                if (op == "sepia") {
                    const double t = a / 100.0;
                    const double r = 0.393 * R + 0.769 * G + 0.189 * B;
                    const double g = 0.349 * R + 0.686 * G + 0.168 * B;
                    const double bl = 0.272 * R + 0.534 * G + 0.131 * B;
                    p[2] = Clamp(R + (r - R) * t);
                    p[1] = Clamp(G + (g - G) * t);
                    p[0] = Clamp(B + (bl - B) * t);
                } else if (op == "grain") {
                    // Dividing by the scale looks up the noise of the matching full-size pixel: at
                    // scale 0.5, column 10 uses column 20. The same amount goes to all three
                    // channels, so grain changes brightness rather than hue.
                    const double d = GrainNoise(static_cast<int>(x / scale), static_cast<int>(y / scale)) * a / 100.0;
                    p[0] = Clamp(B + d);
                    p[1] = Clamp(G + d);
                    p[2] = Clamp(R + d);
                } else if (op == "vignette") {
                    const double dx = (x + 0.5) / width * 2.0 - 1.0, dy = (y + 0.5) / height * 2.0 - 1.0;
                    // Distance from the centre, scaled so that the picture's very corner is 1.
                    const double dist = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0);
                    const double inner = a / 100.0 * 0.8;
                    // The lower limit keeps the divisor positive when a reaches 125 and inner
                    // becomes 1.
                    double t = (dist - inner) / std::max(1e-6, 1.0 - inner);
                    t = std::clamp(t, 0.0, 1.0);
                    // A smooth curve from 0 to 1 without a visible ring: t = 0.5 gives 0.5, and
                    // with b = 60 the pixel keeps 0.7 of its value.
                    const double m = 1.0 - b / 100.0 * t * t * (3.0 - 2.0 * t);
                    p[0] = Clamp(B * m);
                    p[1] = Clamp(G * m);
                    p[2] = Clamp(R * m);
                } else if (op == "posterize") {
                    // Number of gaps between levels. With a = 4 there are 3, and 100 becomes 1.18,
                    // rounds to 1 and ends as 85. At least two levels are kept, or the division
                    // below would be by zero.
                    const double levels = std::max(2, a) - 1;
                    for (int c = 0; c < 3; ++c)
                        p[c] = Clamp(std::lround(p[c] * levels / 255.0) * 255.0 / levels);
                } else if (op == "brightness") {
                    for (int c = 0; c < 3; ++c)
                        p[c] = Clamp(p[c] + a * 1.28);
                } else if (op == "contrast") {
                    // Stretches around the middle value 128: a = 50 gives 1.5 and turns 200 into
                    // 236, while a = -100 makes everything 128.
                    const double f = (100.0 + a) / 100.0;
                    for (int c = 0; c < 3; ++c)
                        p[c] = Clamp((p[c] - 128.0) * f + 128.0);
                } else if (op == "invert") {
                    for (int c = 0; c < 3; ++c)
                        p[c] = static_cast<BYTE>(255 - p[c]);
                } else if (op == "threshold") {
                    // The weights add up to 256, so the grey value stays within 0 to 255 and white
                    // still passes a threshold of 255.
                    const BYTE v = (R * 77 + G * 150 + B * 29) / 256 >= a ? 255 : 0;
                    p[0] = p[1] = p[2] = v;
                }
            }
            if (rowDone && !rowDone(done + 1, total))
                return false;
        }
    }
    return true;
}
