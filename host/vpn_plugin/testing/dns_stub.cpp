/*
 * Start takes over the resolver's address on the loopback interface, binds UDP port 53 there and
 * hands the socket to an object whose thread answers queries until destruction. Each query goes
 * through ReadQuestion, a lookup in the fixed entry table and a response built byte by byte in
 * network order. The table is const and only the stop flag is shared with the serving thread, so
 * there is no lock. Queries that cannot be read are dropped without an answer.
 */
#include "host/vpn_plugin/testing/dns_stub.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

#include "host/platform/testing/ip_command.h"

namespace morvane::host::testing {

namespace {

constexpr std::uint16_t kTypeA = 1;
constexpr std::uint16_t kTypeAaaa = 28;
constexpr std::uint8_t kNoSuchName = 3;
// How long one poll may block, and so about how long destruction can wait for the thread.
constexpr int kStopCheckMs = 20;

std::optional<std::string> FirstIpv4NameServer() {
  std::ifstream file("/etc/resolv.conf");
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    std::string keyword;
    std::string address;
    in_addr parsed{};
    if (words >> keyword >> address && keyword == "nameserver" && inet_pton(AF_INET, address.c_str(), &parsed) == 1) {
      return address;
    }
  }
  return std::nullopt;
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

std::uint16_t U16At(const std::uint8_t* bytes) { return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]); }

struct Question {
  std::string name;
  std::uint16_t type = 0;
  // Where the question ends in the query.
  std::size_t end = 0;
};

std::optional<Question> ReadQuestion(const std::uint8_t* query, std::size_t size) {
  Question question;
  std::size_t at = 12;
  while (at < size && query[at] != 0) {
    const std::size_t length = query[at];
    // A label is at most 63 bytes; larger values include compression pointers, which are not
    // followed here.
    if (length > 63 || at + 1 + length > size) return std::nullopt;
    if (!question.name.empty()) question.name += '.';
    // Lowercased because DNS names ignore case, so the names in the entries have to be given in
    // lower case to match.
    for (std::size_t i = 0; i < length; ++i) question.name += static_cast<char>(std::tolower(query[at + 1 + i]));
    at += 1 + length;
  }
  // Five bytes have to be left: the closing zero, two of type and two of class.
  if (at + 5 > size) return std::nullopt;
  question.type = U16At(query + at + 1);
  question.end = at + 5;
  return question;
}

}  // namespace

std::unique_ptr<DnsStub> DnsStub::Start(std::vector<Entry> entries, std::string& whyNot) {
  const std::optional<std::string> server = FirstIpv4NameServer();
  if (!server) {
    whyNot = "/etc/resolv.conf names no IPv4 name server to stand in for";
    return nullptr;
  }
  // Already there for a loopback address; the bind below tells.
  RunIp({"addr", "add", *server + "/32", "dev", "lo"});
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(53);
  inet_pton(AF_INET, server->c_str(), &address.sin_addr);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (fd >= 0) close(fd);
    whyNot = "cannot answer as the name server " + *server + " in the test's namespace";
    return nullptr;
  }
  return std::unique_ptr<DnsStub>(new DnsStub(fd, std::move(entries)));
}

DnsStub::DnsStub(int fd, std::vector<Entry> entries) : fd_(fd), entries_(std::move(entries)) {
  // Started in the body, once the fields are set. On Linux the new thread inherits the caller's
  // network namespace.
  thread_ = std::thread(&DnsStub::Serve, this);
}

DnsStub::~DnsStub() {
  // The order matters: the flag ends the loop, the join waits for it, and only then may the
  // descriptor close, since Serve still uses it until it returns.
  stopping_ = true;
  thread_.join();
  close(fd_);
}

void DnsStub::Serve() {
  std::array<std::uint8_t, 512> query{};
  while (!stopping_) {
    pollfd readable{fd_, POLLIN, 0};
    if (poll(&readable, 1, kStopCheckMs) != 1) continue;
    sockaddr_in client{};
    socklen_t clientSize = sizeof client;
    const ssize_t got = recvfrom(fd_, query.data(), query.size(), 0, reinterpret_cast<sockaddr*>(&client), &clientSize);
    // Shorter than a DNS header; a failed receive (-1) ends up here too.
    if (got < 12) continue;
    const std::optional<Question> question = ReadQuestion(query.data(), static_cast<std::size_t>(got));
    if (!question) continue;

    const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == question->name; });
    std::vector<std::vector<std::uint8_t>> records;
    if (entry != entries_.end()) {
      const bool wantsV4 = question->type == kTypeA;
      const bool wantsV6 = question->type == kTypeAaaa;
      // A known name asked for another type, or for a family it has no address in, yields no
      // records but still a "no error" answer, unlike an unknown name.
      for (const std::string& text : wantsV4 ? entry->ipv4 : wantsV6 ? entry->ipv6 : std::vector<std::string>{}) {
        std::vector<std::uint8_t> data(wantsV4 ? 4 : 16);
        inet_pton(wantsV4 ? AF_INET : AF_INET6, text.c_str(), data.data());
        records.push_back(std::move(data));
      }
    }

    // The query's id comes first, so the client can match the answer to its question.
    std::vector<std::uint8_t> answer(query.begin(), query.begin() + 2);
    // A response, authoritative, recursion as asked and available.
    const std::uint16_t flags = static_cast<std::uint16_t>(0x8000 | 0x0400 | (U16At(query.data() + 2) & 0x0100) | 0x0080 |
                                                           (entry == entries_.end() ? kNoSuchName : 0));
    PutU16(answer, flags);
    // The four section counts: one question, the address records, and no authority or additional
    // records.
    PutU16(answer, 1);
    PutU16(answer, static_cast<std::uint16_t>(records.size()));
    PutU16(answer, 0);
    PutU16(answer, 0);
    // The question is echoed from the raw query, keeping the client's own letter case; anything
    // after it is left out.
    answer.insert(answer.end(), query.begin() + 12, query.begin() + static_cast<std::ptrdiff_t>(question->end));
    for (const std::vector<std::uint8_t>& data : records) {
      // A compression pointer to offset 12, where the echoed question's name begins, in place of
      // repeating the name.
      PutU16(answer, 0xC00C);
      PutU16(answer, question->type);
      PutU16(answer, 1);
      // The time to live is 32 bits, written as two halves: 0 and 60 seconds.
      PutU16(answer, 0);
      PutU16(answer, 60);
      PutU16(answer, static_cast<std::uint16_t>(data.size()));
      answer.insert(answer.end(), data.begin(), data.end());
    }
    sendto(fd_, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&client), clientSize);
  }
}

}  // namespace morvane::host::testing
