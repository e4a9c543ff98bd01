// The row loops run eight pixels at a time in SSE2 registers where the
// operation allows it, with the same arithmetic as the per-pixel tail, so a
// pixel's result never depends on where in the row it falls.
#include "platform/Blitters.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/PixelFormat.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define QV_BLIT_SSE2 1
#endif

namespace blit {

namespace {

uint64_t g_coveredPixels = 0;

void Cover(int64_t width, int64_t height) { g_coveredPixels += static_cast<uint64_t>(width * height); }

// The channel layout every loop reads once per call. Blue is the channel in
// the lowest bits and is taken without a shift.
struct Channels {
  uint16_t rm, gm, bm;
  int rs, gs;
  Channels() {
    const PixelFormat& f = g_PixelFormat;
    rm = f.red.mask;
    gm = f.green.mask;
    bm = f.blue.mask;
    rs = f.red.shift;
    gs = f.green.shift;
  }
};

#if QV_BLIT_SSE2
inline __m128i Load8(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store8(uint16_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline void Store8Aligned(uint16_t* p, __m128i v) { _mm_store_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Load4(const uint16_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(uint16_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Reverse8(__m128i v) {
  v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
  v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
  return _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
}
#endif

// Source rows walked rightwards or leftwards from the row's first pixel.
struct Rightwards {
  static uint16_t Get(const uint16_t* row, int x) { return row[x]; }
#if QV_BLIT_SSE2
  static __m128i Get8(const uint16_t* row, int x) { return Load8(row + x); }
  static __m128i Get4(const uint16_t* row, int x) { return Load4(row + x); }
#endif
};
struct Leftwards {
  static uint16_t Get(const uint16_t* row, int x) { return row[-x]; }
#if QV_BLIT_SSE2
  static __m128i Get8(const uint16_t* row, int x) { return Reverse8(Load8(row - x - 7)); }
  static __m128i Get4(const uint16_t* row, int x) {
    return _mm_shufflelo_epi16(Load4(row - x - 3), _MM_SHUFFLE(0, 1, 2, 3));
  }
#endif
};

struct CopyOp {
  static constexpr bool VECTOR = true;
  uint16_t One(uint16_t s, uint16_t) const { return s; }
#if QV_BLIT_SSE2
  __m128i Vec(__m128i s, __m128i) const { return s; }
#endif
};

// A plain copy of n pixels. A sprite's runs are short: up to 64 pixels they
// move in groups of eight (or four) in registers, each group at a fixed place
// and the last one overlapping the one before instead of a pixel-by-pixel
// tail. That costs less than a call of the library's copy, which takes the
// longer rightward runs.
template <class Walk>
[[gnu::always_inline]] inline void CopyRun(const uint16_t* s, uint16_t* d, int n) {
#if QV_BLIT_SSE2
  const auto group = [s, d](int x) { Store8(d + x, Walk::Get8(s, x)); };
  if constexpr (std::is_same_v<Walk, Rightwards>) {
    if (n >= 16 && n <= 64) {
      // The first group where the run starts, the last where it ends, and
      // between them groups stored on 16-byte boundaries: a store that
      // straddles two cache lines costs two.
      group(0);
      int x = 8 - static_cast<int>((reinterpret_cast<uintptr_t>(d) >> 1) & 7);
      for (; x < n - 8; x += 8) Store8Aligned(d + x, Walk::Get8(s, x));
      group(n - 8);
      return;
    }
  }
  if (n >= 16) {
    if (n > 64) {
      if constexpr (std::is_same_v<Walk, Rightwards>) {
        std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint16_t));
      } else {
        for (int x = 0; x + 8 < n; x += 8) group(x);
        group(n - 8);
      }
    } else if (n >= 32) {
      group(0), group(8), group(16), group(24);
      if (n > 40) group(32);
      if (n > 48) group(40);
      if (n > 56) group(48);
      group(n - 8);
    } else {
      group(0), group(8);
      if (n > 24) group(16);
      group(n - 8);
    }
  } else if (n >= 8) {
    group(0), group(n - 8);
  } else if (n >= 4) {
    Store4(d, Walk::Get4(s, 0));
    Store4(d + n - 4, Walk::Get4(s, n - 4));
  } else {
    for (int x = 0; x < n; ++x) d[x] = Walk::Get(s, x);
  }
#else
  if constexpr (std::is_same_v<Walk, Rightwards>) {
    std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint16_t));
    return;
  }
  for (int x = 0; x < n; ++x) d[x] = Walk::Get(s, x);
#endif
}

// One loop for every 16-bit operation: Op gives the new target pixel from a
// source and a target pixel; keyed source pixels keep the target.
template <bool Keyed, class Walk, class Op>
[[gnu::always_inline]] inline void RunRow(const uint16_t* s, uint16_t* d, int n, uint16_t keyValue, const Op& op) {
  int x = 0;
#if QV_BLIT_SSE2
  if constexpr (Op::VECTOR) {
    const __m128i key = _mm_set1_epi16(static_cast<short>(keyValue));
    for (; x + 8 <= n; x += 8) {
      const __m128i sv = Walk::Get8(s, x);
      const __m128i dv = Load8(d + x);
      __m128i r = op.Vec(sv, dv);
      if constexpr (Keyed) {
        const __m128i skip = _mm_cmpeq_epi16(sv, key);
        r = _mm_or_si128(_mm_and_si128(skip, dv), _mm_andnot_si128(skip, r));
      }
      Store8(d + x, r);
    }
  }
#endif
  for (; x < n; ++x) {
    const uint16_t sp = Walk::Get(s, x);
    if (Keyed && sp == keyValue) continue;
    d[x] = op.One(sp, d[x]);
  }
}

template <bool Keyed, class Walk, class Op>
void RunRows(const Job& job, const Op& op) {
  for (int y = 0; y < job.height; ++y)
    RunRow<Keyed, Walk>(job.src + y * job.srcPitch, job.dst + y * job.dstPitch, job.width, job.key, op);
}

// One run of a keyed job, columns [a, b) of the source row at `base`
// (column 0), into the target row at `d` (its first pixel): the run's pixels
// through the unkeyed loop.
template <class Walk, class Op>
[[gnu::always_inline]] inline void RunOfSpans(const uint16_t* base, uint16_t* d, int a, int b, int srcX, int lo,
                                              const Op& op) {
  constexpr bool MIRRORED = std::is_same_v<Walk, Leftwards>;
  const uint16_t* const s = MIRRORED ? base + b - 1 : base + a;
  uint16_t* const t = MIRRORED ? d + (srcX - (b - 1)) : d + (a - lo);
  if constexpr (std::is_same_v<Op, CopyOp>) CopyRun<Walk>(s, t, b - a);
  else RunRow<false, Walk>(s, t, b - a, 0, op);
}

// A keyed job over the source's runs of non-key pixels: each run that meets
// the visible columns goes through the unkeyed loop, in one loop per walk.
// Everything the loop reads is held in locals, since a copy call could, for
// all the compiler knows, change the job or the run lists behind it.
template <class Walk, class Op>
void RunSpans(const Job& job, const Op& op) {
  constexpr bool MIRRORED = std::is_same_v<Walk, Leftwards>;
  constexpr int RUN = KeySpans::RUN;
  const uint16_t* const runs = job.spans->runs.data();
  const int srcX = job.srcX, lo = MIRRORED ? srcX - job.width + 1 : srcX;
  const uint16_t* const src = job.src - srcX;  // column 0 of the first source row
  uint16_t* const dst = job.dst;
  const ptrdiff_t srcPitch = job.srcPitch, dstPitch = job.dstPitch;
  if (job.whole) {
    // Every run is drawn whole: one walk down the list, each run finding its
    // rows from its own y.
    const int srcY = job.srcY, sign = job.mirrorY ? -1 : 1;
    const uint16_t* const end = runs + job.spans->runs.size();
    for (const uint16_t* run = runs; run < end; run += RUN) {
      const ptrdiff_t r = (run[0] - srcY) * sign;
      RunOfSpans<Walk>(src + r * srcPitch, dst + r * dstPitch, run[1], run[2], srcX, lo, op);
    }
    return;
  }
  const int hi = lo + job.width;
  const KeySpans& spans = *job.spans;
  const uint32_t* rowFirst = spans.rowFirst.data() + job.srcY;
  // The walk of a row starts at the first run that reaches the drawn columns.
  const uint32_t* blockFirst = spans.blockFirst.data() + static_cast<ptrdiff_t>(job.srcY) * spans.blocksPerRow +
                               lo / KeySpans::BLOCK;
  const ptrdiff_t rowStep = job.mirrorY ? -1 : 1, blockStep = rowStep * spans.blocksPerRow;
  for (int r = 0; r < job.height; ++r, rowFirst += rowStep, blockFirst += blockStep) {
    const uint16_t* const end = runs + rowFirst[1];
    for (const uint16_t* run = runs + *blockFirst; run < end && run[1] < hi; run += RUN) {
      const int a = std::max<int>(run[1], lo), b = std::min<int>(run[2], hi);
      if (a < b) RunOfSpans<Walk>(src + r * srcPitch, dst + r * dstPitch, a, b, srcX, lo, op);
    }
  }
}

template <class Op>
void Dispatch(const Job& job, const Op& op) {
  if (job.width <= 0 || job.height <= 0) return;
  Cover(job.width, job.height);
  if (job.keyed && job.spans) {
    if (job.mirrorX) RunSpans<Leftwards>(job, op);
    else RunSpans<Rightwards>(job, op);
  } else if (job.keyed) {
    if (job.mirrorX) RunRows<true, Leftwards>(job, op);
    else RunRows<true, Rightwards>(job, op);
  } else {
    if (job.mirrorX) RunRows<false, Leftwards>(job, op);
    else RunRows<false, Rightwards>(job, op);
  }
}


// Half of each: ((s & half) + (d & half)) >> 1. Both halves have every
// channel's lowest bit clear, so the sum of the halves is the half of the sum.
struct HalfOp {
  static constexpr bool VECTOR = true;
  uint16_t half;
  explicit HalfOp(uint16_t h) : half(h) {}
  uint16_t One(uint16_t s, uint16_t d) const {
    return static_cast<uint16_t>((static_cast<uint32_t>(s & half) + static_cast<uint32_t>(d & half)) >> 1);
  }
#if QV_BLIT_SSE2
  __m128i Vec(__m128i s, __m128i d) const {
    const __m128i h = _mm_set1_epi16(static_cast<short>(half));
    return _mm_add_epi16(_mm_srli_epi16(_mm_and_si128(s, h), 1), _mm_srli_epi16(_mm_and_si128(d, h), 1));
  }
#endif
};

// BlendTable[64 - a][d] + BlendTable[a][s] per channel. The vector path
// multiplies and shifts, which is what the table holds: (v * k) / 64.
struct BlendOp {
  static constexpr bool VECTOR = true;
  Channels c;
  int a;
  explicit BlendOp(int alpha) : a(alpha) {}
  uint16_t One(uint16_t s, uint16_t d) const {
    const uint8_t* ws = BlendTable[a];
    const uint8_t* wd = BlendTable[64 - a];
    const uint32_t r = wd[(d & c.rm) >> c.rs] + ws[(s & c.rm) >> c.rs];
    const uint32_t g = wd[(d & c.gm) >> c.gs] + ws[(s & c.gm) >> c.gs];
    const uint32_t b = wd[d & c.bm] + ws[s & c.bm];
    return static_cast<uint16_t>(r << c.rs | g << c.gs | b);
  }
#if QV_BLIT_SSE2
  __m128i Vec(__m128i s, __m128i d) const {
    const __m128i rm = _mm_set1_epi16(static_cast<short>(c.rm));
    const __m128i gm = _mm_set1_epi16(static_cast<short>(c.gm));
    const __m128i bm = _mm_set1_epi16(static_cast<short>(c.bm));
    const __m128i rs = _mm_cvtsi32_si128(c.rs), gs = _mm_cvtsi32_si128(c.gs);
    const __m128i ka = _mm_set1_epi16(static_cast<short>(a));
    const __m128i kd = _mm_set1_epi16(static_cast<short>(64 - a));
    auto mix = [&](__m128i sc, __m128i dc) {
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(dc, kd), 6), _mm_srli_epi16(_mm_mullo_epi16(sc, ka), 6));
    };
    const __m128i r = mix(_mm_srl_epi16(_mm_and_si128(s, rm), rs), _mm_srl_epi16(_mm_and_si128(d, rm), rs));
    const __m128i g = mix(_mm_srl_epi16(_mm_and_si128(s, gm), gs), _mm_srl_epi16(_mm_and_si128(d, gm), gs));
    const __m128i b = mix(_mm_and_si128(s, bm), _mm_and_si128(d, bm));
    return _mm_or_si128(_mm_or_si128(_mm_sll_epi16(r, rs), _mm_sll_epi16(g, gs)), b);
  }
#endif
};

// Per channel (s & m) + (d & m), at most m.
struct AddOp {
  static constexpr bool VECTOR = true;
  Channels c;
  uint16_t One(uint16_t s, uint16_t d) const {
    auto add = [](uint32_t sc, uint32_t dc, uint32_t m) { return std::min(sc + dc, m); };
    return static_cast<uint16_t>(add(s & c.rm, d & c.rm, c.rm) | add(s & c.gm, d & c.gm, c.gm) |
                                 add(s & c.bm, d & c.bm, c.bm));
  }
#if QV_BLIT_SSE2
  // The same in channel units, where the sum cannot leave a 16-bit lane.
  __m128i Vec(__m128i s, __m128i d) const {
    const __m128i rs = _mm_cvtsi32_si128(c.rs), gs = _mm_cvtsi32_si128(c.gs);
    auto add = [](__m128i sc, __m128i dc, uint16_t top) {
      return _mm_min_epi16(_mm_add_epi16(sc, dc), _mm_set1_epi16(static_cast<short>(top)));
    };
    const __m128i rm = _mm_set1_epi16(static_cast<short>(c.rm));
    const __m128i gm = _mm_set1_epi16(static_cast<short>(c.gm));
    const __m128i bm = _mm_set1_epi16(static_cast<short>(c.bm));
    const __m128i r = add(_mm_srl_epi16(_mm_and_si128(s, rm), rs), _mm_srl_epi16(_mm_and_si128(d, rm), rs),
                          static_cast<uint16_t>(c.rm >> c.rs));
    const __m128i g = add(_mm_srl_epi16(_mm_and_si128(s, gm), gs), _mm_srl_epi16(_mm_and_si128(d, gm), gs),
                          static_cast<uint16_t>(c.gm >> c.gs));
    const __m128i b = add(_mm_and_si128(s, bm), _mm_and_si128(d, bm), c.bm);
    return _mm_or_si128(_mm_or_si128(_mm_sll_epi16(r, rs), _mm_sll_epi16(g, gs)), b);
  }
#endif
};

// A result that does not depend on either pixel (the silhouette).
struct ConstOp {
  static constexpr bool VECTOR = true;
  uint16_t value;
  uint16_t One(uint16_t, uint16_t) const { return value; }
#if QV_BLIT_SSE2
  __m128i Vec(__m128i, __m128i) const { return _mm_set1_epi16(static_cast<short>(value)); }
#endif
};

// Darkening by half: (p & half) >> 1.
struct DarkenOp {
  static constexpr bool VECTOR = true;
  uint16_t half;
  uint16_t One(uint16_t, uint16_t d) const { return static_cast<uint16_t>((d & half) >> 1); }
#if QV_BLIT_SSE2
  __m128i Vec(__m128i, __m128i d) const {
    return _mm_srli_epi16(_mm_and_si128(d, _mm_set1_epi16(static_cast<short>(half))), 1);
  }
#endif
};

// A fixed colour blended over the target as if it were the source pixel.
struct ColourOverOp {
  static constexpr bool VECTOR = true;
  BlendOp blend;
  uint16_t colour;
  uint16_t One(uint16_t, uint16_t d) const { return blend.One(colour, d); }
#if QV_BLIT_SSE2
  __m128i Vec(__m128i, __m128i d) const { return blend.Vec(_mm_set1_epi16(static_cast<short>(colour)), d); }
#endif
};

int Clamp(int v, int top) { return v < 0 ? 0 : v > top ? top : v; }

// Effects 1 and 3: the value added to each channel, halved for effect 3
// (truncating toward zero), then held inside the channel's range.
template <bool Halve>
struct TintOp {
  static constexpr bool VECTOR = false;
  Channels c;
  int r, g, b;
  int Channel(uint16_t s, uint16_t mask, int shift, int add) const {
    int v = ((s & mask) >> shift) + add;
    if (Halve) v /= 2;
    return Clamp(v, mask >> shift) << shift;
  }
  uint16_t One(uint16_t s, uint16_t) const {
    return static_cast<uint16_t>(Channel(s, c.rm, c.rs, r) | Channel(s, c.gm, c.gs, g) | Channel(s, c.bm, 0, b));
  }
};

// Effect 2: each channel scaled by a percentage in place. Percentages outside
// 0..100 would carry into the next channel; the channel is held at its mask.
struct PercentOp {
  static constexpr bool VECTOR = false;
  Channels c;
  int r, g, b;
  static int Channel(uint16_t s, uint16_t mask, int percent) {
    const int v = static_cast<int>(s & mask) * percent / 100;
    return Clamp(v, mask) & mask;
  }
  uint16_t One(uint16_t s, uint16_t) const {
    return static_cast<uint16_t>(Channel(s, c.rm, r) | Channel(s, c.gm, g) | Channel(s, c.bm, b));
  }
};

// ---- grids of 8x8 cells --------------------------------------------------------

// Where a grid's pixels come from: 16-bit pixels with their key, or 8-bit
// indices through a table with index 0 as the key.
struct Sheet16 {
  using Pixel = uint16_t;
  const uint16_t* pixels;
  uint16_t key;
  bool Kept(uint16_t p) const { return p == key; }
  uint16_t Colour(uint16_t p) const { return p; }
};
struct Sheet8 {
  using Pixel = uint8_t;
  const uint8_t* pixels;
  const uint16_t* table;
  bool Kept(uint8_t i) const { return i == 0; }
  uint16_t Colour(uint8_t i) const { return table[i]; }
};

// Columns [x0, x1) and rows [y0, y1) of one cell as drawn. `s` is the source
// pixel drawn at the cell's top-left corner, `step` the source step from one
// drawn row to the next (negative upside down); `d` is the target pixel of
// (x0, y0). Mirrored, a drawn row reads its source row leftwards.
template <bool MirrorX, bool Keyed, class Sheet>
inline void CellPart(const Sheet& sheet, const typename Sheet::Pixel* s, ptrdiff_t step, uint16_t* d,
                     ptrdiff_t dstPitch, int x0, int x1, int y0, int y1) {
  for (int j = y0; j < y1; ++j, d += dstPitch) {
    const typename Sheet::Pixel* row = s + j * step;
    for (int i = x0; i < x1; ++i) {
      const typename Sheet::Pixel p = row[MirrorX ? -i : i];
      if (Keyed && sheet.Kept(p)) continue;
      d[i - x0] = sheet.Colour(p);
    }
  }
}

// A whole cell: a row of eight 16-bit pixels is one register.
template <bool MirrorX, bool Keyed, class Sheet>
inline void WholeCell(const Sheet& sheet, const typename Sheet::Pixel* s, ptrdiff_t step, uint16_t* d,
                      ptrdiff_t dstPitch) {
#if QV_BLIT_SSE2
  if constexpr (std::is_same_v<Sheet, Sheet16>) {
    const __m128i key = _mm_set1_epi16(static_cast<short>(sheet.key));
    for (int j = 0; j < 8; ++j, s += step, d += dstPitch) {
      __m128i v = MirrorX ? Reverse8(Load8(s - 7)) : Load8(s);
      if constexpr (Keyed) {
        const __m128i skip = _mm_cmpeq_epi16(v, key);
        v = _mm_or_si128(_mm_and_si128(skip, Load8(d)), _mm_andnot_si128(skip, v));
      }
      Store8(d, v);
    }
    return;
  }
#endif
  CellPart<MirrorX, Keyed>(sheet, s, step, d, dstPitch, 0, 8, 0, 8);
}

template <bool MirrorX, bool Keyed, class Sheet>
void GridCells(const CellGridJob& job, const Sheet& sheet) {
  const Rect& c = job.clip;
  const int64_t left = job.x, top = job.y;
  const int64_t right = left + int64_t{job.columns} * 8, bottom = top + int64_t{job.rows} * 8;
  if (left >= c.right || top >= c.bottom || right <= c.left || bottom <= c.top) return;
  // The drawn columns and rows of cells that meet the clip.
  const int firstColumn = left >= c.left ? 0 : static_cast<int>((c.left - left) / 8);
  const int endColumn = static_cast<int>(std::min<int64_t>(job.columns, (c.right - left + 7) / 8));
  const int firstRow = top >= c.top ? 0 : static_cast<int>((c.top - top) / 8);
  const int endRow = static_cast<int>(std::min<int64_t>(job.rows, (c.bottom - top + 7) / 8));
  const ptrdiff_t pitch = job.sheetPitch, dstPitch = job.dstPitch;
  const ptrdiff_t step = job.mirrorY ? -pitch : pitch;
  // The source pixel drawn at a cell's top-left corner, from the cell's own.
  const ptrdiff_t corner = (job.mirrorY ? 7 * pitch : 0) + (MirrorX ? 7 : 0);
  const int perRow = job.cellsPerRow, count = job.cellCount, columns = job.columns;
  for (int r = firstRow; r < endRow; ++r) {
    const int64_t cy = top + int64_t{r} * 8;
    const int y0 = static_cast<int>(std::max<int64_t>(0, c.top - cy));
    const int y1 = static_cast<int>(std::min<int64_t>(8, c.bottom - cy));
    const uint16_t* const values = job.cells + (job.mirrorY ? job.rows - 1 - r : r) * columns;
    uint16_t* const dstRow = job.dst + (cy + y0) * dstPitch;
    for (int col = firstColumn; col < endColumn; ++col) {
      const int v = values[MirrorX ? columns - 1 - col : col];
      if (v == 0 || v > count) continue;
      const int n = v - 1;
      const int64_t cx = left + int64_t{col} * 8;
      const int x0 = static_cast<int>(std::max<int64_t>(0, c.left - cx));
      const int x1 = static_cast<int>(std::min<int64_t>(8, c.right - cx));
      const typename Sheet::Pixel* s = sheet.pixels + n / perRow * 8 * pitch + n % perRow * 8 + corner;
      uint16_t* d = dstRow + (cx + x0);
      Cover(x1 - x0, y1 - y0);
      if (x0 == 0 && y0 == 0 && x1 == 8 && y1 == 8) WholeCell<MirrorX, Keyed>(sheet, s, step, d, dstPitch);
      else CellPart<MirrorX, Keyed>(sheet, s, step, d, dstPitch, x0, x1, y0, y1);
    }
  }
}

template <class Sheet>
void GridOf(const CellGridJob& job, const Sheet& sheet) {
  if (job.mirrorX) {
    if (job.keyed) GridCells<true, true>(job, sheet);
    else GridCells<true, false>(job, sheet);
  } else {
    if (job.keyed) GridCells<false, true>(job, sheet);
    else GridCells<false, false>(job, sheet);
  }
}

}  // namespace

