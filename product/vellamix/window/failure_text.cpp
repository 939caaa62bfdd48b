// See failure_text.h. The kind is told by the failure's class.
#include "product/vellamix/window/failure_text.h"

#include "product/vellamix/window/failure_detail.h"

#include <regex>

#include "product/cli/archive_reader.h"
#include "product/cli/new_file.h"
#include "rtl/cp1251.h"
#include "rtl/exception.h"
#include "rtl/utf8.h"

using namespace cli;
using namespace rtl;

namespace window {

namespace {

constexpr size_t kLinesShown = 10;  // of a long list of reports, the first ones

std::string Quoted(const std::string& path) { return "«" + path + "»"; }

// The first sentence for the failure's kind, or "" for a failure whose message says it all.
std::string Headline(std::exception_ptr failure, const std::string& archive) {
  try {
    std::rethrow_exception(failure);
  } catch (const ENotAnArchive&) {
    return "Файл " + Quoted(archive) + " не является архивом Vellamix, ZIP или LZH.";
  } catch (const EWrongKey&) {
    return "Неверный ключ: закрытые файлы архива " + Quoted(archive) + " этим ключом не открываются.";
  } catch (const EDiskFull&) {
    return "Недостаточно места на диске.";
  } catch (const EReadError&) {
    return "Архив " + Quoted(archive) + " повреждён.";
  } catch (...) {
    return {};
  }
}

std::string Message(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return RussianDetail(RaisedText(e.what()));
  } catch (...) {
    return "Неизвестная ошибка";
  }
}

}  // namespace

std::string FailureText(std::exception_ptr failure, const std::string& archive) {
  const std::string headline = Headline(failure, archive);
  const std::string message = Message(failure);
  return headline.empty() ? message : headline + "\r\n\r\n" + message;
}

std::string DamageText(const std::string& damage, int64_t wholeEntries) {
  // The window's caption names the archive: the line gives only the reason, after what the user
  // can do.
  static const std::regex kArchiveNamed(R"re(^"[^"]*": Damaged (\w+ )?archive: (.*)$)re");
  std::smatch named;
  const std::string reason = std::regex_match(damage, named, kArchiveNamed) ? named[2].str() : damage;
  std::string said = RussianDetail(reason);
  if (said.empty() || said.back() != '.') said += '.';
  return "Архив повреждён. Показаны целые файлы до повреждения: " + std::to_string(wholeEntries) +
         "; их можно распаковать.\r\nПричина: " + said;
}

std::string RaisedText(const std::string& message) { return IsUtf8(message) ? message : Cp1251ToUtf8(message); }

std::string WithReports(const std::string& notice, const char* heading, const std::vector<std::string>& reports) {
  if (reports.empty()) return notice;
  std::string text = notice + "\r\n\r\n" + heading;
  for (size_t i = 0; i < reports.size() && i < kLinesShown; ++i) text += "\r\n" + RussianDetail(reports[i]);
  if (reports.size() > kLinesShown) text += "\r\n... и ещё " + std::to_string(reports.size() - kLinesShown);
  return text;
}

}  // namespace window
