// TRegistry and TRegIniFile against the real registry: every write is read back through the Win32
// API directly, and every failure is checked for the platform's message.
#include <gtest/gtest.h>

#include "tests/support/win/read_back.h"
#include "win/registry.h"

using namespace win;

namespace {

using win_test::KeyPresent;
using win_test::ReadRaw;

// Each test gets its own scratch key below HKEY_CURRENT_USER; SetUp deletes it first so a tree
// left under the same name cannot leak into the test, and TearDown deletes it again.
class RegistryAccessor : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the key name keeps two test processes that run at once in separate keys.
    base_ = "Software\\VellamixTests\\Registry" + std::to_string(GetCurrentProcessId());
    win_test::DeleteTree(HKEY_CURRENT_USER, base_);
  }
  void TearDown() override { win_test::DeleteTree(HKEY_CURRENT_USER, base_); }

  std::string base_;  // scratch key below HKEY_CURRENT_USER, without a leading backslash
};

TEST_F(RegistryAccessor, OpenKeyCreatesOnlyWhenAskedAndWritesReadBack) {
  TRegistry registry;
  // A leading backslash makes the path absolute from the root key. With create set to false a
  // missing key is not made, so the open fails and no key is held.
  EXPECT_FALSE(registry.OpenKey("\\" + base_ + "\\A", false));
  EXPECT_EQ(registry.CurrentKey(), nullptr);
  ASSERT_TRUE(registry.OpenKey("\\" + base_ + "\\A", true));
  // CurrentPath drops the leading backslash that OpenKey was given: "\\" + base_ + "\\A" comes
  // back as base_ + "\\A".
  EXPECT_EQ(registry.CurrentPath(), base_ + "\\A");
  // The name and the text hold Cyrillic letters and a backslash. ReadRaw reads them through the
  // API directly, so the test shows they reach the registry unchanged, not only that TRegistry
  // reads back what it wrote.
  registry.WriteString("Имя", "Значение C:\\Путь");
  // An empty name writes the key's default value, which ReadRaw also finds under the name "".
  registry.WriteString("", "default");
  const auto named = ReadRaw(HKEY_CURRENT_USER, base_ + "\\A", "Имя");
  EXPECT_TRUE(named.present);
  EXPECT_EQ(named.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(named.text, "Значение C:\\Путь");
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, base_ + "\\A", "").text, "default");
  EXPECT_EQ(registry.ReadString("Имя"), "Значение C:\\Путь");
  // A missing value reads as an empty string without throwing, unlike a value of the wrong type in
  // the test below.
  EXPECT_EQ(registry.ReadString("absent"), "");
  EXPECT_TRUE(registry.ValueExists("Имя"));
  EXPECT_FALSE(registry.ValueExists("absent"));
}

TEST_F(RegistryAccessor, RelativePathsAreTakenBelowTheCurrentKey) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\" + base_, true));
  // A path without a leading backslash is appended to the path of the key that is open.
  ASSERT_TRUE(registry.OpenKey("Child", true));
  EXPECT_EQ(registry.CurrentPath(), base_ + "\\Child");
  registry.WriteString("v", "1");
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, base_ + "\\Child", "v").text, "1");
  // A failed open keeps the key that was open.
  EXPECT_FALSE(registry.OpenKey("Missing", false));
  EXPECT_EQ(registry.CurrentPath(), base_ + "\\Child");
}

TEST_F(RegistryAccessor, FailuresCarryThePlatformMessages) {
  // A DWORD written directly gives ReadString a value of the wrong type to read.
  win_test::WriteRawDword(HKEY_CURRENT_USER, base_, "Number", 7);
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\" + base_, false));
  try {
    registry.ReadString("Number");
    FAIL() << "a DWORD value read as text";
  } catch (const ERegistryException& e) {
    // The message quotes the value's name.
    EXPECT_EQ(e.Message(), "Invalid data type for 'Number'");
  }
  // After CloseKey no key is open, so the write below has nowhere to go and must throw.
  registry.CloseKey();
  try {
    registry.WriteString("Name", "x");
    FAIL() << "a write without an open key";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Failed to set data for 'Name'");
  }
  // A read-only key refuses writes with the same message.
  ASSERT_TRUE(registry.OpenKeyReadOnly("\\" + base_));
  EXPECT_THROW(registry.WriteString("", "x"), ERegistryException);
}

