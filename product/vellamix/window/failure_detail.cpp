// See failure_detail.h. A message is the context it names (an archive, an entry of it, a file)
// followed by the reason; each form of context and each reason has a pattern, tried in order, and
// a Russian form with the pattern's groups ($1, $2 ...) in their places. A context's reason is
// translated in turn.
#include "product/vellamix/window/failure_detail.h"

#include <regex>
#include <vector>

namespace window {

namespace {

// A form of message: its pattern, the Russian for it, and whether its last group is a reason to
// translate in turn.
struct TMessageForm {
  // An ECMAScript pattern that must match the whole message, since Translated uses
  // std::regex_match.
  const char* Pattern;
  // The format given to match.format: $1, $2 and so on become the pattern's groups. Text without a
  // $ is copied unchanged.
  const char* Russian;
  // When true, the pattern's last group is translated in turn and appended after Russian, so such
  // a Russian ends with the separator (": " or ". ").
  bool ReasonFollows;
};

// Contexts: what the failure is about; the last group is its reason.
constexpr TMessageForm kContexts[] = {
    {R"re(^warning: (.*)$)re", "предупреждение: ", true},
    {R"re(^Refusing entry "(.*)" of "(.*)": (.*)$)re", "Файл «$1» архива «$2» не распакован: ", true},
    {R"re(^Entry "(.*)" of "(.*)": (.*)$)re", "Файл «$1» архива «$2»: ", true},
    {R"re(^Cannot copy entry "(.*)" of "(.*)": (.*)$)re", "Не удаётся перенести файл «$1» архива «$2»: ", true},
    {R"re(^"(.*)": Damaged archive: (.*)$)re", "Архив «$1» повреждён: ", true},
    {R"re(^"(.*)": Damaged (\w+) archive: (.*)$)re", "Архив $2 «$1» повреждён: ", true},
    {R"re(^"(.*)": (Damaged archive: .*)$)re", "Архив «$1»: ", true},
    {R"re(^"(.*)" is not an archive \((.*)\)$)re", "Файл «$1» не является архивом: ", true},
    {R"re(^Damaged archive: (.*)$)re", "архив повреждён: ", true},
    {R"re(^Cannot write "(.*)"\. (.*)$)re", "Не удаётся записать «$1». ", true},
    {R"re(^Cannot read "(.*)"\. (.*)$)re", "Не удаётся прочитать «$1». ", true},
    {R"re(^Cannot read "(.*)": (.*)$)re", "Не удаётся прочитать «$1»: ", true},
    {R"re(^Cannot open file "(.*)"\. (.*)$)re", "Не удаётся открыть файл «$1». ", true},
    {R"re(^Cannot create folder "(.*)"\. (.*)$)re", "Не удаётся создать папку «$1». ", true},
    {R"re(^Cannot open folder "(.*)"\. (.*)$)re", "Не удаётся открыть папку «$1». ", true},
    {R"re(^Cannot read folder "(.*)"\. (.*)$)re", "Не удаётся прочитать папку «$1». ", true},
    {R"re(^Cannot create a file in "(.*)" to write "(.*)"\. (.*)$)re", "Не удаётся создать файл в папке «$1» для «$2». ", true},
    {R"re(^Cannot set the date and attributes of "(.*)"\. (.*)$)re", "Не удаётся задать дату и атрибуты «$1». ", true},
    {R"re(^Cannot set the attributes of "(.*)"\. (.*)$)re", "Не удаётся задать атрибуты «$1». ", true},
    {R"re(^Cannot set the date of "(.*)"\. (.*)$)re", "Не удаётся задать дату «$1». ", true},
    {R"re(^Cannot pack into "(.*)": it is not a (\w+) archive$)re", "Не удаётся упаковать в «$1»: это не архив $2", false},
    {R"re(^Cannot pack "(.*)" into "(.*)": it is that archive itself$)re", "Файл «$1» не упакован: это сам архив «$2»", false},
    {R"re(^Cannot pack "(.*)": (.*)$)re", "Файл «$1» не упакован: ", true},
    {R"re(^Two files would get the same entry name "(.*)": (.*)$)re", "Два файла получили бы одно имя в архиве «$1»", false},
    {R"re(^Cannot find a free folder name beside "(.*)"$)re", "Рядом с «$1» нет свободного имени для папки", false},
};

// Reasons: why it failed.
constexpr TMessageForm kReasons[] = {
    {R"re(^wrong key \(.*\)$)re", "неверный ключ", false},
    {R"re(^locked: give its key with -k \(.*\)$)re", "файл закрыт, нужен ключ", false},
    {R"re(^CRC-32 error: the data is damaged \(CRC-32 (\w+), (\w+) expected\)$)re",
     "ошибка CRC-32: данные повреждены (CRC-32 $1, ожидалось $2)", false},
    {R"re(^expanded to (\d+) bytes instead of (\d+)$)re", "после распаковки $1 байт вместо $2", false},
    {R"re(^its record is damaged .*$)re", "его запись повреждена (не совпадает CRC-32 её полей и имени)", false},
    {R"re(^its note of checks is damaged$)re", "повреждена запись его контрольных сумм", false},
    {R"re(^unknown method number (\d+)$)re", "неизвестный метод номер $1", false},
    {R"re(^stored in the application-defined form .*$)re",
     "сжат особым методом приложения (метод 3), который эта программа не распаковывает", false},
    {R"re(^its entries hold (\d+) of the (\d+) bytes its header announces \(the archive is cut short\?\)$)re",
     "его файлы содержат $1 байт из $2, объявленных в заголовке (архив обрезан?)", false},
    {R"re(^its entries hold (\d+) bytes, more than the (\d+) its header announces$)re",
     "его файлы содержат $1 байт, больше объявленных в заголовке $2", false},
    {R"re(^(\d+) bytes at offset (\d+) do not form a whole entry \(the archive is cut short\?\)$)re",
     "$1 байт по смещению $2 не составляют целого файла (архив обрезан?)", false},
    {R"re(^stored size (-?\d+) in the entry record at offset (\d+) runs past the end of the archive \((\d+) bytes left\)$)re",
     "сжатый размер $1 в записи файла по смещению $2 выходит за конец архива (осталось $3 байт)", false},
    {R"re(^negative .* in the entry record at offset (\d+)$)re", "запись файла по смещению $1 повреждена", false},
    {R"re(^entry "(.*)" of "(.*)" would take the expanded sizes past the header's total of (\d+) bytes$)re",
     "с файлом «$1» размеры превысили бы объявленные в заголовке $3 байт", false},
    {R"re(^an absolute path would be written outside the target folder$)re", "абсолютный путь вывел бы за пределы папки",
     false},
    {R"re(^a network or absolute path would be written outside the target folder$)re",
     "сетевой или абсолютный путь вывел бы за пределы папки", false},
    {R"re(^"(.*)" would lead outside the target folder$)re", "«$1» вывело бы за пределы папки", false},
    {R"re(^its name has characters this system's file names cannot hold here$)re",
     "в его имени есть знаки, которых не может быть в именах файлов этой системы", false},
    {R"re(^its name has characters outside Windows-1251$)re", "в его имени есть знаки вне кодировки Windows-1251", false},
    {R"re(^its name holds ":", .*$)re", "в его имени есть «:», которое Windows читает как диск или поток", false},
    {R"re(^its name holds a control character$)re", "в его имени есть управляющий знак", false},
    {R"re(^its name is empty$)re", "у него пустое имя", false},
    {R"re(^it has an empty path component$)re", "в его пути есть пустая часть", false},
    {R"re(^a name ending in a dot or a space .*$)re", "имя, оканчивающееся точкой или пробелом, потеряло бы их в Windows",
     false},
    {R"re(^"(.*)" is a device name on Windows, not a file name$)re", "«$1» в Windows — имя устройства, а не файла", false},
    {R"re(^a folder "(.*)" is in the way$)re", "мешает папка «$1»", false},
    {R"re(^"(.*)" is in the way: it is not a file$)re", "мешает «$1»: это не файл", false},
    {R"re(^"(.*)" is in the way: it is not a folder$)re", "мешает «$1»: это не папка", false},
    {R"re(^"(.*)" is a link, and links in the target folder are never followed$)re",
     "«$1» — ссылка, а по ссылкам в папке распаковки программа не переходит", false},
    {R"re(^it is a folder$)re", "это папка", false},
    {R"re(^it is read-only$)re", "файл только для чтения", false},
    {R"re(^it is not a regular file$)re", "это не обычный файл", false},
    {R"re(^no such file or folder$)re", "нет такого файла или папки", false},
    {R"re(^no such folder$)re", "нет такой папки", false},
    {R"re(^it is a link to nothing or a loop of links$)re", "это ссылка в никуда или петля ссылок", false},
    // The system's words for the failures met most (FormatMessage's English).
    {R"re(^There is not enough space on the disk\.?$)re", "Недостаточно места на диске.", false},
    {R"re(^Disk full\.?$)re", "Недостаточно места на диске.", false},
    {R"re(^Access (is )?denied\.?$)re", "Доступ запрещён.", false},
    {R"re(^(File not found|The system cannot find the file specified)\.?$)re", "Файл не найден.", false},
    {R"re(^(Path not found|The system cannot find the path specified)\.?$)re", "Путь не найден.", false},
    {R"re(^(Sharing violation|The process cannot access the file because it is being used by another process)\.?$)re",
     "Файл занят другой программой.", false},
};

// The forms compiled once.
struct TCompiledForm {
  // Compiled from TMessageForm::Pattern; building a std::regex is costly, so each table is built
  // once into a function-local static.
  std::regex Pattern;
  const char* Russian;
  bool ReasonFollows;
};

// Copies the table in order into compiled forms, so "first match wins" keeps the table's order. A
// malformed pattern would throw std::regex_error the first time the table is built.
std::vector<TCompiledForm> Compiled(const TMessageForm* forms, size_t count) {
  std::vector<TCompiledForm> compiled;
  for (size_t i = 0; i < count; ++i) compiled.push_back({std::regex(forms[i].Pattern), forms[i].Russian, forms[i].ReasonFollows});
  return compiled;
}

// The text in Russian by the first form that matches; the text itself when none does.
std::string Translated(const std::string& text, const std::vector<TCompiledForm>& forms) {
  std::smatch match;
  for (const TCompiledForm& form : forms) {
    // Forms are tried top to bottom and the first full match is used. For example, "Refusing entry
    // ..." is its own pattern, so it never reaches the plainer "Entry ..." form.
    if (!std::regex_match(text, match, form.Pattern)) continue;
    // For example, 'Entry "A" of "B": CRC-32 error: the data is damaged (CRC-32 1A2B, 3C4D
    // expected)' matches the "Entry" form, so russian becomes "Файл «A» архива «B»: ".
    std::string russian = match.format(form.Russian);
    if (form.ReasonFollows) {
      // The last group is the reason in every form marked ReasonFollows. In the example above it
      // is "CRC-32 error: the data is damaged (CRC-32 1A2B, 3C4D expected)".
      const std::string reason = match[match.size() - 1].str();
      // Static locals are initialised once, on the first call that reaches them, and C++ makes
      // that initialisation thread-safe. The recursive call below runs after both are built.
      static const std::vector<TCompiledForm> reasons = Compiled(kReasons, std::size(kReasons));
      static const std::vector<TCompiledForm> contexts = Compiled(kContexts, std::size(kContexts));
      // A reason may itself be a context ("Damaged archive: ...").
      const std::string asContext = Translated(reason, contexts);
      // Translated returns its input unchanged when no form matches, so an unchanged result means
      // "not a context" and the reasons are tried next. A reason matching neither table stays in
      // English after the Russian context. In the CRC example this appends "ошибка CRC-32: данные
      // повреждены (CRC-32 1A2B, ожидалось 3C4D)".
      russian += asContext != reason ? asContext : Translated(reason, reasons);
    }
    // Returns as soon as one form matches; later forms are never tried for this text.
    return russian;
  }
  // No form matched: the caller sees the same string and can tell it was not translated.
  return text;
}

}  // namespace

// The same two-step lookup as for a nested reason: contexts first, then reasons. A bare reason
// line such as "its name is empty" is therefore translated too. An empty message matches no
// pattern and comes back empty.
std::string RussianDetail(const std::string& message) {
  static const std::vector<TCompiledForm> contexts = Compiled(kContexts, std::size(kContexts));
  static const std::vector<TCompiledForm> reasons = Compiled(kReasons, std::size(kReasons));
  const std::string asContext = Translated(message, contexts);
  // For example, '"a.vx": Damaged archive: its note of checks is damaged' gives "Архив «a.vx»
  // повреждён: повреждена запись его контрольных сумм".
  return asContext != message ? asContext : Translated(message, reasons);
}

}  // namespace window
