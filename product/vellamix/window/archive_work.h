// The window's work on archives. Every operation is carried out by the command line's library,
// with the same safety as the verbs: a new archive is written under a temporary name and put in
// place only once it is complete, each extracted file likewise, and nothing is written outside the
// target folder. They run on a job's worker thread and tell the job which entries they will read
// (its plan), so that its progress window shows the share of the whole work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "product/vellamix/window/job_progress.h"

// Creates an empty archive at path, or empties the archive there.
void CreateArchive(const std::string& path);

// Packs files and folders (a folder's files as "\FOLDER\...") into the archive, keeping its entries
// except those of the same names. Returns the number of files packed.
int AddToArchive(const std::string& archive, const std::vector<std::string>& paths, TJobProgress& progress);

// Packs the files below folder (named by their paths below it) into archive, keeping its entries
// except those of the same names, as the /fi command line does. Returns the number of files packed.
int PackFolderIntoArchive(const std::string& folder, const std::string& archive, TJobProgress& progress);

// Extracts the entries named (every entry when names is empty) into folder, made when missing.
// Returns the number of files written.
int ExtractFromArchive(const std::string& archive, const std::string& folder, int32_t key,
                       const std::vector<std::string>& names, TJobProgress& progress);

// Tests the entries named (every entry when names is empty). Returns the number tested.
int TestArchive(const std::string& archive, int32_t key, const std::vector<std::string>& names,
                TJobProgress& progress);

// Removes the entries named from the archive, keeping the others as they are stored.
void DeleteFromArchive(const std::string& archive, const std::vector<std::string>& names, TJobProgress& progress);
