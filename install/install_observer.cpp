// The observer that keeps nothing, and the texts that name registry keys and values.
#include "install/install_observer.h"

namespace install {

namespace {

// Discards every change; NoObserver hands out one static instance of it, so steps always have an
// observer to tell and never test for a missing one.
class TNoObserver : public InstallObserver {
 public:
  void Changed(TInstallChange, const std::string&) override {}
};

// Any root other than the four listed is named plain "HKEY", so the text still reads as a key
// path.
const char* HiveName(HKEY root) {
  if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  if (root == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
  if (root == HKEY_USERS) return "HKEY_USERS";
  return "HKEY";
}

}  // namespace

InstallObserver& NoObserver() {
  static TNoObserver observer;
  return observer;
}

std::string RegistryKeyText(HKEY root, const std::string& key) {
  // A backslash is put between hive and key only when the key lacks a leading one: "\Software" and
  // "Software" both give "HKEY_CURRENT_USER\Software"; an empty key gives "HKEY_CURRENT_USER\".
  return std::string(HiveName(root)) + (key.empty() || key.front() != '\\' ? "\\" : "") + key;
}

std::string RegistryValueText(HKEY root, const std::string& key, const std::string& name, const std::string& data) {
  std::string text = RegistryKeyText(root, key) + "\\" + (name.empty() ? "(default)" : name);
  if (!data.empty()) text += " = " + data;
  return text;
}

}  // namespace install
