#pragma once
// How each character of a kind looks: which of its kind's bodies, which hair
// or hat, and how tall, from assets/models/looks.json:
//   {"Zombie": {"height": [1.72, 1.9],
//               "looks": [{"parts": ["Rags"], "pick": [["HairMessy", "TornCap", ""]]}, ...]}, ...}
// The n-th character of a kind wears the looks in turn (a crowd mixes them
// evenly), one entry of each "pick" list ("" for none) and a height in the
// range, drawn from its own generator seeded by the kind and n: the same
// character looks the same every run, and the game's random sequence is
// untouched. A missing or bad file is logged once; every kind then wears its
// mesh's first part at the caller's height.
#include <cstdint>
#include <string_view>

#include "platform/render/Mesh.h"

namespace wb {

struct FigureLook {
  MeshPtr mesh;               // the kind's mesh, from the figures' file
  std::uint32_t parts = ~0u;  // MeshRenderer::parts
  float height = 1.8f;        // metres; the rig is built at it
};

// False (out untouched) when the figures' file has no mesh for the kind.
bool FigureLookFor(std::string_view kind, int index, FigureLook& out);

}  // namespace wb
