// Stands in for pkexec where a test runs the host without rights. Installed
// set-user-id root by the test, it makes itself wholly root, as pkexec does
// once the user agreed, closes every descriptor but the standard ones and
// runs the program it is given in its own place.
#include <grp.h>
#include <linux/close_range.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) return 127;
  if (setgroups(0, nullptr) != 0 || setresgid(0, 0, 0) != 0 || setresuid(0, 0, 0) != 0) return 127;
  close_range(3, ~0U, 0);
  execv(argv[1], argv + 1);
  return 127;
}
