// A count with its noun in the Russian form the count asks for: 1 файл, 2 файла, 5 файлов,
// 11 файлов, 21 файл.
#pragma once

#include <cstdint>
#include <string>

namespace window {

// one: the form after 1, 21, 31...; few: after 2-4, 22-24...; many: after 0, 5-20, 25-30...
std::string CountText(int64_t count, const char* one, const char* few, const char* many);

// The count of files: "5 файлов".
std::string FileCount(int64_t count);

}  // namespace window
