#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

// Reads one HTTP/1.1 response as it comes off the connection, in pieces of
// any size, and counts its body's bytes without keeping them: the status
// line, the header fields, then the body as Content-Length, the chunked
// coding or the connection's end frames it. Interim (1xx) answers are
// passed over. Malformed or oversized input fails the response; it never
// throws.
class HttpResponseReader {
 public:
  enum class Stage { Head, Body, Done, Failed };

  static constexpr std::size_t kMaxHeadBytes = 64 * 1024;
  static constexpr std::size_t kMaxLineBytes = 8 * 1024;

  // Takes the next bytes; returns how many of them belong to the body.
  // Bytes after the response's end are left: unread() says how many.
  std::int64_t take(std::string_view bytes);
  // How many bytes at the end of the last take() follow this response.
  std::size_t unread() const { return unread_; }
  // The connection ended: a body that runs until then is complete; any
  // other unfinished response failed.
  void connectionClosed();

  Stage stage() const { return stage_; }
  // The final status, once the head is read (0 before).
  int status() const { return headRead_ ? status_ : 0; }
  // The head says the connection carries another request after this one.
  bool keepsConnection() const;
  // Done, and the connection may carry the next request.
  bool reusable() const { return stage_ == Stage::Done && !closed_ && keepsConnection(); }

 private:
  enum class Framing { None, Length, Chunked, UntilClose };
  enum class ChunkPart { Size, Data, DataEnd, Trailer };

  // Feeds bytes into the current line; true with the line complete (its
  // CR LF or LF cut off) once its end arrived.
  bool collectLine(std::string_view& bytes);
  void headLine(std::string_view line);
  void transferCodings(std::string_view value);
  void connectionOptions(std::string_view value);
  void statusLine(std::string_view line);
  void headerField(std::string_view line);
  void headEnded();
  std::int64_t body(std::string_view& bytes);
  std::int64_t chunked(std::string_view& bytes);
  void chunkLine(std::string_view line);
  void fail() { stage_ = Stage::Failed; }

  // What one head's fields say; an interim head's are forgotten.
  struct Fields {
    bool http11 = false;
    bool closeAsked = false;
    bool keepAliveAsked = false;
    bool coded = false;         // Transfer-Encoding present
    bool endsChunked = false;   // and its last coding is chunked
    bool chunkedSeen = false;
    bool hasLength = false;
    std::uint64_t length = 0;
  };

  Stage stage_ = Stage::Head;
  std::string line_;
  std::size_t headBytes_ = 0;
  bool statusRead_ = false;
  bool headRead_ = false;
  int status_ = 0;
  Fields fields_;
  Framing framing_ = Framing::None;
  ChunkPart chunkPart_ = ChunkPart::Size;
  std::uint64_t remaining_ = 0;
  std::size_t unread_ = 0;
  bool closed_ = false;
};

}  // namespace morvane
