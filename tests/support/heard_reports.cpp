/*
 * Flattens each report into a Heard record and appends it to the vector of the object that owns
 * the listener. The listener carries that vector's address as its context, so hear() needs no
 * global state; it visits the report's variant and hands each field to record(), which sorts it by
 * type.
 */
#include "heard_reports.h"

#include <string_view>
#include <type_traits>

namespace {

// One field of a report, into the record.
template <typename Value>
void record(Heard& heard, const Value& value) {
  // The text is copied into an owned string, so the record does not depend on the viewed
  // characters.
  if constexpr (std::is_same_v<Value, std::string_view>) {
    heard.texts.emplace_back(value);
  } else if constexpr (std::is_same_v<Value, std::vector<TableRow>>) {
    heard.curve = value;
  } else if constexpr (std::is_same_v<Value, Count>) {
    heard.numbers.push_back(static_cast<double>(value.value));
  } else {
    // A number, a flag, or a varied quantity by its value.
    heard.numbers.push_back(static_cast<double>(value));
  }
}

void hear(void* context, const Report& report) {
  auto& heard = *static_cast<std::vector<Heard>*>(context);
  std::visit(
      [&heard](const auto& kind) {
        // The name is copied too.
        Heard one{.what = std::string(kind.kind), .numbers = {}, .texts = {}, .curve = {}};
        kind.each([&one](std::string_view /*name*/, const auto& value) { record(one, value); });
        heard.push_back(std::move(one));
      },
      report);
}

}  // namespace

HeardReports::HeardReports() : recorder_{.hear = hear, .context = &heard_} {}

const std::vector<Heard>& HeardReports::all() const { return heard_; }

std::vector<Heard> HeardReports::of(const std::string& what) const {
  std::vector<Heard> some;
  for (const Heard& report : heard_) {
    if (report.what == what) {
      some.push_back(report);
    }
  }
  return some;
}
