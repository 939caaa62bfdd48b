// See name_code_page_setting.h. The value holds the code page's number as decimal text.
#include "product/vellamix/window/name_code_page_setting.h"

#include <windows.h>

#include <string>

#include "facts/product_facts.h"
#include "product/cli/format_archive.h"
#include "product/vellamix/window/archive_form_ids.h"
#include "win/registry.h"

using namespace cli;
using namespace win;

namespace window {

namespace {

// The value under the product key.
constexpr char kNameCodePageValue[] = "Name Code Page";

constexpr TNameCodePageChoice kChoices[] = {
    {cmNames866, 866},
    {cmNames932, 932},
    {cmNames437, 437},
    {cmNames850, 850},
    {cmNames1251, 1251},
    {cmNamesUtf8, CP_UTF8},
};

}  // namespace

std::span<const TNameCodePageChoice> NameCodePageChoices() { return kChoices; }

int ReadNameCodePage() {
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(kProductKeyPath)) return kDefaultNameCodePage;
    const std::string value = registry.ReadString(kNameCodePageValue);
    for (const TNameCodePageChoice& choice : kChoices)
      if (value == std::to_string(choice.CodePage)) return choice.CodePage;
  } catch (const ERegistryException&) {
    // a value of another type: not ours to read
  }
  return kDefaultNameCodePage;
}

void WriteNameCodePage(int codePage) {
  try {
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (registry.OpenKey(kProductKeyPath, true)) registry.WriteString(kNameCodePageValue, std::to_string(codePage));
  } catch (const ERegistryException&) {
    // kept for this run only
  }
}

}  // namespace window
