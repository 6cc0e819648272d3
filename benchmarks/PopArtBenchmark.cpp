// Pop Art on a photo-like full-HD picture (sky, hills, a sun and a few
// round things, with grain), in megapixels per second. With
// PANTELLO_BENCH_SCENES set to a folder, the picture is also written there
// as "popart.ppm", so that scripts/bench-peers times ImageMagick's
// -segment and -paint on the very same picture.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchmarks/BenchmarkSupport.h"
#include "effects/CColorSegmenter.h"

namespace {
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

int Clamp(double v)
{
    // The cast drops the fraction, so 254.9 gives 254, while anything above 255 gives 255.
    return v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v));
}

// 32-bit B, G, R, A, rows from the bottom.
std::vector<BYTE> PhotoLike()
{
    std::vector<BYTE> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    NoiseSequence noise;
    // Centres are measured from the top, like y below. No two discs overlap, so their order does
    // not change the picture.
    const struct
    {
        double x, y, r;
        int red, green, blue;
    } discs[] = {{1500, 850, 90, 250, 220, 120},
                 {400, 300, 140, 150, 40, 40},
                 {900, 250, 70, 60, 60, 160},
                 {1300, 200, 110, 200, 120, 40}};
    for (int row = 0; row < kHeight; ++row) {
        const int y = kHeight - 1 - row; // from the top
        for (int x = 0; x < kWidth; ++x) {
            // The two waves add up to at most 120, so the horizon stays between rows 480 and 720
            // and every column has both sky and hill.
            const double hill = 600 + 80 * std::sin(x / 170.0) + 40 * std::sin(x / 53.0);
            double r, g, b;
            if (y < hill) {
                r = 90 + y * 0.1;
                g = 140 + y * 0.08;
                b = 230 - y * 0.05;
            } else {
                // Runs from 0 at the horizon to just under 1 at the bottom: with hill at 600, row
                // 1079 gives 479 / 481.
                const double depth = (y - hill) / (kHeight - hill + 1);
                r = 60 + 50 * depth;
                g = 130 - 40 * depth + 15 * std::sin(x / 9.0);
                b = 50 + 20 * depth;
            }
            for (const auto& d : discs) {
                const double dx = x - d.x, dy = y - d.y;
                if (dx * dx + dy * dy < d.r * d.r) {
                    // Full colour at the centre, falling towards 0.6 at the rim, so a red of 250
                    // fades to about 150.
                    const double shade = 1.0 - 0.4 * std::sqrt(dx * dx + dy * dy) / d.r;
                    r = d.red * shade;
                    g = d.green * shade;
                    b = d.blue * shade;
                }
            }
            BYTE* p = pixels.data() + (static_cast<size_t>(row) * kWidth + x) * 4;
            // Each channel draws its own grain, so adding or moving a draw changes the pixels
            // after it. Clamping matters at the top end: a red of 250 plus 6 would wrap to 0 as a
            // byte.
            p[0] = static_cast<BYTE>(Clamp(b + noise.Next(13) - 6));
            p[1] = static_cast<BYTE>(Clamp(g + noise.Next(13) - 6));
            p[2] = static_cast<BYTE>(Clamp(r + noise.Next(13) - 6));
            p[3] = 255;
        }
    }
    return pixels;
}

void WritePpm(const std::vector<BYTE>& pixels)
{
    const char* folder = std::getenv("PANTELLO_BENCH_SCENES");
    if (folder == nullptr || *folder == 0)
        return;
    // Binary mode matters on Windows, where text mode would put a carriage return before each byte
    // of value 10, in the pixels as well as the header.
    FILE* file = std::fopen((std::string(folder) + "\\popart.ppm").c_str(), "wb");
    if (file == nullptr)
        return;
    std::fprintf(file, "P6\n%d %d\n255\n", kWidth, kHeight);
    std::vector<BYTE> line(static_cast<size_t>(kWidth) * 3);
    for (int y = 0; y < kHeight; ++y) {
        // PPM rows run from the top, so file row 0 is read from memory row 1079. The loop below
        // also turns B, G, R, A into R, G, B and drops alpha.
        const BYTE* p = pixels.data() + static_cast<size_t>(kHeight - 1 - y) * kWidth * 4;
        for (int x = 0; x < kWidth; ++x) {
            line[x * 3] = p[x * 4 + 2];
            line[x * 3 + 1] = p[x * 4 + 1];
            line[x * 3 + 2] = p[x * 4];
        }
        std::fwrite(line.data(), 1, line.size(), file);
    }
    std::fclose(file);
}

void BM_PopArt(benchmark::State& state)
{
    const std::vector<BYTE> photo = PhotoLike();
    WritePpm(photo);
    std::vector<BYTE> pixels;
    for (auto _ : state) {
        state.PauseTiming();
        // Segment() gets a writable buffer, so each pass starts from a fresh copy of the photo.
        // The copy, about 8.3 MB, is kept out of the measured time.
        pixels = photo;
        state.ResumeTiming();
        // Built inside the timed part, so its construction and destruction count towards the
        // result.
        CColorSegmenter segmenter;
        segmenter.Segment(pixels.data(), kWidth, kHeight, 2342643);
        benchmark::ClobberMemory();
    }
    CountMegapixels(state, static_cast<int64_t>(kWidth) * kHeight);
}

} // namespace

BENCHMARK(BM_PopArt)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
