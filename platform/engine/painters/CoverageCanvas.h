// Anti-aliased filling of VectorPath shapes onto a 32-bit bitmap with alpha: the painters'
// pictures, plates and graphs are drawn here and then laid on a drawing context with its
// alpha blit, since the context's own shapes have hard edges. Coverage is exact across a
// pixel and sampled on eight lines down it.
#pragma once

#include <vector>

#include "platform/engine/DibIG.h"
#include "platform/engine/GraphicTypes.h"
#include "platform/engine/painters/VectorPath.h"

class CoverageCanvas {
 public:
  // The bitmap is 32 bits with alpha (not premultiplied); it is drawn over, not cleared.
  explicit CoverageCanvas(TDibIG& target) : target_(target) {}

  // Paints the shape's union in the colour at the opacity (0...255). With hardEdges a
  // pixel is painted fully or not at all (half covered or more): for pictures whose
  // background is a key colour, which must not bleed into their edges.
  void Fill(const VectorPath& path, TColorIG color, int opacity = 255, bool hardEdges = false);

  // A bitmap ready for the canvas: 32 bits, alpha marked, every pixel transparent.
  // Top-down when the height is negative.
  static bool MakeTransparent(TDibIG& dib, int width, int height);
  // Every pixel of a canvas bitmap transparent again.
  static void Clear(TDibIG& dib);

 private:
  struct Edge {
    float x0, y0, x1, y1;
    int dir;
  };
  void CollectEdges(const VectorPath& path, float& top, float& bottom);
  void CoverRow(int y);
  void AddSpan(float xa, float xb, float weight);
  void BlendRow(int y, TColorIG color, int opacity, bool hardEdges);

  TDibIG& target_;
  std::vector<Edge> edges_;
  std::vector<const Edge*> active_;  // the edges crossing the row being covered
  size_t nextEdge_ = 0;              // the first edge not yet active
  std::vector<float> coverage_;
  std::vector<float> steps_;  // changes of whole-pixel coverage along the row
  std::vector<std::pair<float, int>> crossings_;
  int minX_ = 0, maxX_ = 0;
};
