// The scenario language refuses arguments no scenario can mean, before they
// run: a count or a time that is not finite, or so large the run never ends.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GameFixture.h"
#include "app/ScenarioRunner.h"

namespace tb::test {
namespace {

class ScenarioInputTest : public GameFixture {
protected:
  /// Runs `script` and returns its exit code; what it printed goes to out_ and err_.
  int Run(const std::string& script) {
    out_.str("");
    err_.str("");
    std::istringstream in(script);
    ScenarioRunner runner(game_, out_, err_);
    return runner.Run(in, "test.tap");
  }
  std::ostringstream out_, err_;
};

TEST_F(ScenarioInputTest, ImpossibleCountsAndTimesAreBadLines) {
  const char* const lines[] = {
      "advance 1e300", "advance inf", "advance -inf", "advance nan", "advance NaN", "advance Infinity",
      "advance 1e17",  "advance 86400.5", "advance -1", "frames 9223372036854775807", "frames 5184001",
      "frames -1",     "frames 1e3", "repeat 9223372036854775807 frames 1", "repeat 100001 frames 1",
      "repeat -1 frames 1",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Run(std::string(line) + "\nget gold\n"), 2) << err_.str();
    EXPECT_EQ(out_.str(), "") << "nothing after the bad line ran";
    EXPECT_NE(err_.str().find("test.tap:1"), std::string::npos) << err_.str();
  }
  EXPECT_NE(err_.str().find("at most 100000"), std::string::npos) << "the bound is named: " << err_.str();
}

TEST_F(ScenarioInputTest, AByteOrderMarkBeforeTheFirstCommandIsSkipped) {
  EXPECT_EQ(Run("\xEF\xBB\xBFget gold\nexpect 0\n"), 0) << err_.str();
  EXPECT_EQ(out_.str(), "0\n");
  EXPECT_EQ(Run("\xEF\xBB\xBF# a comment first\nget gem\n"), 0) << err_.str();
  // Only at the start of the file: elsewhere it is part of an unknown command.
  EXPECT_EQ(Run("get gold\n\xEF\xBB\xBFget gold\n"), 2);
}

}  // namespace
}  // namespace tb::test
