#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace toolkit {

// Called at most once with the receiver's reply bytes; an empty reply means
// that nobody handled the message.
using BinaryReply = std::function<void(std::vector<uint8_t> reply)>;
using BinaryMessageHandler =
    std::function<void(std::vector<uint8_t> message, BinaryReply reply)>;

// One side's view of the messenger: sends go to the other side's handler of
// the same channel name and are delivered on the other side's thread in the
// order sent; replies come back on this side's thread.
class BinaryMessenger {
 public:
  virtual ~BinaryMessenger() = default;
  // Safe from any thread. `reply` may be empty when no answer is wanted.
  virtual void Send(const std::string& channel,
                    std::vector<uint8_t> message,
                    BinaryReply reply = {}) = 0;
  // Replaces the channel's handler on this side; an empty handler removes it.
  virtual void SetMessageHandler(const std::string& channel, BinaryMessageHandler handler) = 0;
};

}  // namespace toolkit
