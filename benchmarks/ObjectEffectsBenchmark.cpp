// Full renders of a 400 x 400 drawable object with one heavy effect each
// (bevel, lights, paint-style layer), in renders per second.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "core/CAppServices.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "objects/CTextureBank.h"

namespace {

constexpr int kSide = 400;

// The bank the program's start-up would publish.
CTextureBank& Bank()
{
    // The bank is built on the first call and lives until the program ends. Each call sets the
    // shared pointer again, so a texture case has to come through here before its first render.
    // The plain, bevel and light cases never call it themselves.
    static CTextureBank bank;
    CAppServices::m_pTextureBank = &bank;
    return bank;
}

std::unique_ptr<CDrawObject> MakeEllipse()
{
    auto object = std::make_unique<CDrawObject>();
    object->Type = OBJ_BEZIER;
    object->Outline.MakeEllipse();
    object->FillColor = RGB(200, 120, 60);
    // The margin is asked of the object itself, so the type and outline are set first.
    object->Box.SetOuter(0, 0, kSide, kSide, object->GetOutlineMargin());
    return object;
}

// A texture of grey noise saved beside the benchmark and put into the bank.
void BankNoiseTexture(const wchar_t* name, int width, int height, const wchar_t* category)
{
    std::vector<BYTE> rgb(static_cast<size_t>(width) * height * 3);
    unsigned x = 12345;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        // The unsigned product wraps modulo 2^32, and the top byte is taken because the low bits
        // of such a generator repeat after short periods. The fixed start value gives the same
        // texels on every run.
        x = x * 1664525u + 1013904223u;
        rgb[i] = rgb[i + 1] = rgb[i + 2] = static_cast<BYTE>(x >> 24);
    }
    // Zeroed so that, if the temporary folder cannot be read, the path falls back to the bare name
    // in the current directory.
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const CString path = CString(folder) + name;
    CISImageEx image;
    image.SetRGB(rgb.data(), width, height);
    image.SaveFile(path, CISImageEx::typeBMP);
    int w = 0, h = 0;
    // The bank loads by full path, while the objects name the texture by its bare file name. The
    // file is deleted right after loading.
    Bank().LoadTexture(path, w, h, category, FALSE);
    ::DeleteFileW(path);
}

void Run(benchmark::State& state, CDrawObject& object)
{
    // One object is rendered again and again, so callers must finish setting it up before this
    // call. Reading the picture's bits keeps the result in use for the optimiser.
    for (auto _ : state) {
        object.Render(0, nullptr, 0);
        benchmark::DoNotOptimize(object.WorkImage.GetBits());
    }
    state.counters["renders/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderPlain(benchmark::State& state)
{
    auto object = MakeEllipse();
    Run(state, *object);
}

void BM_RenderBevel(benchmark::State& state)
{
    auto object = MakeEllipse();
    object->BevelType = static_cast<int>(state.range(0));
    object->BevelWidth = 24;
    Run(state, *object);
}

void BM_RenderLights(benchmark::State& state)
{
    auto object = MakeEllipse();
    object->BevelType = SMOOTH;
    object->BevelWidth = 24;
    object->LightsOn = 1;
    const int types[] = {CLightItem::Ambient, CLightItem::Directional, CLightItem::Point, CLightItem::Spot};
    // The types are taken in turn: argument 1 gives an ambient light alone, argument 4 gives one
    // of each.
    for (int i = 0; i < state.range(0); ++i) {
        auto* light = new CLightItem;
        light->m_type = types[i % 4];
        light->m_intensity = 0.6;
        light->m_cone = 0.6;
        object->Lights.AddLight(light);
    }
    Run(state, *object);
}

void BM_RenderPaintLayer(benchmark::State& state)
{
    BankNoiseTexture(L"BenchBrush.bmp", 120, 24, L"BRS");
    BankNoiseTexture(L"BenchPaper.bmp", 256, 256, L"PPR");
    auto object = MakeEllipse();
    object->NPR_Pen_on = 1;
    object->NPR_Fill_on = 1;
    object->NPRPen = L"BenchBrush.bmp";
    object->NPRPaper = L"BenchPaper.bmp";
    object->NPRPaperMode = static_cast<int>(state.range(0));
    Run(state, *object);
    // The library may call this function several times while it settles on an iteration count.
    // Clearing the bank lets each call load its textures into an empty one.
    Bank().Clear();
}

// One object over a full-HD canvas in the factory Watercolour look (paint
// type 2, two stages, smear 3, darkened outline), in megapixels a second.
void BM_RenderWatercolourFullHd(benchmark::State& state)
{
    BankNoiseTexture(L"BenchBrush.bmp", 120, 24, L"BRS");
    BankNoiseTexture(L"BenchPaper.bmp", 256, 256, L"PPR");
    auto object = std::make_unique<CDrawObject>();
    object->Type = OBJ_BEZIER;
    object->Outline.MakeEllipse();
    object->FillColor = RGB(200, 120, 60);
    // MakeEllipse() fixes a square box of kSide, so this case builds its own object to get the
    // full-HD size.
    object->Box.SetOuter(0, 0, 1920, 1080, object->GetOutlineMargin());
    object->NPR_Pen_on = 1;
    object->NPR_Fill_on = 1;
    object->NPRPen = L"BenchBrush.bmp";
    object->NPRPaper = L"BenchPaper.bmp";
    object->NPRPaperMode = 2;
    object->NPRMultistage = 1;
    object->NPRPenSize = 1.0f;
    object->NPRBlurTexture = 3;
    object->NPRPenColor = -2;
    object->UseFColor = 2;
    object->m_NPRUseLayertransp = 1;
    Run(state, *object);
    // Counts the whole canvas, not just the ellipse: 2.0736 megapixels a render, so 10 renders in
    // 2 seconds report about 10.4. It stands beside the "renders/s" that Run() has already set.
    state.counters["MPix"] =
        benchmark::Counter(1920.0 * 1080.0 / 1e6 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Bank().Clear();
}

} // namespace

BENCHMARK(BM_RenderPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBevel)
    ->Arg(SMOOTH)
    ->Arg(SMOOTH_WARP)
    ->Arg(BEVEL_3DBALL)
    ->Arg(BEVEL_EXTRUDE)
    ->Arg(BEVEL_BACKLIGHTZOOM)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLights)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPaintLayer)->Arg(COLORWASH)->Arg(COLOREDINK)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderWatercolourFullHd)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
