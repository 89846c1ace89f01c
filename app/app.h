#pragma once
// What every scene of the game shares: the engine, the record `state` and its file, and the
// parsed course sources.
#include <memory>

#include "app/image_sheets.h"
#include "app/record.h"
#include "app/record_file.h"
#include "app/sfx.h"
#include "courses/physics_data.h"
#include "engine/engine.h"

namespace tov {

struct App {
    eng::Engine& engine;
    Record& state;
    RecordFile& recordFile;
    std::shared_ptr<const CourseLibrary> courses;
    std::unique_ptr<class Sfx> sfx;  // loaded once per run (loadSfx)
    ImageSheets sheets;

    void console(const std::string& line) const { engine.console(line); }
    // Saves the whole record now (a save point).
    bool save() const {
        return recordFile.save(state, [this](const std::string& l) { engine.console(l); });
    }
};

}  // namespace tov
