#pragma once
// The looks of the level's houses: four shapes (a timbered cottage, a
// two-storey house, a stone cottage under a hipped roof, a house with a round
// corner tower), each in several wall and roof colours, on the same 5 x 4 m
// footprint the house's collider and the navigation keep. Houses stand
// still, so all their looks merge into one mesh (one draw).
#include <map>
#include <tuple>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "scenes/VillageLook.h"

namespace wb {

class GameObject;

class VillageHouses {
 public:
  explicit VillageHouses(Season season) : colors_(ColorsOf(season)) {}
  // Gives the house `index` of a level its look (and the swinging leaf its
  // planks); the shape and colours follow from the index and the seed.
  void Dress(GameObject* house, int index, std::uint32_t seed);
  // Places the merged looks of every dressed house.
  void Build();

  static constexpr int kShapes = 4;

 private:
  MeshPtr MeshFor(int shape, int wall, int roof);
  SeasonColors colors_;
  std::map<std::tuple<int, int, int>, MeshPtr> meshes_;
  MeshBuilder merged_;
  bool any_ = false;
};

}  // namespace wb
