// The archiver window as laid out. The toolbar's pictures are the bitmap TOOLBAR_BUTTONS, seven
// 16 x 16 images in the order of the image indices below.
#include "product/vellamix/window/archive_form_layout.h"

#include "facts/product_facts.h"
#include "product/vellamix/window/archive_form_ids.h"

using namespace vcl;

namespace window {

namespace {

// The toolbar's pictures, by image index.
enum TToolImage : int { tiCreate, tiOpen, tiAddFiles, tiAddFolder, tiExtract, tiTest, tiDelete };

}  // namespace

// The column order must follow TEntryColumn, from ecName to ecLocked, eight columns in all. The
// toolbar's image indices pick from the seven TOOLBAR_BUTTONS pictures in TToolImage order. The
// status panel widths go in TStatusPanel order: 130 for spEntries, 330 for spSizes, 200 for
// spSelection. The address line and the damage line are both aligned to the top, and the list
// fills what is left. The menu and the toolbar send the same command numbers, so a button and its
// menu item share one handler.
const TArchiveFormLayout kArchiveFormLayout = {
    .Form = {.ClientWidth = 720,
             .ClientHeight = 400,
             .Caption = kProductDisplayName,
             .BorderStyle = TFormBorderStyle::bsSizeable,
             .MinClientWidth = 420,
             .MinClientHeight = 200,
             .AcceptFiles = true},
    .mmMain = {.Items = {{.Caption = "&Архив",
                          .Items = {{.Command = cmCreate, .Caption = "&Создать...", .ShortCut = {FCONTROL, 'N'}},
                                    {.Command = cmOpen, .Caption = "&Открыть...", .ShortCut = {FCONTROL, 'O'}},
                                    {.Command = cmClose, .Caption = "&Закрыть"},
                                    {},
                                    {.Command = cmExit, .Caption = "В&ыход"}}},
                         {.Caption = "&Действия",
                          .Items = {{.Command = cmOpenEntry, .Caption = "О&ткрыть\tEnter"},
                                    {.Command = cmViewEntry, .Caption = "Прос&мотр", .ShortCut = {0, VK_F3}},
                                    {.Command = cmProperties, .Caption = "Сво&йства", .ShortCut = {FALT, VK_RETURN}},
                                    {},
                                    {.Command = cmAddFiles, .Caption = "&Добавить файлы...", .ShortCut = {0, VK_INSERT}},
                                    {.Command = cmAddFolder, .Caption = "Добавить &папку..."},
                                    {.Caption = "&Скорость упаковки",
                                     .Items = {{.Command = cmSpeedFast, .Caption = "&Быстрая"},
                                               {.Command = cmSpeedNormal, .Caption = "&Обычная"},
                                               {.Command = cmSpeedBest, .Caption = "&Максимальное сжатие"}}},
                                    {},
                                    {.Command = cmExtract, .Caption = "&Распаковать...", .ShortCut = {FCONTROL, 'E'}},
                                    {.Command = cmTest, .Caption = "&Проверить", .ShortCut = {FCONTROL, 'T'}},
                                    {.Command = cmDelete, .Caption = "&Удалить", .ShortCut = {0, VK_DELETE}},
                                    {},
                                    {.Command = cmSelectAll, .Caption = "Выделить &все", .ShortCut = {FCONTROL, 'A'}}}},
                         {.Caption = "&Вид",
                          .Items = {{.Command = cmAllFiles, .Caption = "&Все файлы", .ShortCut = {FCONTROL, 'F'}},
                                    {.Command = cmFolderUp, .Caption = "&Вверх на одну папку"},
                                    {},
                                    {.Caption = "&Кодировка имён",
                                     .Items = {{.Command = cmNames866, .Caption = "&866 (DOS, русская)"},
                                               {.Command = cmNames932, .Caption = "&932 (японская)"},
                                               {.Command = cmNames437, .Caption = "&437 (DOS, английская)"},
                                               {.Command = cmNames850, .Caption = "8&50 (DOS, западноевропейская)"},
                                               {.Command = cmNames1251, .Caption = "&1251 (Windows, русская)"},
                                               {.Command = cmNamesUtf8, .Caption = "&UTF-8"}}}}},
                         {.Caption = "&Справка",
                          .Items = {{.Command = cmHelpContents, .Caption = "&Содержание", .ShortCut = {0, VK_F1}},
                                    {},
                                    {.Command = cmAbout, .Caption = "&О программе..."}}}}},
    .tbMain = {.Id = idToolBar,
               .BitmapResource = "TOOLBAR_BUTTONS",
               .Buttons = {{.Command = cmCreate, .ImageIndex = tiCreate, .Caption = "Создать"},
                           {.Command = cmOpen, .ImageIndex = tiOpen, .Caption = "Открыть"},
                           {},
                           {.Command = cmAddFiles, .ImageIndex = tiAddFiles, .Caption = "Добавить"},
                           {.Command = cmAddFolder, .ImageIndex = tiAddFolder, .Caption = "Папку"},
                           {},
                           {.Command = cmExtract, .ImageIndex = tiExtract, .Caption = "Распаковать"},
                           {.Command = cmTest, .ImageIndex = tiTest, .Caption = "Проверить"},
                           {.Command = cmDelete, .ImageIndex = tiDelete, .Caption = "Удалить"}}},
    .edAddress = {.Id = idAddress, .Bounds = {0, 0, 720, 21}, .Align = TAlign::alTop, .ReadOnly = true},
    // Two lines: what can be done, then what is wrong, wrapped at the window's width.
    .edDamage = {.Id = idDamage, .Bounds = {0, 0, 720, 34}, .Align = TAlign::alTop, .ReadOnly = true, .WordWrap = true},
    .lvEntries = {.Id = idEntryList,
                  .TabOrder = 0,
                  .Align = TAlign::alClient,
                  .Columns = {{.Caption = "Имя", .Width = 196},
                              {.Caption = "Размер", .Width = 72, .Alignment = TAlignment::taRightJustify},
                              {.Caption = "Сжат", .Width = 72, .Alignment = TAlignment::taRightJustify},
                              {.Caption = "Сжатие", .Width = 54, .Alignment = TAlignment::taRightJustify},
                              {.Caption = "Метод", .Width = 76},
                              {.Caption = "Дата", .Width = 102},
                              {.Caption = "Атрибуты", .Width = 60},
                              {.Caption = "Закрыт", .Width = 52}},
                  .FillWidth = true},
    .sbStatus = {.Id = idStatusBar, .PanelWidths = {130, 330, 200}},
};

}  // namespace window
