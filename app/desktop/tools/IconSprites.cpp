// The icons: the currencies (coin, diamond, video coin), lock, star, trophy,
// medal, and the controls' marks (settings, pause, camera, nitro,
// steering). 64 pixels a side at 1x, 128 at 2x (NAME_2x). The currencies,
// awards and nitro keep their own colours; the control marks are white so a
// button's label colour paints them.
#include "app/desktop/tools/SkinSprites.h"

namespace sprites {

namespace {

constexpr float kPi = 3.14159265f;

// Every icon is drawn on a 64-unit square; `k` pixels a unit.
struct Icon {
  explicit Icon(float k) : k(k), c(static_cast<int>(64 * k), static_cast<int>(64 * k)) {}
  float k;
  Canvas c;
  void Circle(float x, float y, float r, Rgba col) { c.Circle(x * k, y * k, r * k, col); }
  void Ring(float x, float y, float r0, float r1, Rgba col) { c.Ring(x * k, y * k, r0 * k, r1 * k, col); }
  void Rect(float x0, float y0, float x1, float y1, Rgba col) { c.Rect(x0 * k, y0 * k, x1 * k, y1 * k, col); }
  void Round(float x0, float y0, float x1, float y1, float r, Rgba col) {
    c.RoundRect(x0 * k, y0 * k, x1 * k, y1 * k, r * k, col);
  }
  void Line(float ax, float ay, float bx, float by, float hw, Rgba col) { c.Line(ax * k, ay * k, bx * k, by * k, hw * k, col); }
  void Star(float x, float y, float r, Rgba col) { c.Star(x * k, y * k, r * k, col); }
  // A filled polygon (points in order, units).
  void Polygon(std::vector<std::pair<float, float>> pts, Rgba col) {
    for (auto& p : pts) p = {p.first * k, p.second * k};
    c.Fill([pts](float x, float y) {
      bool in = false;
      for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        auto [xi, yi] = pts[i];
        auto [xj, yj] = pts[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
      }
      return in;
    }, col);
  }
};

Canvas Coin(float k) {
  Icon i(k);
  i.Circle(32, 30, 28, Hex(0xA86F08));  // the rim's edge, seen a little from below
  i.Circle(32, 33, 28, Hex(0xE8A317));
  i.Circle(32, 33, 22, Hex(0xFFD43B));
  i.Ring(32, 33, 22, 23.5f, Hex(0xB8860B));
  i.Star(32, 33, 13, Hex(0xE8A317));
  i.Circle(22, 44, 4, Rgba{1, 1, 1, 0.55f});  // a glint
  return i.c;
}

Canvas Diamond(float k) {
  Icon i(k);
  i.Polygon({{32, 4}, {60, 40}, {50, 54}, {14, 54}, {4, 40}}, Hex(0x1C7ED6));
  i.Polygon({{32, 4}, {46, 40}, {32, 54}, {18, 40}}, Hex(0x4DABF7));
  i.Polygon({{4, 40}, {60, 40}, {50, 54}, {14, 54}}, Hex(0x74C0FC));
  i.Polygon({{18, 40}, {32, 54}, {46, 40}}, Hex(0xA5D8FF));
  i.Line(32, 4, 32, 54, 0.6f, Rgba{1, 1, 1, 0.5f});
  return i.c;
}

// A coin with a play mark: what watching a video pays.
Canvas VideoCoin(float k) {
  Icon i(k);
  i.Circle(32, 30, 28, Hex(0x5F3DC4));
  i.Circle(32, 33, 28, Hex(0x845EF7));
  i.Circle(32, 33, 22, Hex(0xB197FC));
  i.Polygon({{25, 21}, {25, 45}, {45, 33}}, kWhite);
  return i.c;
}

Canvas Lock(float k) {
  Icon i(k);
  i.Ring(32, 40, 11, 17, Hex(0xCED4DA));
  i.Rect(15, 30, 21, 41, Hex(0xCED4DA));
  i.Rect(43, 30, 49, 41, Hex(0xCED4DA));
  i.Round(9, 4, 55, 36, 6, Hex(0xE8A317));
  i.Round(9, 20, 55, 36, 6, Hex(0xFFC53D));
  i.Circle(32, 22, 5, Hex(0x343A40));
  i.Rect(30, 10, 34, 22, Hex(0x343A40));
  return i.c;
}

Canvas StarIcon(float k) {
  Icon i(k);
  i.Star(32, 31, 30, Hex(0xE8A317));
  i.Star(32, 32, 25, Hex(0xFFD43B));
  return i.c;
}

Canvas Trophy(float k) {
  Icon i(k);
  const Rgba gold = Hex(0xFFC53D), dark = Hex(0xD08700);
  i.Ring(14, 44, 6, 10, dark);  // the handles
  i.Ring(50, 44, 6, 10, dark);
  i.c.Fill([k](float x, float y) {  // the cup: a bowl narrowing to its stem
    float u = x / k, v = y / k;
    return v >= 26 && v <= 58 && std::fabs(u - 32) <= 8 + (v - 26) * 0.5f;
  }, gold);
  i.Rect(29, 14, 35, 27, dark);
  i.Round(18, 4, 46, 14, 3, Hex(0x8D5B2C));
  i.Rect(22, 7, 42, 11, Hex(0xFFD43B));
  i.Line(26, 52, 27, 34, 1.6f, Rgba{1, 1, 1, 0.5f});
  return i.c;
}

Canvas Medal(float k) {
  Icon i(k);
  i.Polygon({{16, 62}, {28, 62}, {38, 34}, {26, 34}}, Hex(0xE03131));
  i.Polygon({{48, 62}, {36, 62}, {26, 34}, {38, 34}}, Hex(0x1971C2));
  i.Circle(32, 24, 19, Hex(0xD08700));
  i.Circle(32, 24, 15, Hex(0xFFC53D));
  i.Star(32, 24, 10, Hex(0xE8A317));
  return i.c;
}

Canvas Settings(float k) {
  Icon i(k);
  i.c.Fill([k](float x, float y) {  // a gear: eight teeth round a wheel
    float u = x / k - 32, v = y / k - 32;
    float d = std::hypot(u, v), a = std::atan2(v, u);
    float tooth = std::cos(a * 8) > 0.35f ? 28.0f : 21.0f;
    return d <= tooth && d >= 9;
  }, kWhite);
  return i.c;
}

Canvas Pause(float k) {
  Icon i(k);
  i.Round(14, 8, 27, 56, 3, kWhite);
  i.Round(37, 8, 50, 56, 3, kWhite);
  return i.c;
}

Canvas Camera(float k) {
  Icon i(k);
  i.Round(4, 10, 60, 48, 7, kWhite);
  i.Round(20, 44, 40, 54, 3, kWhite);
  i.Circle(32, 29, 13, Grey(0.2f));
  i.Circle(32, 29, 9, Grey(0.55f));
  i.Circle(50, 41, 3, Grey(0.3f));
  return i.c;
}

// A flame over a bottle: the boost.
Canvas Nitro(float k) {
  Icon i(k);
  i.c.Fill([k](float x, float y) {
    float u = x / k - 32, v = y / k;
    return v >= 20 && v <= 62 && std::fabs(u) <= 14 * std::sin(std::clamp((v - 20) / 42, 0.0f, 1.0f) * kPi * 0.9f + 0.2f);
  }, Hex(0xFF922B));
  i.c.Fill([k](float x, float y) {
    float u = x / k - 32, v = y / k;
    return v >= 22 && v <= 50 && std::fabs(u) <= 7 * std::sin(std::clamp((v - 22) / 28, 0.0f, 1.0f) * kPi * 0.9f + 0.2f);
  }, Hex(0xFFE066));
  i.Round(20, 2, 44, 24, 5, Hex(0x1C7ED6));
  i.Rect(20, 10, 44, 14, Hex(0xE7F5FF));
  return i.c;
}

Canvas Steering(float k) {
  Icon i(k);
  i.Ring(32, 32, 22, 29, kWhite);
  i.Circle(32, 32, 7, kWhite);
  for (float a : {kPi / 2, kPi * 7 / 6, kPi * 11 / 6})
    i.Line(32, 32, 32 + 23 * std::cos(a), 32 + 23 * std::sin(a), 3.5f, kWhite);
  return i.c;
}

}  // namespace

std::vector<NamedSprite> IconSprites() {
  using Draw = Canvas (*)(float);
  const std::pair<const char*, Draw> kIcons[] = {
      {"IconCoin", Coin},         {"IconDiamond", Diamond},   {"IconVideoCoin", VideoCoin}, {"IconLock", Lock},
      {"IconStar", StarIcon},     {"IconTrophy", Trophy},     {"IconMedal", Medal},         {"IconSettings", Settings},
      {"IconPause", Pause},       {"IconCamera", Camera},     {"IconNitro", Nitro},         {"IconSteering", Steering}};
  std::vector<NamedSprite> out;
  for (int k : {1, 2})
    for (auto& [name, draw] : kIcons) out.push_back({std::string(name) + (k == 1 ? "" : "_2x"), draw(static_cast<float>(k)), 0});
  return out;
}

}  // namespace sprites
