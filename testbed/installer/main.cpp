// The stand-in for the maker's installer: writes the arguments it was started
// with, one per line, to the file named by MORVANE_INSTALLER_RECORD, and
// exits. Without that variable it only exits.
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
  const char* record = std::getenv("MORVANE_INSTALLER_RECORD");
  if (record == nullptr) return 0;
  std::ofstream out(record, std::ios::trunc);
  for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
  return out ? 0 : 1;
}
