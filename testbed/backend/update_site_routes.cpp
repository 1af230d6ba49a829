/*
 * Serves the manifest and the installer from the current update settings and acts out the
 * requested faults. Each request is counted before any stall, so a test can see it arrive while
 * its answer is held. The installer goes out through a provider that is called repeatedly with the
 * offset reached so far, with or without an announced length.
 */
#include <algorithm>
#include <memory>

#include "testbed/backend/backend_server.h"

namespace morvane::testbed {

// The maker's update site: the manifest and the installer it names.
void BackendServer::addUpdateSiteRoutes() {
  server_.Get("/downloads/windows-update.json", [this](const httplib::Request&, httplib::Response& response) {
    updates_.noteManifestRequest();
    if (updates_.settings().stallManifest) updates_.stall();
    // Read only after the stall, so the answer carries the settings that released it.
    const UpdateSite::Settings settings = updates_.settings();
    if (!settings.manifest) {
      response.status = 404;
      return;
    }
    response.status = 200;
    response.set_content(*settings.manifest, "application/json");
  });

  server_.Get(std::string(kInstallerPath), [this](const httplib::Request&, httplib::Response& response) {
    updates_.noteInstallerRequest();
    UpdateSite::Settings settings = updates_.settings();
    // Shared ownership, because the provider is copied and still runs after this handler has
    // returned.
    auto bytes = std::make_shared<std::string>(std::move(settings.installer));
    // The size stays the same and one byte differs: in a 10-byte installer, the one at index 5.
    if (settings.corruptInstaller) (*bytes)[bytes->size() / 2] ^= 0x5a;
    const bool stall = settings.stallInstaller;
    const std::chrono::milliseconds trickle = settings.trickleInstallerEvery;
    // In pieces, so the client sees the download progress.
    auto provide = [this, bytes, stall, trickle](size_t offset, httplib::DataSink& sink) {
      if (offset >= bytes->size()) {
        sink.done();
        return true;
      }
      if (stall && offset >= bytes->size() / 2) {
        updates_.stall();
        // False ends the transfer, so the second half is not sent even when new settings release
        // the stall.
        return false;
      }
      if (trickle.count() > 0) return updates_.wait(trickle) && sink.write(bytes->data() + offset, 1);
      const size_t end = stall ? std::max<size_t>(bytes->size() / 2, offset + 1) : bytes->size();
      // At most 64 KiB per call. A stalled installer of 200,000 bytes sends 65,536, then 34,464,
      // and stalls at offset 100,000.
      const size_t length = std::min<size_t>({end - offset, 64 * 1024});
      return sink.write(bytes->data() + offset, length);
    };
    response.status = 200;
    if (settings.sizeKnown) {
      response.set_content_provider(bytes->size(), "application/octet-stream",
                                    [provide](size_t offset, size_t, httplib::DataSink& sink) {
                                      return provide(offset, sink);
                                    });
    } else {
      response.set_chunked_content_provider("application/octet-stream", provide);
    }
  });
}

}  // namespace morvane::testbed
