#include "desktop/entry.h"

#include <gtest/gtest.h>

#include "desktop/names.h"

namespace tarnek {
namespace {

TEST(ApplicationNames, TitleComesFromTheCatalogue) {
  EXPECT_EQ(window_title(), "TARNEK Optimization");
  EXPECT_EQ(window_title_from({}), "TARNEK");
  IndexModel other;
  other.id = "chemistry";
  other.display = "Chemistry";
  EXPECT_EQ(window_title_from({other}), "TARNEK");
  EXPECT_EQ(program_name(), "tarnek-optimization");
}

TEST(CommandLine, PrintLines) {
  EXPECT_EQ(version_line(), "TARNEK Optimization 1.2.0 (model optimization)");
  EXPECT_EQ(usage_line(),
            "usage: tarnek-optimization [--open <model>/<capability>] [--theme dark|light] "
            "[--ask \"question\"] | --selftest | --version");
}

}  // namespace
}  // namespace tarnek
