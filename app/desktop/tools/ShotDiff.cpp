// ShotDiff: checks screenshots for the desktop test. Each file must hold a
// picture (not one flat colour), and every pair must differ.
//
//   kickstand_shotdiff A.png B.png ...   (exit 0 when all hold)
//   kickstand_shotdiff --same A.png B.png   (exit 0 when the two are identical;
//                                            else prints how many pixels differ and by how much)
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
};

bool Read(const char* path, Picture& p) {
  int n = 0;
  unsigned char* data = stbi_load(path, &p.w, &p.h, &n, 3);
  if (!data) return false;
  p.rgb.assign(data, data + static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 3);
  stbi_image_free(data);
  return true;
}

// Share of pixels that differ from the most common colour's neighbourhood,
// measured as the spread of luminance.
double Spread(const Picture& p) {
  double sum = 0, sq = 0;
  const size_t n = p.rgb.size() / 3;
  for (size_t i = 0; i < n; ++i) {
    double l = 0.299 * p.rgb[3 * i] + 0.587 * p.rgb[3 * i + 1] + 0.114 * p.rgb[3 * i + 2];
    sum += l;
    sq += l * l;
  }
  double mean = sum / static_cast<double>(n);
  return std::sqrt(std::max(0.0, sq / static_cast<double>(n) - mean * mean));
}

double MeanDifference(const Picture& a, const Picture& b) {
  if (a.w != b.w || a.h != b.h) return 255;
  double d = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) d += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
  return d / static_cast<double>(a.rgb.size());
}

}  // namespace

// The same view drawn two ways must give the same picture.
int Same(const char* pathA, const char* pathB) {
  Picture a, b;
  if (!Read(pathA, a) || !Read(pathB, b)) {
    std::printf("not readable PNGs: %s, %s\n", pathA, pathB);
    return 1;
  }
  if (a.w != b.w || a.h != b.h) {
    std::printf("sizes differ: %dx%d vs %dx%d\n", a.w, a.h, b.w, b.h);
    return 1;
  }
  size_t differ = 0;
  int most = 0;
  for (size_t i = 0; i < a.rgb.size(); i += 3) {
    int d = 0;
    for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(static_cast<int>(a.rgb[i + c]) - static_cast<int>(b.rgb[i + c])));
    if (d > 0) ++differ;
    most = std::max(most, d);
  }
  std::printf("%s vs %s: %zu of %zu pixels differ, by at most %d\n", pathA, pathB, differ, a.rgb.size() / 3, most);
  return differ == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--same") return Same(argv[2], argv[3]);
  std::vector<Picture> pics(static_cast<size_t>(argc > 1 ? argc - 1 : 0));
  bool ok = argc > 1;
  for (int i = 1; i < argc; ++i) {
    Picture& p = pics[static_cast<size_t>(i - 1)];
    if (!Read(argv[i], p)) {
      std::printf("%s: not a readable PNG\n", argv[i]);
      ok = false;
      continue;
    }
    double spread = Spread(p);
    std::printf("%s: %dx%d, luminance spread %.1f\n", argv[i], p.w, p.h, spread);
    if (spread < 4) {
      std::printf("%s: blank (one flat colour)\n", argv[i]);
      ok = false;
    }
  }
  for (int i = 1; i < argc; ++i)
    for (int j = i + 1; j < argc; ++j) {
      double d = MeanDifference(pics[static_cast<size_t>(i - 1)], pics[static_cast<size_t>(j - 1)]);
      std::printf("%s vs %s: mean difference %.1f\n", argv[i], argv[j], d);
      if (d < 2) {
        std::printf("%s and %s show the same picture\n", argv[i], argv[j]);
        ok = false;
      }
    }
  return ok ? 0 : 1;
}
