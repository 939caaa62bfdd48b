// The entries an expanding operation (extraction, test) works on, read from the archive in one
// walk before the work begins, so that the operation can tell its listener the totals and ask for
// the key before its first entry.
//
// Damage that ends the walk is kept, not raised: the operation works on the entries before it and
// then raises it (RaiseDamage), as one walk that expanded as it went would have.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "product/cli/archive_reader.h"
#include "product/cli/expandable_entry.h"
#include "product/cli/operation_listener.h"

// One selected entry.
struct TSelectedEntry {
  archive::EntryRecord Record;  // its record
  std::string Name;    // its name, Windows-1251
  int64_t DataOffset;  // where its stored data starts in the archive
};

struct TSelectedEntries {
  std::vector<TSelectedEntry> Entries;  // in the archive's order
  std::exception_ptr Damage;            // what ended the walk early, or null

  // Raises the damage, if any.
  void RaiseDamage() const {
    if (Damage) std::rethrow_exception(Damage);
  }
};

// Walks the archive for the entries selected and tells the listener their totals; when one is
// locked and the reader holds no key, asks the listener for one and gives the reader the answer.
TSelectedEntries SelectEntries(TArchiveReader& reader, const TEntrySelection& selection,
                               TOperationListener& listener);

// The selected entries as the expanding operations take them: each expanded by reader (which must
// outlive them) at its stored data.
std::vector<TExpandableEntry> ExpandableEntries(const TArchiveReader& reader, const TSelectedEntries& selected);
