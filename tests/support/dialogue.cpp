/*
 * Each dialogue runs in-process on a ScriptedConsole that holds the typed input and collects what
 * is written. The shorter runDialogue overloads fill in missing draws or a listener and end in the
 * one that takes both, where the end of input is caught and recorded. The expect functions compare
 * that record with a table row, while whole-program runs go through runProgram and return its
 * status instead.
 */
#include "dialogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>

#include "ballistics.h"
#include "console.h"
#include "scripted_console.h"
#include "shell.h"

std::string exactText(double value) {
  // The longest result, such as -1.7976931348623157e+308, has 24 characters, so 32 leave room for
  // the terminating null.
  char text[32];
  (void)std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string printed(double value) {
  // A fresh stream has the default precision of six, so 1234567 gives 1.23457e+06.
  std::ostringstream out;
  out << value;
  return out.str();
}

namespace {

// The draws of a dialogue that is given none.
Draws noDraws() {
  // The failure is not fatal, so 0 is returned and the feature plays on.
  return {[] {
    ADD_FAILURE() << "a draw in a dialogue given no draws";
    return 0;
  }};
}

}  // namespace

std::string times(int count, const std::string& text) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

void expectPromptCase(const PromptCase& c) {
  double result = 0;
  Dialogue dialogue = runDialogue(c.input, [&](Console& console) { result = c.prompt(console); });
  EXPECT_EQ(dialogue.output, c.output);
  EXPECT_EQ(dialogue.endOfInput, c.endOfInput);
  // When input runs out the prompt never returns, and result still holds its initial 0.
  if (!c.endOfInput) {
    EXPECT_EQ(result, c.result);
  }
}

void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.name; }

void expectDialogue(const DialogueCase& c, const std::function<void(Console&)>& feature) {
  Dialogue dialogue = runDialogue(c.input, feature);
  EXPECT_EQ(dialogue.output, c.output);
  EXPECT_EQ(dialogue.endOfInput, c.endOfInput);
}

void expectDialogue(const DialogueCase& c, const std::function<void(Session&)>& feature) {
  Draws none = noDraws();
  expectDialogue(c, feature, none);
}

void expectDialogue(const DialogueCase& c, const std::function<void(Session&)>& feature,
                    Draws& draws) {
  Dialogue dialogue = runDialogue(c.input, feature, draws);
  EXPECT_EQ(dialogue.output, c.output);
  EXPECT_EQ(dialogue.endOfInput, c.endOfInput);
}

void PrintTo(const DialogueCase& c, std::ostream* out) { *out << c.name; }

Dialogue runDialogue(std::string_view input, const std::function<void(Console&)>& feature) {
  return runDialogue(
      input, [&feature](Session& session) { feature(session.console); }, Listener{});
}

Dialogue runDialogue(std::string_view input, const std::function<void(Session&)>& feature,
                     Listener listener) {
  Draws none = noDraws();
  return runDialogue(input, feature, none, listener);
}

Dialogue runDialogue(std::string_view input, const std::function<void(Session&)>& feature,
                     Draws& draws, Listener listener) {
  Dialogue result;
  ScriptedConsole scripted(input);
  Session session = scripted.session(draws, listener);
  try {
    feature(session);
  } catch (const EndOfInput&) {
    // Only EndOfInput is absorbed; another exception leaves through the caller. Output written
    // before the throw is still collected below.
    result.endOfInput = true;
  }
  scripted.flush();
  result.output = scripted.output();
  return result;
}

ProgramRun runWholeProgram(std::string_view input, Draws& draws, Listener listener) {
  ScriptedConsole scripted(input);
  Session session = scripted.session(draws, listener);
  int status = runProgram(session);
  return {scripted.output(), status};
}

ProgramRun runWholeProgram(std::string_view input) {
  // The fixed seed makes each run draw the same sequence.
  Draws draws = seededDraws(std::mt19937::default_seed);
  return runWholeProgram(input, draws);
}

// The lambda holds this object's address, so a copy would draw from the original's values; hence
// copying is deleted. With {2500, 1000}, the third draw fails the test and gives 0.
KnownDraws::KnownDraws(std::deque<int> values)
    : values_(std::move(values)), draws_{[this] {
        if (values_.empty()) {
          ADD_FAILURE() << "more draws than the test provided";
          return 0;
        }
        int value = values_.front();
        values_.pop_front();
        return value;
      }} {}
