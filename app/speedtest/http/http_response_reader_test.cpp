/*
 * Checks the response reader against a table of literal answers, each paired with the stage,
 * status, body count and reusability it must end in. The table runs first with whole answers, then
 * again cut at each position and byte by byte, so the same expectations also show that the result
 * doesn't depend on where reads fall. The remaining tests cover what the table leaves out: a large
 * body, the size limits, bytes after the end, the connection verdict in mid-answer, and the state
 * after a failure.
 */
#include "app/speedtest/http/http_response_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

using Stage = HttpResponseReader::Stage;

// What one reading leaves behind, gathered into one value so that a single comparison covers all
// four results.
struct Outcome {
  Stage stage;
  int status = 0;
  std::int64_t body = 0;
  bool reusable = false;

  // Defaulted, so a field added later takes part in the comparison without further work.
  bool operator==(const Outcome&) const = default;
};

// GoogleTest prints a mismatch through this operator. The stage shows as its number in declaration
// order: 0 Head, 1 Body, 2 Done, 3 Failed.
std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  return out << "stage " << int(outcome.stage) << ", status " << outcome.status << ", body " << outcome.body
             << (outcome.reusable ? ", reusable" : "");
}

// Feeds the pieces in turn, then the connection's end when asked.
Outcome read(const std::vector<std::string_view>& pieces, bool thenClose) {
  // A reader follows one response and has no reset, so each reading gets a fresh one.
  HttpResponseReader reader;
  std::int64_t body = 0;
  // take() returns only the body bytes of its own piece; the sum over the pieces is the body's
  // size.
  for (const std::string_view piece : pieces) body += reader.take(piece);
  if (thenClose) reader.connectionClosed();
  // The state is read only after the optional close, since closing can still turn Body into Done
  // or Failed.
  return {reader.stage(), reader.status(), body, reader.reusable()};
}

// One answer and its expected outcome. thenClose tells apart an answer that ends by its own
// framing from one that ends, or breaks off, with the connection; without it an unframed body
// stays at Stage::Body.
struct Case {
  const char* name;
  std::string bytes;
  bool thenClose;
  Outcome expected;
};