uint64_t TakeCoveredPixels() { return std::exchange(g_coveredPixels, 0); }

void CellGrid(const CellGridJob& job) {
  if (job.columns <= 0 || job.rows <= 0 || job.cellsPerRow <= 0 || !job.cells || !job.dst) return;
  if (job.sheet) GridOf(job, Sheet16{job.sheet, job.key});
  else if (job.indices && job.table) GridOf(job, Sheet8{job.indices, job.table});
}

void Copy(const Job& job) {
  if (job.width <= 0 || job.height <= 0) return;
  if (!job.keyed) {
    Cover(job.width, job.height);
    for (int y = 0; y < job.height; ++y) {
      if (job.mirrorX) CopyRun<Leftwards>(job.src + y * job.srcPitch, job.dst + y * job.dstPitch, job.width);
      else CopyRun<Rightwards>(job.src + y * job.srcPitch, job.dst + y * job.dstPitch, job.width);
    }
    return;
  }
  Dispatch(job, CopyOp{});
}

void Translucent(const Job& job, int alpha) {
  if (alpha < 1 || alpha > 63) return;
  if (alpha == 32) Dispatch(job, HalfOp(g_PixelFormat.halfMask));
  else Dispatch(job, BlendOp(alpha));
}

void Additive(const Job& job) { Dispatch(job, AddOp{}); }

