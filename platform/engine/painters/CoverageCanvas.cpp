/*
 * Fills a path one pixel row at a time. Fill collects and sorts the edges, then for each row
 * CoverRow gathers coverage through AddSpan and BlendRow lays the colour on the bitmap. The two
 * halves share the coverage and step buffers and the touched column range, and BlendRow zeroes
 * what it reads so the next row starts empty. Rows must be visited downwards, because edges join
 * the active list once and are dropped when passed.
 */
#include "platform/engine/painters/CoverageCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSubRows = 8;

}  // namespace

bool CoverageCanvas::MakeTransparent(TDibIG& dib, int width, int height) {
  if (!dib.Crea(width, height, 32)) return false;
  dib.SetHasAlpha(true);
  return true;
}

void CoverageCanvas::Clear(TDibIG& dib) {
  for (int y = 0; y < dib.AbsHeight(); ++y) std::fill_n(dib.Row(y), size_t(dib.Width()) * 4, uint8_t(0));
}

// Each contour is closed by joining its last point to its first. Edges are stored top to bottom,
// with dir keeping the direction they were drawn in for the winding count.
void CoverageCanvas::CollectEdges(const VectorPath& path, float& top, float& bottom) {
  edges_.clear();
  top = 1e30f;
  bottom = -1e30f;
  for (const auto& c : path.Contours())
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
      PointF a = c[j], b = c[i];
      // Horizontal edges bound no sample line and would make the crossing formula in CoverRow
      // divide by zero.
      if (a.y == b.y) continue;
      int dir = b.y > a.y ? 1 : -1;
      if (dir < 0) std::swap(a, b);
      edges_.push_back({a.x, a.y, b.x, b.y, dir});
      top = std::min(top, a.y);
      bottom = std::max(bottom, b.y);
    }
}

// The span's partly covered end pixels go straight into the coverage; the whole pixels
// between them as a step up and a step down, summed once per row.
void CoverageCanvas::AddSpan(float xa, float xb, float weight) {
  // With xa 2.25 and xb 5.5, pixel 2 gets 0.75 of the weight and pixel 5 gets 0.5, while a step up
  // at 3 and down at 5 covers pixels 3 and 4 whole.
  xa = std::max(xa, 0.0f);
  xb = std::min(xb, float(coverage_.size()));
  if (xb <= xa) return;
  int ia = int(xa), ib = int(xb);
  minX_ = std::min(minX_, ia);
  maxX_ = std::max(maxX_, std::min(ib, int(coverage_.size()) - 1));
  if (ia == ib) {
    coverage_[ia] += (xb - xa) * weight;
    return;
  }
  coverage_[ia] += (float(ia + 1) - xa) * weight;
  steps_[ia + 1] += weight;
  steps_[ib] -= weight;
  // A span reaching the right border has ib equal to the width: there is no such pixel, but steps_
  // has one extra slot for the step down.
  if (ib < int(coverage_.size())) coverage_[ib] += (xb - float(ib)) * weight;
}

// Coverage of pixel row y, sampled on kSubRows lines through it. Rows come in order, the
// edges sorted by their tops: edges join the active list as the rows reach them and
// leave it once passed.
void CoverageCanvas::CoverRow(int y) {
  float rowTop = float(y), rowBottom = float(y + 1);
  // On the first row this also takes in edges lying wholly above the bitmap; the erase below drops
  // them at once.
  while (nextEdge_ < edges_.size() && edges_[nextEdge_].y0 < rowBottom)
    active_.push_back(&edges_[nextEdge_++]);
  active_.erase(
      std::remove_if(active_.begin(), active_.end(), [rowTop](const Edge* e) { return e->y1 <= rowTop; }),
      active_.end());
  for (int s = 0; s < kSubRows; ++s) {
    // Samples sit in the middle of each eighth of the row, at 1/16, 3/16 and so on.
    float sy = rowTop + (float(s) + 0.5f) / kSubRows;
    crossings_.clear();
    for (const Edge* e : active_)
      if (e->y0 <= sy && sy < e->y1)
        crossings_.push_back({e->x0 + (sy - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->dir});
    std::sort(crossings_.begin(), crossings_.end());
    // Any non-zero winding is inside, so overlapping contours drawn in the same direction merge
    // instead of cancelling.
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings_.size(); ++i) {
      winding += crossings_[i].second;
      if (winding != 0) AddSpan(crossings_[i].first, crossings_[i + 1].first, 1.0f / kSubRows);
    }
  }
}

void CoverageCanvas::BlendRow(int y, TColorIG color, int opacity, bool hardEdges) {
  uint8_t* row = target_.Row(y);
  const uint32_t sb = color.B(), sg = color.G(), sr = color.R();
  float whole = 0.0f;
  for (int x = minX_; x <= maxX_; ++x) {
    // The running sum of the steps is the whole-pixel coverage at x.
    whole += steps_[x];
    steps_[x] = 0.0f;
    // Capped because summed fractions can round slightly above 1.
    float c = std::min(coverage_[x] + whole, 1.0f);
    coverage_[x] = 0.0f;
    if (hardEdges) c = c >= 0.5f ? 1.0f : 0.0f;
    uint32_t sa = uint32_t(c * float(opacity) + 0.5f);
    if (sa == 0) continue;
    uint8_t* p = row + 4 * x;
    uint32_t da = p[3];
    if (sa == 255 || da == 0) {  // covers, or nothing beneath
      p[0] = uint8_t(sb);
      p[1] = uint8_t(sg);
      p[2] = uint8_t(sr);
      p[3] = uint8_t(sa);
      continue;
    }
    // Source over a pixel with alpha: weights sa * 255 and da * (255 - sa).
    uint32_t ws = sa * 255, wd = da * (255 - sa), total = ws + wd;
    // Colours are weighted by alpha because they are not premultiplied. For sa 128 over da 255, ws
    // is 32640 and wd 32385, so total is 65025 and the alpha stays 255. The total cannot be zero,
    // since sa is not.
    p[0] = uint8_t((sb * ws + p[0] * wd + total / 2) / total);
    p[1] = uint8_t((sg * ws + p[1] * wd + total / 2) / total);
    p[2] = uint8_t((sr * ws + p[2] * wd + total / 2) / total);
    p[3] = uint8_t((total + 127) / 255);
  }
}

void CoverageCanvas::Fill(const VectorPath& path, TColorIG color, int opacity, bool hardEdges) {
  if (target_.BitsPerPixel() != 32 || target_.Width() <= 0) return;
  float top, bottom;
  CollectEdges(path, top, bottom);
  // Also keeps the huge starting bounds from being converted to int below.
  if (edges_.empty()) return;
  coverage_.assign(size_t(target_.Width()), 0.0f);
  steps_.assign(size_t(target_.Width()) + 1, 0.0f);
  // Sorted before any row is covered: active_ points into edges_, which must not move or change
  // until the last row is done.
  std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  active_.clear();
  nextEdge_ = 0;
  int y0 = std::max(0, int(std::floor(top))), y1 = std::min(target_.AbsHeight(), int(std::ceil(bottom)));
  for (int y = y0; y < y1; ++y) {
    // An empty range, so a row that no span touches blends nothing.
    minX_ = target_.Width();
    maxX_ = -1;
    CoverRow(y);
    BlendRow(y, color, opacity, hardEdges);
  }
}
