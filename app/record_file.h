#pragma once
// The record's home on disk: "saveSettings.json" in the documents folder. It is read once at
// start-up and after that only written, whole, at the save points.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/record.h"

namespace tov {

using Console = std::function<void(const std::string&)>;  // writes one console line

class RecordFile {
public:
    // On disk, or kept in memory only (`inMemory`): then start-up and saves behave as on a disk
    // that starts empty, and nothing is read or written.
    explicit RecordFile(std::filesystem::path documentsDir, bool inMemory = false);

    bool inMemory() const { return inMemory_; }
    // In memory: the record as last saved, if any.
    const std::optional<Record>& held() const { return held_; }

    const std::filesystem::path& path() const { return path_; }
    // Where a save is written before it replaces the record file.
    const std::filesystem::path& tempPath() const { return tempPath_; }

    // Start-up. A valid record file is loaded ("Settings Loaded") and left untouched on disk; a
    // value outside its range is brought back into it in memory (bringIntoRange, with a console
    // line naming the fields), so the next save writes it in range.
    // Without one, the first-start record is built and saved at once ("First Start"). A file
    // that is there but cannot be read or is not a valid record is first moved aside, beside the
    // record, as "saveSettings.unreadable.json" (then "saveSettings.unreadable-2.json", ...; an
    // earlier kept file is never replaced), with a console line naming it and the reason. If it
    // cannot be moved aside, the game plays on the first-start record but will not save over the
    // old file; each later save tries to move it aside again first.
    Record loadAtStartup(const Console& console);

    // Writes the whole record to tempPath(), flushes it to disk and renames it over path(). On
    // failure the previous file is left as it was, the temporary file is removed, a console line
    // says why, and false is returned.
    bool save(const Record& record, const Console& console);

private:
    bool keepAside(const std::string& reason, const Console& console);

    std::filesystem::path dir_;
    std::filesystem::path path_;
    std::filesystem::path tempPath_;
    bool inMemory_ = false;
    std::optional<Record> held_;
    bool unreadableInPlace_ = false;  // an unreadable file still sits at path_
    std::string unreadableReason_;
};

}  // namespace tov