void Effect(const Job& job, int effect, int red, int green, int blue) {
  const Channels c;
  // The values come in 5-bit units for all three channels; 5-6-5 green has
  // one bit more.
  if ((effect == 1 || effect == 3 || effect == 4) && g_PixelFormat.red.shift == 11) green = 2 * green + 1;
  switch (effect) {
    case 1:
      Dispatch(job, TintOp<false>{c, red, green, blue});
      break;
    case 2:
      Dispatch(job, PercentOp{c, red, green, blue});
      break;
    case 3:
      Dispatch(job, TintOp<true>{c, red, green, blue});
      break;
    case 4: {
      const int r = Clamp(red, c.rm >> c.rs), g = Clamp(green, c.gm >> c.gs), b = Clamp(blue, c.bm);
      Dispatch(job, ConstOp{static_cast<uint16_t>(r << c.rs | g << c.gs | b)});
      break;
    }
    default:
      break;  // no such effect: nothing is drawn
  }
}

void Indexed(const IndexedJob& job) {
  if (job.width <= 0 || job.height <= 0) return;
  Cover(job.width, job.height);
  const uint16_t* table = job.table;
  const ptrdiff_t step = job.mirrorX ? -1 : 1;
  for (int y = 0; y < job.height; ++y) {
    const uint8_t* s = job.src + y * job.srcPitch;
    uint16_t* d = job.dst + y * job.dstPitch;
    if (job.keyed) {
      for (int x = 0; x < job.width; ++x) {
        const uint8_t i = s[x * step];
        // Branch-free keep-or-replace: index 0 keeps the target.
        const uint16_t keep = static_cast<uint16_t>(-static_cast<int>(i == 0));
        d[x] = static_cast<uint16_t>((d[x] & keep) | (table[i] & ~keep));
      }
    } else {
      for (int x = 0; x < job.width; ++x) d[x] = table[s[x * step]];
    }
  }
}

