#pragma once
// The persistent connectivity flag: whether the device has any network.
// Refreshed when created, every frame and on CompruebaConexion.
#include "platform/Component.h"

namespace wb {

class CheckInternet : public Component {
 public:
  static Ref<CheckInternet> instance;
  bool conectadoAInternet = false;

  void CompruebaConexion();
  void Awake() override;
  void Update() override;

 private:
  bool primary_ = false;
};

}  // namespace wb
