// FrameBench: CPU time per frame of the real window, split into simulation
// (the engine's frame: behaviours, physics, UI) and rendering (drawing the
// scene and the UI, waiting for the GPU so a software renderer's work counts).
//
//   FrameBench [--scene NAME | --script FILE [--seed N]] [--window WxH] [--frames N] [--warmup N]
//              [--screenshot FILE] [--overlay on]
//              [--quality low|medium|high] [--particle-budget SCREENS]
//              [--render-scale 0.5..1] [--batching on|off] [--cull-distances on|off] [--leave-to SCENE]
//              [--parts on]
//
// Runs the scene at a fixed 60 Hz step with vsync off, then prints the mean,
// median and 95th percentile of both, and the process's CPU time per frame. --scene RenderDemo measures a built-in
// scene of primitives, particles, text and a HUD that needs no game content; --scene TrackBench ten
// bikes with tyre smoke over a full skid-mark ring, --scene ParticleWall 2000 large particles in view;
// --scene CityBench a 2 x 2 km city of 20 000 static objects and 200 cars
// (--batching and --cull-distances switch its merged blocks and distance
// culling off, to compare pictures of the same frame); --leave-to SCENE loads
// SCENE after the measured frames and reports how long that frame took;
// --parts on finishes each part of the drawing (shadow map, opaque, sky,
// transparent, particles, world text, present, UI) before the next and
// reports what each took. --script FILE plays a runner script from the boot
// sequence (as `kickstand --script` does, at the bench's 60 Hz step), so a
// race or a ride is measured as played; the measured frames end early when
// the script does. bench/desktop/race.ks is a ten-racer race with the HUD,
// minimap and mirror.
// KICKSTAND_INSTANCING=off makes the renderer draw repeated meshes one by one.
// Under Mesa's llvmpipe, LP_NUM_THREADS sets how many threads rasterise (all
// cores unless set); LP_NUM_THREADS=2 shows what a 2-core machine gets.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/Desktop.h"
#include "bench/desktop/CityBench.h"
#include "app/desktop/ParticleDraw.h"
#include "app/desktop/SceneRenderer.h"
#include "bench/desktop/TrackBench.h"
#include "app/runner/Runner.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Ui.h"

namespace {

using namespace kick;

// A field of shapes under a sun, with fog, a humming smoke plume and a sign:
// every kind of thing the renderer draws, in numbers like a play scene's.
void BuildRenderDemo() {
  RenderSettings::Reset();
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Exponential;
  RenderSettings::fogDensity = 0.004f;
  RenderSettings::fogColor = {0.72f, 0.8f, 0.9f, 1};
  auto* cam = GameObject::Create("Main Camera");
  cam->tag("MainCamera");
  cam->transform().position({0, 6, -18});
  cam->transform().eulerAngles({14, 0, 0});
  cam->AddComponent<Camera>();
  cam->AddComponent<AudioListener>();
  auto* sun = GameObject::Create("Sun");
  sun->transform().eulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  auto* ground = GameObject::Create("Ground");
  ground->transform().localScale({300, 1, 300});
  ground->AddComponent<MeshRenderer>(PrimitiveType::Plane, Color{0.36f, 0.55f, 0.3f, 1});
  const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder};
  for (int z = 0; z < 20; ++z)
    for (int x = -10; x <= 10; ++x) {
      auto* g = GameObject::Create("Prop");
      int k = (x + 10 + z) % 4;
      g->transform().position({x * 6.0f, k == 0 ? 0.5f : 1.0f, z * 8.0f});
      g->transform().eulerAngles({0, static_cast<float>(x * 17 + z * 31), 0});
      Color c{0.3f + 0.035f * static_cast<float>(x + 10), 0.25f + 0.03f * static_cast<float>(z), 0.7f - 0.03f * static_cast<float>(z), 1};
      g->AddComponent<MeshRenderer>(shapes[k], c);
    }
  auto* glass = GameObject::Create("Glass");
  glass->transform().position({-3, 1.5f, 0});
  glass->transform().localScale({3, 3, 0.2f});
  glass->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{0.4f, 0.7f, 1, 0.4f});
  auto* smoke = GameObject::Create("Smoke");
  smoke->transform().position({3, 0.2f, 0});
  smoke->transform().eulerAngles({-90, 0, 0});
  auto* ps = smoke->AddComponent<ParticleSystem>();
  ps->emissionRate = 60;
  ps->startLifetime = 3;
  ps->startSpeed = 2;
  ps->startSize = 0.8f;
  ps->endSize = 2.5f;
  ps->startColor = {0.9f, 0.9f, 0.9f, 0.6f};
  auto* hum = smoke->AddComponent<AudioSource>();
  hum->clip = AudioClip::Load("Engine");
  hum->loop = true;
  hum->spatialBlend = 1;
  hum->minDistance = 5;
  hum->Play();
  // A HUD over it: every kind of UI element the front end draws.
  auto* canvas = GameObject::Create("HUD");
  canvas->AddComponent<Canvas>();
  auto element = [&](const char* name, Rect r) {
    auto* g = GameObject::Create(name, &canvas->transform());
    return std::pair<GameObject*, Rect>{g, r};
  };
  {
    auto [g, r] = element("Speedo", {1650, 780, 220, 220});
    auto* img = g->AddComponent<Image>();
    img->rect = r;
    img->color = {1, 0.6f, 0.1f, 0.9f};
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillAmount(0.7f);
  }
  {
    auto [g, r] = element("Nitro", {60, 980, 500, 40});
    auto* back = g->AddComponent<Image>();
    back->rect = r;
    back->color = {0, 0, 0, 0.5f};
    auto [f, fr] = element("NitroFill", {60, 980, 500, 40});
    auto* fill = f->AddComponent<Image>();
    fill->rect = fr;
    fill->color = {0.2f, 0.8f, 1, 1};
    fill->type = Image::Type::Filled;
    fill->fillAmount(0.45f);
  }
  {
    auto [g, r] = element("Volume", {60, 880, 500, 60});
    auto* slider = g->AddComponent<Slider>();
    slider->rect = r;
    slider->value(0.6f);
    auto [t, tr] = element("Sound", {60, 780, 60, 60});
    t->AddComponent<Toggle>()->rect = tr;
    t->GetComponent<Toggle>()->isOn(true);
    auto [n, nr] = element("Name", {160, 780, 400, 60});
    auto* field = n->AddComponent<InputField>();
    field->rect = nr;
    field->text("Rider One");
    auto [l, lr] = element("Title", {660, 960, 600, 80});
    auto* label = l->AddComponent<Text>("Lap 1/3  00:42.17");
    label->rect = lr;
    label->fontSize = 48;
  }
  auto* sign = GameObject::Create("Sign");
  sign->transform().position({0, 4, 6});
  auto* text = sign->AddComponent<TextMesh>("KICKSTAND");
  text->color = Color::Yellow();
}

