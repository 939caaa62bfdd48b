// RecordingObserver: an InstallObserver that keeps every change it is told of, in order, for the
// installer's tests to compare with what Windows then holds.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "install/install_observer.h"

namespace win_test {

struct RecordingObserver : install::InstallObserver {
  std::vector<std::pair<install::TInstallChange, std::string>> changes;  // every change told, in order

  void Changed(install::TInstallChange change, const std::string& what) override { changes.emplace_back(change, what); }
  // The texts told of one kind of change, in order.
  std::vector<std::string> Of(install::TInstallChange change) const {
    std::vector<std::string> texts;
    for (const auto& [kind, what] : changes)
      if (kind == change) texts.push_back(what);
    return texts;
  }
};

}  // namespace win_test
