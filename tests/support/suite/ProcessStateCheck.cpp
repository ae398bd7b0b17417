#include <gtest/gtest.h>

#include <QLocale>
#include <QStandardPaths>
#include <QString>

#include <sys/resource.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// Compiled into every test program. The tests of one suite run one after
// another in one process, so a test that leaves the process changed (its
// working folder, locale, environment, standard-paths test mode or file
// descriptor limit) would change the tests after it. Each test fails here
// when it does not put back what it changed.

namespace {

// The environment variables the programs and the tests read.
const char* const WatchedVariables[] = {"HOME",
                                        "PATH",
                                        "LANG",
                                        "LC_ALL",
                                        "LC_NUMERIC",
                                        "LC_PAPER",
                                        "TZ",
                                        "XDG_CONFIG_HOME",
                                        "XDG_DATA_HOME",
                                        "TMPDIR",
                                        "QT_QPA_PLATFORM"};

struct ProcessState {
  std::string Directory;
  std::string CLocale;
  QString QtLocale;
  bool StandardPathsTestMode = false;
  rlim_t FileDescriptorLimit = 0;
  std::vector<std::pair<std::string, std::string>> Environment;

  static ProcessState Now() {
    ProcessState state;
    std::vector<char> buffer(4096);
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) state.Directory = buffer.data();
    if (const char* locale = std::setlocale(LC_ALL, nullptr)) state.CLocale = locale;
    state.QtLocale = QLocale().name();
    state.StandardPathsTestMode = QStandardPaths::isTestModeEnabled();
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0) state.FileDescriptorLimit = limit.rlim_cur;
    for (const char* name : WatchedVariables) {
      const char* value = std::getenv(name);
      state.Environment.emplace_back(name, value != nullptr ? value : "(not set)");
    }
    return state;
  }
};

class ProcessStateCheck : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { FBefore = ProcessState::Now(); }

  // End events reach the listeners in reverse order, so this runs before
  // the result is printed and a failure here is the test's own.
  void OnTestEnd(const ::testing::TestInfo&) override {
    const ProcessState after = ProcessState::Now();
    EXPECT_EQ(after.Directory, FBefore.Directory) << "the test left another working folder";
    EXPECT_EQ(after.CLocale, FBefore.CLocale) << "the test left another C locale";
    EXPECT_EQ(after.QtLocale.toStdString(), FBefore.QtLocale.toStdString())
        << "the test left another default QLocale";
    EXPECT_EQ(after.StandardPathsTestMode, FBefore.StandardPathsTestMode)
        << "the test left the standard paths' test mode changed";
    EXPECT_EQ(after.FileDescriptorLimit, FBefore.FileDescriptorLimit)
        << "the test left another limit of open files";
    for (std::size_t i = 0; i < after.Environment.size(); ++i)
      EXPECT_EQ(after.Environment[i].second, FBefore.Environment[i].second)
          << "the test left " << after.Environment[i].first << " changed";
  }

 private:
  ProcessState FBefore;
};

// GoogleTest's instance exists on first use, so the check can be added while
// the program starts, before main() parses the flags.
[[maybe_unused]] const bool Registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateCheck);
  return true;
}();

}  // namespace
