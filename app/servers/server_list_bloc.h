#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/servers/server_list_state.h"
#include "app/servers/server_repository.h"
#include "app/shell/state/method_state_holder.h"

namespace morvane {

// The location chooser's state: the locations, the best one, favourites,
// recents, the search query and the measured latencies. One per opening of
// the chooser; make it with std::make_shared.
class ServerListBloc : public MethodStateHolder<ServerListState> {
 public:
  // Milliseconds to connect to host:port, or none.
  using LatencyProbe = std::function<QCoro::Task<std::optional<int>>(QString host, int port)>;

  explicit ServerListBloc(std::shared_ptr<ServerRepository> repository, LatencyProbe probe = defaultProbe());

  // Ends once the lists are in the state; the latency probes go on after it.
  QCoro::Task<> loadLocations();
  // Probes every location with a hostname at once; ends when all have ended.
  QCoro::Task<> probeLatencies();
  // Ends once the location is stored as the newest recent and in the state.
  QCoro::Task<> selectLocation(ServerLocation location);
  // Toggles the id in the state at once; ends once the stored list is written.
  QCoro::Task<> toggleFavourite(QString id);
  void setSearchQuery(QString text);

  // The locations whose country name, name or city holds the query, ignoring
  // case; all of them for an empty query.
  static std::vector<ServerLocation> filteredLocations(const ServerListState& state);
  static bool isFavourite(const ServerListState& state, const QString& id);

 private:
  static LatencyProbe defaultProbe();
  QCoro::Task<> probeLatency(QString id, QString host, int port);

  std::shared_ptr<ServerRepository> repository_;
  LatencyProbe probe_;
};

}  // namespace morvane
