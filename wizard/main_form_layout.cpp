// The wizard form as laid out: frame and button row, then the six notebook pages.
#include "wizard/main_form_layout.h"

#include "facts/product_facts.h"
#include "wizard/main_form_ids.h"

using namespace vcl;

namespace wizard {

// Pages are indexed 0 to 5 in the Pages order, and Back and Next step through that index. The
// design-time PageIndex of 3 is replaced in FormCreate, and Memo1's text "Memo1" is replaced by
// the licence. PB shares the row and right edge of Back and Next, which are hidden when it is
// shown. btnCancel's mrCancel together with Cancel=true makes Esc act as Cancel. Panel2 starts
// hidden until a page asks for the licence question.
const TMainFormLayout kMainFormLayout = {
    .Form = {.ClientWidth = 461, .ClientHeight = 309, .Caption = kSetupCaption},

    // --- Frame: the button row, the separator, the notebook, the licence question, progress ---
    .btnBack = {.Id = idBtnBack, .Bounds = {224, 276, 72, 23}, .Caption = "< &Назад", .TabOrder = 0},
    .btnNextOK = {.Id = idBtnNextOK, .Bounds = {296, 276, 72, 23}, .Caption = "Далее >", .TabOrder = 1},
    .btnCancel = {.Id = idBtnCancel,
                  .Bounds = {378, 276, 72, 23},
                  .Caption = "Отмена",
                  .TabOrder = 2,
                  .ModalResult = mrCancel,
                  .Cancel = true},
    .Bevel1 = {.Id = idBevel1, .Bounds = {11, 262, 439, 2}},
    .Wizard = {.Id = idWizard,
               .Bounds = {11, 11, 439, 238},
               .TabOrder = 3,
               .Pages = {"Page 0 - Add/Remove", "Page 1 - Welcome", "Page 2 - EULA", "Page 3 - Location",
                         "Page 4 - Components", "Page 5 - Shortcuts"},
               .PageIndex = 3},

    // --- Page 1: welcome ---
    .laWelcomeMessage = {.Id = idLaWelcomeMessage,
                         .Bounds = {135, 0, 299, 234},
                         .Caption = "Вас приветствует мастер установки Vellamix.\r\n\r\n"
                                    "Данный мастер поможет Вам быстро и легко установить все компоненты "
                                    "Vellamix.\r\n\r\n"
                                    "Обновление файлов невозможно если они используются, поэтому настоятельно "
                                    "рекомендуется закрыть все работающие приложения.\r\n\r\n\r\n\r\n\r\n"
                                    "Для отмены установки нажмите кнопку 'Отмена'.\r\n"
                                    "Для начала установки нажмите кнопку 'Далее'.",
                         .WordWrap = true},
    .Panel1 = {.Id = idPanel1, .Bounds = {0, 0, 122, 238}, .BevelOuter = TBevelCut::bvLowered},
    .imgWelcomePage = {.Id = idImgWelcomePage, .Bounds = {1, 1, 120, 236}, .Kind = TImageKind::ikBitmap},

    // --- Page 2: licence ---
    .imgEULAPage = {.Id = idImgEULAPage, .Bounds = {0, 0, 32, 32}},
    .laEULAMessage = {.Id = idLaEULAMessage,
                      .Bounds = {45, -1, 331, 39},
                      .Caption = "Соглашение по использованию программного обеспечения.\r\n"
                                 "Важно — прочитайте внимательно ! Для продолжения установки необходимо "
                                 "принять условия настоящего соглашения.",
                      .WordWrap = true},

    // --- Page 3: install location ---
    .imgLocationPage = {.Id = idImgLocationPage, .Bounds = {0, 0, 32, 32}},
    .gbInstallPath = {.Id = idGbInstallPath,
                      .Bounds = {45, 100, 394, 53},
                      .Caption = " Папка для установки программы ",
                      .TabOrder = 0},
    .btnBrowse = {.Id = idBtnBrowse, .Bounds = {320, 18, 62, 23}, .Caption = "О&бзор...", .TabOrder = 0},
    .Label1 = {.Id = idLabel1,
               .Bounds = {45, 0, 287, 78},
               .Caption = "Программа будет установлена в указанную ниже папку.\r\n\r\n"
                          "Для изменения имени папки нажмите кнопку 'Обзор...'.\r\n\r\n"
                          "Для отмены установки нажмите кнопку 'Отмена'.\r\n"
                          "Для продолжения установки нажмите кнопку 'Далее'.",
               .WordWrap = true},

    // --- Page 4: components (first part) ---
    .imgComponentsPage = {.Id = idImgComponentsPage, .Bounds = {0, 0, 32, 32}},
    .Label2 = {.Id = idLabel2,
               .Bounds = {45, 0, 292, 13},
               .Caption = "Выберите компоненты, которые Вы желаете установить."},

    // --- The licence question above the button row ---
    .Panel2 = {.Id = idPanel2,
               .Bounds = {11, 245, 439, 26},
               .Caption = "Принимаете ли Вы условия настоящего соглашения ?",
               .TabOrder = 4,
               .Alignment = TAlignment::taRightJustify,
               .Visible = false},

    // --- Page 3 (in the group box) and page 5 ---
    .edInstallPath = {.Id = idEdInstallPath, .Bounds = {11, 19, 300, 21}, .TabOrder = 1},
    .Label3 = {.Id = idLabel3, .Bounds = {45, 0, 177, 13}, .Caption = "&Выберите расположение ярлыков:"},
    .cbSCPath = {.Id = idCbSCPath,
                 .Bounds = {45, 20, 200, 21},
                 .TabOrder = 0,
                 .Items = {"(не создавать ярлыки)", "Меню «Пуск»", "Программы", "Стандартные"}},
    .cbDesktopShortCut = {.Id = idCbDesktopShortCut,
                          .Bounds = {45, 50, 201, 17},
                          .Caption = "Поместить &ярлык на рабочий стол",
                          .TabOrder = 1},
    .imgShortcutsPage = {.Id = idImgShortcutsPage, .Bounds = {0, 0, 32, 32}},
    .laNeedSize = {.Id = idLaNeedSize, .Bounds = {45, 165, 391, 31}, .WordWrap = true},
    .lbDrives = {.Id = idLbDrives,
                 .Bounds = {45, 200, 394, 38},
                 .TabOrder = 1,
                 .Style = TListBoxStyle::lbOwnerDrawVariable},
    .Memo1 = {.Id = idMemo1, .Bounds = {0, 48, 439, 185}, .Text = "Memo1", .TabOrder = 0, .ReadOnly = true},

    // --- Page 0: maintenance ---
    .btnReinstallAll = {.Id = idBtnReinstallAll,
                        .Bounds = {10, 130, 185, 29},
                        .Caption = "&Переустановить",
                        .TabOrder = 1,
                        .Enabled = false},
    .btnAddRemove = {.Id = idBtnAddRemove,
                     .Bounds = {10, 85, 185, 29},
                     .Caption = "&Добавить/Удалить...",
                     .TabOrder = 0,
                     .Enabled = false},
    .btnRemoveAll = {.Id = idBtnRemoveAll, .Bounds = {10, 175, 185, 29}, .Caption = "Удалить &все", .TabOrder = 2},
    .imgAddRemovePage = {.Id = idImgAddRemovePage, .Bounds = {0, 0, 32, 32}},
    .Label4 = {.Id = idLabel4,
               .Bounds = {210, 85, 218, 26},
               .Caption = "Добавить новые компоненты или удалить уже установленные компоненты.",
               .WordWrap = true},
    .Label5 = {.Id = idLabel5,
               .Bounds = {210, 125, 205, 39},
               .Caption = "Повторить последнюю установку для восстановления удалённых файлов или "
                          "изменённых параметров.",
               .WordWrap = true},
    .Label6 = {.Id = idLabel6,
               .Bounds = {210, 175, 181, 26},
               .Caption = "Удалить все ранее установленные компоненты.",
               .WordWrap = true},
    .Label7 = {.Id = idLabel7,
               .Bounds = {45, 0, 390, 52},
               .Caption = "Вас приветствует мастер установки Vellamix.\r\n\r\n"
                          "Мастер установки позволяет осуществить изменения в текущей установке. "
                          "Нажмите одну из следующих кнопок:",
               .WordWrap = true},

    // --- Progress of the installation, under the button row's left part ---
    .PB = {.Id = idPB, .Bounds = {11, 281, 357, 13}, .TabOrder = 5, .Min = 0, .Max = 120, .Visible = false},

    // --- Page 4: components (second part) ---
    .cbComponents = {.Id = idCbComponents,
                     .Bounds = {45, 35, 394, 76},
                     .TabOrder = 0,
                     .Style = TListBoxStyle::lbOwnerDrawVariable,
                     .Items = {"Архиватор Vellamix", "Справочная документация",
                               "Бесплатная консольная версия распаковщика архивов Vellamix"}},
    .laExplorerIntegration = {.Id = idLaExplorerIntegration,
                              .Bounds = {45, 135, 189, 13},
                              .Caption = "Интеграция с Проводником Windows"},
    .cbExplorerIntegration = {.Id = idCbExplorerIntegration,
                              .Bounds = {45, 155, 394, 58},
                              .TabOrder = 1,
                              .Style = TListBoxStyle::lbOwnerDrawFixed,
                              .ItemHeight = 13,
                              .Items = {"Открытие архивов Vellamix из Проводника Windows",
                                        "Упаковка папок из Проводника Windows"}},
};

}  // namespace wizard