float Percentile(std::vector<float> v, float p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * static_cast<float>(v.size() - 1) + 0.5f);
  return v[std::min(i, v.size() - 1)];
}

float Mean(const std::vector<float>& v) {
  double s = 0;
  for (float x : v) s += x;
  return v.empty() ? 0 : static_cast<float>(s / static_cast<double>(v.size()));
}

}  // namespace

int main(int argc, char** argv) {
  RunnerOptions o;
  o.scene = "TestGround";
  o.quiet = true;
  int frames = 600, warmup = 120;
  bool overlay = false;
  bool parts = false;
  std::string quality = "high";
  citybench::Options city;
  std::string leaveTo;
  float renderScale = 1;
  bool sceneGiven = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--scene") o.scene = v, sceneGiven = true;
    else if (k == "--script") o.script = v;
    else if (k == "--seed") o.seed = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10));
    else if (k == "--frames") frames = std::max(1, std::atoi(v.c_str()));
    else if (k == "--warmup") warmup = std::max(0, std::atoi(v.c_str()));
    else if (k == "--window" && std::sscanf(v.c_str(), "%dx%d", &o.windowWidth, &o.windowHeight) == 2) {
    } else if (k == "--data-dir") o.dataDir = v;
    else if (k == "--screenshot") o.screenshot = v;
    else if (k == "--overlay") overlay = v == "1" || v == "on";
    else if (k == "--parts") parts = v == "1" || v == "on";
    else if (k == "--quality" && (v == "low" || v == "medium" || v == "high")) quality = v;
    else if (k == "--batching") city.batching = v == "on";
    else if (k == "--leave-to") leaveTo = v;
    else if (k == "--cull-distances") city.cullDistances = v == "on";
    else if (k == "--render-scale") renderScale = static_cast<float>(std::atof(v.c_str()));
    else if (k == "--particle-budget") desktop::SetParticleFillBudget(static_cast<float>(std::atof(v.c_str())));
    else {
      std::cerr << "FrameBench: unknown option " << k << "\n";
      return 2;
    }
  }
  // A script starts where the game starts, unless a scene is named.
  if (!o.script.empty() && !sceneGiven) o.scene.clear();
  if (o.scene == "RenderDemo") SceneManager::Register("RenderDemo", BuildRenderDemo);
  if (o.scene == "CityBench") citybench::Register(city);
  kick::bench::RegisterTrackBenchScenes();
  Runner runner(o, std::cout, std::cerr);
  if (!runner.Boot()) return 1;

  std::vector<DesktopFrameSample> samples;
  DesktopOptions d;
  d.width = o.windowWidth;
  d.height = o.windowHeight;
  d.vsync = false;
  d.fixedDeltaTime = 1.0f / 60.0f;
  d.samples = &samples;
  d.screenshot = o.screenshot;
  d.debugOverlay = overlay;
  d.timeParts = parts;
  d.quality = quality;
  d.renderScale = renderScale;
  int n = 0;
  // The whole process's CPU time over the measured frames: the rasteriser's
  // threads included, and steadier than wall time on a busy machine.
  std::clock_t cpuStart = 0, cpuEnd = 0;
  // With --leave-to, one more frame loads that scene: its wall time is the
  // cost of leaving the measured one (destroying everything in it) and
  // building the next.
  double leaveMs = -1;
  d.frame = [&](float dt) {
    if (n == warmup) cpuStart = std::clock();
    bool more = runner.Frame(dt) && ++n < warmup + frames;
    if (!more) {
      cpuEnd = std::clock();
      if (!leaveTo.empty() && leaveMs < 0) {
        SceneManager::LoadScene(leaveTo);
        auto t0 = std::chrono::steady_clock::now();
        runner.Frame(dt);
        leaveMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      }
    }
    return more;
  };
  int rc = RunDesktop(d);
  runner.Shutdown();
  if (rc != 0) return rc;
  if (static_cast<int>(samples.size()) <= warmup) {
    std::cerr << "FrameBench: the run ended after " << samples.size() << " frames\n";
    return 1;
  }
  std::vector<float> sim, render, frame, draws, tris, uiDraws;
  for (size_t i = static_cast<size_t>(warmup); i < samples.size(); ++i) {
    sim.push_back(samples[i].simulationMs);
    render.push_back(samples[i].renderMs);
    frame.push_back(samples[i].simulationMs + samples[i].renderMs);
    draws.push_back(static_cast<float>(samples[i].drawCalls));
    tris.push_back(static_cast<float>(samples[i].triangles));
    uiDraws.push_back(static_cast<float>(samples[i].uiDrawCalls));
  }
  if (!o.script.empty()) std::printf("FrameBench script=\"%s\"\n", o.script.c_str());
  std::printf("FrameBench scene=\"%s\" window=%dx%d quality=%s render-scale=%.2f particle-budget=%.1f frames=%zu\n",
              o.scene.c_str(), o.windowWidth, o.windowHeight, quality.c_str(), renderScale, desktop::ParticleFillBudget(), sim.size());
  std::printf("  simulation ms: mean %.3f  median %.3f  p95 %.3f\n", Mean(sim), Percentile(sim, 0.5f), Percentile(sim, 0.95f));
  std::printf("  rendering  ms: mean %.3f  median %.3f  p95 %.3f\n", Mean(render), Percentile(render, 0.5f), Percentile(render, 0.95f));
  std::printf("  frame      ms: mean %.3f  median %.3f  p95 %.3f\n", Mean(frame), Percentile(frame, 0.5f), Percentile(frame, 0.95f));
  std::printf("  per frame: draw calls %.0f  triangles %.0f  UI draw calls %.0f (means)\n", Mean(draws), Mean(tris), Mean(uiDraws));
  std::vector<float> thread;
  for (size_t i = static_cast<size_t>(warmup); i < samples.size(); ++i) thread.push_back(samples[i].sceneThreadMs);
  std::printf("  main thread's processor time drawing the scene: mean %.3f ms (the driver's vertex work included)\n", Mean(thread));
  if (parts) {
    // Each part finished before the next: the sum is a little over the
    // frame, but what each part costs shows.
    std::printf("  parts ms (means):");
    for (size_t p = 0; p < DesktopFrameSample{}.partMs.size(); ++p) {
      std::vector<float> v;
      for (size_t i = static_cast<size_t>(warmup); i < samples.size(); ++i) v.push_back(samples[i].partMs[p]);
      const bool ui = p + 1 == DesktopFrameSample{}.partMs.size();
      std::printf("%s %s %.2f", p ? "," : "", ui ? "UI" : desktop::SceneRenderer::PhaseName(static_cast<int>(p)), Mean(v));
    }
    std::printf("\n  parts' pixels that passed the depth test (thousands, means):");
    for (int p = 0; p < desktop::SceneRenderer::kPhaseCount; ++p) {
      std::vector<float> v;
      for (size_t i = static_cast<size_t>(warmup); i < samples.size(); ++i) v.push_back(static_cast<float>(samples[i].partPixels[static_cast<size_t>(p)]));
      std::printf("%s %s %.0f", p ? "," : "", desktop::SceneRenderer::PhaseName(p), Mean(v) / 1000);
    }
    std::printf("\n");
  }
  if (leaveMs >= 0) std::printf("  scene change to \"%s\": %.1f ms (the frame that leaves)\n", leaveTo.c_str(), leaveMs);
  std::printf("  process CPU ms per frame (all threads): %.3f\n",
              1000.0 * static_cast<double>(cpuEnd - cpuStart) / CLOCKS_PER_SEC / static_cast<double>(std::max(1, frames)));
  return 0;
}
