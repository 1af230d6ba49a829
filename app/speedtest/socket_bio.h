#pragma once

#include <openssl/bio.h>

namespace morvane {

// An OpenSSL BIO over a connected, non-blocking stream socket that it does
// not own. Unlike OpenSSL's own socket BIO it sends with MSG_NOSIGNAL: a
// peer that went away must fail the write, not raise SIGPIPE in the app.
// Null when OpenSSL cannot make one.
BIO* newSocketBio(int descriptor);

}  // namespace morvane
