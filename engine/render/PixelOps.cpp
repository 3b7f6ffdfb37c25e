#include "engine/render/PixelOps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CC_WIDE_LANES 1
#endif

namespace engine::PixelOps {
namespace {

uint64_t g_gathered = 0;

// Two 8-bit lanes at bits 0 and 16, each a sum of products up to 255 × 255,
// divided by 255 with rounding.
inline uint32_t Div255Lanes(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// src over dst for a source of alpha a (0..255), colour channels of `src`.
inline uint32_t Over(uint32_t src, uint32_t a, uint32_t dst) {
    const uint32_t inv = 255u - a;
    uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * inv;
    // Alpha rides in the upper lane as 255 × a + dst alpha × (1 − a).
    uint32_t ag = (0x00FF0000u | ((src >> 8) & 0xFFu)) * a + ((dst >> 8) & 0x00FF00FFu) * inv;
    return Div255Lanes(rb) | (Div255Lanes(ag) << 8);
}

inline uint32_t Mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128u;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
}
inline const uint32_t* Row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
}

#if defined(__SSE2__)
// Four pixels at a time, as 16-bit lanes (two pixels per register).
inline __m128i Div255x16(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha word copied to its four channel words.
inline __m128i SpreadAlpha(__m128i px16) {
    __m128i lo = _mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(lo, _MM_SHUFFLE(3, 3, 3, 3));
}
// src over dst for two pixels: colours src × a + dst × (255 − a), alpha
// 255 × a + dst alpha × (255 − a), all / 255.
inline __m128i Over16(__m128i s16, __m128i a16, __m128i d16) {
    const __m128i alphaWord = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i colourMask = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    s16 = _mm_or_si128(_mm_and_si128(s16, colourMask), alphaWord);
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a16);
    return Div255x16(_mm_add_epi16(_mm_mullo_epi16(s16, a16), _mm_mullo_epi16(d16, inv)));
}
// Blends four source pixels (straight alpha) over four destination pixels.
inline __m128i Over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sl = _mm_unpacklo_epi8(s, zero), sh = _mm_unpackhi_epi8(s, zero);
    __m128i dl = _mm_unpacklo_epi8(d, zero), dh = _mm_unpackhi_epi8(d, zero);
    return _mm_packus_epi16(Over16(sl, SpreadAlpha(sl), dl), Over16(sh, SpreadAlpha(sh), dh));
}
// Four pixels multiplied channel by channel by a tint (16-bit lanes, 0..255).
inline __m128i Tint4(__m128i s, __m128i mod16) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sl = Div255x16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mod16));
    __m128i sh = Div255x16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mod16));
    return _mm_packus_epi16(sl, sh);
}
// Pixels i .. i + 3 of a row whose pixel k takes s[col[k]]: at once where
// `together` says the four read neighbouring source pixels.
inline __m128i Load4(const uint32_t* s, const int* col, const uint8_t* together, int i) {
    return together[i / 4] ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + col[i]))
                           : _mm_set_epi32(static_cast<int>(s[col[i + 3]]), static_cast<int>(s[col[i + 2]]),
                                           static_cast<int>(s[col[i + 1]]), static_cast<int>(s[col[i]]));
}
// Writes four blended pixels, skipping the work when all four are clear or opaque.
inline void Put4(uint32_t* d, __m128i s) {
    const __m128i a = _mm_srli_epi32(s, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255))) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s);
        return;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF) return;
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), Over4(s, dv));
}
#endif

#if defined(CC_WIDE_LANES)
// Eight pixels at a time where the processor has AVX2 (chosen when the
// program runs): the same arithmetic as the four-pixel path, lane for lane,
// so the pixels are the same either way.
bool g_wide = __builtin_cpu_supports("avx2");

