#include "app/record_file.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tov {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFileName = "saveSettings.json";

std::string errnoText(int err) { return std::strerror(err); }

// What start-up found at the record's path.
struct FileRead {
    bool missing = false;
    std::optional<std::string> bytes;  // set when the whole file was read
    std::string error;                 // why it could not be read otherwise
};

FileRead readWhole(const fs::path& path) {
    FileRead result;
    // O_NONBLOCK keeps a stray pipe in the file's place from stalling start-up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR: something on the way is not a folder, so there is no file either.
        if (errno == ENOENT || errno == ENOTDIR) result.missing = true;
        else result.error = "cannot be opened: " + errnoText(errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = "is not a regular file";
        ::close(fd);
        return result;
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = "cannot be read: " + errnoText(errno);
            ::close(fd);
            return result;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.bytes = std::move(bytes);
    return result;
}

std::optional<Record> parseRecord(const std::string& bytes, std::string& why) {
    if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
        why = "the file is empty";
        return std::nullopt;
    }
    try {
        const json j = json::parse(bytes);
        return recordFromJson(j, &why);
    } catch (const json::parse_error& e) {
        why = "not valid JSON (error at byte " + std::to_string(e.byte) + ")";
    } catch (const std::exception& e) {
        // The parser's other refusals, such as a number too large for a double (1e999).
        why = std::string("not readable: ") + e.what();
    }
    return std::nullopt;
}

// One console line for the fields of a loaded record that were out of range.
std::string outOfRangeLine(const std::vector<std::string>& fields) {
    constexpr std::size_t kNamed = 5;
    std::string line = "Settings out of range, brought back into it:";
    for (std::size_t i = 0; i < fields.size() && i < kNamed; ++i) line += " \"" + fields[i] + "\"";
    if (fields.size() > kNamed) line += " and " + std::to_string(fields.size() - kNamed) + " more";
    return line;
}

std::string dumpValue(const json& v) {
    // A player name from the game services may hold bytes that are not UTF-8; write them as
    // replacement characters rather than fail the save.
    return v.dump(-1, ' ', false, json::error_handler_t::replace);
}

// One key per line, and lists of objects (the hole records) one element per line.
std::string layout(const json& record) {
    std::string out = "{\n";
    bool firstKey = true;
    for (const auto& [key, value] : record.items()) {
        out += firstKey ? " " : ",\n ";
        firstKey = false;
        out += dumpValue(json(key)) + ": ";
        if (value.is_array() && !value.empty() && value.front().is_object()) {
            out += "[\n";
            for (std::size_t i = 0; i < value.size(); ++i)
                out += "  " + dumpValue(value[i]) + (i + 1 < value.size() ? ",\n" : "\n");
            out += " ]";
        } else {
            out += dumpValue(value);
        }
    }
    out += "\n}\n";
    return out;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a finished rename durable; not every platform lets a folder be synced, so failures are
// ignored.
void syncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

RecordFile::RecordFile(fs::path documentsDir, bool inMemory)
    : dir_(std::move(documentsDir)),
      path_(dir_ / kFileName),
      tempPath_(dir_ / (std::string(kFileName) + ".tmp")),
      inMemory_(inMemory) {}

Record RecordFile::loadAtStartup(const Console& console) {
    unreadableInPlace_ = false;
    if (inMemory_) {
        if (held_) {
            console("Settings Loaded");
            return *held_;
        }
        console("First Start");
        held_ = firstStartRecord();
        return *held_;
    }
    const FileRead read = readWhole(path_);
    if (!read.missing) {
        std::string why = read.error;
        if (read.bytes) {
            if (std::optional<Record> loaded = parseRecord(*read.bytes, why)) {
                console("Settings Loaded");
                if (const auto changed = bringIntoRange(*loaded); !changed.empty())
                    console(outOfRangeLine(changed));
                return *loaded;
            }
        }
        if (!keepAside(why, console)) {
            unreadableInPlace_ = true;
            unreadableReason_ = why;
        }
    }
    console("First Start");
    Record record = firstStartRecord();
    // While an unreadable file could not be moved aside, saving would destroy it.
    if (!unreadableInPlace_) save(record, console);
    return record;
}

bool RecordFile::keepAside(const std::string& reason, const Console& console) {
    for (int n = 1; n < 10000; ++n) {
        const fs::path kept =
            dir_ / ("saveSettings.unreadable" + (n > 1 ? "-" + std::to_string(n) : "") + ".json");
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(kept, ec);
        if (ec && st.type() != fs::file_type::not_found) {
            console("Unreadable settings file (" + reason + ") could not be kept aside: " +
                    ec.message() + "; not saving over it");
            return false;
        }
        if (fs::exists(st)) continue;
        fs::rename(path_, kept, ec);
        if (ec) {
            console("Unreadable settings file (" + reason + ") could not be kept aside as " +
                    kept.filename().string() + ": " + ec.message() + "; not saving over it");
            return false;
        }
        console("Unreadable settings file kept as " + kept.filename().string() + ": " + reason);
        return true;
    }
    console("Unreadable settings file (" + reason +
            ") could not be kept aside: no free name; not saving over it");
    return false;
}

bool RecordFile::save(const Record& record, const Console& console) {
    if (inMemory_) {
        // Nothing is read back from bytes, so there is nothing to lay out or check.
        held_ = record;
        return true;
    }
    auto fail = [&](const std::string& why) {
        console("Settings not saved: " + why);
        return false;
    };

    if (unreadableInPlace_) {
        if (!keepAside(unreadableReason_, console))
            return fail("the unreadable " + std::string(kFileName) + " is still in its place");
        unreadableInPlace_ = false;
    }

    std::string bytes;
    try {
        const json j = toJson(record);
        // Never write a file that the next start would refuse.
        std::string why;
        if (!recordFromJson(j, &why)) return fail("the record is malformed: " + why);
        bytes = layout(j);
    } catch (const std::exception& e) {
        return fail(e.what());
    }

    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return fail("cannot create the folder " + dir_.string() + ": " + ec.message());

    const std::string tempName = tempPath_.filename().string();
    const int fd =
        ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return fail("cannot create " + tempName + ": " + errnoText(errno));

    auto abandon = [&](const std::string& why) {
        ::unlink(tempPath_.c_str());
        return fail(why);
    };
    if (!writeAll(fd, bytes)) {
        const int err = errno;
        ::close(fd);
        return abandon("cannot write " + tempName + ": " + errnoText(err));
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return abandon("cannot flush " + tempName + ": " + errnoText(err));
    }
    if (::close(fd) != 0) return abandon("cannot close " + tempName + ": " + errnoText(errno));
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0)
        return abandon("cannot replace " + std::string(kFileName) + ": " + errnoText(errno));
    syncFolder(dir_);
    return true;
}

}  // namespace tov
