// TObject: the base of objects that a TStringList item may carry. Owners free them through it.
#pragma once

namespace rtl {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;
};

}  // namespace rtl
