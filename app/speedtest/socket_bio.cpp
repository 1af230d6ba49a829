/*
 * Lets OpenSSL talk over a plain socket descriptor through a custom BIO method table. The table is
 * built on first use and shared, while each BIO carries its descriptor inside its data pointer,
 * where the read and write callbacks find it again.
 */
#include "app/speedtest/socket_bio.h"

#include <sys/socket.h>

#include <cerrno>

namespace morvane {
namespace {

bool isTransient(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

int descriptorOf(BIO* bio) { return static_cast<int>(reinterpret_cast<intptr_t>(BIO_get_data(bio))); }

int socketWrite(BIO* bio, const char* data, int size) {
  BIO_clear_retry_flags(bio);
  const ssize_t sent = ::send(descriptorOf(bio), data, size_t(size), MSG_NOSIGNAL);
  // The retry flag tells OpenSSL to try again later instead of treating -1 as fatal; errno is
  // tested right after the call, before anything can overwrite it.
  if (sent < 0 && isTransient(errno)) BIO_set_retry_write(bio);
  return int(sent);
}

int socketRead(BIO* bio, char* data, int size) {
  BIO_clear_retry_flags(bio);
  const ssize_t received = ::recv(descriptorOf(bio), data, size_t(size), 0);
  if (received < 0 && isTransient(errno)) BIO_set_retry_read(bio);
  return int(received);
}

// Nothing is buffered here, but OpenSSL takes 0 from a flush as failure, so flush must answer 1.
long socketControl(BIO*, int command, long, void*) { return command == BIO_CTRL_FLUSH ? 1 : 0; }

int socketCreate(BIO* bio) {
  // OpenSSL refuses to read or write through a BIO that is not marked initialised.
  BIO_set_init(bio, 1);
  return 1;
}

const BIO_METHOD* socketMethod() {
  static BIO_METHOD* const method = [] {
    BIO_METHOD* made = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "morvane socket");
    if (made == nullptr) return made;
    BIO_meth_set_write(made, socketWrite);
    BIO_meth_set_read(made, socketRead);
    BIO_meth_set_ctrl(made, socketControl);
    BIO_meth_set_create(made, socketCreate);
    return made;
  }();
  return method;
}

}  // namespace

BIO* newSocketBio(int descriptor) {
  const BIO_METHOD* method = socketMethod();
  if (method == nullptr) return nullptr;
  BIO* bio = BIO_new(method);
  if (bio != nullptr) BIO_set_data(bio, reinterpret_cast<void*>(intptr_t(descriptor)));
  return bio;
}

}  // namespace morvane