// Built once and alive until the program ends, so the string views the tests take of its bytes
// stay valid.
const std::vector<Case>& cases() {
  // A failed case shows where it failed by its status: 0 means the head was never accepted, 200
  // means the body's framing broke. Bytes counted before the failure stay counted, as with a chunk
  // of 8 that brings only "half" and gives 4. Chunk sizes are hexadecimal, so 3, a and 1B add up
  // to 3 + 10 + 27 = 40, without size lines, extensions or trailers. The chunk size
  // 10000000000000000 is 2^64, the first value a 64-bit count can't hold.
  static const std::vector<Case> all{
      {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, {Stage::Done, 200, 5, true}},
      {"no reason phrase", "HTTP/1.1 206\r\nContent-Length: 2\r\n\r\nhi", false, {Stage::Done, 206, 2, true}},
      {"empty body", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, {Stage::Done, 200, 0, true}},
      {"field names in any case, blanks around values",
       "HTTP/1.1 200 OK\r\ncOnTeNt-LeNgTh: \t3 \r\nServer: x\r\n\r\nabc", false, {Stage::Done, 200, 3, true}},
      {"a repeated equal length", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 1\r\n\r\nx", false,
       {Stage::Done, 200, 1, true}},
      {"bare LF line ends", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", false, {Stage::Done, 200, 2, true}},
      {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", false,
       {Stage::Done, 200, 5, true}},
      {"chunks with extensions, hex sizes and trailers",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;name=value\r\nabc\r\na \r\n0123456789\r\n"
       "1B\r\n0123456789abcdef0123456789a\r\n0\r\nChecksum: 1\r\n\r\n",
       false, {Stage::Done, 200, 40, true}},
      {"chunked last of several codings", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: Chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n",
       false, {Stage::Done, 200, 2, true}},
      {"a coding other than chunked last runs to the end",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, gzip\r\n\r\nanything", true, {Stage::Done, 200, 8, false}},
      {"no framing runs to the end", "HTTP/1.1 200 OK\r\n\r\nuntil closed", true, {Stage::Done, 200, 12, false}},
      {"unframed, still open", "HTTP/1.1 200 OK\r\n\r\nmore to come", false, {Stage::Body, 200, 12, false}},
      {"the coding wins over a length, and the connection is not kept",
       "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\n\r\n", false,
       {Stage::Done, 200, 1, false}},
      {"no content", "HTTP/1.1 204 No Content\r\nContent-Length: 7\r\n\r\n", false, {Stage::Done, 204, 0, true}},
      {"not modified", "HTTP/1.1 304 Not Modified\r\n\r\n", false, {Stage::Done, 304, 0, true}},
      {"interim answers before the final one",
       "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx",
       false, {Stage::Done, 200, 1, true}},
      {"an error status with its body", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnone", false,
       {Stage::Done, 404, 4, true}},
      {"the server closes after this one", "HTTP/1.1 200 OK\r\nConnection: Keep-Alive, close\r\nContent-Length: 1\r\n\r\nx",
       false, {Stage::Done, 200, 1, false}},
      {"HTTP/1.0 closes unless asked", "HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx", false, {Stage::Done, 200, 1, false}},
      {"HTTP/1.0 kept when asked", "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 1\r\n\r\nx", false,
       {Stage::Done, 200, 1, true}},
      {"cut in the head", "HTTP/1.1 200 OK\r\nContent-Len", true, {Stage::Failed, 0, 0, false}},
      {"cut in a length-framed body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello", true, {Stage::Failed, 200, 5, false}},
      {"cut in a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n8\r\nhalf", true, {Stage::Failed, 200, 4, false}},
      {"cut before the last chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n", true,
       {Stage::Failed, 200, 1, false}},
      {"cut in the trailers", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\nA: b\r\n", true,
       {Stage::Failed, 200, 0, false}},
      {"a length that is not a number", "HTTP/1.1 200 OK\r\nContent-Length: 5x\r\n\r\nhello", false, {Stage::Failed, 0, 0, false}},
      {"a negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, {Stage::Failed, 0, 0, false}},
      {"a huge length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", false, {Stage::Failed, 0, 0, false}},
      {"two different lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nxy", false,
       {Stage::Failed, 0, 0, false}},
      {"a chunk size that is not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
       {Stage::Failed, 200, 0, false}},
      {"a chunk size with junk after it", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5 x\r\nhello\r\n0\r\n\r\n",
       false, {Stage::Failed, 200, 0, false}},
      {"a chunk size past 64 bits", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000000000000000\r\n", false,
       {Stage::Failed, 200, 0, false}},
      {"a chunk without its line end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabX\r\n0\r\n\r\n", false,
       {Stage::Failed, 200, 2, false}},
      {"chunked twice", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, chunked\r\n\r\n0\r\n\r\n", false,
       {Stage::Failed, 0, 0, false}},
      {"a blank before the colon", "HTTP/1.1 200 OK\r\nContent-Length : 1\r\n\r\nx", false, {Stage::Failed, 0, 0, false}},
      {"a folded line", "HTTP/1.1 200 OK\r\nServer: a\r\n b\r\n\r\n", false, {Stage::Failed, 0, 0, false}},
      {"a line without a colon", "HTTP/1.1 200 OK\r\nnonsense\r\n\r\n", false, {Stage::Failed, 0, 0, false}},
      {"a bare CR in a line", "HTTP/1.1 200 OK\r\nA: b\rContent-Length: 0\r\n\r\n", false, {Stage::Failed, 0, 0, false}},
      {"a switch of protocols nobody asked for", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\n", false,
       {Stage::Failed, 0, 0, false}},
      {"HTTP/2", "HTTP/2 200 OK\r\n\r\n", false, {Stage::Failed, 0, 0, false}},
      {"HTTP/1.2", "HTTP/1.2 200 OK\r\n\r\n", false, {Stage::Failed, 0, 0, false}},
      {"a lower-case name", "http/1.1 200 OK\r\n\r\n", false, {Stage::Failed, 0, 0, false}},
      {"a two-digit status", "HTTP/1.1 20 OK\r\n\r\n", false, {Stage::Failed, 0, 0, false}},
      {"a four-digit status", "HTTP/1.1 2000 OK\r\n\r\n", false, {Stage::Failed, 0, 0, false}},
      {"a status below 100", "HTTP/1.1 099 Odd\r\n\r\n", false, {Stage::Failed, 0, 0, false}},
      {"a status above 599", "HTTP/1.1 600 Odd\r\n\r\n", false, {Stage::Failed, 0, 0, false}},
      {"two blanks before the status", "HTTP/1.1  200 OK\r\n\r\n", false, {Stage::Failed, 0, 0, false}},
      {"an empty line first", "\r\nHTTP/1.1 200 OK\r\n\r\n", false, {Stage::Failed, 0, 0, false}},
      {"not HTTP", "SSH-2.0-OpenSSH_9.2\r\n", false, {Stage::Failed, 0, 0, false}},
  };
  return all;
}

TEST(HttpResponseReaderTest, WholeAnswersReadAsTheirFramingSays) {
  // The name is printed on a mismatch, as the loop would otherwise not tell which row failed.
  for (const Case& c : cases()) EXPECT_EQ(read({c.bytes}, c.thenClose), c.expected) << c.name;
}

// Connections deliver bytes in arbitrary pieces, so a line, a CR LF pair or a chunk size may be
// torn anywhere. Whatever the reader needs from the earlier piece must survive in its members.
TEST(HttpResponseReaderTest, AnAnswerSplitAtAnyByteReadsTheSame) {
  for (const Case& c : cases()) {
    const std::string_view whole = c.bytes;
    // The cut runs from 0 to the size inclusive, so an answer of n bytes is read n + 1 times. The
    // two outermost cuts pass an empty piece, which must change nothing.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
      EXPECT_EQ(read({whole.substr(0, cut), whole.substr(cut)}, c.thenClose), c.expected) << c.name << ", cut at " << cut;
    }
    std::vector<std::string_view> bytes;
    // Single bytes put a boundary at every position at once, which no single cut does.
    for (std::size_t at = 0; at < whole.size(); ++at) bytes.push_back(whole.substr(at, 1));
    EXPECT_EQ(read(bytes, c.thenClose), c.expected) << c.name << ", one byte at a time";
  }
}

// A body of 50 MiB passes through in pieces, as a speed test would deliver it.
TEST(HttpResponseReaderTest, ABigBodyIsCountedNotKept) {
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 52428800\r\n\r\n";
  // The zero bytes are ordinary body content: the string is built with its length, so its view
  // covers all 1,048,576 of them.
  const std::string piece(1 << 20, '\0');
  HttpResponseReader reader;
  // The head ends exactly at its blank line, so this first call adds 0 to the count.
  std::int64_t body = reader.take(head);
  // 50 pieces of 1,048,576 bytes make 52,428,800, the announced length to the byte; one piece
  // fewer would leave the reader in Body.
  for (int i = 0; i < 50; ++i) body += reader.take(piece);
  EXPECT_EQ(body, 52'428'800);
  EXPECT_EQ(reader.stage(), Stage::Done);
  EXPECT_TRUE(reader.reusable());
}

TEST(HttpResponseReaderTest, OversizedHeadsAndLinesFail) {
  // "X: " and 8192 letters make a line of 8195 bytes, past the line limit, while the whole head
  // stays far below 64 KiB. Only the line limit can fail it.
  const std::string longLine = "HTTP/1.1 200 OK\r\nX: " + std::string(HttpResponseReader::kMaxLineBytes, 'a') + "\r\n\r\n";
  EXPECT_EQ(read({longLine}, false).stage, Stage::Failed);
  // Here each line is short, 112 bytes with its end, so only the head limit can be hit. The loop
  // stops after 585 filler lines, at 17 + 585 * 112 = 65,537 bytes, one past the limit.
  std::string manyFields = "HTTP/1.1 200 OK\r\n";
  while (manyFields.size() <= HttpResponseReader::kMaxHeadBytes) manyFields += "X-Filler: " + std::string(100, 'b') + "\r\n";
  EXPECT_EQ(read({manyFields + "Content-Length: 0\r\n\r\n"}, false).stage, Stage::Failed);
  // Heads within the limits pass, interim ones included.
  std::string interim;
  // Each interim head takes 1039 bytes, 8312 together. That is more than one line may hold, so the
  // line limit has to start afresh with each line.
  for (int i = 0; i < 8; ++i) interim += "HTTP/1.1 103 Early Hints\r\nLink: </" + std::string(1000, 'c') + ">\r\n\r\n";
  EXPECT_EQ(read({interim + "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"}, false).stage, Stage::Done);
}

TEST(HttpResponseReaderTest, BytesAfterTheAnswerAreLeftForTheNext) {
  HttpResponseReader reader;
  // The body is the single x; the 8 bytes of "HTTP/1.1" behind it belong to another response and
  // are reported, not consumed.
  EXPECT_EQ(reader.take("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nxHTTP/1.1"), 1);
  EXPECT_EQ(reader.unread(), 8u);
  EXPECT_EQ(reader.stage(), Stage::Done);
  EXPECT_TRUE(reader.reusable());
  // A finished reader doesn't start on a second response. unread() speaks of the latest call
  // alone, hence 4 and not 12.
  EXPECT_EQ(reader.take(" 200"), 0);
  EXPECT_EQ(reader.unread(), 4u);
}

// keepsConnection() answers as soon as the head is read, while reusable() also waits for the end.
// HttpsDownload relies on the early answer to send its next request while a body still streams.
TEST(HttpResponseReaderTest, TheHeadAloneTellsWhetherTheConnectionStays) {
  HttpResponseReader kept;
  kept.take("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
  EXPECT_TRUE(kept.keepsConnection());
  EXPECT_FALSE(kept.reusable());
  HttpResponseReader closing;
  closing.take("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 10\r\n\r\nabc");
  EXPECT_FALSE(closing.keepsConnection());
  HttpResponseReader unframed;
  unframed.take("HTTP/1.1 200 OK\r\n\r\nabc");
  EXPECT_FALSE(unframed.keepsConnection());
  // The blank line that ends the head is still to come, so a "Connection: close" could follow;
  // until then the answer is no.
  HttpResponseReader headless;
  headless.take("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n");
  EXPECT_FALSE(headless.keepsConnection());
}

// Failure is final: later bytes count as no body, and the connection's end doesn't turn it into
// Done.
TEST(HttpResponseReaderTest, NothingIsTakenOnceFailed) {
  HttpResponseReader reader;
  reader.take("HTTP/1.1 200 OK\r\nContent-Length: nope\r\n\r\n");
  EXPECT_EQ(reader.take("more bytes"), 0);
  reader.connectionClosed();
  EXPECT_EQ(reader.stage(), Stage::Failed);
  EXPECT_FALSE(reader.reusable());
}

}  // namespace
}  // namespace morvane
