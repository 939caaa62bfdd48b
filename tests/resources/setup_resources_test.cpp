// The setup's resources as the Windows programs use them, read from this test program's own
// module, which links the same compiled resource script as setup.exe: the bitmaps through
// LoadBitmapA and an image list masked with fuchsia (as the wizard builds its component icons),
// the application icon in both sizes, the start-up clip opened and played by a real animation
// control, and the two archives listed and expanded with TCompress, the licence shown by a real
// rich-text control.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "archive/compress.h"
#include "resource_ids.h"
#include "rtl/stream.h"
#include "rtl/string_list.h"
#include "win/unique_handle.h"

using namespace archive;
using namespace win;
using namespace rtl;

namespace {

constexpr COLORREF kFuchsia = RGB(255, 0, 255);

// The bytes of a resource of this module; empty when there is none.
std::string ResourceBytes(const char* name, const char* type) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC info = FindResourceA(module, name, type);
  if (info == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, info);
  const char* data = static_cast<const char*>(LockResource(loaded));
  return std::string(data, SizeofResource(module, info));
}

template <class T>
T At(const std::string& bytes, size_t offset) {
  T value{};
  if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// --- Owners of the handles the tests make ---
using ImageListHandle = TUniqueHandle<THandleTraits<HIMAGELIST, ImageList_Destroy>>;

// A memory device context with a 32-bit bitmap selected into it, for reading drawn pixels.
class PixelSurface {
 public:
  PixelSurface(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(dc_.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    previous_ = SelectObject(dc_.Get(), bitmap_.Get());
  }
  // The surface's bitmap is deselected before it and the context go.
  ~PixelSurface() { SelectObject(dc_.Get(), previous_); }
  PixelSurface(const PixelSurface&) = delete;
  PixelSurface& operator=(const PixelSurface&) = delete;
  HDC dc() const { return dc_.Get(); }

 private:
  TMemoryDcHandle dc_;    // memory device context
  TBitmapHandle bitmap_;  // the surface drawn on
  HGDIOBJ previous_;      // the bitmap the context held before
};

// --- Bitmaps ---

struct BitmapCase {
  const char* name;  // resource name
  int width;         // pixels
  int height;        // pixels
  bool fuchsiaBackground;
};

void PrintTo(const BitmapCase& c, std::ostream* os) { *os << c.name; }

class SetupBitmap : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(SetupBitmap, IsA16ColourBitmapOfItsSize) {
  const BitmapCase& c = GetParam();
  std::string bytes = ResourceBytes(c.name, MAKEINTRESOURCEA(2) /* RT_BITMAP */);
  ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER)) << c.name;
  auto header = At<BITMAPINFOHEADER>(bytes, 0);
  EXPECT_EQ(header.biWidth, c.width);
  EXPECT_EQ(header.biHeight, c.height);
  EXPECT_EQ(header.biBitCount, 4);
  EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));

  TBitmapHandle loaded(LoadBitmapA(GetModuleHandleA(nullptr), c.name));
  ASSERT_TRUE(loaded) << c.name;
  BITMAP shape{};
  ASSERT_TRUE(GetObjectA(loaded.Get(), sizeof(shape), &shape));
  EXPECT_EQ(shape.bmWidth, c.width);
  EXPECT_EQ(shape.bmHeight, c.height);

  if (c.fuchsiaBackground) {
    PixelSurface surface(c.width, c.height);
    TMemoryDcHandle source(CreateCompatibleDC(nullptr));
    HGDIOBJ previous = SelectObject(source.Get(), loaded.Get());
    BitBlt(surface.dc(), 0, 0, c.width, c.height, source.Get(), 0, 0, SRCCOPY);
    SelectObject(source.Get(), previous);
    for (POINT corner : {POINT{0, 0}, POINT{c.width - 1, 0}, POINT{0, c.height - 1}, POINT{c.width - 1, c.height - 1}})
      EXPECT_EQ(GetPixel(surface.dc(), corner.x, corner.y), kFuchsia) << c.name << " at " << corner.x << "," << corner.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Resources, SetupBitmap,
                         ::testing::Values(BitmapCase{"COMPONENT_ICONS", 48, 16, true},
                                           BitmapCase{"BMP_FIXED_DRIVE", 16, 15, true},
                                           BitmapCase{"WELCOME_PICTURE", 120, 236, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The wizard cuts COMPONENT_ICONS into its 16 x 16 image list with fuchsia as the mask colour.
// Drawn transparently on white, each icon leaves its background white and shows a picture of its
// own.
TEST(ComponentIcons, MaskWithFuchsiaIntoThreeDistinctIcons) {
  TBitmapHandle strip(LoadBitmapA(GetModuleHandleA(nullptr), "COMPONENT_ICONS"));
  ASSERT_TRUE(strip);
  ImageListHandle list(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0));
  ASSERT_TRUE(list);
  ASSERT_EQ(ImageList_AddMasked(list.Get(), strip.Get(), kFuchsia), 0);
  ASSERT_EQ(ImageList_GetImageCount(list.Get()), 3);

  std::vector<std::vector<COLORREF>> drawn;
  for (int icon = 0; icon < 3; ++icon) {
    PixelSurface surface(16, 16);
    RECT all{0, 0, 16, 16};
    FillRect(surface.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(ImageList_Draw(list.Get(), icon, surface.dc(), 0, 0, ILD_TRANSPARENT));
    std::vector<COLORREF> pixels;
    int painted = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        COLORREF colour = GetPixel(surface.dc(), x, y);
        EXPECT_NE(colour, kFuchsia) << "icon " << icon << " shows its mask colour at " << x << "," << y;
        painted += colour != RGB(255, 255, 255);
        pixels.push_back(colour);
      }
    EXPECT_EQ(pixels.front(), RGB(255, 255, 255)) << "icon " << icon << " corner is not transparent";
    EXPECT_GT(painted, 64) << "icon " << icon << " is nearly empty";
    drawn.push_back(pixels);
  }
  EXPECT_NE(drawn[0], drawn[1]);
  EXPECT_NE(drawn[1], drawn[2]);
  EXPECT_NE(drawn[0], drawn[2]);
}

// --- Icon ---

TEST(ApplicationIcon, IsTheFirstIconAndHoldsItsSizesFor96DpiAnd150Percent) {
  HMODULE module = GetModuleHandleA(nullptr);
  std::vector<ULONG_PTR> groups;
  EnumResourceNamesA(module, MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */,
                     [](HMODULE, LPCSTR, LPSTR name, LONG_PTR found) -> BOOL {
                       reinterpret_cast<std::vector<ULONG_PTR>*>(found)->push_back(reinterpret_cast<ULONG_PTR>(name));
                       return TRUE;
                     },
                     reinterpret_cast<LONG_PTR>(&groups));
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups.front(), static_cast<ULONG_PTR>(IDI_VELLAMIX));

  // The group directory: reserved, type 1, count, then 14-byte entries starting with width, height.
  std::string group = ResourceBytes(MAKEINTRESOURCEA(IDI_VELLAMIX), MAKEINTRESOURCEA(14));
  ASSERT_GE(group.size(), 6u);
  EXPECT_EQ(At<uint16_t>(group, 2), 1);
  int count = At<uint16_t>(group, 4);
  std::vector<int> sizes;
  for (int i = 0; i < count; ++i) sizes.push_back(static_cast<uint8_t>(group[6 + 14 * i]));
  EXPECT_EQ(sizes, (std::vector<int>{32, 16, 48, 24}));

  for (int size : {32, 16, 48, 24}) {
    TIconHandle icon(static_cast<HICON>(
        LoadImageA(module, MAKEINTRESOURCEA(IDI_VELLAMIX), IMAGE_ICON, size, size, 0)));
    ASSERT_TRUE(icon) << size;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon.Get(), &info));
    TBitmapHandle colour(info.hbmColor), mask(info.hbmMask);
    BITMAP shape{};
    ASSERT_TRUE(GetObjectA(colour.Get(), sizeof(shape), &shape));
    EXPECT_EQ(shape.bmWidth, size);
    EXPECT_EQ(shape.bmHeight, size);
  }
}

