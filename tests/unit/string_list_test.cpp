// String lists that own their objects, and the text rules they find names by: only the ASCII
// letters A to Z change case.
#include "rtl/string_list.h"

#include <gtest/gtest.h>

#include <memory>

using namespace rtl;

namespace {

// An object that counts its own destruction, to show who frees list objects.
struct CountedObject : TObject {
  explicit CountedObject(int& freed) : freed(freed) {}
  ~CountedObject() override { ++freed; }
  int& freed;
};

TEST(StringList, OwnsItsObjectsAndFindsTextsWithAsciiCaseFolded) {
  int freed = 0;
  TStringList list;
  list.AddObject("\\EULA.rtf", std::make_unique<CountedObject>(freed));
  list.AddObject("\\Файл", std::make_unique<CountedObject>(freed));
  list.Add("plain");
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Objects(2), nullptr);
  EXPECT_EQ(list.IndexOf("\\eula.RTF"), 0);
  EXPECT_EQ(list.IndexOf("\\ФАЙЛ"), -1);  // only A-Z fold
  list.Delete(0);
  EXPECT_EQ(freed, 1);
  list.Clear();
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(list.Count(), 0);
}

TEST(TextRules, OnlyAsciiLettersChangeCase) {
  EXPECT_EQ(LowerCase("C:\\Program Files\\Ёлка"), "c:\\program files\\Ёлка");
  EXPECT_EQ(UpperCase("abc-xyz"), "ABC-XYZ");
  EXPECT_LT(CompareText("abc", "ABD"), 0);
  EXPECT_EQ(CompareText("ABC", "abc"), 0);
  EXPECT_GT(CompareText("abcd", "ABC"), 0);
}

}  // namespace
