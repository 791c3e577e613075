#pragma once
// An on/off control: a click or submit flips isOn, shows or hides its check
// graphic, and calls onValueChanged with the new value.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace wb::ui {

class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;  // shown while on
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);                 // calls onValueChanged when it changes
  void SetIsOnWithoutNotify(bool on);

  void Start() override { ShowGraphic(); }
  void OnPointerClick(const PointerEvent& e) override;
  void OnSubmit() override;

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace wb::ui
