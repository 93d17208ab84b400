// The names in host folders, kept for the device paths' case-insensitive lookups.
#pragma once

#include <sys/stat.h>

#include <string>

namespace platform {

// The first entry of `folder`, in listing order, whose name equals `component` but for
// ASCII case: its name in `name` and whether it is a link in `link`. False when there is
// none or the folder cannot be listed.
//
// A start looks for dozens of absent files (font variants, optional images) in folders of
// hundreds, so a listing is kept while its folder stays as it was: the same device, inode,
// modification and change times, and those times older than the listing by more than the
// file system's clock step, so that a change made in the step of the listing is not missed.
bool FindNameIgnoringCase(const std::string& folder, const std::string& component, std::string& name,
                          bool& link);
// The same, given what stat said of the folder a moment before (null: ask it here).
bool FindNameIgnoringCase(const std::string& folder, const struct stat* folderInfo,
                          const std::string& component, std::string& name, bool& link);

}  // namespace platform
