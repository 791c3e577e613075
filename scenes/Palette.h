#pragma once
// The game's colours, one value per role, shared by every scene: a soft
// palette that reads at phone size. Scenes pick colours here by what they
// colour, never by value.
#include "platform/Math.h"

namespace wb::palette {

// Ground and paths.
constexpr Color kGrass{0.50f, 0.72f, 0.38f, 1};
constexpr Color kPath{0.86f, 0.78f, 0.58f, 1};
// Stone: the light one for the menus' walls, the dark one for the castle and trims.
constexpr Color kStone{0.78f, 0.76f, 0.72f, 1};
constexpr Color kStoneDark{0.62f, 0.60f, 0.58f, 1};
constexpr Color kWood{0.55f, 0.38f, 0.24f, 1};
constexpr Color kDoor{0.42f, 0.28f, 0.16f, 1};     // the main door
// Houses.
constexpr Color kWall{0.97f, 0.93f, 0.84f, 1};
constexpr Color kWindow{0.45f, 0.66f, 0.86f, 1};
constexpr Color kRoofs[3] = {{0.86f, 0.38f, 0.32f, 1}, {0.36f, 0.52f, 0.80f, 1}, {0.72f, 0.50f, 0.30f, 1}};
constexpr Color kTowerRoof{0.42f, 0.50f, 0.78f, 1};
// The level's houses, whose doors zombies batter: plaster under a dark red roof.
constexpr Color kPlaster{0.86f, 0.82f, 0.72f, 1};
constexpr Color kRoof{0.62f, 0.22f, 0.16f, 1};
// Trees.
constexpr Color kLeaf{0.33f, 0.62f, 0.32f, 1};
constexpr Color kLeafDark{0.22f, 0.50f, 0.30f, 1};
// People and what they carry.
constexpr Color kSkin{0.93f, 0.76f, 0.62f, 1};
constexpr Color kZombieSkin{0.45f, 0.62f, 0.35f, 1};
constexpr Color kHeart{0.9f, 0.15f, 0.2f, 1};
constexpr Color kFriendHeart{1.0f, 0.42f, 0.62f, 1};  // a villager's life: pink, never an enemy's red
constexpr Color kApple{0.8f, 0.1f, 0.1f, 1};
constexpr Color kDais{0.85f, 0.7f, 0.9f, 1};       // the princess's place
// The archer's gear.
constexpr Color kBowWood{0.42f, 0.26f, 0.12f, 1};
constexpr Color kShaft{0.55f, 0.38f, 0.22f, 1};
constexpr Color kSteel{0.7f, 0.72f, 0.76f, 1};
constexpr Color kFeather{0.9f, 0.15f, 0.12f, 1};
constexpr Color kDynamite{0.85f, 0.1f, 0.08f, 1};
constexpr Color kWhite{1, 1, 1, 1};                // tinted per object

}  // namespace wb::palette
