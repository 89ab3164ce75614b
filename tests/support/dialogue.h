#pragma once

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ballistics.h"
#include "console.h"
#include "reports.h"
#include "session.h"

// Runs dialogues in-process, through a Console over the ends of a
// ScriptedConsole, so a test sees every byte the program writes.

struct Dialogue {
  std::string output;
  bool endOfInput = false;  // the dialogue ended at a read with no input left
};

// A real as it must be typed for the program to read back exactly this
// double (17 significant digits).
std::string exactText(double value);

// A real as the program prints it (six significant digits).
std::string printed(double value);

// `text` written `count` times in a row.
std::string times(int count, const std::string& text);

// One row of a table of read-until-valid prompts: what is typed, the whole
// output expected, and the value returned (ignored when input runs out).
struct PromptCase {
  const char* name;
  std::function<double(Console&)> prompt;
  std::string input;
  std::string output;
  double result;
  bool endOfInput = false;
};

// Runs the case's prompt on its input and checks output and result.
void expectPromptCase(const PromptCase& c);
void PrintTo(const PromptCase& c, std::ostream* out);

// One row of a table of whole dialogues of a feature: what is typed, the
// whole output expected, and whether the input ran out inside it.
struct DialogueCase {
  const char* name;
  std::string input;
  std::string output;
  bool endOfInput = false;
};

// Runs `feature` on the case's input and checks its output and its end.
void expectDialogue(const DialogueCase& c, const std::function<void(Console&)>& feature);
void expectDialogue(const DialogueCase& c, const std::function<void(Session&)>& feature);
void expectDialogue(const DialogueCase& c, const std::function<void(Session&)>& feature,
                    Draws& draws);
void PrintTo(const DialogueCase& c, std::ostream* out);

// Runs `feature` on `input` as what is typed, in a session of its own with
// `draws` (none: drawing fails the test) and `listener` (none: nobody
// hears the reports). An end of input inside it is recorded, not
// propagated.
Dialogue runDialogue(std::string_view input, const std::function<void(Console&)>& feature);
Dialogue runDialogue(std::string_view input, const std::function<void(Session&)>& feature,
                     Listener listener = {});
Dialogue runDialogue(std::string_view input, const std::function<void(Session&)>& feature,
                     Draws& draws, Listener listener = {});

// Runs the whole program (title and main menu) on `input` with `draws`
// (without, the generator's sequence for its default seed) and `listener`;
// returns its output and exit status.
struct ProgramRun {
  std::string output;
  int status;
};
ProgramRun runWholeProgram(std::string_view input, Draws& draws, Listener listener = {});
ProgramRun runWholeProgram(std::string_view input);

// Draws that come from `values`, in order, for a feature to take; running
// out fails the test.
class KnownDraws {
 public:
  explicit KnownDraws(std::deque<int> values);
  KnownDraws(const KnownDraws&) = delete;
  KnownDraws& operator=(const KnownDraws&) = delete;
  // What the feature draws from.
  operator Draws&() { return draws_; }
  // How many of the values have not been drawn.
  std::size_t left() const { return values_.size(); }

 private:
  std::deque<int> values_;
  Draws draws_;
};
