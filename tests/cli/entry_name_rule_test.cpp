// The entry-name rule in process, as a table of names: those that could reach outside the target
// folder (parent steps, absolute, network and drive paths, through backslashes and slashes alike)
// and those no file can have on one of the two systems (empty names and parts, dot parts, colons,
// control characters, parts ending in a dot or a space, Windows device names) are refused with
// their reason; ordinary names, dots inside names and Windows-1251 letters pass, and split into
// the native names of their parts.
#include "product/cli/entry_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cli;

namespace {

// The reasons the rule gives.
const std::string kEmpty = "its name is empty";
const std::string kEmptyPart = "it has an empty path component";
const std::string kNetwork = "a network or absolute path would be written outside the target folder";
const std::string kDot = "\".\" would lead outside the target folder";
const std::string kDotDot = "\"..\" would lead outside the target folder";
const std::string kColon = "its name holds \":\", which Windows reads as a drive or a stream";
const std::string kControl = "its name holds a control character";
const std::string kTrailingDotOrSpace = "a name ending in a dot or a space would lose it on Windows (and meet another file)";
std::string Device(const std::string& name) { return "\"" + name + "\" is a device name on Windows, not a file name"; }

struct TNameCase {
  const char* name;                     // the entry name, Windows-1251
  std::string fault;                    // the reason it is refused; "" when it passes
  std::vector<std::string> components;  // the native names of its parts, when it passes
};

const TNameCase kNameCases[] = {
    // Ordinary names pass; a slash separates parts as a backslash does, and the leading separator
    // may be missing.
    {"\\a.txt", "", {"a.txt"}},
    {"\\dir\\sub\\file.txt", "", {"dir", "sub", "file.txt"}},
    {"\\dir/sub/file.txt", "", {"dir", "sub", "file.txt"}},
    {"/dir/file.txt", "", {"dir", "file.txt"}},
    {"a.txt", "", {"a.txt"}},
    {"dir\\a.txt", "", {"dir", "a.txt"}},
    // Dots that are not a whole part, spaces, and Windows-1251 letters ("файл") pass.
    {"\\.hidden", "", {".hidden"}},
    {"\\a..b\\..c", "", {"a..b", "..c"}},
    {"\\ a", "", {" a"}},
    {"\\name with spaces", "", {"name with spaces"}},
    {"\\\xF4\xE0\xE9\xEB", "", {"файл"}},
    // Empty names and parts.
    {"", kEmpty, {}},
    {"\\", kEmptyPart, {}},
    {"/", kEmptyPart, {}},
    {"\\dir\\", kEmptyPart, {}},
    {"\\a\\\\b", kEmptyPart, {}},
    {"\\a//b", kEmptyPart, {}},
    {"\\a\\/b", kEmptyPart, {}},
    // Network and absolute paths: two leading separators of either kind.
    {"\\\\server\\share\\f", kNetwork, {}},
    {"//server/share/f", kNetwork, {}},
    {"\\/x", kNetwork, {}},
    {"/\\x", kNetwork, {}},
    {"\\\\", kNetwork, {}},
    // Parent and current-folder steps, at the start, inside and at the end, after either separator.
    {"\\..", kDotDot, {}},
    {"..", kDotDot, {}},
    {"\\..\\evil", kDotDot, {}},
    {"..\\evil", kDotDot, {}},
    {"\\a\\..\\..\\evil", kDotDot, {}},
    {"\\a/../../evil", kDotDot, {}},
    {"/../evil", kDotDot, {}},
    {"\\a\\..", kDotDot, {}},
    {"\\.", kDot, {}},
    {"\\a\\.\\b", kDot, {}},
    {"./a", kDot, {}},
    // Drive letters and streams: a colon anywhere.
    {"C:\\evil", kColon, {}},
    {"\\C:\\evil", kColon, {}},
    {"\\C:evil", kColon, {}},
    {"\\dir\\file.txt:stream", kColon, {}},
    {"\\:", kColon, {}},
    // Control characters, DEL among them.
    {"\\bad\x01name", kControl, {}},
    {"\\tab\there", kControl, {}},
    {"\\line\nbreak", kControl, {}},
    {"\\dir\\\x1F", kControl, {}},
    {"\\del\x7F", kControl, {}},
    // A part ending in a dot or a space: Windows drops them, so "a." and "a" would be one file.
    {"\\...", kTrailingDotOrSpace, {}},
    {"\\ ", kTrailingDotOrSpace, {}},
    {"\\a.", kTrailingDotOrSpace, {}},
    {"\\a ", kTrailingDotOrSpace, {}},
    {"\\dir.\\a", kTrailingDotOrSpace, {}},
    {"\\dir \\a", kTrailingDotOrSpace, {}},
    {"\\a.txt.", kTrailingDotOrSpace, {}},
    // Windows device names, in any case, with any extension, in any part.
    {"\\CON", Device("CON"), {}},
    {"\\con", Device("CON"), {}},
    {"\\aux.txt", Device("AUX"), {}},
    {"\\Prn.tar.gz", Device("PRN"), {}},
    {"\\nul", Device("NUL"), {}},
    {"\\dir\\COM1.log", Device("COM1"), {}},
    {"\\com9", Device("COM9"), {}},
    {"\\LPT1\\a", Device("LPT1"), {}},
    {"\\lpt9.x", Device("LPT9"), {}},
    {"\\CON .txt", Device("CON"), {}},
    // Names that only look like them pass.
    {"\\CONSOLE", "", {"CONSOLE"}},
    {"\\COM0", "", {"COM0"}},
    {"\\COM10", "", {"COM10"}},
    {"\\LPT", "", {"LPT"}},
    {"\\auxiliary.txt", "", {"auxiliary.txt"}},
    {"\\my.con", "", {"my.con"}},
    // The first fault met from the left is the one given.
    {"\\..\\a:b", kDotDot, {}},
    {"\\a:b\\..", kColon, {}},
    {"\\a\\\\..", kEmptyPart, {}},
};

TEST(EntryNameRule, RefusesNamesThatLeaveTheFolderOrNoFileCanHaveAndSplitsTheOthers) {
  for (const TNameCase& c : kNameCases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.name)));
    EXPECT_EQ(EntryNameFault(c.name), c.fault);
    if (c.fault.empty()) {
      EXPECT_EQ(EntryNameComponents(c.name), c.components);
    }
  }
}

// A name with a NUL byte inside (the record gives its length) is refused for it, not cut there.
TEST(EntryNameRule, ANulByteInsideANameIsAControlCharacter) {
  EXPECT_EQ(EntryNameFault(std::string("\\a\0b", 4)), kControl);
  EXPECT_EQ(EntryNameFault(std::string("\\..\0", 4)), kControl);
}

}  // namespace
