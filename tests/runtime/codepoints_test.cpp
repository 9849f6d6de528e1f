#include "runtime/codepoints.h"

#include <gtest/gtest.h>

#include "runtime/text.h"

namespace tarnek {
namespace {

TEST(CodePoints, WhiteSpaceStripLowerCaseAndDecoding) {
  EXPECT_EQ(strip_white_space("\u00A0\u3000 a b\t\u2029"), "a b");
  EXPECT_EQ(strip_white_space("\u200B x"), "\u200B x");  // zero width space is not White_Space
  EXPECT_EQ(strip_white_space(" \n "), "");
  EXPECT_EQ(to_lower_full("MAXIMIZE"), "maximize");
  EXPECT_EQ(to_lower_full("\u0130"), "i\u0307");  // full mapping, not a single code point
  EXPECT_EQ(to_lower_full("\u03A3\u0391"), "\u03C3\u03B1");
  EXPECT_EQ(code_point_count("a\u00B5\u03A9\U0001F600"), 4u);
  std::size_t pos = 0;
  EXPECT_EQ(next_code_point("\xFF"
                            "a",
                            pos),
            U'\uFFFD');
  EXPECT_EQ(pos, 1u);
}

}  // namespace
}  // namespace tarnek
