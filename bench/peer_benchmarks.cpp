// The peers of the solid-mesh redraw, drawing the very screen polygons the
// program draws, projected beforehand: SDL2's software renderer, Cairo without
// antialiasing, and the floor of writing each triangle's pixels into memory.
#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "benchmarks.h"

namespace veltrix::bench {

namespace {

// Colour 15 of the shade palette (19, 61, 61 in six bits) on a black fill, as
// "Solid Mesh Surface" draws.
constexpr std::uint8_t kOutlineRed = 19 * 255 / 63;
constexpr std::uint8_t kOutlineGreenBlue = 61 * 255 / 63;
constexpr int kOutlineColour = 15;

// A horizontal run of pixels of one colour on the page.
struct Span {
  std::uint32_t offset;
  std::uint16_t length;
  std::uint8_t colour;
};

// Pixel centres, so that every peer samples the pixels the program fills.
float Centre(int coordinate) { return static_cast<float>(coordinate) + 0.5f; }

struct SdlCanvas {
  SdlCanvas(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(surface == nullptr ? nullptr : SDL_CreateSoftwareRenderer(surface)) {}
  ~SdlCanvas() {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// False when the renderer refused a call, so that no figure stands for a
// drawing that did not happen.
bool DrawWithSdl(SDL_Renderer* renderer, const Polygons& polygons) {
  bool drawn = true;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, kOutlineRed, kOutlineGreenBlue, kOutlineGreenBlue, 255);
  const SDL_Color black{0, 0, 0, 255};
  for (const auto& polygon : polygons) {
    SDL_Vertex vertices[3];
    SDL_Point outline[4];
    for (int k = 0; k < 3; ++k) {
      vertices[k] = {{Centre(polygon[k].x), Centre(polygon[k].y)}, black, {0, 0}};
      outline[k] = {polygon[k].x, polygon[k].y};
    }
    outline[3] = outline[0];
    drawn = SDL_RenderGeometry(renderer, nullptr, vertices, 3, nullptr, 0) == 0 && drawn;
    drawn = SDL_RenderDrawLines(renderer, outline, 4) == 0 && drawn;
  }
  return SDL_RenderFlush(renderer) == 0 && drawn;
}

// What every peer draws, worked out once when the benchmarks are registered.
struct PeerScene {
  const Workload* workload;
  int width;
  int height;
  Polygons polygons;
  std::vector<Span> spans;
};

void AddSceneCounters(benchmark::State& state, const PeerScene& scene) {
  AddMeshCounters(state, *scene.workload);
  state.counters["drawn"] = static_cast<double>(scene.polygons.size());
}

void PeerSdl(benchmark::State& state, const PeerScene& scene) {
  SdlCanvas canvas(scene.width, scene.height);
  if (canvas.renderer == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  for (auto _ : state) {
    if (!DrawWithSdl(canvas.renderer, scene.polygons)) {
      state.SkipWithError(SDL_GetError());
      return;
    }
  }
  AddSceneCounters(state, scene);
}

void DrawWithCairo(cairo_t* cairo, cairo_surface_t* surface, const Polygons& polygons) {
  cairo_set_source_rgb(cairo, 0, 0, 0);
  cairo_paint(cairo);
  for (const auto& polygon : polygons) {
    cairo_move_to(cairo, Centre(polygon[0].x), Centre(polygon[0].y));
    cairo_line_to(cairo, Centre(polygon[1].x), Centre(polygon[1].y));
    cairo_line_to(cairo, Centre(polygon[2].x), Centre(polygon[2].y));
    cairo_close_path(cairo);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    cairo_fill_preserve(cairo);
    cairo_set_source_rgb(cairo, kOutlineRed / 255.0, kOutlineGreenBlue / 255.0, kOutlineGreenBlue / 255.0);
    cairo_stroke(cairo);
  }
  cairo_surface_flush(surface);
}

void PeerCairo(benchmark::State& state, const PeerScene& scene) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, scene.width, scene.height), cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), cairo_destroy);
  cairo_set_antialias(cairo.get(), CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cairo.get(), 1.0);
  for (auto _ : state) DrawWithCairo(cairo.get(), surface.get(), scene.polygons);
  AddSceneCounters(state, scene);
}

// Finds the pixels the program writes for each triangle by drawing it alone on
// a clear scratch page (fill 1, outline 2), reading back its runs in screen
// order, and drawing it again in colour 0.
std::vector<Span> TriangleSpans(const Polygons& polygons) {
  platform::testing_support::ScriptedHostLink host;
  platform::PcConfig config;
  platform::Pc pc(config, host);
  for (const platform::DriverImage& image : platform::BuiltInDriverImages()) pc.graphics.RegisterBGIdriver(image);
  int driver = platform::kVga;
  int mode = 1;
  pc.graphics.InitGraph(driver, mode, "");
  const int width = pc.graphics.GetMaxX() + 1;
  const int height = pc.graphics.GetMaxY() + 1;
  std::vector<Span> spans;
  for (const auto& polygon : polygons) {
    pc.graphics.SetColor(2);
    pc.graphics.SetFillStyle(1, 1);
    pc.graphics.FillPoly(3, polygon.data());
    const auto [left, right] = std::minmax({polygon[0].x, polygon[1].x, polygon[2].x});
    const auto [top, bottom] = std::minmax({polygon[0].y, polygon[1].y, polygon[2].y});
    for (int y = std::max(top, 0); y <= std::min(bottom, height - 1); ++y) {
      int x = std::max(left, 0);
      const int end = std::min(right, width - 1);
      while (x <= end) {
        const std::uint8_t pixel = pc.graphics.PixelIndex(0, x, y);
        const int start = x;
        while (x <= end && pc.graphics.PixelIndex(0, x, y) == pixel) ++x;
        if (pixel == 0) continue;
        spans.push_back({static_cast<std::uint32_t>(y * width + start), static_cast<std::uint16_t>(x - start),
                         static_cast<std::uint8_t>(pixel == 2 ? kOutlineColour : 0)});
      }
    }
    pc.graphics.SetColor(0);
    pc.graphics.SetFillStyle(1, 0);
    pc.graphics.FillPoly(3, polygon.data());
  }
  return spans;
}

void FloorRedraw(benchmark::State& state, const PeerScene& scene) {
  std::vector<std::uint8_t> page(static_cast<std::size_t>(scene.width) * scene.height);
  std::size_t pixels = 0;
  for (const Span& span : scene.spans) pixels += span.length;
  for (auto _ : state) {
    std::memset(page.data(), 0, page.size());
    for (const Span& span : scene.spans) std::memset(page.data() + span.offset, span.colour, span.length);
    benchmark::DoNotOptimize(page.data());
    benchmark::ClobberMemory();
  }
  AddSceneCounters(state, scene);
  state.counters["spans"] = static_cast<double>(scene.spans.size());
  state.counters["pixels"] = static_cast<double>(pixels);
}

// One arrow-key turn of ours (rotate, sort, clear, draw) and SDL2's drawing
// of the same polygons, in turns; the turn starts from the largest mesh each
// time, and its copy back is not timed.
void RotateAndRedrawBesideSdl(benchmark::State& state, const PeerScene& scene, Workload* workload) {
  SdlCanvas canvas(scene.width, scene.height);
  if (canvas.renderer == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  Program& program = workload->program;
  SetDefaultDisplayMode(program.display);
  SetRightArrowTurn(program.view);
  TimeInTurns(
      state, [&] { RestoreMesh(workload->finished, program.surface); },
      [&] {
        RotateAndRedraw(program);
        return true;
      },
      [&] { return DrawWithSdl(canvas.renderer, scene.polygons); }, "ours_us", "sdl_us", "sdl_per_ours",
      "SDL2 refused a call");
  RestoreMesh(workload->finished, program.surface);
  AddSceneCounters(state, scene);
}

}  // namespace

void RegisterPeerBenchmarks(Workload& workload) {
  const platform::Graphics& graphics = workload.pc.graphics;
  auto scene = std::make_shared<PeerScene>();
  scene->workload = &workload;
  scene->width = graphics.GetMaxX() + 1;
  scene->height = graphics.GetMaxY() + 1;
  scene->polygons = ShownPolygons(workload.program);
  scene->spans = TriangleSpans(scene->polygons);
  using Peer = void (*)(benchmark::State&, const PeerScene&);
  const std::pair<const char*, Peer> peers[] = {
      {"PeerSdl/", PeerSdl}, {"PeerCairo/", PeerCairo}, {"FloorRedraw/", FloorRedraw}};
  for (const auto& [prefix, peer] : peers) {
    // Copied into a name of its own: clang before 16 cannot capture a structured binding.
    benchmark::RegisterBenchmark((prefix + workload.name).c_str(), [scene, run = peer](benchmark::State& state) {
      run(state, *scene);
    })->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark(("RotateAndRedrawBesideSdl/" + workload.name).c_str(), [scene, &workload](
                                                                                          benchmark::State& state) {
    RotateAndRedrawBesideSdl(state, *scene, &workload);
  })->Unit(benchmark::kMicrosecond);
}

}  // namespace veltrix::bench
