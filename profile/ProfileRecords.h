#pragma once
// The plain records the profile keeps: one level-table entry, one power-up,
// one load-screen page, and the cross-promotion list. Field names are the
// ones the scenes and the other components refer to.
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/Json.h"
#include "profile/LazyPicture.h"

namespace wb {

// One entry of the level table: normal levels and minigames share it.
struct Levelclass {
  int MaxScore = 0;
  int stars = 0;
  bool isUnlock = false;
  bool isComplete = false;
  bool isMinigame = false;
  std::string name;       // English display name
  std::string nombre;     // Spanish display name
  std::string LevelName;  // scene that plays the entry
  LazyPicture menuImage;  // painted on first use
  LazyPicture rewardImage;
};

// One entry of the power-up table (order fixed: ninja, explosive arrow,
// ammunition, gravity, dancer, archers).
struct PowerUps_Manager {
  std::string name;
  std::string nombre;
  int amount = 0;
  Template summon;         // what is summoned when used (the ninja)
  float timeLife = 15;     // seconds; for the ammunition, the arrows granted
  std::string description;
  std::string descripcion;
  int price = 0;
  ImagePtr icon;
  bool inUse = false;
  float fill = 0;          // elapsed fraction of the running time, 0..1
  AudioClipPtr sound;
};

// One page of the load screen.
struct LoadScreenData {
  std::string name;                     // English title
  std::string nombre;                   // Spanish title
  LazyPicture image;
  std::string levelIfNeeded = " ";      // English extra line
  std::string nombreSiNecesario = " ";  // Spanish extra line
  std::string description;              // English advice
  std::string descripcion;              // Spanish advice
  std::string sceneName;
};

// One promoted game of the remote cross-promotion list.
struct CrossPromoItem {
  std::string game;
  std::string urlIcon;
  std::string urlPlayStore;
};

// The cross-promotion record: {"crossItems": [...]}.
struct Item {
  std::vector<CrossPromoItem> crossItems;
};

// Keys matched by name through the JSON library's mapping: a missing key
// leaves its field empty, others are ignored, one of the wrong kind (or an
// entry that is not an object) rejects the list.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CrossPromoItem, game, urlIcon, urlPlayStore)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Item, crossItems)

}  // namespace wb
