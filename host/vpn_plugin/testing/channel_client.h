#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/channels/binary_messenger.h"
#include "toolkit/channels/task_runner.h"
#include "toolkit/codec/encodable_value.h"

namespace morvane::host::testing {

// One thing the app side received.
struct Received {
  enum class Kind { Status, Stats, Reply };
  Kind kind = Kind::Reply;
  // As the tests compare it: "status:connecting", "status:failed dns_failed",
  // "stats", "reply:null", "reply:true", "reply:text <text>",
  // "reply:error <code> <message>", "reply:not-implemented".
  std::string line;
  // The event's map, or the reply's value.
  toolkit::EncodableValue value;
};

struct CallReply {
  enum class Kind { Value, Error, NotImplemented, None };
  Kind kind = Kind::None;
  toolkit::EncodableValue value;
  std::string code;
  std::string message;
  // As in the log.
  std::string line;
};

// The app's end of the VPN channels without Qt: calls the host's methods
// with the standard method codec and listens on both event channels, keeping
// one log of everything that arrives, in arrival order. The messenger's app
// side delivers on `appThread`; every delivery is checked to arrive there.
class ChannelClient {
 public:
  // Far beyond anything a working host takes; it only keeps a broken test
  // from hanging.
  static constexpr std::chrono::seconds kPatience{60};

  ChannelClient(toolkit::BinaryMessenger& appMessenger, const toolkit::TaskRunner& appThread);
  ~ChannelClient();
  ChannelClient(const ChannelClient&) = delete;
  ChannelClient& operator=(const ChannelClient&) = delete;

  // Sends the call and waits for its reply; a reply that does not come
  // fails the test and gives Kind::None.
  CallReply Call(const std::string& method, const toolkit::EncodableValue& arguments = {});

  // Listens on the status and the statistics channel; true once the host
  // took both listens.
  bool Listen();

  std::vector<Received> Log() const;
  // Entries so far; a mark to read the log from.
  std::size_t Size() const;
  // The log's lines from `from` on, without the statistics events.
  std::vector<std::string> Lines(std::size_t from = 0) const;
  // The statistics events' maps from `from` on.
  std::vector<toolkit::EncodableValue> Stats(std::size_t from = 0) const;

  // Waits until `holds` is true of the log; false once the patience is over.
  bool WaitUntil(const std::function<bool(const std::vector<Received>&)>& holds) const;
  // Waits for the line at or after `from`.
  bool WaitForLine(const std::string& line, std::size_t from = 0) const;
  // Waits for `count` statistics events at or after `from`.
  bool WaitForStats(std::size_t count, std::size_t from = 0) const;

 private:
  struct State;
  toolkit::BinaryMessenger& messenger_;
  std::shared_ptr<State> state_;
};

}  // namespace morvane::host::testing
