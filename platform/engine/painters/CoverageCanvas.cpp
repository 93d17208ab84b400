#include "platform/engine/painters/CoverageCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSubRows = 8;

uint8_t ToByte(float v) {
  return uint8_t(std::clamp(int(std::lround(v)), 0, 255));
}

}  // namespace

bool CoverageCanvas::MakeTransparent(TDibIG& dib, int width, int height) {
  if (!dib.Crea(width, height, 32)) return false;
  dib.SetHasAlpha(true);
  return true;
}

void CoverageCanvas::Clear(TDibIG& dib) {
  for (int y = 0; y < dib.AbsHeight(); ++y) std::fill_n(dib.Row(y), size_t(dib.Width()) * 4, uint8_t(0));
}

void CoverageCanvas::CollectEdges(const VectorPath& path, float& top, float& bottom) {
  edges_.clear();
  top = 1e30f;
  bottom = -1e30f;
  for (const auto& c : path.Contours())
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
      PointF a = c[j], b = c[i];
      if (a.y == b.y) continue;
      int dir = b.y > a.y ? 1 : -1;
      if (dir < 0) std::swap(a, b);
      edges_.push_back({a.x, a.y, b.x, b.y, dir});
      top = std::min(top, a.y);
      bottom = std::max(bottom, b.y);
    }
}

void CoverageCanvas::AddSpan(float xa, float xb, float weight) {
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
  for (int i = ia + 1; i < ib; ++i) coverage_[i] += weight;
  if (ib < int(coverage_.size())) coverage_[ib] += (xb - float(ib)) * weight;
}

// Coverage of pixel row y, sampled on kSubRows lines through it.
void CoverageCanvas::CoverRow(int y) {
  active_.clear();
  for (const Edge& e : edges_)
    if (e.y0 < float(y + 1) && e.y1 > float(y)) active_.push_back(&e);
  for (int s = 0; s < kSubRows; ++s) {
    float sy = float(y) + (float(s) + 0.5f) / kSubRows;
    crossings_.clear();
    for (const Edge* e : active_)
      if (e->y0 <= sy && sy < e->y1)
        crossings_.push_back({e->x0 + (sy - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->dir});
    std::sort(crossings_.begin(), crossings_.end());
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings_.size(); ++i) {
      winding += crossings_[i].second;
      if (winding != 0) AddSpan(crossings_[i].first, crossings_[i + 1].first, 1.0f / kSubRows);
    }
  }
}

void CoverageCanvas::BlendRow(int y, TColorIG color, int opacity, bool hardEdges) {
  uint8_t* row = target_.Row(y);
  for (int x = minX_; x <= maxX_; ++x) {
    float c = std::min(coverage_[x], 1.0f);
    coverage_[x] = 0.0f;
    if (hardEdges) c = c >= 0.5f ? 1.0f : 0.0f;
    float sa = c * float(opacity) / 255.0f;
    if (sa <= 0.0f) continue;
    uint8_t* p = row + 4 * x;
    float da = p[3] / 255.0f, oa = sa + da * (1.0f - sa);
    float keep = da * (1.0f - sa) / oa, take = sa / oa;
    p[0] = ToByte(color.B() * take + p[0] * keep);
    p[1] = ToByte(color.G() * take + p[1] * keep);
    p[2] = ToByte(color.R() * take + p[2] * keep);
    p[3] = ToByte(oa * 255.0f);
  }
}

void CoverageCanvas::Fill(const VectorPath& path, TColorIG color, int opacity, bool hardEdges) {
  if (target_.BitsPerPixel() != 32 || target_.Width() <= 0) return;
  float top, bottom;
  CollectEdges(path, top, bottom);
  if (edges_.empty()) return;
  coverage_.assign(size_t(target_.Width()), 0.0f);
  int y0 = std::max(0, int(std::floor(top))), y1 = std::min(target_.AbsHeight(), int(std::ceil(bottom)));
  for (int y = y0; y < y1; ++y) {
    minX_ = target_.Width();
    maxX_ = -1;
    CoverRow(y);
    BlendRow(y, color, opacity, hardEdges);
  }
}
