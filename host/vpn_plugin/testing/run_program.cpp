/*
 * Spawns a child with its standard output tied to a pipe, reads the pipe to its end and only then
 * reaps the child.
 */
#include "host/vpn_plugin/testing/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

extern char** environ;

namespace morvane::host::testing {

bool RunProgram(const std::vector<std::string>& arguments, std::string* output) {
  // argv needs writable pointers, so they point into this copy, which must stay unchanged until
  // the spawn.
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  pid_t pid = 0;
  const bool spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a write end, the read below would never see the end of the output.
  close(ends[1]);

  std::string text;
  std::array<char, 4096> chunk;
  ssize_t got;
  // Drained before waitpid: a child that fills the pipe would otherwise block and never exit.
  while (spawned && ((got = read(ends[0], chunk.data(), chunk.size())) > 0 || (got < 0 && errno == EINTR))) {
    if (got > 0) text.append(chunk.data(), static_cast<std::size_t>(got));
  }
  close(ends[0]);
  if (!spawned) return false;

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  if (output) *output = std::move(text);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace morvane::host::testing
