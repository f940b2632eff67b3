/*
 * Computes small repeating ground pictures from seeded noise and uploads them as textures. Hash
 * gives a repeatable value per lattice point, Noise blends four of them, Fractal sums several
 * scales, and SurfacePixels mixes the results into colour, with road paint in alpha. No random
 * state is involved, so the same surface and size give the same pixels. Init must run with a GL
 * context before Texture returns anything but 0.
 */
#include "app/desktop/SurfaceTextures.h"

#include <algorithm>
#include <cmath>

namespace kick::desktop {

namespace {

// Value noise on a lattice that wraps every `period` cells, so the picture tiles.
float Hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps by definition, so overflow here is harmless; the low 16 bits are
  // then scaled to 0..1.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float Noise(float u, float v, int period, int seed) {
  float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Smooths the weights so that the slope is zero at lattice points and cell borders do not show
  // as creases.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  // The double remainder also wraps negative indices: with period 4, index 4 becomes 0 and -1
  // becomes 3.
  auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Octaves of noise, 0..1.
float Fractal(float u, float v, int period, int octaves, int seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Doubling the period keeps a whole number of cells per tile, so every octave still wraps.
    // Dividing by norm restores the range: three octaves weigh 0.5 + 0.25 + 0.125 = 0.875.
    sum += amp * Noise(u, v, period << o, seed + o);
    norm += amp;
    amp *= 0.5f;
  }
  return sum / norm;
}

// Adding a half rounds to nearest, so 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

std::vector<uint8_t> SurfacePixels(Surface surface, int size) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples at pixel centres, so the first and last columns sit equally far from the tile's
      // border.
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      float r = 0.5f, g = 0.5f, b = 0.5f, paint = 0;
      switch (surface) {
        case Surface::Grass: {
          // Patches of lighter and darker turf, fine blades, a few dry tufts.
          float patch = Fractal(u, v, 4, 3, 11);
          float blades = Noise(u, v, 128, 12);
          float dry = Noise(u, v, 16, 13) > 0.78f ? 0.12f : 0.0f;
          // Runs from 0.32 to 0.64, which keeps the turf around mid-grey for tinting.
          float l = 0.32f + 0.2f * patch + 0.12f * blades;
          r = l + dry * 0.9f;
          g = l + 0.04f;
          b = l - 0.04f + dry * 0.1f;
          break;
        }
        case Surface::Asphalt: {
          // Grit; lane marks across one tile: edge lines near both sides, dashes in the middle.
          float grit = Fractal(u, v, 32, 3, 21);
          float speck = Noise(u, v, 128, 22) > 0.85f ? 0.08f : 0.0f;
          float l = 0.44f + 0.1f * grit + speck * 0.6f;
          r = g = l;
          b = l + 0.02f;
          // Distance from u = 0.5. The edge test therefore gives two lines, at u 0.445 to 0.465
          // and 0.535 to 0.555. The centre test hits u below 0.013 or above 0.987, two halves that
          // join into one strip where tiles repeat, painted over 30% of v.
          float across = std::fabs(u - 0.5f);
          bool edge = across > 0.035f && across < 0.055f;
          bool centre = across > 0.487f && v < 0.3f;
          // Noise wears the paint unevenly, between 0.65 and 0.9 opaque.
          if (edge || centre) paint = 0.9f - 0.25f * Noise(u, v, 64, 23);
          break;
        }
        case Surface::Dirt: {
          float clods = Fractal(u, v, 8, 4, 31);
          float pebble = Noise(u, v, 64, 32);
          float l = 0.36f + 0.24f * clods + (pebble > 0.82f ? 0.08f : 0.0f);
          r = l + 0.06f;
          g = l;
          b = l - 0.05f;
          break;
        }
        case Surface::Concrete: {
          float grain = Fractal(u, v, 16, 3, 41);
          // The seam below darkens only the low sides, as the neighbouring tile brings the other
          // ones. At size 256 it is three pixels wide, since centres 0.5, 1.5 and 2.5 lie under
          // 0.012 * 256 = 3.07.
          float l = 0.46f + 0.12f * grain;
          // Panel seams, one slab per tile.
          if (u < 0.012f || v < 0.012f) l -= 0.14f;
          r = g = b = l;
          break;
        }
        case Surface::Plain: break;
      }
      uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      p[0] = Byte(r);
      p[1] = Byte(g);
      p[2] = Byte(b);
      p[3] = Byte(paint);
    }
  return px;
}

void SurfaceTextures::Init(int size) {
  // The enum's value is the index, and slot 0 stays 0 so that Texture reports no picture for it.
  for (int i = 1; i < 5; ++i) {
    std::vector<uint8_t> px = SurfacePixels(static_cast<Surface>(i), size);
    gl.GenTextures(1, &textures_[i]);
    gl.BindTexture(GL_TEXTURE_2D, textures_[i]);
    // Four bytes per pixel make each row a multiple of 4, so the upload works with an unpack
    // alignment of 1 or 4.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  gl.BindTexture(GL_TEXTURE_2D, 0);
}

void SurfaceTextures::Shutdown() {
  for (GLuint& t : textures_)
    if (t) {
      gl.DeleteTextures(1, &t);
      t = 0;
    }
}

GLuint SurfaceTextures::Texture(Surface surface) const {
  int i = static_cast<int>(surface);
  // The range check also guards the array against enum values outside the table.
  return i > 0 && i < 5 ? textures_[i] : 0;
}

}  // namespace kick::desktop
