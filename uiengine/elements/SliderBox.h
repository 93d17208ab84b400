// Shows one of its children at a time (its card index) and slides the change from one
// child to the next across the box. The element timer only repaints; each paint places
// both children by the time elapsed since the slide began.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "uiengine/elements/Box.h"

// Values of the "sliderKind" attribute.
enum TPDAUIEngineSliderKind {
  SliderKindNone = 0,
  SliderKindHorizontal = 1,
  SliderKindHorizontalInverted = 2,
  SliderKindVertical = 3,
  SliderKindVerticalInverted = 4,
  SliderKindFade = 5,  // drawn as VerticalInverted
};

class TPDAUIEngineElementSliderBox : public TPDAUIEngineElementBox {
 public:
  TPDAUIEngineElementSliderBox();
  ~TPDAUIEngineElementSliderBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void SetBounds(int left, int top, int width, int height) override;
  void Paint(IDC& dc, int x, int y) override;
  TPDAUIEngineElement* HitTest(int x, int y) override;
  void OnTimer() override;
  void SaveCompiled(TFicheroKDX& stream) override;

  // Slots the slider box adds after the box's.
  virtual void StartSlide();
  virtual void StopSlide();

  void SetCurrentIndex(int index);
  void ShowNext();
  void ShowPrevious();
  void ShowChildById(const DString& childId);
  // The offset still to slide (0 when the slide is over) at the engine's paint tick.
  int RemainingOffset();

  int32_t previousIndex;   // the child sliding out; -1 when no slide runs
  int32_t sliderVelocity;  // pixels per second
  int32_t sliderKind;      // TPDAUIEngineSliderKind
  bool slideBackwards;

 private:
  bool NamesChild(int index) const { return index >= 0 && index < children.count; }
  bool CanShow(int index);
  int StepFrom(int start, int step);
  void ChangeTo(bool backwards);
  void PaintDecoration(IDC& dc, int x, int y);
  void PaintSlide(IDC& dc, int originX, int originY);
  int SlideDistance();
};
