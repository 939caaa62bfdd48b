// The help as the help view shows it: the help file's topics without their heading line and
// underline (CR LF or LF line ends, a line that merely starts with '[' kept as text), and the
// contents file's headings and topics without its own lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "product/vellamix/window/help_topics.h"

using namespace window;

namespace {

TEST(HelpTopics, EachTopicIsItsTextWithoutTheHeadingItsUnderlineAndBlankLinesAround) {
  for (const std::string eol : {"\r\n", "\n"}) {
    const std::string text = "Справка Vellamix 1.0" + eol + "====================" + eol + eol + "Вступление." + eol +
                             eol + "[about] О программе" + eol + "-------------------" + eol + "Архиватор." + eol +
                             "  [y] заменить, [n] оставить" + eol + eol + eol + "[keys] Защита ключом" + eol +
                             "--------------------" + eol + eol + "Ключ - число." + eol + "[не раздел]" + eol;
    const std::vector<THelpTopic> topics = ReadHelpTopics(text);
    ASSERT_EQ(topics.size(), 2u) << "line ends of " << eol.size() << " bytes";
    EXPECT_EQ(topics[0].Name, "about");
    EXPECT_EQ(topics[0].Title, "О программе");
    EXPECT_EQ(topics[0].Text, "Архиватор.\r\n  [y] заменить, [n] оставить");
    EXPECT_EQ(topics[1].Name, "keys");
    EXPECT_EQ(topics[1].Title, "Защита ключом");
    EXPECT_EQ(topics[1].Text, "Ключ - число.\r\n[не раздел]");
  }
  EXPECT_TRUE(ReadHelpTopics("Только текст\r\n[нет подчёркивания] вот\r\n").empty());
}

TEST(HelpTopics, TheContentsAreHeadingsAndTopicsInOrderWithoutTheFilesOwnLines) {
  const std::vector<THelpContentsItem> items = ReadHelpContents(
      ":Base Vellamix.hlp\r\n:Title Справка Vellamix\r\n1 Архиватор Vellamix\r\n2 О программе=about\r\n"
      "2 Упаковка (a)=cmd_a\r\n\r\n1 Архивы Vellamix\n2 Защита ключом=keys\n");
  ASSERT_EQ(items.size(), 5u);
  const struct {
    int level;
    const char* title;
    const char* topic;
  } expected[] = {{1, "Архиватор Vellamix", ""},
                  {2, "О программе", "about"},
                  {2, "Упаковка (a)", "cmd_a"},
                  {1, "Архивы Vellamix", ""},
                  {2, "Защита ключом", "keys"}};
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].Level, expected[i].level) << i;
    EXPECT_EQ(items[i].Title, expected[i].title) << i;
    EXPECT_EQ(items[i].Topic, expected[i].topic) << i;
  }
}

}  // namespace
