#pragma once
// Builds the more-games list from the profile's cross-promotion entries, once
// per panel and only with network: one cell per entry, in order, laid out as a
// column of the grid's cells; the list is 601.6 wide and `c` per cell high.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Template.h"

namespace wb {

namespace ui {
class Scrollbar;
}

class MoreGamesBuilder : public Component {
 public:
  static Ref<MoreGamesBuilder> instance;
  static constexpr float kWidth = 601.6f;

  struct OfflineEntry {
    std::string name;
    std::string url;
    ImagePtr image;
  };

  Template cell;            // a cell with MoreGames and a Button on its root
  float c = 0;              // one cell's height with its share of the spacing
  float height = 0;         // of the built list
  Ref<ui::Scrollbar> bar;
  Ref<GameObject> emptyNote;  // shown until the list is built
  std::vector<OfflineEntry> notInternet;  // kept for an offline list; nothing shows them
  bool start = true;        // the list is still to be built
  // The grid the cells sit in (canvas units).
  float cellHeight = 150;
  float spacing = 20;
  float paddingTop = 10;

  // Puts the list back at its top (bound to the opening of the panel).
  void scrollvalue();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace wb
