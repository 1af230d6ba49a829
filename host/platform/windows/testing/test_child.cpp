// A child for the process tests: "exit N" ends with N at once; "wait" waits
// until its standard input closes, then ends with 3; "sleep" never ends by
// itself.
#include <windows.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "exit") == 0) return std::atoi(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "wait") == 0) {
    char byte = 0;
    DWORD read = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr) && read > 0) {
    }
    return 3;
  }
  if (argc == 2 && std::strcmp(argv[1], "sleep") == 0) {
    Sleep(INFINITE);
  }
  return 100;
}
