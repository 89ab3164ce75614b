#include <cstdlib>

#include "session_entry.h"

// Every input is a whole session typed at the main menu. The program must
// end it with status 0 (quit or end of input) or 1 (its output refused at
// the cap); anything else is a fault, and so is any sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int status = runSession(data, size, sessionOutputCap);
  if (status != 0 && status != 1) {
    std::abort();
  }
  return 0;
}