// --- Start-up clip ---

// The clip's headers: RIFF 'AVI ', then the 'hdrl' list whose 'avih' chunk holds the frame
// duration, frame count, stream count, width and height.
TEST(StartupClip, IsA48By45VideoOfMovingFrames) {
  std::string clip = ResourceBytes(MAKEINTRESOURCEA(IDA_STARTUP_CLIP), "AVI");
  ASSERT_GT(clip.size(), 64u);
  EXPECT_EQ(clip.substr(0, 4), "RIFF");
  EXPECT_EQ(clip.substr(8, 4), "AVI ");
  EXPECT_EQ(At<uint32_t>(clip, 4) + 8, clip.size());
  size_t avih = clip.find("avih");
  ASSERT_NE(avih, std::string::npos);
  size_t body = avih + 8;
  uint32_t frames = At<uint32_t>(clip, body + 16);
  EXPECT_GE(frames, 4u);
  EXPECT_EQ(At<uint32_t>(clip, body + 24), 1u);  // one stream: video, no sound
  EXPECT_EQ(At<uint32_t>(clip, body + 32), 48u);
  EXPECT_EQ(At<uint32_t>(clip, body + 36), 45u);

  // The frames: the '00db' chunks of the 'movi' list (chunks padded to even sizes); the picture
  // must change along the loop.
  size_t movie = clip.find("movi");
  ASSERT_NE(movie, std::string::npos);
  size_t movieEnd = std::min<size_t>(clip.size(), movie + At<uint32_t>(clip, movie - 4));
  std::vector<std::string> frameData;
  for (size_t at = movie + 4; at + 8 <= movieEnd;) {
    uint32_t size = At<uint32_t>(clip, at + 4);
    ASSERT_LE(at + 8 + size, movieEnd);
    if (clip.compare(at, 4, "00db") == 0) frameData.push_back(clip.substr(at + 8, size));
    at += 8 + size + size % 2;
  }
  ASSERT_EQ(frameData.size(), frames);
  for (size_t i = 1; i < frameData.size(); ++i) EXPECT_NE(frameData[i], frameData[i - 1]) << "frame " << i;
}

