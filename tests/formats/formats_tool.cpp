// A small program over the format library alone, for the cross-tool tests: packs files into a
// ZIP or LZH archive (chosen by the archive's name), lists an archive, extracts it, or copies
// its entries as stored into a new archive. It stands in for the command line until the verbs
// work through the format interface.
//
//   formats_tool pack ARCHIVE [-l LEVEL] [-n CODEPAGE] FILE...   (names as given, '/' kept)
//   formats_tool list ARCHIVE [-n CODEPAGE]   one line per entry: kind, size, method, name
//   formats_tool extract ARCHIVE DIR [-n CODEPAGE]   refused entries are reported, exit 1
//   formats_tool copy ARCHIVE NEW_ARCHIVE   every entry copied as stored
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/archive_format.h"
#include "formats/name_code_page.h"
#include "rtl/exception.h"

using namespace rtl;

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Exception("cannot open " + path);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int Pack(const std::string& archive, const std::vector<std::string>& files, const formats::TWriteOptions& options) {
  const formats::TFormat* format = formats::FormatForName(archive);
  if (format == nullptr) throw Exception("no format for " + archive);
  TFileStream out(archive, TFileMode::fmCreate);
  auto writer = format->Create(out, options);
  for (const std::string& file : files) {
    struct stat st {};
    if (stat(file.c_str(), &st) != 0) throw Exception("cannot stat " + file);
    formats::TNewEntry entry;
    entry.Name = file;
    entry.Modified = st.st_mtime;
    entry.UnixMode = st.st_mode & 07777;
    entry.HasUnixMode = true;
    entry.Folder = S_ISDIR(st.st_mode);
    if (entry.Folder) {
      writer->Add(entry, nullptr);
    } else {
      TFileStream data(file, TFileMode::fmOpenRead);
      writer->Add(entry, &data);
    }
  }
  writer->Finish();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  formats::TReadOptions readOptions;
  formats::TWriteOptions writeOptions;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-n" && i + 1 < args.size()) {
      readOptions.CodePage = writeOptions.CodePage = formats::ParseCodePage(args[++i]);
      if (readOptions.CodePage < 0) return std::cerr << "unknown code page\n", 2;
    } else if (args[i] == "-l" && i + 1 < args.size()) {
      writeOptions.Level = std::stoi(args[++i]);
    } else {
      rest.push_back(args[i]);
    }
  }
  if (rest.size() < 2) return std::cerr << "usage: formats_tool pack|list|extract|copy ARCHIVE ...\n", 2;
  try {
    const std::string& verb = rest[0];
    if (verb == "pack") return Pack(rest[1], std::vector<std::string>(rest.begin() + 2, rest.end()), writeOptions);
    const std::vector<uint8_t> bytes = Load(rest[1]);
    formats::TMemorySource source(bytes.data(), static_cast<int64_t>(bytes.size()));
    const formats::TFormat* format = formats::Recognize(source);
    if (format == nullptr) return std::cerr << rest[1] << " is not an archive\n", 1;
    auto reader = format->Open(source, readOptions);
    int status = 0;
    if (verb == "list") {
      for (const auto& e : reader->Entries())
        std::cout << (e.Kind == formats::TEntryKind::Folder ? "d " : e.Kind == formats::TEntryKind::Link ? "l " : "f ")
                  << e.Size << ' ' << e.Method << ' ' << e.Name << (e.Refusal.empty() ? "" : " [" + e.Refusal + "]") << '\n';
    } else if (verb == "extract" && rest.size() == 3) {
      for (size_t i = 0; i < reader->Entries().size(); ++i) {
        const auto& e = reader->Entries()[i];
        const fs::path target = fs::path(rest[2]) / e.Name;
        try {
          if (e.Name.empty() || e.Name[0] == '/' || e.Name.find("..") != std::string::npos)
            throw Exception("\"" + e.Name + "\": unsafe name");
          if (e.Kind == formats::TEntryKind::Folder) {
            fs::create_directories(target);
            continue;
          }
          if (!e.Refusal.empty()) throw Exception("\"" + e.Name + "\": " + e.Refusal);
          fs::create_directories(target.parent_path());
          TFileStream out(target.string(), TFileMode::fmCreate);
          reader->Expand(i, out);
        } catch (const Exception& failure) {
          std::cerr << failure.Message() << '\n';
          status = 1;
        }
      }
    } else if (verb == "copy" && rest.size() == 3) {
      TFileStream out(rest[2], TFileMode::fmCreate);
      auto writer = format->Create(out, writeOptions);
      for (size_t i = 0; i < reader->Entries().size(); ++i) writer->Copy(*reader, i);
      writer->Finish();
    } else {
      return std::cerr << "unknown verb\n", 2;
    }
    return status;
  } catch (const Exception& failure) {
    std::cerr << failure.Message() << '\n';
    return 1;
  }
}
