// tovarin_art: draws the game's images at build time.
//   tovarin_art --courses <courses folder> --out <image folder> [--list <image list>]
// The image list says what to draw and at which size; it defaults to assets/image_list.txt beside the
// courses folder. A file whose inputs have not changed since the last run is not drawn again, and a
// drawn file whose bytes are those already in the folder is not rewritten, so its time stays.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <exception>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "courses/course_source.h"
#include "courses/hole_rules.h"
#include "tools/art/canvas.h"
#include "tools/art/icon.h"
#include "tools/art/image_list.h"
#include "tools/art/images.h"
#include "tools/art/png.h"

namespace fs = std::filesystem;

namespace {

using namespace tov::art;

const char kUsage[] = "usage: tovarin_art --courses <courses folder> --out <image folder> [--list <image list>]\n"
                      "       tovarin_art --icons <folder>   (the desktop icon at every icon size)\n";

int usage(const std::string& why) {
    std::fprintf(stderr, "tovarin_art: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// One file to make: an image of the list at one resolution.
struct Job {
    const ListedImage* image;
    const Drawing* drawing;
    int slot;  // 0, 1, 2 for 1x, @2x, @4x
    long pixels() const { return long(image->width[slot]) * image->height[slot]; }
};

// --- what each file was drawn from --------------------------------------------------------------

// A record kept beside the images of what every file was drawn from and what it holds. A file whose
// inputs (the tool itself, its name and size, the drawing's own inputs) are those of the last run and
// whose bytes are still the ones written then is not drawn again.
constexpr char kRecordFile[] = ".drawn";

struct Drawn {
    std::uint64_t key = 0;
    std::uintmax_t size = 0;
    std::uint32_t crc = 0;
};

std::uint64_t fnv1a(std::string_view data, std::uint64_t h = 0xCBF29CE484222325ull) {
    for (unsigned char c : data) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return in ? s.str() : std::string();
}

// The tool's own code, as the bytes of its executable; 0 when they cannot be read, and then nothing is
// taken from the record.
std::uint64_t toolIdentity() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return 0;
    const std::string bytes = readAll(self);
    return bytes.empty() ? 0 : fnv1a(bytes) | 1;
}

std::map<std::string, Drawn> readRecord(const fs::path& dir) {
    std::map<std::string, Drawn> record;
    std::istringstream in(readAll(dir / kRecordFile));
    std::string file;
    Drawn d;
    while (in >> file >> std::hex >> d.key >> std::dec >> d.size >> std::hex >> d.crc >> std::dec) record[file] = d;
    return record;
}

void writeRecord(const fs::path& dir, const std::map<std::string, Drawn>& record) {
    std::ostringstream s;
    for (const auto& [file, d] : record) s << file << ' ' << std::hex << d.key << std::dec << ' ' << d.size << ' ' << std::hex << d.crc << std::dec << '\n';
    const fs::path part = dir / (std::string(kRecordFile) + ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << s.str();
        if (!out.flush()) return;  // without a record the next run simply draws everything
    }
    std::error_code ec;
    fs::rename(part, dir / kRecordFile, ec);
}

std::uint64_t jobKey(const Job& job, std::uint64_t tool) {
    const ListedImage& img = *job.image;
    const std::string what = img.name + '\n' + std::to_string(img.width[job.slot]) + 'x' +
                             std::to_string(img.height[job.slot]) + '\n' + job.drawing->inputs;
    return fnv1a(what, tool);
}

// Whether the file still holds what the record says was written for these inputs.
bool stillDrawn(const fs::path& file, const Drawn& d) {
    std::error_code ec;
    if (fs::file_size(file, ec) != d.size || ec) return false;
    const std::string bytes = readAll(file);
    return bytes.size() == d.size &&
           crc32(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == d.crc;
}

std::string render(const Job& job) {
    const int res = kResolutions[job.slot];
    const ListedImage& img = *job.image;
    const std::string file = variantFileName(img.name, res);
    int w = img.width[job.slot], h = img.height[job.slot];
    if (job.drawing->drawSheet) {
        const auto [sw, sh] = job.drawing->sheetSize(res);
        if (sw != w || sh != h)
            throw ArtError(file + ": the sheet's data module makes it " + std::to_string(sw) + " x " +
                           std::to_string(sh) + ", the image list says " + std::to_string(w) + " x " +
                           std::to_string(h));
        const Canvas canvas(w, h);
        job.drawing->drawSheet(canvas.cr(), res);
        return canvas.png(file);
    }
    const double unitsW = img.width[0], unitsH = img.height[0];
    if (w != img.width[0] * res || h != img.height[0] * res)
        throw ArtError(file + ": a drawn image is " + std::to_string(res) + " times its 1x size at " +
                       std::to_string(res) + "x; the image list gives another size");
    const Canvas canvas(w, h);
    cairo_scale(canvas.cr(), res, res);
    cairo_save(canvas.cr());
    job.drawing->draw(canvas.cr(), unitsW, unitsH);
    cairo_restore(canvas.cr());
    return canvas.png(file);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path courses, out, listFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("%sDraws every image of the image list at 1x, @2x and @4x into the image folder.\n", kUsage);
            return 0;
        }
        if (arg == "--icons" && i + 1 < argc) {
            try {
                return tov::art::writeIcons(argv[i + 1]) > 0 ? 0 : 1;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "tovarin_art: %s\n", e.what());
                return 1;
            }
        }
        if ((arg == "--courses" || arg == "--out" || arg == "--list") && i + 1 < argc) {
            (arg == "--courses" ? courses : arg == "--out" ? out : listFile) = argv[++i];
        } else {
            return usage("unexpected argument '" + arg + "'");
        }
    }
    if (courses.empty()) return usage("--courses is missing");
    if (out.empty()) return usage("--out is missing");
    if (listFile.empty()) listFile = courses.parent_path() / "assets" / "image_list.txt";

