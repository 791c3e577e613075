/*
 * Polls the network state into a public flag that other code can read; a duplicate that fails to
 * claim `instance` does no polling.
 */
#include "services/CheckInternet.h"

#include "platform/Singleton.h"
#include "platform/services/Services.h"

namespace wb {

Ref<CheckInternet> CheckInternet::instance;

void CheckInternet::CompruebaConexion() { conectadoAInternet = Services::Get().HasNetwork(); }

void CheckInternet::Awake() {
  primary_ = ClaimPersistentInstance(instance, this);
  if (primary_) CompruebaConexion();
}

void CheckInternet::Update() {
  if (primary_) CompruebaConexion();
}

}  // namespace wb
