/*
 * Encodes each outcome of a method call as bytes and passes it through Reply, where an atomic flag
 * lets just the first one reach the callback.
 */
#include "toolkit/channels/method_result.h"

#include "toolkit/codec/standard_method_codec.h"

namespace toolkit {

MethodResult::MethodResult(BinaryReply reply) : reply_(std::move(reply)) {}

// After an earlier reply this has no effect, because Reply finds the flag set.
MethodResult::~MethodResult() { NotImplemented(); }

void MethodResult::Success(const EncodableValue& value) {
  Reply(StandardMethodCodec::EncodeSuccessEnvelope(value));
}

void MethodResult::Error(const std::string& code, const std::string& message,
                         const EncodableValue& details) {
  Reply(StandardMethodCodec::EncodeErrorEnvelope(code, message, details));
}

void MethodResult::NotImplemented() { Reply({}); }

void MethodResult::Reply(std::vector<uint8_t> bytes) {
  if (replied_.exchange(true)) return;
  if (reply_) reply_(std::move(bytes));
}

}  // namespace toolkit
