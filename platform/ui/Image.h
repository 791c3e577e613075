#pragma once
// A UI picture: a solid colour, or a picture (sprite) tinted by the colour.
// Filled images show only part of themselves: fillAmount 0..1 of the width
// (Horizontal), the height (Vertical) or a sweep of the full turn (Radial360)
// starting at fillOrigin. Used for bars, cool-down rings and stars.
#include "platform/Image.h"
#include "platform/ui/Graphic.h"

namespace wb::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values by method.
enum OriginHorizontal { OriginLeft = 0, OriginRight = 1 };
enum OriginVertical { OriginBottom = 0, OriginTop = 1 };
enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

class Image : public Graphic {
 public:
  ImagePtr sprite;  // null: solid colour
  // The part of the sprite shown (x, y, width, height in 0..1 of the picture,
  // from its top left), so that icons sharing one sheet draw together.
  Vector4 uvRect{0, 0, 1, 1};
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;  // keep the picture's shape inside the rect

  void Populate(UiMeshBuilder& mesh, float alpha) override;

 private:
  void PopulateBar(UiMeshBuilder& mesh, UiRect r, const Color& c);
  void PopulateRadial(UiMeshBuilder& mesh, UiRect r, const Color& c);
  Vector2 Uv(Vector2 uv) const;
  bool solid_ = false;
};

}  // namespace wb::ui
