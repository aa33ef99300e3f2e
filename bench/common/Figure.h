#pragma once

#include <cstdio>
#include <string>

namespace mirelda::bench {

// One line per figure for bench/run-all.sh's table, beside each benchmark's
// own human-readable output:
//   @figure <TAB> name <TAB> value <TAB> target <TAB> anchor <TAB> ratio <TAB> verdict
// Fields that do not apply are "-".
inline void PrintFigure(const std::string& name, const std::string& value, const std::string& target = "-",
                        const std::string& verdict = "-", const std::string& anchor = "-",
                        const std::string& ratio = "-") {
  std::printf("@figure\t%s\t%s\t%s\t%s\t%s\t%s\n", name.c_str(), value.c_str(), target.c_str(), anchor.c_str(),
              ratio.c_str(), verdict.c_str());
}

inline std::string Fixed(double value, int decimals, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f%s%s", decimals, value, *unit ? " " : "", unit);
  return text;
}

}  // namespace mirelda::bench
