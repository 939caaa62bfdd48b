// TComObject: the reference counting and interface lookup of a COM object of ours that offers one
// interface (besides IUnknown). The object is made with one reference, which its maker hands on
// (to a TComPtr, say); the last Release deletes it. Counting is atomic, as another thread may hold
// a reference (a drop target in another apartment, say).
#pragma once

#include <unknwn.h>

#include <atomic>

namespace win {

template <class Interface>
class TComObject : public Interface {
 public:
  TComObject(const TComObject&) = delete;
  TComObject& operator=(const TComObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (!IsEqualIID(id, IID_IUnknown) && !IsEqualIID(id, __uuidof(Interface))) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  TComObject() = default;
  virtual ~TComObject() = default;

 private:
  std::atomic<ULONG> references_{1};  // the references held; the maker's first one included
};

}  // namespace win
