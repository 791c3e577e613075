#pragma once
// One cell of the more-games list: a promoted game's name and icon (fetched
// when the cell is built; the placeholder stays if that fails), and its store
// page opened on a click.
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "profile/ProfileRecords.h"

namespace wb {

namespace ui {
class Image;
class Text;
}  // namespace ui
class PictureRequest;

class MoreGames : public Component {
 public:
  std::string direccionUrl = "https://play.google.com/store/apps";  // until Init
  std::string game_name;
  Ref<ui::Image> IconImage;
  Ref<ui::Text> nameText;

  void Init(const CrossPromoItem& entry);
  // The offline form: name, address and picture given directly.
  void Init(const std::string& name, const std::string& url, const ImagePtr& image);
  // Opens the game's page: an https address, or the store page of a package identifier.
  void AbrirUrl();
  bool iconLoaded() const { return iconLoaded_; }

 private:
  Routine DownloadIcon(std::string url);
  bool iconLoaded_ = false;
};

}  // namespace wb