TEST(StartupClip, OpensAndPlaysInAnAnimationControl) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_ANIMATE_CLASS};
  ASSERT_TRUE(InitCommonControlsEx(&controls));
  HINSTANCE instance = GetModuleHandleA(nullptr);
  TWindowHandle parent(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 321, 67, nullptr, nullptr, instance, nullptr));
  ASSERT_TRUE(parent);
  TWindowHandle animation(CreateWindowExA(0, ANIMATE_CLASSA, "", WS_CHILD | ACS_TRANSPARENT, 4, 9, 48, 45,
                                         parent.Get(), nullptr, instance, nullptr));
  ASSERT_TRUE(animation);
  ASSERT_TRUE(Animate_Open(animation.Get(), MAKEINTRESOURCEA(IDA_STARTUP_CLIP)));
  EXPECT_TRUE(Animate_Play(animation.Get(), 0, -1, -1));
  EXPECT_TRUE(Animate_Stop(animation.Get()));
  EXPECT_TRUE(Animate_Close(animation.Get()));
}

// --- The archives ---

// One of the setup's archives, read through TCompress as the wizard reads it.
class SetupArchive : public ::testing::Test {
 protected:
  // The entry names of the archive resource, in archive order, with their information.
  std::vector<std::string> List(const char* resource, std::vector<TCompressedFileInfo>* infos = nullptr) {
    std::string bytes = ResourceBytes(resource, "VELLAMIX");
    EXPECT_FALSE(bytes.empty()) << resource;
    TCustomMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    TStringList list;
    archive_.ListEntries(stream, list);
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) {
      names.push_back(list[i]);
      if (infos) infos->push_back(*static_cast<TCompressedFileInfo*>(list.Objects(i)));
    }
    return names;
  }

  std::string Expand(const char* resource, const std::string& entry) {
    std::string bytes = ResourceBytes(resource, "VELLAMIX");
    TCustomMemoryStream source(bytes.data(), static_cast<int64_t>(bytes.size()));
    TMemoryStream target;
    archive_.ExpandEntry(source, target, entry);
    return std::string(reinterpret_cast<const char*>(target.Memory()), static_cast<size_t>(target.Size()));
  }

  TCompress archive_;
};

