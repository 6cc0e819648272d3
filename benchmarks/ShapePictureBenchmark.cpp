// A large shape's picture (its render: mask, fill and alpha) and its mask
// alone, counted from the flattened path or drawn on a supersampled surface,
// at 400 to 1,600 pixels a side, in milliseconds a picture.
//   Args: kind (0 path star, 1 ellipse, 2 rectangle, 3 path circle of
//   cubics, 4 and 5 an open pencil line 1 and 20 px wide), side[, route
//   (0 counted, 1 surface)].
#include <benchmark/benchmark.h>

#include <windows.h>

#include <cmath>
#include <memory>
#include <vector>

#include "objects/CDrawObject.h"

namespace {

// The pencil line's points in 0..1000, a chain of cubics as the pencil makes
// one from the mouse's points: the same formula as the cairo peer's.
constexpr int kPencilPoints = 301;

void PencilPoint(int i, double& x, double& y)
{
    const double t = static_cast<double>(i) / (kPencilPoints - 1);
    x = 1000 * t;
    y = 500 + 380 * std::sin(t * 2 * 3.14159265358979 * 1.5) + 70 * std::sin(i * 0.9);
}

std::unique_ptr<CDrawObject> MakeShape(int kind, int side)
{
    auto object = std::make_unique<CDrawObject>();
    if (kind == 4 || kind == 5) {
        object->Type = OBJ_BEZIER;
        object->Outline.m_closed = 0;
        for (int i = 0; i < kPencilPoints; ++i) {
            double x = 0, y = 0;
            PencilPoint(i, x, y);
            object->Outline.AddPoint(x / 1000, y / 1000);
        }
        // A third of a pixel a unit.
        object->OpenLineSize = kind == 4 ? 3 : 60;
    } else if (kind == 1 || kind == 2) {
        object->Type = OBJ_BEZIER;
        if (kind == 1)
            object->Outline.MakeEllipse();
        else
            object->Outline.MakeRectangle();
    } else if (kind == 0) {
        // A five-pointed star path, as a path object or an imported star is.
        object->Type = OBJ_POLYNOME;
        for (int i = 0; i <= 10; ++i) {
            const double a = 3.14159265358979 * i / 5;
            const double r = i % 2 == 0 ? 500 : 200;
            object->Path.AddItem(500 + r * std::sin(a), 500 - r * std::cos(a), i == 0 ? 6 : (i == 10 ? 3 : 2));
        }
    } else {
        object->Type = OBJ_POLYNOME;
        const double k = 0.5523 * 500;
        const double points[][2] = {{500, 0},        {500 + k, 0}, {1000, 500 - k}, {1000, 500},  {1000, 500 + k},
                                    {500 + k, 1000}, {500, 1000},  {500 - k, 1000}, {0, 500 + k}, {0, 500},
                                    {0, 500 - k},    {500 - k, 0}, {500, 0}};
        for (int i = 0; i < 13; ++i)
            object->Path.AddItem(points[i][0], points[i][1], i == 0 ? 6 : (i % 3 == 0 ? 5 : 4));
    }
    object->FillColor = RGB(200, 120, 60);
    object->Box.SetOuter(0, 0, side, side, object->GetOutlineMargin());
    object->SetSize(side, side);
    return object;
}

void CountPictures(benchmark::State& state)
{
    state.counters["pictures/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ShapePicture(benchmark::State& state)
{
    auto object = MakeShape(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        // A changed shape: the kept mask and picture are not reused.
        object->ShapeMaskKept.Clear();
        object->Render(0, nullptr, 0);
        benchmark::DoNotOptimize(object->WorkImage.GetBits());
    }
    CountPictures(state);
}

void BM_ShapeMask(benchmark::State& state)
{
    auto object = MakeShape(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const int builder = object->Type == OBJ_BEZIER ? CDrawObject::MaskOutline : CDrawObject::MaskPath;
    std::vector<BYTE> mask(static_cast<size_t>(object->Box.m_widthInt + object->Box.m_border2) *
                           (object->Box.m_heightInt + object->Box.m_border2));
    const bool surface = state.range(2) != 0;
    for (auto _ : state) {
        if (surface)
            object->BuildSurfaceMask(mask.data(), builder);
        else if (builder == CDrawObject::MaskOutline)
            object->BuildOutlineMask(mask.data());
        else
            object->BuildPathMask(mask.data());
        benchmark::DoNotOptimize(mask.data());
    }
    state.counters["factor"] = object->GetMaskFactor(builder);
    CountPictures(state);
}

void Sides(benchmark::internal::Benchmark* b)
{
    for (int kind : {0, 1, 2, 3, 4, 5})
        for (int side : {400, 800, 1150, 1600})
            b->Args({kind, side});
}

void SidesAndRoutes(benchmark::internal::Benchmark* b)
{
    for (int kind : {0, 1, 2, 3, 4, 5})
        for (int side : {400, 800, 1150, 1600})
            for (int route : {0, 1})
                b->Args({kind, side, route});
}

} // namespace

BENCHMARK(BM_ShapePicture)->Apply(Sides)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShapeMask)->Apply(SidesAndRoutes)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
