/*
 * Reads an HTTP/1.x answer piece by piece and counts its body bytes without keeping them. take()
 * drives the stages: collectLine gathers head lines, headLine passes them on, and headEnded picks
 * the framing by which body() then counts. Lines and counters live in members, so an answer may be
 * split between calls at any byte. connectionClosed() must be told of the connection's end, since
 * some bodies end only there.
 */
#include "app/speedtest/http/http_response_reader.h"

#include <algorithm>
#include <optional>

namespace morvane {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Folds ASCII letters only, so the result doesn't depend on the locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool isTokenChar(char c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Calls each(item) for the non-empty items of a comma-separated list.
template <typename Each>
void forEachItem(std::string_view list, Each each) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = trimmed(list.substr(0, comma));
    if (!item.empty()) each(item);
    // Needed to stop after the last item: npos + 1 wraps to 0, so nothing would be removed and the
    // loop would not end.
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
}

std::optional<std::uint64_t> decimal(std::string_view text) {
  // 18 digits stay below 10^18, so the sum below can't overflow. Signs, blanks and lists such as
  // "5, 5" are refused.
  if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), isDigit)) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) value = value * 10 + std::uint64_t(c - '0');
  return value;
}

int hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (lower(c) >= 'a' && lower(c) <= 'f') return lower(c) - 'a' + 10;
  return -1;
}

}  // namespace

// Uses what the head said, not whether the body has been read to its end. HTTP/1.1 stays open
// unless close is asked, HTTP/1.0 only if keep-alive is; close wins over keep-alive.
bool HttpResponseReader::keepsConnection() const {
  // A message with both a coding and a length may be an attempt at
  // smuggling: what follows it is not trusted.
  return headRead_ && framing_ != Framing::UntilClose && !(fields_.coded && fields_.hasLength) &&
         !fields_.closeAsked && (fields_.http11 || fields_.keepAliveAsked);
}

// Returns the body bytes found in this call alone. Each pass must consume input or change the
// stage, or the loop would not end.
std::int64_t HttpResponseReader::take(std::string_view bytes) {
  std::int64_t bodyBytes = 0;
  unread_ = 0;
  while (!bytes.empty()) {
    switch (stage_) {
      case Stage::Head: {
        const std::size_t before = bytes.size();
        const bool complete = collectLine(bytes);
        // Counts line ends too. The count isn't restarted after an interim answer, so the limit
        // covers all heads together.
        headBytes_ += before - bytes.size();
        if (headBytes_ > kMaxHeadBytes) fail();
        // collectLine can refuse a line and still report it complete, hence the second look at the
        // stage.
        if (complete && stage_ == Stage::Head) headLine(line_);
        // Cleared only now, because headLine works on a view into line_.
        if (complete) line_.clear();
        break;
      }
      case Stage::Body:
        bodyBytes += body(bytes);
        break;
      case Stage::Done:
        // What follows the end of the answer is not body; its size is kept for the caller.
        unread_ = bytes.size();
        return bodyBytes;
      case Stage::Failed:
        return bodyBytes;
    }
  }
  return bodyBytes;
}

void HttpResponseReader::connectionClosed() {
  closed_ = true;
  // For an until-close body the end of the connection is the proper end. In any other unfinished
  // state the answer was cut short and fails.
  if (stage_ == Stage::Body && framing_ == Framing::UntilClose) stage_ = Stage::Done;
  if (stage_ != Stage::Done) fail();
}

// Moves input up to the next LF into line_ and returns true once the line is complete. An
// unfinished line waits there for the next call.
bool HttpResponseReader::collectLine(std::string_view& bytes) {
  const std::size_t end = bytes.find('\n');
  const std::string_view piece = bytes.substr(0, end);
  // Checked before appending, so line_ never grows past the limit.
  if (line_.size() + piece.size() > kMaxLineBytes) {
    fail();
    bytes = {};
    return false;
  }
  line_.append(piece);
  if (end == std::string_view::npos) {
    bytes = {};
    return false;
  }
  bytes.remove_prefix(end + 1);
  // Done on the joined line, since the CR may have come with an earlier piece. A lone LF also ends
  // a line.
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  // A bare CR inside a line is read differently by different parsers.
  if (line_.find('\r') != std::string::npos) fail();
  return true;
}

void HttpResponseReader::headLine(std::string_view line) {
  if (!statusRead_) {
    statusLine(line);
  } else if (line.empty()) {
    headEnded();
  } else {
    headerField(line);
  }
}

// Works by fixed positions: 7 holds the minor version, 9 to 11 the code. The length is tested
// first so that these reads stay in range.
void HttpResponseReader::statusLine(std::string_view line) {
  // HTTP/1.x SP 3DIGIT [SP reason]
  if (line.size() < 12 || line.substr(0, 7) != "HTTP/1." || (line[7] != '0' && line[7] != '1') || line[8] != ' ' ||
      !isDigit(line[9]) || !isDigit(line[10]) || !isDigit(line[11]) || (line.size() > 12 && line[12] != ' ')) {
    fail();
    return;
  }
  status_ = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
  if (status_ < 100 || status_ > 599) {
    fail();
    return;
  }
  // Drops what an interim answer's fields set, so that they don't frame the final one.
  fields_ = {};
  fields_.http11 = line[7] == '1';
  statusRead_ = true;
}