TEST_F(SetupArchive, PackageHoldsTheFiveProductFilesInOrderPackedWithMethod4) {
  std::vector<TCompressedFileInfo> infos;
  std::vector<std::string> names = List("PACKAGE", &infos);
  EXPECT_EQ(names, (std::vector<std::string>{"\\unsetup.exe", "\\Vellamix.CNT", "\\Vellamix.HLP",
                                             "\\zoded.exe", "\\vellamix.exe"}));
  for (size_t i = 0; i < infos.size(); ++i) {
    EXPECT_EQ(infos[i].MethodNumber, 4) << names[i];
    EXPECT_FALSE(infos[i].Locked) << names[i];
    EXPECT_GT(infos[i].ExpandedSize, 0) << names[i];
  }
}

TEST_F(SetupArchive, PackageEntriesExpandToProgramsAndHelpTexts) {
  for (const char* program : {"\\unsetup.exe", "\\zoded.exe", "\\vellamix.exe"})
    EXPECT_EQ(Expand("PACKAGE", program).substr(0, 2), "MZ") << program;
  std::string contents = Expand("PACKAGE", "\\vellamix.cnt");  // names match without regard to case
  EXPECT_EQ(contents.substr(0, contents.find('\r')), ":Base Vellamix.hlp");
  EXPECT_NE(contents.find(":Title Справка Vellamix\r\n"), std::string::npos);  // Windows-1251, CR LF
  std::string help = Expand("PACKAGE", "\\Vellamix.HLP");
  EXPECT_NE(help.find("[cmd_a] Упаковка (a)\r\n"), std::string::npos);
}

TEST_F(SetupArchive, EulaHoldsOneRtfEntryThatARichEditShows) {
  std::vector<TCompressedFileInfo> infos;
  ASSERT_EQ(List("EULA", &infos), std::vector<std::string>{"\\EULA.rtf"});
  EXPECT_EQ(infos[0].MethodNumber, 4);

  std::string rtf = Expand("EULA", "\\EULA.rtf");
  ASSERT_EQ(rtf.substr(0, 23), "{\\rtf1\\ansi\\ansicpg1251");

  TLibraryHandle richEdit(LoadLibraryA("riched20.dll"));  // outlives the view below
  ASSERT_TRUE(richEdit);
  TWindowHandle view(CreateWindowExA(0, RICHEDIT_CLASSA, "", WS_POPUP | ES_MULTILINE | ES_READONLY, 0, 0, 439, 185,
                                    nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
  ASSERT_TRUE(view);
  struct Reader {
    const std::string* text;  // the document
    size_t done;              // bytes handed over so far
  } reader{&rtf, 0};
  EDITSTREAM stream{};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&reader);
  stream.pfnCallback = [](DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) -> DWORD {
    auto* r = reinterpret_cast<Reader*>(cookie);
    size_t n = std::min(static_cast<size_t>(wanted), r->text->size() - r->done);
    std::memcpy(buffer, r->text->data() + r->done, n);
    r->done += n;
    *given = static_cast<LONG>(n);
    return 0;
  };
  SendMessageA(view.Get(), EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  EXPECT_EQ(stream.dwError, 0u);
  std::string shown(static_cast<size_t>(GetWindowTextLengthA(view.Get())) + 1, '\0');
  shown.resize(static_cast<size_t>(GetWindowTextA(view.Get(), shown.data(), static_cast<int>(shown.size()))));
  EXPECT_EQ(shown.substr(0, shown.find('\r')), "ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ");
  EXPECT_NE(shown.find("Отказ от гарантий"), std::string::npos);
  EXPECT_EQ(shown.find("\\'"), std::string::npos) << "escapes shown as text: the document was not read as RTF";
}

}  // namespace