void Stretch(const uint16_t* src, ptrdiff_t srcPitch, int sw, int sh, uint16_t* dst, ptrdiff_t dstPitch, int dw,
             int dh, bool mirrorX, bool mirrorY, bool keyed, uint16_t key) {
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  Cover(dw, dh);
  auto sample = [](int i, int from, int to) {
    return static_cast<int>((static_cast<int64_t>(2 * i + 1) * from) / (2 * static_cast<int64_t>(to)));
  };
  std::vector<int> column(static_cast<size_t>(dw));
  for (int x = 0; x < dw; ++x) {
    const int sx = sample(x, sw, dw);
    column[static_cast<size_t>(x)] = mirrorX ? sw - 1 - sx : sx;
  }
  for (int y = 0; y < dh; ++y) {
    int sy = sample(y, sh, dh);
    if (mirrorY) sy = sh - 1 - sy;
    const uint16_t* s = src + sy * srcPitch;
    uint16_t* d = dst + y * dstPitch;
    if (keyed) {
      for (int x = 0; x < dw; ++x) {
        const uint16_t p = s[column[static_cast<size_t>(x)]];
        if (p != key) d[x] = p;
      }
    } else {
      for (int x = 0; x < dw; ++x) d[x] = s[column[static_cast<size_t>(x)]];
    }
  }
}

void Fill(uint16_t* dst, ptrdiff_t pitch, int width, int height, uint16_t colour) {
  if (width <= 0 || height <= 0) return;
  Cover(width, height);
  for (int y = 0; y < height; ++y) std::fill_n(dst + y * pitch, width, colour);
}

void FillAlpha(uint16_t* dst, ptrdiff_t pitch, int width, int height, uint16_t colour, int alpha) {
  if (alpha < 1 || alpha > 63) return;
  // The target is walked as its own source, the colour standing in for the
  // source pixel of the blend.
  Job job;
  job.src = dst;
  job.srcPitch = pitch;
  job.dst = dst;
  job.dstPitch = pitch;
  job.width = width;
  job.height = height;
  if (width <= 0 || height <= 0) return;
  Cover(width, height);
  if (alpha == 32 && colour == 0) RunRows<false, Rightwards>(job, DarkenOp{g_PixelFormat.halfMask});
  else RunRows<false, Rightwards>(job, ColourOverOp{BlendOp(alpha), colour});
}

}  // namespace blit