__attribute__((target("avx2"))) inline __m256i Div255x16w(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}
__attribute__((target("avx2"))) inline __m256i SpreadAlphaW(__m256i px16) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
__attribute__((target("avx2"))) inline __m256i Over16w(__m256i s16, __m256i a16, __m256i d16) {
    const __m256i alphaWord = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i colourMask = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    s16 = _mm256_or_si256(_mm256_and_si256(s16, colourMask), alphaWord);
    const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi16(255), a16);
    return Div255x16w(_mm256_add_epi16(_mm256_mullo_epi16(s16, a16), _mm256_mullo_epi16(d16, inv)));
}
// Unpacking and packing work within each 128-bit half, so the pixels come
// back in their places.
__attribute__((target("avx2"))) inline __m256i Tint8(__m256i s, __m256i mod16) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i sl = Div255x16w(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mod16));
    __m256i sh = Div255x16w(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mod16));
    return _mm256_packus_epi16(sl, sh);
}
// The tint's channels as 16-bit lanes, for eight pixels.
__attribute__((target("avx2"))) inline __m256i TintLanes8(SDL_Color mod) {
    return _mm256_set_epi16(mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b, mod.a,
                            mod.r, mod.g, mod.b);
}
__attribute__((target("avx2"))) inline void Put8(uint32_t* d, __m256i s) {
    const __m256i a = _mm256_srli_epi32(s, 24);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, _mm256_set1_epi32(255))) == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), s);
        return;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, _mm256_setzero_si256())) == -1) return;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    __m256i sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
    __m256i dl = _mm256_unpacklo_epi8(dv, zero), dh = _mm256_unpackhi_epi8(dv, zero);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d),
                        _mm256_packus_epi16(Over16w(sl, SpreadAlphaW(sl), dl), Over16w(sh, SpreadAlphaW(sh), dh)));
}
// One row of a picture: pixel i takes s[col[i]]; `together` says, per group
// of four, whether the four read neighbouring source pixels. Returns how
// many pixels it drew (a multiple of eight); the caller draws the rest.
__attribute__((target("avx2"))) int BlitRow8(uint32_t* d, const uint32_t* s, const int* col, const uint8_t* together,
                                             int n, bool plain, SDL_Color mod) {
    const __m256i mod16 = TintLanes8(mod);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i p = _mm256_set_m128i(Load4(s, col, together, i + 4), Load4(s, col, together, i));
        if (!plain) p = Tint8(p, mod16);
        Put8(d + i, p);
    }
    return i;
}
// Pixels x .. hi of a row of a turned picture, eight at a time, as the
// four-pixel path works them out; returns the first pixel left.
__attribute__((target("avx2"))) int TurnedRow8(uint32_t* d, int x, int hi, float ux, float uRow, float vx, float vRow,
                                               const SDL_Surface* src, const SDL_Rect& sr, bool plain, SDL_Color mod) {
    const __m256i mod16 = TintLanes8(mod);
    const __m256 ux8 = _mm256_set1_ps(ux), vx8 = _mm256_set1_ps(vx), uRow8 = _mm256_set1_ps(uRow),
                 vRow8 = _mm256_set1_ps(vRow);
    const __m256 fw8 = _mm256_set1_ps(static_cast<float>(sr.w)), fh8 = _mm256_set1_ps(static_cast<float>(sr.h));
    const __m256i lastCol = _mm256_set1_epi32(sr.w - 1), lastRow = _mm256_set1_epi32(sr.h - 1);
    const __m256i stride = _mm256_set1_epi32(src->pitch / 4);
    const int* base = reinterpret_cast<const int*>(Row(src, sr.y) + sr.x);
    const __m256i step = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (; x + 7 <= hi; x += 8) {
        const __m256 fx = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x), step));
        // Multiplied and added apart, as the narrow path does, for the same rounding.
        const __m256 u = _mm256_add_ps(_mm256_mul_ps(ux8, fx), uRow8), v = _mm256_add_ps(_mm256_mul_ps(vx8, fx), vRow8);
        const __m256i sx = _mm256_min_epi32(_mm256_cvttps_epi32(_mm256_mul_ps(u, fw8)), lastCol);
        const __m256i sy = _mm256_min_epi32(_mm256_cvttps_epi32(_mm256_mul_ps(v, fh8)), lastRow);
        __m256i p = _mm256_i32gather_epi32(base, _mm256_add_epi32(_mm256_mullo_epi32(sy, stride), sx), 4);
        if (!plain) p = Tint8(p, mod16);
        Put8(d + x, p);
    }
    return x;
}
#endif

// One row of `n` pixels filled with a colour (blended unless opaque).
void FillRow(uint32_t* d, int n, SDL_Color c) {
    if (c.a == 0) return;
    const uint32_t px = (static_cast<uint32_t>(c.a) << 24) | (static_cast<uint32_t>(c.r) << 16) |
                        (static_cast<uint32_t>(c.g) << 8) | c.b;
    int i = 0;
    if (c.a == 255) {
#if defined(__SSE2__)
        const __m128i four = _mm_set1_epi32(static_cast<int>(px));
        for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), four);
