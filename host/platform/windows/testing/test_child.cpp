// A child for the process tests: "exit N" ends with N at once; "wait" waits
// until its standard input closes, then ends with 3; "sleep" never ends by
// itself. As a stand-in core, "run -c PATH" never ends by itself when the
// file at PATH says "stay", ends with 1 at once when it says anything else,
// and with 2 when it cannot be read.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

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
  if (argc == 4 && std::strcmp(argv[1], "run") == 0 && std::strcmp(argv[2], "-c") == 0) {
    std::ifstream file(argv[3], std::ios::binary);
    if (!file) return 2;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text != "stay") return 1;
    Sleep(INFINITE);
  }
  return 100;
}
