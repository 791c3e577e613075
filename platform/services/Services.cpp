#include "platform/services/Services.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/PngFile.h"
#include "platform/services/WebAddress.h"

namespace wb {

namespace {

// A variable that is set but empty counts as unset, so the choice falls through to the next one
// and, last, to the temporary folder.
std::filesystem::path DefaultCacheDir() {
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::filesystem::path(x) / "wallbow";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".cache/wallbow";
  return std::filesystem::temp_directory_path() / "wallbow-cache";
}

// {"url": "..."} in the data folder; anything else is no address.
std::string AddressFromFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  // A missing file is the normal offline case and returns without a warning; only a file that
  // exists but is malformed logs one.
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  Json j;
  std::string error;
  // The checks run in this order because each relies on the one before. A file that parses but has
  // the wrong shape leaves error empty, and the log then says "no url".
  if (!JsonText::Parse(text.str(), j, &error) || !j.is_object() || !j.contains("url") || !j["url"].is_string()) {
    Log::Warn("services: {} is not {{\"url\": \"...\"}} ({}); playing offline", file.string(),
              error.empty() ? "no url" : error);
    return "";
  }
  return j["url"].get<std::string>();
}

}  // namespace

Services& Services::Get() { return Engine::Current().State<Services>(); }

// Only the first source that is set gets looked at. A flag with an unacceptable address ends in
// offline play even when the environment holds a good one.
std::string Services::ResolveAddress(const std::string& flag, const std::filesystem::path& dataDir, std::string* from) {
  std::string address, source;
  if (!flag.empty()) {
    address = flag, source = "--services";
  } else if (const char* env = std::getenv("WALLBOW_SERVICES_URL"); env && *env) {
    address = env, source = "WALLBOW_SERVICES_URL";
  } else if (!dataDir.empty()) {
    address = AddressFromFile(dataDir / kConfigFile), source = kConfigFile;
  }
  while (!address.empty() && address.back() == '/') address.pop_back();
  if (!address.empty() && !IsFetchableAddress(address)) {
    Log::Warn("services: {} gives '{}', which is not https (or http to this machine); playing offline", source,
              RedactedAddress(address));
    address.clear();
  }
  // The source is reported even when its address was refused, so a filled from does not mean a
  // usable address.
  if (from) *from = source;
  return address;
}

void Services::Install(const ServicesOptions& options) {
  std::string from;
  std::string base = ResolveAddress(options.url, options.dataDir, &from);
  std::unique_ptr<HttpClient> http;
  if (!base.empty()) http = OpenCurlHttpClient(std::string("wallbow/") + WALLBOW_VERSION);
  std::unique_ptr<DesktopSystem> system;
  if (!options.headless) system = OpenDesktopSystem();
  Use(base, std::move(http), std::move(system), options.cacheDir.empty() ? DefaultCacheDir() : options.cacheDir,
      options.dataDir);
  if (online())
    Log::Info("services: {} (from {})", RedactedAddress(base_), from);
  else
    Log::Info("services: none configured; playing offline");
}

// Replacing a backend destroys the old one, so references taken earlier from http() or system()
// must not be used after this call. The remote values and analytics objects stay as they are.
void Services::Use(std::string base, std::unique_ptr<HttpClient> http, std::unique_ptr<DesktopSystem> system,
                   std::filesystem::path cacheDir, std::filesystem::path dataDir) {
  base_ = std::move(base);
  http_ = std::move(http);
  system_ = std::move(system);
  cacheDir_ = std::move(cacheDir);
  dataDir_ = std::move(dataDir);
}

std::string Services::Endpoint(std::string_view path) const { return base_ + std::string(path); }

HttpClient& Services::http() {
  if (!http_) http_ = std::make_unique<OfflineHttpClient>();
  return *http_;
}

DesktopSystem& Services::system() {
  if (!system_) system_ = std::make_unique<RecordingDesktopSystem>();
  return *system_;
}

bool Services::OpenWebAddress(std::string_view address) {
  if (!IsOpenableAddress(address)) {
    Log::Warn("services: refused to open '{}': only https addresses are opened", RedactedAddress(address));
    return false;
  }
  return system().OpenAddress(std::string(address));
}

bool Services::OpenStorePage(std::string_view packageId) {
  auto page = StorePageOf(packageId);
  if (!page) {
    Log::Warn("services: '{}' is not a package identifier; no store page opened", RedactedAddress(packageId));
    return false;
  }
  return system().OpenAddress(*page);
}

// The picture is written first, so a failure leaves the clipboard untouched and opens no folder.
// The returned path says the file was written, not that the copy or the folder view succeeded.
std::optional<std::filesystem::path> Services::SharePicture(const Image& picture, std::string_view message) {
  if (cacheDir_.empty()) cacheDir_ = DefaultCacheDir();
  std::filesystem::path file = cacheDir_ / kSharedFile;
  if (picture.empty() || !PngFile::Save(picture, file)) {
    Log::Warn("share: cannot write {}", file.string());
    return std::nullopt;
  }
  system().CopyText(message);
  system().OpenFolder(cacheDir_);
  return file;
}

bool Services::HasNetwork() { return system().HasNetwork(); }

}  // namespace wb