#endif
        std::fill(d + i, d + n, px);
        return;
    }
    const uint32_t a = c.a, inv = 255u - a;
    const uint32_t rbS = (px & 0x00FF00FFu) * a;
    const uint32_t agS = (0x00FF0000u | c.g) * a;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The colour's share, per channel of two pixels (alpha lane 255 × a).
    const __m128i share = _mm_set_epi16(static_cast<short>(255 * a), static_cast<short>(c.r * a),
                                        static_cast<short>(c.g * a), static_cast<short>(c.b * a),
                                        static_cast<short>(255 * a), static_cast<short>(c.r * a),
                                        static_cast<short>(c.g * a), static_cast<short>(c.b * a));
    const __m128i inv16 = _mm_set1_epi16(static_cast<short>(inv));
    for (; i + 4 <= n; i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // share + dst × inv stays below 2^16: both parts add up to at most 255 × 255.
        __m128i lo = Div255x16(_mm_add_epi16(share, _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), inv16)));
        __m128i hi = Div255x16(_mm_add_epi16(share, _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), inv16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t v = d[i];
        d[i] = Div255Lanes(rbS + (v & 0x00FF00FFu) * inv) | (Div255Lanes(agS + ((v >> 8) & 0x00FF00FFu) * inv) << 8);
    }
}

// One source pixel, tinted by `mod` unless `plain`, over the pixel at `d`.
inline void Put(uint32_t* d, uint32_t p, SDL_Color mod, bool plain) {
    uint32_t a = p >> 24;
    if (!plain) {
        a = Mul255(a, mod.a);
        p = (a << 24) | (Mul255((p >> 16) & 255u, mod.r) << 16) | (Mul255((p >> 8) & 255u, mod.g) << 8) |
            Mul255(p & 255u, mod.b);
    }
    if (a == 255)
        *d = p;
    else if (a != 0)
        *d = Over(p, a, *d);
}

// A source pixel times the tint, as a colour to fill with.
SDL_Color Tinted(uint32_t p, SDL_Color mod, bool plain) {
    SDL_Color c{static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), static_cast<Uint8>(p >> 24)};
    if (plain) return c;
    return SDL_Color{static_cast<Uint8>(Mul255(c.r, mod.r)), static_cast<Uint8>(Mul255(c.g, mod.g)),
                     static_cast<Uint8>(Mul255(c.b, mod.b)), static_cast<Uint8>(Mul255(c.a, mod.a))};
}

}  // namespace

Shape ShapeOf(const SDL_Surface* s, const SDL_Rect& r) {
    Shape shape;
    if (!s || r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > s->w || r.y + r.h > s->h) return shape;
    shape.opaque = shape.rowsUniform = true;
    for (int y = r.y; y < r.y + r.h && (shape.opaque || shape.rowsUniform); ++y) {
        const uint32_t* row = Row(s, y) + r.x;
        const uint32_t first = row[0];
        uint32_t alphas = 0xFF000000u, differ = 0;
        for (int x = 0; x < r.w; ++x) {
            alphas &= row[x];
            differ |= row[x] ^ first;
        }
        shape.opaque = shape.opaque && (alphas & 0xFF000000u) == 0xFF000000u;
        shape.rowsUniform = shape.rowsUniform && differ == 0;
    }
    return shape;
}

uint64_t GatheredPixels() { return g_gathered; }

bool UseWideLanes(bool on) {
#if defined(CC_WIDE_LANES)
    g_wide = on && __builtin_cpu_supports("avx2");
    return g_wide;
#else
    (void)on;
    return false;
#endif
}

bool Handles(const SDL_Surface* s) {
    return s && s->format && s->format->format == SDL_PIXELFORMAT_ARGB8888 && s->pixels && !SDL_MUSTLOCK(s);
}

