// End-to-end tests of the setup wizard: each test starts the real setup.exe (in a Wine prefix of
// its own, made by run_scenario.sh), drives it as a user would (button clicks, keys, answers to
// its message boxes), checks what the user sees (which page is shown, captions, which controls
// are visible or greyed out, list contents and check marks) and saves a screenshot of every
// state it reaches.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "archive/compress.h"
#include "rtl/stream.h"
#include "rtl/string_list.h"
#include "tests/e2e/screenshot.h"
#include "tests/e2e/setup_process.h"
#include "tests/e2e/setup_scenario.h"
#include "tests/support/win/read_back.h"
#include "wizard/main_form_ids.h"

using namespace archive;
using namespace rtl;
using namespace wizard;

namespace {

// How often the first-run test starts the setup again to see its brief start-up notice.
constexpr int kSplashAttempts = 5;
constexpr wchar_t kCancelQuestion[] = L"Установка не завершена.\r\n\r\nВы действительно хотите прервать установку ?";
constexpr char kRecordKey[] = "Software\\Quistarel\\Vellamix\\1.0\\Installed Components";
constexpr char kProductKey[] = "Software\\Quistarel\\Vellamix\\1.0";

// What the button row shows on a page.
struct TButtonRow {
  bool BackVisible;
  bool NextVisible;
  bool QuestionVisible;
  const wchar_t* NextCaption;  // null: not checked (the button is hidden)
  const wchar_t* CancelCaption;
};

// The button table as the user sees it, page by page.
constexpr TButtonRow kButtonRows[] = {
    {false, false, false, nullptr, L"В&ыход"},     // 0 maintenance
    {false, true, false, L"Далее >", L"Отмена"},   // 1 welcome
    {false, true, true, L"Да", L"Нет"},            // 2 licence
    {true, true, false, L"Далее >", L"Отмена"},    // 3 location
    {true, true, false, L"Далее >", L"Отмена"},    // 4 components
    {true, true, false, L"Готово", L"Отмена"},     // 5 shortcuts
};

bool KeyExists(const char* path) { return win_test::KeyPresent(HKEY_CURRENT_USER, path); }

// The thousands separator of the user's locale, as the setup groups its numbers.
std::wstring GroupedNumber(long long value) {
  wchar_t separator[8] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
  const std::wstring digits = std::to_wstring(value);
  std::wstring text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += separator[0];
    text += digits[i];
  }
  return value == 0 ? L"" : text;
}

// The total expanded size of the entries of a package.
long long ExpandedSize(TStream& package) {
  TStringList entries;
  TCompress archive;
  archive.ListEntries(package, entries);
  long long total = 0;
  for (int i = 0; i < entries.Count(); ++i) total += static_cast<TCompressedFileInfo*>(entries.Objects(i))->ExpandedSize;
  return total;
}

class WizardTest : public SetupScenario {
 protected:
  // Checks the page shown and its button row.
  void ExpectPage(int page) const {
    ASSERT_TRUE(WaitPage(page)) << "expected page " << page << ", shown " << CurrentPage();
    const TButtonRow& row = kButtonRows[page];
    EXPECT_EQ(IsWindowVisible(Control(idBtnBack)) != FALSE, row.BackVisible) << "Back on page " << page;
    EXPECT_EQ(IsWindowVisible(Control(idBtnNextOK)) != FALSE, row.NextVisible) << "Next on page " << page;
    EXPECT_EQ(IsWindowVisible(Control(idPanel2)) != FALSE, row.QuestionVisible) << "question on page " << page;
    if (row.NextCaption != nullptr) {
      EXPECT_EQ(WindowText(Control(idBtnNextOK)), row.NextCaption) << "page " << page;
    }
    EXPECT_EQ(WindowText(Control(idBtnCancel)), row.CancelCaption) << "page " << page;
    EXPECT_TRUE(IsWindowVisible(Control(idBtnCancel)));
    EXPECT_FALSE(IsWindowVisible(Control(idPB)));
    if (row.QuestionVisible) {
      EXPECT_EQ(WindowText(Control(idPanel2)), L"Принимаете ли Вы условия настоящего соглашения ?");
    }
  }

