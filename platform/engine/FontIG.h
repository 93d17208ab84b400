// A font of the engine library: what a text is drawn with. The drawing context keeps its
// stock fonts and hands them out by handle; the platform font handle is made on demand.
#pragma once

#include <string>

#include "platform/win32/Win32Types.h"

// Style bits of a font, as the text callbacks of the drawing context receive them.
enum TFontStyleIG : int {
  FONT_STYLE_BOLD = 1,
  FONT_STYLE_ITALIC = 2,
  FONT_STYLE_UNDERLINE = 4,
};

class TFontIG {
 public:
  TFontIG() = default;
  TFontIG(const char* name, int size, int style) : name_(name ? name : ""), size_(size), style_(style) {}
  TFontIG(const TFontIG& other) : name_(other.name_), size_(other.size_), style_(other.style_) {}
  TFontIG& operator=(const TFontIG& other);
  ~TFontIG();

  const std::string& Name() const { return name_; }
  int Size() const { return size_; }
  int Style() const { return style_; }
  bool IsEmpty() const { return name_.empty() && size_ == 0; }

  // Makes the platform font for the size times the scale; true when a handle exists.
  bool Prepare(float scale);
  // The platform font made by Prepare; null before.
  HFONT Handle() const { return handle_; }

 private:
  void ReleaseHandle();

  std::string name_;
  int size_ = 0;
  int style_ = 0;
  float preparedScale_ = 0.0f;
  HFONT handle_ = nullptr;
};
