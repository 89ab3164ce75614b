#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "session_entry.h"

// Runs each file named on the command line, or each file of each folder
// named, as one session through the same entry as the fuzzer, so kept
// inputs replay in an ordinary build (and under the sanitizers of the
// sanitize build). Fails on a status other than 0 or 1, and on a path that
// cannot be read, so a mistyped folder does not pass unnoticed. Prints
// each session's exit status.

namespace {

namespace fs = std::filesystem;

bool replay(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    (void)std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
    return false;
  }
  std::vector<char> text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  int status = runSession(bytes.data(), bytes.size(), sessionOutputCap);
  std::printf("%s: exit status %d\n", path.string().c_str(), status);
  return status == 0 || status == 1;
}

std::vector<fs::path> sessionFiles(const fs::path& path) {
  if (!fs::is_directory(path)) return {path};
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(path)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  int replayed = 0;
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    for (const fs::path& file : sessionFiles(argv[i])) {
      ++replayed;
      if (!replay(file)) ++failures;
    }
  }
  std::printf("%d sessions replayed, %d failed\n", replayed, failures);
  return failures == 0 && replayed > 0 ? 0 : 1;
}