  // Presses a button of the row and checks the page it leads to.
  void Press(int buttonId, int expectedPage) {
    PostClick(Control(buttonId));
    ExpectPage(expectedPage);
  }

  // Checks the cancel confirmation: its text, question icon buttons Yes and No.
  void ExpectCancelConfirmation(HWND box) const {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), kCancelQuestion);
    EXPECT_NE(GetDlgItem(box, IDYES), nullptr);
    EXPECT_NE(GetDlgItem(box, IDNO), nullptr);
    EXPECT_EQ(GetDlgItem(box, IDOK), nullptr);
  }

  // Waits for the start-up notice to be painted, suspends the setup's main thread, checks the
  // notice's texts, takes its screenshot and lets the setup go on. False when the wizard came up
  // before the notice was seen painted.
  bool CatchStartUpNotice() {
    HWND splash = nullptr;
    // Pixels of a screen area of the notice: how many show the button face, how many are dark.
    auto census = [&](int left, int top, int width, int height, size_t& facePixels, size_t& darkPixels) {
      POINT origin{left, top};
      ClientToScreen(splash, &origin);
      const std::string pixels = ScreenPixels({origin.x, origin.y, origin.x + width, origin.y + height});
      const COLORREF face = GetSysColor(COLOR_BTNFACE);
      facePixels = darkPixels = 0;
      for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
        const auto blue = static_cast<unsigned char>(pixels[i]);
        const auto green = static_cast<unsigned char>(pixels[i + 1]);
        const auto red = static_cast<unsigned char>(pixels[i + 2]);
        if (RGB(red, green, blue) == face) ++facePixels;
        if (red < 64 && green < 64 && blue < 64) ++darkPixels;
      }
      return pixels.size() / 3;
    };
    // Painted: the label shows dark text on the button face, and the clip shows a picture.
    auto painted = [&] {
      if (splash == nullptr && (splash = setup_->FindTopLevel(L"TStartUpForm")) == nullptr) return false;
      size_t face = 0, dark = 0;
      const size_t labelPixels = census(57, 18, 232, 26, face, dark);
      if (face < labelPixels / 2 || dark < 20) return false;
      const size_t clipPixels = census(4, 9, 48, 45, face, dark);
      return clipPixels - face > 100 && face > clipPixels / 10;
    };
    auto wizardUp = [&] { return setup_->FindTopLevel(L"TMainForm") != nullptr; };
    WaitFor([&] { return wizardUp() || painted(); }, kWaitTimeout, std::chrono::milliseconds(1));
    if (splash == nullptr || wizardUp() || SuspendThread(setup_->MainThread()) == static_cast<DWORD>(-1)) return false;
    if (wizardUp() || !IsWindowVisible(splash)) {
      ResumeThread(setup_->MainThread());
      return false;
    }
    // Texts read without a message, since the notice's thread is held.
    EXPECT_EQ(InternalText(splash), kSetupTitle);
    HWND message = GetWindow(splash, GW_CHILD);
    while (message != nullptr && ClassName(message) != L"Static") message = GetWindow(message, GW_HWNDNEXT);
    EXPECT_NE(message, nullptr);
    if (message != nullptr) {
      EXPECT_EQ(InternalText(message), L"Подождите, пока мастер установки проверит\r\nналичие уже установленных компонентов...");
    }
    Shot(L"startup_notice");
    ResumeThread(setup_->MainThread());
    return true;
  }
  static std::wstring InternalText(HWND window) {
    wchar_t text[512] = {};
    InternalGetWindowText(window, text, 512);
    return text;
  }
};

