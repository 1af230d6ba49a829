/*
 * Guards the block list against malformed, repeated and redundant entries and against entries that
 * would cut off ordinary sites. isLowerCaseDomainName checks the form of one entry, and blocks
 * models suffix matching for the two tests that compare names.
 */
#include "app/connection/ad_block_domains.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace morvane {
namespace {

// The length limit of 63 and the ban on a hyphen at either end are the usual rules for host names;
// upper case and underscores fail too.
bool isLabel(std::string_view label) {
  if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
  for (char c : label) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

// Lower-case host name of at least two labels with an alphabetic top level.
bool isLowerCaseDomainName(std::string_view name) {
  if (name.size() > 253) return false;
  std::size_t labels = 0;
  std::string_view last;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = name.find('.', start);
    // For "ads.example.com" the passes yield "ads", "example" and "com". A trailing dot leaves an
    // empty last label, which isLabel rejects.
    const std::string_view label = name.substr(start, dot == std::string_view::npos ? name.npos : dot - start);
    if (!isLabel(label)) return false;
    ++labels;
    last = label;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (labels < 2 || last.size() < 2) return false;
  // Letters only, so a punycoded top level such as "xn--p1ai" is rejected as well.
  for (char c : last) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// Matches on whole labels: "ads.example" blocks itself and "x.ads.example" but not "bads.example",
// where the character before the suffix is a "b" instead of a dot. The size comparison comes first
// so that the index cannot wrap below zero.
bool blocks(std::string_view suffix, std::string_view host) {
  return host == suffix ||
         (host.size() > suffix.size() && host.ends_with(suffix) && host[host.size() - suffix.size() - 1] == '.');
}

TEST(AdBlockDomainsTest, Holds195DistinctLowerCaseDomainNames) {
  ASSERT_EQ(adBlockDomainSuffixes.size(), 195u);
  std::set<std::string_view> seen;
  for (std::string_view suffix : adBlockDomainSuffixes) {
    EXPECT_TRUE(isLowerCaseDomainName(suffix)) << "'" << suffix << "'";
    // insert reports false in second when the name is already in the set.
    EXPECT_TRUE(seen.insert(suffix).second) << suffix << " is listed twice";
  }
}

TEST(AdBlockDomainsTest, NoSuffixCoversAnotherOne) {
  for (std::string_view outer : adBlockDomainSuffixes) {
    // Runs over ordered pairs, so each two entries are compared in both directions.
    for (std::string_view inner : adBlockDomainSuffixes) {
      if (outer != inner) {
        EXPECT_FALSE(blocks(outer, inner)) << outer << " already covers " << inner;
      }
    }
  }
}

// Sites and content hosts that share a company with an ad or analytics
// service; blocking any of them would break pages, not ads.
TEST(AdBlockDomainsTest, OrdinarySitesAndContentHostsStayReachable) {
  const char* const sites[] = {
      "google.com",         "www.google.com",       "accounts.google.com", "fonts.googleapis.com",
      "www.gstatic.com",    "www.youtube.com",      "i.ytimg.com",         "facebook.com",
      "www.facebook.com",   "connect.facebook.net", "static.xx.fbcdn.net", "www.instagram.com",
      "amazon.com",         "www.amazon.com",       "m.media-amazon.com",  "aws.amazon.com",
      "microsoft.com",      "login.microsoftonline.com", "www.bing.com",   "www.linkedin.com",
      "static.licdn.com",   "yahoo.com",            "s.yimg.com",          "twitter.com",
      "x.com",              "abs.twimg.com",        "apple.com",           "www.icloud.com",
      "cloudflare.com",     "cdnjs.cloudflare.com", "a248.e.akamai.net",   "e1234.akamaiedge.net",
      "www.tiktok.com",     "www.reddit.com",       "www.pinterest.com",   "unity3d.com",
      "www.adobe.com",      "github.com",           "wikipedia.org",       "cdn.jsdelivr.net",
  };
  // An entry "google.com" would fail on three of these sites, while a narrower one such as
  // "ads.google.com" would pass.
  for (std::string_view site : sites) {
    for (std::string_view suffix : adBlockDomainSuffixes) {
      EXPECT_FALSE(blocks(suffix, site)) << suffix << " would block " << site;
    }
  }
}

}  // namespace
}  // namespace morvane
