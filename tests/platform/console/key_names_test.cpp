// Key scripts: names parse to events and events name back to the same text.
#include "platform/console/key_names.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(KeyNames, RoundTrip) {
  // Unformatted: the scripts as a table, a few a line.
  // clang-format off
  const char* scripts[] = {
      "12<Enter>", "<Esc><BS><Tab><Break>", "<F1><F10><S-F1><C-F5><A-F10><F11><A-F12>",
      "<Up><C-Left><A-PgDn><S-Tab><C-Space>", "<C-a><C-z><A-q><A-m><A-1><A-0>", "Жё■<lt>>",
      "<char:00><scan:01>",
  };
  // clang-format on
  for (const char* script : scripts) EXPECT_EQ(KeyNames(ParseKeys(script)), script);
}

TEST(KeyNames, Codes) {
  const auto keys = ParseKeys("a<Enter><F1><A-x><C-Space><char:FF>Я");
  // Unformatted: in columns, as the keys stand in the script.
  // clang-format off
  const KeyEvent expected[] = {KeyEvent::Character('a'), KeyEvent::Character(13), KeyEvent::Scan(0x3B),
                               KeyEvent::Scan(0x2D),     KeyEvent::Scan(3),       KeyEvent::Character(0xFF),
                               KeyEvent::Character(0x9F)};
  // clang-format on
  ASSERT_EQ(keys.size(), std::size(expected));
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], expected[i]) << i;
}

TEST(KeyNames, RejectsUnknownNames) {
  for (const char* bad : {"<Nope>", "<F13>", "<Enter", "€"})
    EXPECT_THROW(ParseKeys(bad), std::invalid_argument) << bad;
}

}  // namespace
