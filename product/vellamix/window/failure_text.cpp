// See failure_text.h. The kind is told by the failure's class.
#include "product/vellamix/window/failure_text.h"

#include "archive/archive_errors.h"
#include "rtl/exception.h"

namespace {

std::string Quoted(const std::string& path) { return "«" + path + "»"; }

}  // namespace

std::string FailureText(std::exception_ptr failure, const std::string& archive) {
  std::string headline;
  std::string detail;
  try {
    std::rethrow_exception(failure);
  } catch (const EInvalidHeader& e) {
    headline = "Файл " + Quoted(archive) + " не является архивом Vellamix.";
    detail = e.Message();
  } catch (const EInvalidKey& e) {
    headline = "Неверный ключ: закрытые файлы архива " + Quoted(archive) + " этим ключом не открываются.";
    detail = e.Message();
  } catch (const EReadError& e) {
    headline = "Архив " + Quoted(archive) + " повреждён.";
    detail = e.Message();
  } catch (const std::exception& e) {
    detail = e.what();
  } catch (...) {
    detail = "Неизвестная ошибка";
  }
  return headline.empty() ? detail : headline + "\r\n\r\n" + detail;
}