    try {
        if (!fs::is_directory(courses)) throw ArtError("the courses folder " + courses.string() + " does not exist");
        const auto sources = tov::loadCourseSources(courses);

        Catalogue catalogue;
        addBallSheet(catalogue);
        addNumberSheet(catalogue);
        addBackgrounds(catalogue);
        addMarkers(catalogue);
        const auto rules = tov::HoleRules::load(courses);
        addCourses(catalogue, sources, rules.courseFrame());
        addElements(catalogue, sources);
        addHud(catalogue);
        addPanels(catalogue);
        addMenus(catalogue, rules.cups());
        addLogos(catalogue);

        std::vector<std::string> courseNames;
        for (const tov::CourseSource& s : sources) courseNames.push_back(s.name);
        const std::vector<ListedImage> list = expand(readImageList(listFile), courseNames);

        // The list and the drawings must agree both ways: nothing listed goes undrawn, nothing drawn
        // goes unlisted.
        std::vector<std::string> problems;
        std::set<std::string> listed;
        std::vector<Job> jobs;
        for (const ListedImage& img : list) {
            listed.insert(img.name);
            const Drawing* d = catalogue.find(img.name);
            if (!d) {
                problems.push_back("'" + img.name + "' (" + listFile.filename().string() + " line " +
                                   std::to_string(img.line) + ") has no drawing");
                continue;
            }
            if (d->fits) {
                try {
                    d->fits(img.width[0], img.height[0]);
                } catch (const ArtError& e) {
                    problems.push_back("'" + img.name + "': " + e.what());
                }
            }
            for (int slot = 0; slot < 3; ++slot) jobs.push_back({&img, d, slot});
        }
        for (const std::string& name : catalogue.names())
            if (!listed.count(name)) problems.push_back("'" + name + "' is drawn but not on the image list");
        if (!problems.empty()) {
            std::string all;
            for (size_t i = 0; i < problems.size() && i < 20; ++i) all += "\n  " + problems[i];
            if (problems.size() > 20) all += "\n  ... and " + std::to_string(problems.size() - 20) + " more";
            throw ArtError("the image list " + listFile.string() + " and the drawings disagree:" + all);
        }

        Output output(out);
        const std::uint64_t tool = toolIdentity();
        const std::map<std::string, Drawn> before = readRecord(out);
        std::vector<Drawn> drawn(jobs.size());
        std::atomic<int> reused = 0;
        // Largest first, so that no thread is left with a big picture at the end.
        std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.pixels() > b.pixels(); });
        std::atomic<size_t> next = 0;
        std::atomic<bool> failed = false;
        std::exception_ptr failure;
        std::mutex failureLock;
        auto work = [&] {
            for (size_t i; !failed && (i = next++) < jobs.size();) {
                try {
                    const Job& job = jobs[i];
                    const std::string file = variantFileName(job.image->name, kResolutions[job.slot]);
                    const std::uint64_t key = jobKey(job, tool);
                    if (const auto it = before.find(file);
                        tool != 0 && it != before.end() && it->second.key == key && stillDrawn(out / file, it->second)) {
                        drawn[i] = it->second;
                        ++reused;
                        continue;
                    }
                    const std::string png = render(job);
                    output.write(file, png);
                    drawn[i] = {key, png.size(), crc32(reinterpret_cast<const unsigned char*>(png.data()), png.size())};
                } catch (...) {
                    const std::lock_guard<std::mutex> hold(failureLock);
                    if (!failure) failure = std::current_exception();
                    failed = true;
                }
            }
        };
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        std::vector<std::thread> pool;
        for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (std::thread& t : pool) t.join();
        if (failure) std::rethrow_exception(failure);
        std::map<std::string, Drawn> record;
        for (size_t i = 0; i < jobs.size(); ++i)
            record[variantFileName(jobs[i].image->name, kResolutions[jobs[i].slot])] = drawn[i];
        writeRecord(out, record);

        // Images dropped from the list leave the folder too, so the folder holds the list and no more.
        std::set<std::string> files;
        for (const Job& job : jobs) files.insert(variantFileName(job.image->name, kResolutions[job.slot]));
        int removed = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(out)) {
            const std::string f = e.path().filename().string();
            const bool png = f.size() > 4 && f.compare(f.size() - 4, 4, ".png") == 0;
            const bool part = f.size() > 9 && f.compare(f.size() - 9, 9, ".png.part") == 0;
            if ((png || part) && e.is_regular_file() && !files.count(f)) {
                fs::remove(e.path());
                ++removed;
            }
        }
        std::printf("tovarin_art: %zu images (%zu files) in %s: %d written, %d unchanged, %d not redrawn%s\n",
                    list.size(), jobs.size(), out.string().c_str(), output.filesWritten(), output.filesUnchanged(),
                    reused.load(), removed ? (", " + std::to_string(removed) + " no longer listed removed").c_str() : "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovarin_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
