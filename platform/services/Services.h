#pragma once
// The online services of one run: where they live, the HTTP client, the
// device actions, the remote values and the analytics queue. Held per engine
// (Services::Get()). Until Install or Use it is offline: no request leaves,
// nothing is opened, and the game plays as ever.
//
// Where the services live, first found wins: --services URL, the environment's
// WALLBOW_SERVICES_URL, {"url": "..."} in services.json in the data folder.
// Only https addresses, or http to this machine, are taken.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Image.h"
#include "platform/services/Analytics.h"
#include "platform/services/DesktopSystem.h"
#include "platform/services/Http.h"
#include "platform/services/RemoteValues.h"

namespace wb {

struct ServicesOptions {
  std::string url;                 // --services; empty: the environment, then services.json
  std::filesystem::path dataDir;   // services.json and crash reports
  std::filesystem::path cacheDir;  // empty: $XDG_CACHE_HOME/wallbow, else ~/.cache/wallbow
  bool headless = true;            // desktop actions are recorded, not done
};

class Services {
 public:
  static Services& Get();  // the current engine's
  static constexpr const char* kConfigFile = "services.json";

  // Chooses the address and the backends, and logs one line either way.
  void Install(const ServicesOptions& options);
  // Tests: their own client, device and folders; an empty base is offline.
  void Use(std::string base, std::unique_ptr<HttpClient> http, std::unique_ptr<DesktopSystem> system,
           std::filesystem::path cacheDir, std::filesystem::path dataDir = {});
  // The address from the flag, the environment or the file; empty when none
  // (or none acceptable: logged). `from` names where it came from.
  static std::string ResolveAddress(const std::string& flag, const std::filesystem::path& dataDir,
                                    std::string* from = nullptr);

  bool online() const { return !base_.empty(); }
  const std::string& base() const { return base_; }
  std::string Endpoint(std::string_view path) const;  // base + path
  HttpClient& http();
  DesktopSystem& system();
  RemoteValues& remote() { return remote_; }
  Analytics& analytics() { return analytics_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& cacheDir() const { return cacheDir_; }

  // --- Checked device actions ------------------------------------------------
  // https only; anything else is refused with a log line.
  bool OpenWebAddress(std::string_view address);
  // The store's page of a reverse-domain package identifier; others refused.
  bool OpenStorePage(std::string_view packageId);
  // Writes "shared img.png" into the cache folder (replacing an older one),
  // copies the message to the clipboard and shows the folder. The file, or
  // nothing when it cannot be written.
  std::optional<std::filesystem::path> SharePicture(const Image& picture, std::string_view message);
  static constexpr const char* kSharedFile = "shared img.png";
  bool HasNetwork();

 private:
  std::string base_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<DesktopSystem> system_;
  std::filesystem::path dataDir_, cacheDir_;
  RemoteValues remote_;
  Analytics analytics_;
};

}  // namespace wb
