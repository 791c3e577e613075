#pragma once
// Base of everything the UI draws (Image, Text): a colour, whether pointers
// hit it, and a tint that controls fade to show their state (normal,
// pressed, ...). One graphic per UI object.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/RectTransform.h"

namespace wb::ui {

class UiMeshBuilder;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // Moves the tint to `target` over `duration` seconds of unscaled time (0: at once).
  void CrossFadeColor(const Color& target, float duration);
  const Color& tint() const { return tint_; }
  // Advances a running fade; the UI system calls it once a frame.
  void UpdateTint(float unscaledDeltaTime);
  bool fading() const { return fadeDuration_ > 0; }

  RectTransform* rectTransform() const { return rect_; }
  // Appends its triangles; `alpha` is the product of the canvas groups above.
  virtual void Populate(UiMeshBuilder& mesh, float alpha) = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Vertex colour: base x color x tint, alpha also times the groups' alpha.
  Color VertexColor(const Color& base, float alpha) const;

 private:
  RectTransform* rect_ = nullptr;
  Color tint_{1, 1, 1, 1};
  Color tintFrom_{1, 1, 1, 1}, tintTo_{1, 1, 1, 1};
  float fadeTime_ = 0, fadeDuration_ = 0;
};

}  // namespace wb::ui
