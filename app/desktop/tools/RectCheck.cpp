// RectCheck: checks the rectangles a run dumped ("dump rects") against the
// window they were drawn in, for the desktop test:
//
// - each dump's screen is the window's size;
// - every rectangle (controls, texts, images, banners, the frame-rate
//   readout, a full-screen ad's close button) lies inside the window;
// - no two controls overlap, unless one holds the other, and on one canvas no
//   text overlaps another text or a control it is not part of (a canvas
//   drawn over another one, a cover, may hide what is below it);
// - no banner or medium rectangle covers the frame-rate readout or an element
//   marked to be kept clear of them (the currency labels).
//
//   kickstand_rectcheck WIDTH HEIGHT RUNNER_OUTPUT   (exit 0 when all hold)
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
    Box b;
    b.kind = kind;
    ss >> b.x >> b.y >> b.w >> b.h;
    std::getline(ss >> std::ws, b.path);
    dumps.back().boxes.push_back(b);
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
    for (const Box& b : d.boxes) {
      if (b.x < -kSlack || b.y < -kSlack || b.x + b.w > width + kSlack || b.y + b.h > height + kSlack)
        fault("off the window: " + Where(d, b));
    }
    for (size_t i = 0; i < d.boxes.size(); ++i)
      for (size_t j = i + 1; j < d.boxes.size(); ++j) {
        const Box& a = d.boxes[i];
        const Box& b = d.boxes[j];
        bool apart = !Holds(a, b) && !Holds(b, a);
        if (a.kind == "control" && b.kind == "control" && apart && Overlap(a, b))
          fault("controls overlap: " + Where(d, a) + " and " + Where(d, b));
        else if (Readable(a) && Readable(b) && (a.kind != "control" || b.kind != "control") && CanvasOf(a) == CanvasOf(b) &&
                 apart && Overlap(a, b))
          fault("texts overlap: " + Where(d, a) + " and " + Where(d, b));
        bool aAd = a.kind == "banner" || a.kind == "mrec", bAd = b.kind == "banner" || b.kind == "mrec";
        bool aClear = a.kind == "keepclear" || a.kind == "readout", bClear = b.kind == "keepclear" || b.kind == "readout";
        if (((aAd && bClear) || (bAd && aClear)) && Overlap(a, b))
          fault("a banner covers " + Where(d, aAd ? b : a) + ": " + Where(d, aAd ? a : b));
      }
  }
  return faults ? 1 : 0;
}
