// See data_object.h.
#include "product/vellamix/window/data_object.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <utility>

#include "win/com_object.h"
#include "win/global_handle.h"

using namespace win;

namespace window {

namespace {

// The clipboard format of the preferred drop effect (a DWORD), registered once per process.
CLIPFORMAT PreferredEffectFormat() {
  // A function-local static, so the format is registered on the first call and the same value is
  // returned afterwards.
  static const auto format = static_cast<CLIPFORMAT>(RegisterClipboardFormat(CFSTR_PREFERREDDROPEFFECT));
  return format;
}

// A movable global block holding the bytes; none when memory ran out.
TGlobalHandle GlobalBlock(const void* bytes, size_t size) {
  // The block is movable, as HGLOBAL media are, and must be locked to reach its bytes.
  TGlobalHandle block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size));
  if (!block) return block;
  void* memory = GlobalLock(block.Get());
  // A failed lock gives the same empty result as a failed allocation, which GetData reports as
  // E_OUTOFMEMORY.
  if (memory == nullptr) return {};
  std::memcpy(memory, bytes, size);
  GlobalUnlock(block.Get());
  return block;
}

// The dropped-file list of the paths: a DROPFILES header, then each path with its NUL, then one
// more NUL that ends the list.
TGlobalHandle DropFilesBlock(const std::vector<std::wstring>& files) {
  // For the paths C:\a and D:\b, names holds C:\a, NUL, D:\b, NUL, NUL; an empty list holds a
  // single NUL.
  std::vector<wchar_t> names;
  for (const std::wstring& file : files) {
    names.insert(names.end(), file.begin(), file.end());
    names.push_back(L'\0');
  }
  names.push_back(L'\0');
  DROPFILES header{};
  // pFiles is the offset from the block's start to the first name, so the names follow the header
  // directly; fWide marks them UTF-16.
  header.pFiles = sizeof header;
  header.fWide = TRUE;
  std::vector<char> bytes(sizeof header + names.size() * sizeof(wchar_t));
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, names.data(), names.size() * sizeof(wchar_t));
  return GlobalBlock(bytes.data(), bytes.size());
}

class TFileDropData final : public TComObject<IDataObject> {
 public:
  explicit TFileDropData(std::vector<std::wstring> files) : files_(std::move(files)) {}

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (format == nullptr || medium == nullptr) return E_INVALIDARG;
    *medium = STGMEDIUM{};
    // Checked before anything is allocated, so an unsupported request returns its DV_E_ code with
    // medium left empty.
    const HRESULT offered = QueryGetData(format);
    if (offered != S_OK) return offered;
    // Any accepted format other than CF_HDROP is the preferred effect, whose value is always
    // DROPEFFECT_COPY.
    const DWORD effect = DROPEFFECT_COPY;
    TGlobalHandle block =
        format->cfFormat == CF_HDROP ? DropFilesBlock(files_) : GlobalBlock(&effect, sizeof effect);
    if (!block) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block.Release();  // the receiver's now, released by ReleaseStgMedium
    // A null pUnkForRelease lets ReleaseStgMedium free the block itself.
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    if (format == nullptr) return E_INVALIDARG;
    // tymed is a bit mask, so a request that allows several media passes as long as HGLOBAL is
    // among them.
    if (format->cfFormat != CF_HDROP && format->cfFormat != PreferredEffectFormat()) return DV_E_FORMATETC;
    if (format->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if ((format->tymed & TYMED_HGLOBAL) == 0) return DV_E_TYMED;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical) override {
    if (canonical == nullptr) return E_INVALIDARG;
    canonical->ptd = nullptr;  // the same format serves every device
    return DATA_S_SAMEFORMATETC;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
    if (formats == nullptr) return E_INVALIDARG;
    *formats = nullptr;
    // Only the formats that can be read are listed, since SetData accepts nothing.
    if (direction != DATADIR_GET) return E_NOTIMPL;
    // lindex -1 asks for all of the data; the list matches exactly what QueryGetData accepts.
    FORMATETC offered[] = {{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
                           {PreferredEffectFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}};
    return SHCreateStdEnumFmtEtc(ARRAYSIZE(offered), offered, formats);
  }
  // The data never changes, so no advise connection is offered.
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  const std::vector<std::wstring> files_;  // the files and folders handed out, full paths
};

}  // namespace

TComPtr<IDataObject> NewFileDropData(std::vector<std::wstring> files) {
  TComPtr<IDataObject> data;
  *data.Put() = new TFileDropData(std::move(files));
  return data;
}

}  // namespace window
