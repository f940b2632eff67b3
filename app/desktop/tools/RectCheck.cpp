// RectCheck: checks the rectangles a run dumped ("dump rects") against the
// window they were drawn in, for the desktop test:
//
// - each dump's screen is the window's size;
// - every rectangle (controls, texts, images, banners, the frame-rate
//   readout, a full-screen ad's close button) lies inside the window;
// - no two controls overlap, unless one holds the other, and on one canvas no
//   text overlaps another text or a control it is not part of (a canvas
//   drawn over another one, a cover, may hide what is below it, as may a
//   picture over the whole window: a popup's dimmer);
// - no banner or medium rectangle covers the frame-rate readout, a control,
//   a text or an element marked to be kept clear of them (the currency
//   labels);
// - every canvas spans the window: a piece as wide as the 1920x1080
//   reference (or as tall) reaches both edges of the window across (or up);
// - on one canvas no picture lies over a control it is not part of, unless
//   it spans the window (a backdrop, a dimmer): the HUD's corners stay apart.
//
//   kickstand_rectcheck WIDTH HEIGHT RUNNER_OUTPUT   (exit 0 when all hold)
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Box {
  std::string kind, path;
  double x = 0, y = 0, w = 0, h = 0;
  int layer = 0;  // full-window pictures drawn before it (a panel over the screen covers what is under it)
};

struct Dump {
  int line = 0;
  int width = 0, height = 0;
  std::vector<Box> boxes;
};

constexpr double kSlack = 0.5;  // pixels: rounding in the dump

bool Overlap(const Box& a, const Box& b) {
  return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h && b.y + kSlack < a.y + a.h;
}

bool Holds(const Box& outer, const Box& inner) { return inner.path.rfind(outer.path + "/", 0) == 0; }

std::string CanvasOf(const Box& b) { return b.path.substr(0, b.path.find('/')); }

bool Readable(const Box& b) { return b.kind == "text" || b.kind == "control" || b.kind == "keepclear"; }

// A frame or a highlight drawn around a control, not over part of it.
bool Around(const Box& outer, const Box& inner) {
  return outer.x <= inner.x + kSlack && outer.y <= inner.y + kSlack && outer.x + outer.w >= inner.x + inner.w - kSlack &&
         outer.y + outer.h >= inner.y + inner.h - kSlack;
}

bool UiPiece(const Box& b) { return Readable(b) || b.kind == "image"; }

// The canvas scaler's Expand rule for the 1920x1080 reference.
double Scale(const Dump& d) { return std::min(d.width / 1920.0, d.height / 1080.0); }

bool SpansWidth(const Dump& d, const Box& b) { return b.x <= kSlack && b.x + b.w >= d.width - kSlack; }
bool SpansHeight(const Dump& d, const Box& b) { return b.y <= kSlack && b.y + b.h >= d.height - kSlack; }

std::string Where(const Dump& d, const Box& b) {
  char buf[96];
  std::snprintf(buf, sizeof buf, " [%.1f %.1f %.1f %.1f] (dump at line %d)", b.x, b.y, b.w, b.h, d.line);
  return b.kind + " " + b.path + buf;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: kickstand_rectcheck WIDTH HEIGHT RUNNER_OUTPUT\n";
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  std::ifstream in(argv[3]);
  if (!in) {
    std::cerr << "cannot read " << argv[3] << "\n";
    return 2;
  }
  std::vector<Dump> dumps;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // "TIME rect KIND X Y W H PATH" or "TIME rect screen W H"
    std::istringstream ss(line);
    std::string time, tag, kind;
    if (!(ss >> time >> tag >> kind) || tag != "rect") continue;
    if (kind == "screen") {
      Dump d;
      d.line = number;
      ss >> d.width >> d.height;
      dumps.push_back(d);
      continue;
    }
    if (dumps.empty()) continue;
    Dump& d = dumps.back();
    Box b;
    b.kind = kind;
    ss >> b.x >> b.y >> b.w >> b.h;
    std::getline(ss >> std::ws, b.path);
    // The dump lists the UI bottom first: a picture over the whole window
    // starts a new layer above everything listed before it.
    b.layer = d.boxes.empty() ? 0 : d.boxes.back().layer;
    if (b.kind == "image" && b.x <= kSlack && b.y <= kSlack && b.x + b.w >= d.width - kSlack && b.y + b.h >= d.height - kSlack)
      ++b.layer;
    d.boxes.push_back(b);
  }
  if (dumps.empty()) {
    std::cerr << "no rectangles were dumped\n";
    return 1;
  }
  int faults = 0;
  auto fault = [&](const std::string& what) {
    std::cerr << what << "\n";
    ++faults;
  };
  for (const Dump& d : dumps) {
    if (d.width != width || d.height != height)
      fault("the screen is " + std::to_string(d.width) + "x" + std::to_string(d.height) + ", the window " +
            std::to_string(width) + "x" + std::to_string(height) + " (dump at line " + std::to_string(d.line) + ")");
    const double s = Scale(d);
    for (const Box& b : d.boxes) {
      if (b.x < -kSlack || b.y < -kSlack || b.x + b.w > width + kSlack || b.y + b.h > height + kSlack)
        fault("off the window: " + Where(d, b));
      if (!UiPiece(b)) continue;
      if (b.w >= 1920 * s - 1 && !SpansWidth(d, b)) fault("as wide as the screen is laid out, yet short of the window's edges: " + Where(d, b));
      if (b.h >= 1080 * s - 1 && !SpansHeight(d, b)) fault("as tall as the screen is laid out, yet short of the window's edges: " + Where(d, b));
    }
    for (size_t i = 0; i < d.boxes.size(); ++i)
      for (size_t j = i + 1; j < d.boxes.size(); ++j) {
        const Box& a = d.boxes[i];
        const Box& b = d.boxes[j];
        bool apart = !Holds(a, b) && !Holds(b, a) && a.layer == b.layer;
        if (a.kind == "control" && b.kind == "control" && apart && Overlap(a, b))
          fault("controls overlap: " + Where(d, a) + " and " + Where(d, b));
        else if (Readable(a) && Readable(b) && (a.kind != "control" || b.kind != "control") && CanvasOf(a) == CanvasOf(b) &&
                 apart && Overlap(a, b))
          fault("texts overlap: " + Where(d, a) + " and " + Where(d, b));
        bool aAd = a.kind == "banner" || a.kind == "mrec", bAd = b.kind == "banner" || b.kind == "mrec";
        bool aClear = a.kind == "keepclear" || a.kind == "readout", bClear = b.kind == "keepclear" || b.kind == "readout";
        bool aShown = aClear || Readable(a), bShown = bClear || Readable(b);
        if (((aAd && bShown) || (bAd && aShown)) && Overlap(a, b))
          fault("a banner covers " + Where(d, aAd ? b : a) + ": " + Where(d, aAd ? a : b));
        // A picture over (or under) a control it is not part of: corners that ran into each other.
        const Box* picture = a.kind == "image" ? &a : b.kind == "image" ? &b : nullptr;
        const Box* control = a.kind == "control" ? &a : b.kind == "control" ? &b : nullptr;
        if (picture && control && apart && CanvasOf(a) == CanvasOf(b) && Overlap(a, b) &&
            !(SpansWidth(d, *picture) && SpansHeight(d, *picture)) && !Around(*picture, *control))
          fault("a picture lies over a control: " + Where(d, *picture) + " and " + Where(d, *control));
      }
  }
  return faults ? 1 : 0;
}