TEST_F(WizardTest, FirstRunWalksThroughPagesOneToFiveAndBack) {
  // The start-up notice, caught once it is painted and held there for its screenshot by
  // suspending the setup's main thread, which is then busy preparing the wizard. The notice is on
  // screen only briefly: a run that misses it is started again. (That its clip moves while the
  // thread that made it is busy is tested with the clip itself in vcl_animate_test.cpp.)
  bool caught = false;
  for (int attempt = 0; attempt < kSplashAttempts && !caught; ++attempt) {
    setup_ = std::make_unique<SetupProcess>(setupPath_);
    caught = CatchStartUpNotice();
  }
  ASSERT_TRUE(caught) << "the start-up notice was never seen on screen";
  wizard_ = setup_->WaitTopLevel(L"TMainForm");
  ASSERT_NE(wizard_, nullptr) << "the wizard did not appear";
  EXPECT_TRUE(WaitFor([&] { return setup_->FindTopLevel(L"TStartUpForm") == nullptr; }))
      << "the start-up notice outlived the wizard's show";
  EXPECT_EQ(WindowText(wizard_), kSetupTitle);

  // Page 1: welcome.
  ExpectPage(1);
  EXPECT_EQ(WindowText(Control(idLaWelcomeMessage)).substr(0, 43), L"Вас приветствует мастер установки Vellamix.");
  EXPECT_EQ(FocusOfThreadOf(wizard_), Control(idBtnNextOK));
  Shot(L"page1_welcome");

  // Page 2: the licence, formatted, with the question; the text never keeps the focus.
  Press(idBtnNextOK, 2);
  const std::wstring licence = WindowText(Control(idMemo1));
  EXPECT_EQ(licence.find(L"ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ"), 0u) << "licence shown as: " << licence.substr(0, 40).c_str();
  EXPECT_EQ(licence.find(L"\\rtf"), std::wstring::npos) << "the licence is shown as plain RTF source";
  EXPECT_EQ(WindowText(Control(idLaEULAMessage)).find(L"Соглашение по использованию программного обеспечения.\r\n"), 0u);
  PostMouseClick(Control(idMemo1), 40, 40);
  EXPECT_TRUE(WaitFor([&] { return FocusOfThreadOf(wizard_) == Control(idBtnNextOK); }))
      << "the focus stayed in the licence";
  Shot(L"page2_eula");

  // Enter on the focused "Да" accepts.
  PostKey(FocusOfThreadOf(wizard_), VK_RETURN);
  ExpectPage(3);

  // Page 3: install location.
  EXPECT_EQ(WindowText(Control(idEdInstallPath)), L"C:\\Program Files\\Orrindale\\Vellamix\\");
  EXPECT_EQ(WindowText(Control(idGbInstallPath)), L" Папка для установки программы ");
  const long long packageSize = ExpandedSize(*OpenSetupPackage());
  ASSERT_GT(packageSize, 0);
  EXPECT_EQ(WindowText(Control(idLaNeedSize)), L"Для установки всех компонентов необходимо " + GroupedNumber(packageSize) +
                                                   L" байт свободного пространства.");
  const std::vector<std::wstring> drives = ListBoxItems(Control(idLbDrives));
  ASSERT_FALSE(drives.empty());
  EXPECT_NE(drives[0].find(L" (C:) ("), std::wstring::npos) << "first drive line: " << drives[0].size();
  for (const std::wstring& line : drives) {
    EXPECT_NE(line.find(L")      "), std::wstring::npos);
    EXPECT_EQ(line.substr(line.size() - 14), L" байт свободно");
  }
  EXPECT_EQ(SendMessageW(Control(idLbDrives), LB_GETITEMHEIGHT, 0, 0), 17);
  Shot(L"page3_location");
  // "О&бзор..." opens the shell's folder dialog; cancelling it keeps the path.
  PostClick(Control(idBtnBrowse));
  HWND browse = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    for (HWND window : setup_->VisibleTopLevels()) {
      if (ClassName(window) == L"#32770" &&
          FindChild(window, L"Static", L"Выберите папку, в которую следует установить Vellamix") != nullptr) {
        browse = window;
      }
    }
    return browse != nullptr;
  })) << "no folder dialog with the wizard's title";
  EXPECT_EQ(GetWindow(browse, GW_OWNER), wizard_);
  Answer(browse, IDCANCEL);
  EXPECT_EQ(WindowText(Control(idEdInstallPath)), L"C:\\Program Files\\Orrindale\\Vellamix\\");

  // Page 4: components, all checked, the components 18 pixels high with icons.
  Press(idBtnNextOK, 4);
  HWND components = Control(idCbComponents);
  HWND explorer = Control(idCbExplorerIntegration);
  EXPECT_EQ(ListBoxItems(components),
            (std::vector<std::wstring>{L"Архиватор Vellamix", L"Справочная документация",
                                       L"Бесплатная консольная версия распаковщика архивов Vellamix"}));
  EXPECT_EQ(ListBoxItems(explorer), (std::vector<std::wstring>{L"Открытие архивов Vellamix из Проводника Windows",
                                                               L"Упаковка папок из Проводника Windows"}));
  for (int item = 0; item < 3; ++item) {
    EXPECT_EQ(SendMessageW(components, LB_GETITEMDATA, item, 0), 1) << "component " << item << " checked";
    EXPECT_EQ(SendMessageW(components, LB_GETITEMHEIGHT, item, 0), 18);
  }
  for (int item = 0; item < 2; ++item) EXPECT_EQ(SendMessageW(explorer, LB_GETITEMDATA, item, 0), 1);
  EXPECT_EQ(SendMessageW(explorer, LB_GETITEMHEIGHT, 0, 0), 13);
  Shot(L"page4_components");
  // A click on the check strip of "Справочная документация" clears it.
  PostMouseClick(components, 5, 18 + 9);
  EXPECT_TRUE(WaitFor([&] { return SendMessageW(components, LB_GETITEMDATA, 1, 0) == 0; }));

  // Page 5: shortcuts.
  Press(idBtnNextOK, 5);
  HWND places = Control(idCbSCPath);
  EXPECT_EQ(ComboBoxItems(places), (std::vector<std::wstring>{L"(не создавать ярлыки)", L"Меню «Пуск»", L"Программы",
                                                              L"Стандартные"}));
  EXPECT_EQ(SendMessageW(places, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessageW(Control(idCbDesktopShortCut), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(WindowText(Control(idCbDesktopShortCut)), L"Поместить &ярлык на рабочий стол");
  Shot(L"page5_shortcuts");
  // Alt with the underlined letter of the label focuses the drop-down list.
  PostAltChar(FocusOfThreadOf(wizard_), L'в');
  EXPECT_TRUE(WaitFor([&] { return FocusOfThreadOf(wizard_) == places; })) << "Alt+В did not reach the list";
  PostClick(Control(idCbDesktopShortCut));
  EXPECT_TRUE(WaitFor([&] { return SendMessageW(Control(idCbDesktopShortCut), BM_GETCHECK, 0, 0) == BST_CHECKED; }));

  // Back to page 4 and on again: "Далее >" moves on instead of installing; choices are kept.
  Press(idBtnBack, 4);
  EXPECT_EQ(SendMessageW(components, LB_GETITEMDATA, 1, 0), 0);
  Press(idBtnNextOK, 5);
  EXPECT_EQ(SendMessageW(Control(idCbDesktopShortCut), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(places, CB_GETCURSEL, 0, 0), 2);

  // Back down to the licence page, where Back is no longer offered.
  Press(idBtnBack, 4);
  Press(idBtnBack, 3);
  Press(idBtnBack, 2);

  // "Нет" and Yes end the program; the product key now exists, the record does not.
  PostClick(Control(idBtnCancel));
  HWND box = WaitBox();
  ExpectCancelConfirmation(box);
  Answer(box, IDYES);
  ExpectExitsNormally();
  EXPECT_TRUE(KeyExists(kProductKey));
  EXPECT_FALSE(KeyExists(kRecordKey));
}

TEST_F(WizardTest, CancelConfirmationNoKeepsThePageAndYesEnds) {
  Start();
  ExpectPage(1);
  // "Отмена" on the welcome page, answered No.
  PostClick(Control(idBtnCancel));
  HWND box = WaitBox();
  ExpectCancelConfirmation(box);
  Shot(L"cancel_confirmation");
  Answer(box, IDNO);
  ExpectPage(1);

  // "Нет" on the licence page, answered No: the page and its question stay.
  Press(idBtnNextOK, 2);
  PostClick(Control(idBtnCancel));
  box = WaitBox();
  ExpectCancelConfirmation(box);
  Answer(box, IDNO);
  ExpectPage(2);

  // Esc asks the same question; No keeps the page.
  PostKey(FocusOfThreadOf(wizard_), VK_ESCAPE);
  box = WaitBox();
  ExpectCancelConfirmation(box);
  Answer(box, IDNO);
  ExpectPage(2);

  // Esc on page 3, answered Yes, ends the program.
  Press(idBtnNextOK, 3);
  PostKey(FocusOfThreadOf(wizard_), VK_ESCAPE);
  box = WaitBox();
  ExpectCancelConfirmation(box);
  Answer(box, IDYES);
  ExpectExitsNormally();
}

TEST_F(WizardTest, RecordedInstallationOpensTheMaintenancePage) {
  ASSERT_TRUE(win_test::CreateKey(HKEY_CURRENT_USER, kRecordKey));

  Start();
  ExpectPage(0);
  EXPECT_EQ(WindowText(Control(idBtnAddRemove)), L"&Добавить/Удалить...");
  EXPECT_EQ(WindowText(Control(idBtnReinstallAll)), L"&Переустановить");
  EXPECT_EQ(WindowText(Control(idBtnRemoveAll)), L"Удалить &все");
  EXPECT_FALSE(IsWindowEnabled(Control(idBtnAddRemove)));
  EXPECT_FALSE(IsWindowEnabled(Control(idBtnReinstallAll)));
  EXPECT_TRUE(IsWindowEnabled(Control(idBtnRemoveAll)));
  EXPECT_EQ(WindowText(Control(idLabel6)), L"Удалить все ранее установленные компоненты.");
  Shot(L"page0_maintenance");

  // The access keys of the greyed buttons do nothing.
  PostAltChar(FocusOfThreadOf(wizard_), L'д');
  PostAltChar(FocusOfThreadOf(wizard_), L'п');
  Sleep(500);
  ExpectPage(0);
  EXPECT_EQ(setup_->FindTopLevel(L"#32770"), nullptr);

  // "Удалить &все" asks first; No leaves everything as it was.
  PostClick(Control(idBtnRemoveAll));
  HWND box = WaitBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), L"Вы действительно хотите удалить все установленные компоненты ?");
  Shot(L"remove_all_confirmation");
  Answer(box, IDNO);
  ExpectPage(0);
  EXPECT_TRUE(KeyExists(kRecordKey));

  // "В&ыход" with Yes ends the program.
  PostClick(Control(idBtnCancel));
  box = WaitBox();
  ExpectCancelConfirmation(box);
  Answer(box, IDYES);
  ExpectExitsNormally();
  EXPECT_TRUE(KeyExists(kRecordKey));
}

TEST_F(WizardTest, AnotherCodePageIsRefused) {
  const UINT codePage = GetACP();
  ASSERT_NE(codePage, 1251u) << "run this test under a locale whose code page is not 1251";
  setup_ = std::make_unique<SetupProcess>(setupPath_);
  HWND box = setup_->WaitTopLevel(L"#32770", L"Error");
  ASSERT_NE(box, nullptr) << "no refusal box";
  const std::wstring number = std::to_wstring(codePage);
  EXPECT_EQ(BoxText(box), L"Current version of Setup designed for use with 1251 code page, but your system use " +
                              number + L" code page. You must get special version of Setup designed for " + number +
                              L" code page.\rPlease refer to the manual for more information.\r\r"
                              L"Application will be terminated.");
  EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
  EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
  EXPECT_EQ(setup_->VisibleTopLevels(), std::vector<HWND>{box}) << "another window besides the refusal";
  Shot(L"code_page_refusal");
  Answer(box, IDOK);
  ExpectExitsNormally();
  EXPECT_FALSE(KeyExists(kProductKey)) << "the refused setup changed the registry";
}

}  // namespace