// Every field must have a valid name, but only the three that affect framing or reuse are read
// further.
void HttpResponseReader::headerField(std::string_view line) {
  const std::size_t colon = line.find(':');
  const std::string_view name = line.substr(0, colon);
  // Also refuses folded lines and blanks before the colon.
  if (colon == std::string_view::npos || name.empty() || !std::all_of(name.begin(), name.end(), isTokenChar)) {
    fail();
    return;
  }
  const std::string_view value = trimmed(line.substr(colon + 1));
  if (sameName(name, "content-length")) {
    const auto length = decimal(value);
    // A repeated length is accepted if it agrees: 5 and 5 pass, 5 and 6 fail.
    if (!length || (fields_.hasLength && *length != fields_.length)) {
      fail();
      return;
    }
    fields_.hasLength = true;
    fields_.length = *length;
  } else if (sameName(name, "transfer-encoding")) {
    transferCodings(value);
  } else if (sameName(name, "connection")) {
    connectionOptions(value);
  }
}

// Adds up over repeated fields. "gzip, chunked" ends chunked; "chunked, gzip" doesn't; a second
// chunked fails.
void HttpResponseReader::transferCodings(std::string_view value) {
  forEachItem(value, [this](std::string_view coding) {
    const bool chunked = sameName(coding, "chunked");
    if (chunked && fields_.chunkedSeen) fail();
    fields_.coded = true;
    fields_.chunkedSeen = fields_.chunkedSeen || chunked;
    fields_.endsChunked = chunked;
  });
}

void HttpResponseReader::connectionOptions(std::string_view value) {
  forEachItem(value, [this](std::string_view option) {
    if (sameName(option, "close")) fields_.closeAsked = true;
    if (sameName(option, "keep-alive")) fields_.keepAliveAsked = true;
  });
}

// Runs at the blank line after the fields and decides how the body will be measured.
void HttpResponseReader::headEnded() {
  if (status_ < 200) {
    // Nothing here asks to switch protocols; other interim answers precede
    // the real one.
    if (status_ == 101) fail();
    // The stage stays Head, so the next line is read as a new status line.
    statusRead_ = false;
    return;
  }
  headRead_ = true;
  stage_ = Stage::Body;
  // These answers have no body, whatever length or coding they state.
  if (status_ == 204 || status_ == 304) {
    stage_ = Stage::Done;
  } else if (fields_.coded) {
    // Transfer-Encoding overrides Content-Length; a coding other than
    // chunked last leaves only the connection's end to frame the body.
    framing_ = fields_.endsChunked ? Framing::Chunked : Framing::UntilClose;
  } else if (fields_.hasLength) {
    framing_ = Framing::Length;
    remaining_ = fields_.length;
    // With nothing left to count, body() would consume no input and take() would loop on the same
    // bytes.
    if (remaining_ == 0) stage_ = Stage::Done;
  } else {
    framing_ = Framing::UntilClose;
  }
}

std::int64_t HttpResponseReader::body(std::string_view& bytes) {
  switch (framing_) {
    case Framing::Length: {
      // The smaller of the two never exceeds the input size, so the cast loses nothing.
      const std::size_t moved = std::size_t(std::min<std::uint64_t>(remaining_, bytes.size()));
      bytes.remove_prefix(moved);
      remaining_ -= moved;
      if (remaining_ == 0) stage_ = Stage::Done;
      return std::int64_t(moved);
    }
    case Framing::Chunked:
      return chunked(bytes);
    case Framing::UntilClose: {
      const std::size_t moved = bytes.size();
      bytes = {};
      return std::int64_t(moved);
    }
    case Framing::None:
      break;
  }
  fail();
  return 0;
}

// Counts chunk data only; size lines, line ends and trailers return 0. Data may contain LF, so it
// bypasses collectLine.
std::int64_t HttpResponseReader::chunked(std::string_view& bytes) {
  if (chunkPart_ == ChunkPart::Data) {
    const std::size_t moved = std::size_t(std::min<std::uint64_t>(remaining_, bytes.size()));
    bytes.remove_prefix(moved);
    remaining_ -= moved;
    if (remaining_ == 0) chunkPart_ = ChunkPart::DataEnd;
    return std::int64_t(moved);
  }
  const bool complete = collectLine(bytes);
  if (complete && stage_ == Stage::Body) chunkLine(line_);
  if (complete) line_.clear();
  return 0;
}

// Moves through Size, Data and DataEnd for each chunk until a size of 0 leads to Trailer. A chunk
// of size 5, then one of size 0 and an empty line, counts 5 bytes.
void HttpResponseReader::chunkLine(std::string_view line) {
  switch (chunkPart_) {
    case ChunkPart::Size: {
      // chunk-size [ BWS ";" extensions ]
      std::uint64_t size = 0;
      std::size_t digits = 0;
      for (; digits < line.size() && hexDigit(line[digits]) >= 0; ++digits) {
        // Below 2^59 another digit gives at most 2^63 - 1, so the size also fits a signed 64-bit
        // count.
        if (size >> 59 != 0) {
          fail();
          return;
        }
        size = size * 16 + std::uint64_t(hexDigit(line[digits]));
      }
      const std::string_view rest = trimmed(line.substr(digits));
      // "1a;x=y" gives 26 and its extension is ignored; "5 x" or a line without digits fails.
      if (digits == 0 || (!rest.empty() && rest.front() != ';')) {
        fail();
        return;
      }
      remaining_ = size;
      chunkPart_ = size == 0 ? ChunkPart::Trailer : ChunkPart::Data;
      return;
    }
    case ChunkPart::DataEnd:
      // Anything between the counted data and its line end means the chunk's size was wrong.
      if (!line.empty()) {
        fail();
        return;
      }
      chunkPart_ = ChunkPart::Size;
      return;
    case ChunkPart::Trailer:
      // Trailer fields carry nothing the count needs.
      if (line.empty()) stage_ = Stage::Done;
      return;
    // Not reached from chunked(), which counts data before it collects lines.
    case ChunkPart::Data:
      break;
  }
}

}  // namespace morvane