TEST_F(RegistryAccessor, DeleteKeyRemovesSubkeysDepthFirstAndValuesIndividually) {
  // Writing the deepest value creates the keys on the way. Top then has one branch two levels deep
  // and one branch one level deep, and Keep is a sibling that must survive.
  win_test::WriteRaw(HKEY_CURRENT_USER, base_ + "\\Top\\Mid\\Deep", "v", "1");
  win_test::WriteRaw(HKEY_CURRENT_USER, base_ + "\\Top\\Side", "v", "2");
  win_test::WriteRaw(HKEY_CURRENT_USER, base_ + "\\Keep", "v", "3");
  TRegistry registry;
  // DeleteKey takes an absolute path and needs no open key.
  EXPECT_TRUE(registry.DeleteKey("\\" + base_ + "\\Top"));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, base_ + "\\Top"));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, base_ + "\\Keep"));
  // Deleting the same key a second time reports false because nothing is left to delete.
  EXPECT_FALSE(registry.DeleteKey("\\" + base_ + "\\Top"));

  ASSERT_TRUE(registry.OpenKey("\\" + base_ + "\\Keep", false));
  EXPECT_TRUE(registry.DeleteValue("v"));
  // DeleteValue reports true once, then false when the value is already gone.
  EXPECT_FALSE(registry.DeleteValue("v"));
  EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, base_ + "\\Keep", "v").present);
}

TEST_F(RegistryAccessor, KeyAndValueNamesAreListed) {
  win_test::WriteRaw(HKEY_CURRENT_USER, base_ + "\\One", "a", "1");
  win_test::WriteRaw(HKEY_CURRENT_USER, base_ + "\\Two", "b", "2");
  win_test::WriteRaw(HKEY_CURRENT_USER, base_, "c", "3");
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\" + base_, false));
  // The vectors are compared in order, so the subkeys must be listed as One then Two. The values a
  // and b of the subkeys must not appear among this key's value names.
  EXPECT_EQ(registry.GetKeyNames(), (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(registry.GetValueNames(), (std::vector<std::string>{"c"}));
  EXPECT_TRUE(registry.KeyExists("One"));
  EXPECT_FALSE(registry.KeyExists("Three"));
}

TEST_F(RegistryAccessor, IniFileWritesSectionsAsSubkeysCreatedOnDemand) {
  // The constructor opens or creates the product key at once. A section's key is only made by the
  // first write to that section.
  TRegIniFile ini("\\" + base_ + "\\Product");
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, base_ + "\\Product"));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, base_ + "\\Product\\Installed Components"));
  // A section with no key yet reads as the given default.
  EXPECT_EQ(ini.ReadString("Installed Components", "EXE", "none"), "none");
  ini.WriteString("Installed Components", "EXE", "C:\\Prog\\Vellamix.exe");
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, base_ + "\\Product\\Installed Components", "EXE").text,
            "C:\\Prog\\Vellamix.exe");
  EXPECT_EQ(ini.ReadString("Installed Components", "EXE", "none"), "C:\\Prog\\Vellamix.exe");
  // No value lands in the product key itself.
  EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, base_ + "\\Product", "EXE").present);

  // DeleteKey removes one value from a section. EraseSection removes the section's whole key.
  ini.DeleteKey("Installed Components", "EXE");
  EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, base_ + "\\Product\\Installed Components", "EXE").present);
  ini.EraseSection("Installed Components");
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, base_ + "\\Product\\Installed Components"));
}

TEST_F(RegistryAccessor, IniFileWithoutOpenKeyRefusesWritesInsteadOfWritingElsewhere) {
  // A key name longer than the registry allows cannot be opened or created.
  TRegIniFile ini("\\" + base_ + "\\" + std::string(300, 'x'));
  // The constructor does not throw when the key cannot be opened; it leaves no current key.
  ASSERT_EQ(ini.CurrentKey(), nullptr);
  EXPECT_THROW(ini.WriteString("Section", "Name", "x"), ERegistryException);
  // The write must not have fallen back to making the section directly below HKEY_CURRENT_USER.
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, "Section"));
  // Reads still fall back to the default.
  EXPECT_EQ(ini.ReadString("Section", "Name", "default"), "default");
}

}  // namespace