SDL_Rect Covered(const SDL_Rect& clip, float x0, float y0, float x1, float y1) {
    // Pixel c is covered when its centre c + 0.5 lies in [x0, x1).
    auto first = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    int c0 = std::max(clip.x, first(x0)), c1 = std::min(clip.x + clip.w, first(x1));
    int r0 = std::max(clip.y, first(y0)), r1 = std::min(clip.y + clip.h, first(y1));
    if (c1 <= c0 || r1 <= r0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{c0, r0, c1 - c0, r1 - r0};
}

void Fill(SDL_Surface* dst, const SDL_Rect& area, SDL_Color c) {
    if (area.w <= 0 || area.h <= 0 || c.a == 0) return;
    for (int y = area.y; y < area.y + area.h; ++y) FillRow(Row(dst, y) + area.x, area.w, c);
}

void Blit(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, const SDL_Rect& sr, float x0, float y0,
          float x1, float y1, bool flipX, bool flipY, SDL_Color mod, Shape shape) {
    if (sr.w <= 0 || sr.h <= 0 || x1 <= x0 || y1 <= y0 || mod.a == 0) return;
    const SDL_Rect area = Covered(clip, x0, y0, x1, y1);
    if (area.w <= 0) return;
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    const float sy = static_cast<float>(sr.h) / (y1 - y0);
    auto sourceRow = [&](int y) {
        int v = static_cast<int>((static_cast<float>(y) + 0.5f - y0) * sy);
        v = std::clamp(v, 0, sr.h - 1);
        return Row(src, sr.y + (flipY ? sr.h - 1 - v : v));
    };
    if (shape.rowsUniform) {
        // Every pixel of a row samples the same colour: the row is one fill,
        // blended exactly as pixel by pixel.
        for (int y = area.y; y < area.y + area.h; ++y)
            FillRow(Row(dst, y) + area.x, area.w, Tinted(sourceRow(y)[sr.x], mod, plain));
        return;
    }
    // Source column and row for each covered pixel, by its centre.
    thread_local std::vector<int> cols;
    cols.resize(static_cast<size_t>(area.w));
    const float sx = static_cast<float>(sr.w) / (x1 - x0);
    for (int i = 0; i < area.w; ++i) {
        int u = static_cast<int>((static_cast<float>(area.x + i) + 0.5f - x0) * sx);
        u = std::clamp(u, 0, sr.w - 1);
        cols[static_cast<size_t>(i)] = sr.x + (flipX ? sr.w - 1 - u : u);
    }
    const bool unscaled = !flipX && area.w <= sr.w && cols[static_cast<size_t>(area.w) - 1] - cols[0] == area.w - 1;
    if (shape.opaque && plain && unscaled) {
        // Opaque pixels at their own size replace what is below: a copy.
        for (int y = area.y; y < area.y + area.h; ++y)
            std::memcpy(Row(dst, y) + area.x, sourceRow(y) + cols[0], static_cast<size_t>(area.w) * 4);
        return;
    }
#if defined(__SSE2__)
    const __m128i mod16 = _mm_set_epi16(mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b);
    // A picture drawn a little smaller or larger than its size samples four
    // neighbouring source pixels for most groups of four neighbouring
    // pixels: those groups are loaded at once, as in an unscaled row, and
    // only the others one pixel at a time.
    thread_local std::vector<uint8_t> together;
    together.assign(static_cast<size_t>(area.w / 4), 1);
    if (!unscaled)
        for (size_t g = 0; g < together.size(); ++g) {
            const int* c = cols.data() + 4 * g;
            together[g] = c[1] == c[0] + 1 && c[2] == c[0] + 2 && c[3] == c[0] + 3;
            if (!together[g]) g_gathered += static_cast<uint64_t>(4) * static_cast<uint64_t>(area.h);
        }
#endif
    for (int y = area.y; y < area.y + area.h; ++y) {
        const uint32_t* s = sourceRow(y);
        uint32_t* d = Row(dst, y) + area.x;
        int i = 0;
#if defined(__SSE2__)
        const int* col = cols.data();
#if defined(CC_WIDE_LANES)
        if (g_wide) i = BlitRow8(d, s, col, together.data(), area.w, plain, mod);
#endif
        for (; i + 4 <= area.w; i += 4) {
            __m128i p = Load4(s, col, together.data(), i);
            if (!plain) p = Tint4(p, mod16);
            Put4(d + i, p);
        }
#endif
        for (; i < area.w; ++i) Put(d + i, s[cols[static_cast<size_t>(i)]], mod, plain);
    }
}

bool TurnOf(SDL_FPoint o, SDL_FPoint topRight, SDL_FPoint bottomLeft, Turn& out) {
    // Solve p - o = u·(topRight - o) + v·(bottomLeft - o) for u and v, o the top left.
    const double ax = topRight.x - o.x, ay = topRight.y - o.y, dx = bottomLeft.x - o.x, dy = bottomLeft.y - o.y;
    const double det = ax * dy - ay * dx;
    if (!(std::fabs(det) > 1e-6) || !std::isfinite(det)) return false;
    const double ux = dy / det, uy = -dx / det, vx = -ay / det, vy = ax / det;
    // Pixel centres: x + 0.5, y + 0.5.
    const double cx = 0.5 - o.x, cy = 0.5 - o.y;
    out = Turn{static_cast<float>(ux), static_cast<float>(uy), static_cast<float>(ux * cx + uy * cy),
               static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vx * cx + vy * cy)};
    return true;
}

