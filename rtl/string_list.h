// TStringList: an ordered list of texts, each of which may carry an object. The list owns the
// objects it carries: Clear, Delete and the destructor free them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rtl/object.h"

namespace rtl {

class TStringList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Strings(int index) const { return items_.at(static_cast<size_t>(index)).text; }
  const std::string& operator[](int index) const { return Strings(index); }
  TObject* Objects(int index) const { return items_.at(static_cast<size_t>(index)).object.get(); }

  // Appends an item and returns its index.
  int Add(std::string text) { return AddObject(std::move(text), nullptr); }
  int AddObject(std::string text, std::unique_ptr<TObject> object) {
    items_.push_back({std::move(text), std::move(object)});
    return Count() - 1;
  }
  void Delete(int index) { items_.erase(items_.begin() + index); }
  void Clear() { items_.clear(); }
  // The first item whose text equals text with the letters A-Z folded; -1 when none does.
  int IndexOf(const std::string& text) const;

 private:
  struct Item {
    std::string text;                // the item's text
    std::unique_ptr<TObject> object; // the object it carries, or none
  };
  std::vector<Item> items_;  // items in list order
};

// Compares two texts with the letters A-Z folded and every other byte compared exactly, as
// archive entry names and registry names are compared. Returns <0, 0 or >0.
int CompareText(const std::string& a, const std::string& b);
bool SameText(const std::string& a, const std::string& b);
// Only the ASCII letters change case; every other byte (Cyrillic included) is left as it is.
std::string UpperCase(std::string text);
std::string LowerCase(std::string text);

}  // namespace rtl