void BlitTurned(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, const SDL_Rect& sr, const Turn& t,
                SDL_Color mod) {
    if (sr.w <= 0 || sr.h <= 0 || clip.w <= 0 || clip.h <= 0 || mod.a == 0) return;
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    const float fw = static_cast<float>(sr.w), fh = static_cast<float>(sr.h);
    // The columns of a row where u and v may lie in 0..1, one pixel wider on
    // each side than the exact edge; the test below is per pixel.
    auto span = [](float k, float at0, int& lo, int& hi) {
        // Pixels x with 0 <= k·x + at0 < 1.
        if (std::fabs(k) < 1e-9f) {
            if (at0 < 0.0f || at0 >= 1.0f) hi = lo - 1;
            return;
        }
        float a = std::clamp(-at0 / k, -1e7f, 1e7f), b = std::clamp((1.0f - at0) / k, -1e7f, 1e7f);
        if (a > b) std::swap(a, b);
        lo = std::max(lo, static_cast<int>(std::floor(a)) - 1);
        hi = std::min(hi, static_cast<int>(std::ceil(b)) + 1);
    };
    auto sample = [&](float u, float v) {
        const int sx = std::min(static_cast<int>(u * fw), sr.w - 1), sy = std::min(static_cast<int>(v * fh), sr.h - 1);
        return Row(src, sr.y + sy)[sr.x + sx];
    };
#if defined(__SSE2__)
    const __m128i mod16 = _mm_set_epi16(mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b);
    const __m128 ux4 = _mm_set1_ps(t.ux), vx4 = _mm_set1_ps(t.vx), fw4 = _mm_set1_ps(fw), fh4 = _mm_set1_ps(fh);
    const __m128i lastCol = _mm_set1_epi32(sr.w - 1), lastRow = _mm_set1_epi32(sr.h - 1);
    // The smaller of two sets of four (SSE2 has no such instruction).
    auto min4 = [](__m128i a, __m128i b) {
        const __m128i less = _mm_cmplt_epi32(a, b);
        return _mm_or_si128(_mm_and_si128(less, a), _mm_andnot_si128(less, b));
    };
#endif
    for (int y = clip.y; y < clip.y + clip.h; ++y) {
        const float fy = static_cast<float>(y);
        const float uRow = t.uy * fy + t.u0, vRow = t.vy * fy + t.v0;
        int lo = clip.x, hi = clip.x + clip.w - 1;
        span(t.ux, uRow, lo, hi);
        span(t.vx, vRow, lo, hi);
        auto inside = [&](int x) {
            const float fx = static_cast<float>(x);
            const float u = t.ux * fx + uRow, v = t.vx * fx + vRow;
            return u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f;
        };
        // u and v change monotonically along the row, so the pixels inside
        // run from the first to the last found inside.
        while (lo <= hi && !inside(lo)) ++lo;
        while (hi >= lo && !inside(hi)) --hi;
        uint32_t* d = Row(dst, y);
        int x = lo;
#if defined(CC_WIDE_LANES)
        if (g_wide) x = TurnedRow8(d, x, hi, t.ux, uRow, t.vx, vRow, src, sr, plain, mod);
#endif
#if defined(__SSE2__)
        const __m128 uRow4 = _mm_set1_ps(uRow), vRow4 = _mm_set1_ps(vRow);
        for (; x + 3 <= hi; x += 4) {
            // The same arithmetic as one pixel at a time, four lanes at once.
            const __m128 fx = _mm_cvtepi32_ps(_mm_setr_epi32(x, x + 1, x + 2, x + 3));
            const __m128 u = _mm_add_ps(_mm_mul_ps(ux4, fx), uRow4), v = _mm_add_ps(_mm_mul_ps(vx4, fx), vRow4);
            alignas(16) int32_t sx[4], sy[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(sx), min4(_mm_cvttps_epi32(_mm_mul_ps(u, fw4)), lastCol));
            _mm_store_si128(reinterpret_cast<__m128i*>(sy), min4(_mm_cvttps_epi32(_mm_mul_ps(v, fh4)), lastRow));
            __m128i p = _mm_setr_epi32(static_cast<int>(Row(src, sr.y + sy[0])[sr.x + sx[0]]),
                                       static_cast<int>(Row(src, sr.y + sy[1])[sr.x + sx[1]]),
                                       static_cast<int>(Row(src, sr.y + sy[2])[sr.x + sx[2]]),
                                       static_cast<int>(Row(src, sr.y + sy[3])[sr.x + sx[3]]));
            if (!plain) p = Tint4(p, mod16);
            Put4(d + x, p);
        }
#endif
        for (; x <= hi; ++x) {
            const float fx = static_cast<float>(x);
            Put(d + x, sample(t.ux * fx + uRow, t.vx * fx + vRow), mod, plain);
        }
    }
}

}  // namespace engine::PixelOps
