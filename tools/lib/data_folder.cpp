/*
 * Builds a complete program folder in one pass. The questions are sorted into templates, scripted
 * ones with a table and scripted ones still without, and the pictures of all three join the shared
 * pictures in a single job list, rendered together. Index ranges into that list then tell which
 * pictures go into which pack. Lesson clips are encoded by child processes in the background
 * meanwhile and collected last. Output goes through Writer, which keeps the counts and the error
 * text in the shared DataResult; the first failed write ends the run.
 */
#include "lib/data_folder.h"

#include "db/schema.h"
#include "lib/menu_pictures.h"
#include "platform/base/files.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. Passing it on gives the child our environment.
extern char** environ;

namespace tool {

namespace {

namespace fs = std::filesystem;

// Holds a reference to the caller's result, so it must not outlive it.
struct Writer {
    std::string root;
    DataResult& result;

    // Takes a path relative to root and creates its parent folder first. On failure the error text
    // is already set, so callers just return the result.
    bool put(const std::string& relative, std::string_view bytes)
    {
        std::string path = root + "/" + relative;
        plat::make_folders(fs::path(path).parent_path().string());
        bool changed = false;
        if (!write_if_changed(path, bytes, &changed)) {
            result.error = "cannot write " + path;
            return false;
        }
        (changed ? result.files_written : result.files_unchanged)++;
        return true;
    }
};

// Runs a program found on PATH with its arguments and waits; true when it exited with status 0.
bool run_program(const std::vector<std::string>& args)
{
    // The pointers borrow the strings in args, which must stay alive and unchanged until the
    // spawn. The const_cast is there because posix_spawnp takes non-const char pointers.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns an error number instead of setting errno, so any nonzero value means no
    // child to wait for.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait with EINTR; trying again keeps a running child from being
    // reported as failed.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    // A child ended by a signal has no exit status and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Encodes one lesson clip with GStreamer's test source into a temporary file and returns its bytes
// (empty on failure). Motion JPEG in AVI: the muxer writes no dates, so the bytes are the same on
// every run.
std::string encode_clip(const std::string& temp_path, const LessonClip& clip)
{
    const int fps = 10;
    // No shell is involved, so each "!" is an argument of its own and paths need no quoting. A 4
    // second clip at 10 frames a second asks for 40 buffers.
    std::vector<std::string> args { "gst-launch-1.0", "-q", "videotestsrc",
        "num-buffers=" + std::to_string(clip.seconds * fps), std::string("pattern=") + clip.pattern, "!",
        "video/x-raw,width=320,height=240,framerate=" + std::to_string(fps) + "/1", "!", "jpegenc", "quality=60",
        "!", "avimux", "!", "filesink", "location=" + temp_path };
    bool ok = run_program(args);
    // Read and removed even after a failed run, so that a partial file does not stay behind; ok
    // decides below whether the bytes count.
    auto bytes = plat::read_file(temp_path);
    std::error_code ec;
    fs::remove(temp_path, ec);
    return ok && bytes ? *bytes : std::string();
}

// Carries the background work back by value, so that thread touches neither DataResult nor the
// log.
struct Clips {
    std::vector<DataFile> files;
    std::vector<std::string> warnings;
};

// Runs one encoder per clip in parallel. A clip that fails becomes a warning and is left out; the
// others are still delivered.
Clips make_clips(const std::string& root)
{
    Clips out;
    std::string folder = root + "/dat/video";
    plat::make_folders(root + "/dat");
    std::string temp = root + "/dat/.video-tmp";
    plat::make_folders(temp);
    std::vector<std::future<std::string>> running;
    // launch::async starts each encoder now; the default policy could put it off until get().
    for (const LessonClip& clip : lesson_clips())
        running.push_back(std::async(std::launch::async, encode_clip, temp + "/" + clip.file, clip));
    // Futures were added in lesson_clips() order, so i indexes both lists.
    for (size_t i = 0; i < running.size(); ++i) {
        std::string bytes = running[i].get();
        if (bytes.empty()) {
            out.warnings.push_back("lesson clip " + lesson_clips()[i].file
                + " not made: gst-launch-1.0 with videotestsrc, jpegenc and avimux is needed");
            continue;
        }
        out.files.push_back({ "dat/video/" + lesson_clips()[i].file, std::move(bytes) });
    }
    std::error_code ec;
    fs::remove_all(temp, ec);
    return out;
}

// The database is created as a file, so it is built under a temporary name and read back; the
// caller can then write it through put like any other file. Empty bytes mean failure.
std::string template_database(const std::string& root, std::string* error)
{
    std::string temp = root + "/dat/tmdb/.0001.tmp";
    if (!db::create_template_database(temp, error))
        return {};
    auto bytes = plat::read_file(temp);
    std::error_code ec;
    fs::remove(temp, ec);
    if (!bytes && error)
        *error = "cannot read back the template database";
    return bytes ? *bytes : std::string();
}

// The number is not padded: 12 gives dat/tmdb/12.dat.
std::string pack_path(int number)
{
    return "dat/tmdb/" + std::to_string(number) + ".dat";
}

// Pictures of one kind in one job list, remembered by their range.
struct Batch {
    // Half-open range: appending 3 jobs to a list of 5 gives begin 5, end 8. Equal values mean an
    // empty batch.
    size_t begin { 0 };
    size_t end { 0 };
};

// Indexes stay valid while the list grows, and they fit the rendered pictures as long as those
// keep the order of the jobs.
Batch append(std::vector<PictureJob>& all, std::vector<PictureJob> more)
{
    Batch b { all.size(), 0 };
    for (PictureJob& j : more)
        all.push_back(std::move(j));
    b.end = all.size();
    return b;
}

// Gives up the pictures' bytes, so a batch can be packed once.
std::vector<PackEntry> pack_of(std::vector<EncodedPicture>& pictures, Batch b)
{
    std::vector<PackEntry> entries;
    for (size_t i = b.begin; i < b.end; ++i)
        entries.push_back(PackEntry::file(pictures[i].name, std::move(pictures[i].bytes)));
    return entries;
}

} // namespace

// Plain file I/O here on purpose: the platform's helpers find names case-insensitively, and the
// folder holds names that differ only in case (TestPlay.htm and testplay.htm).
bool write_if_changed(const std::string& path, std::string_view bytes, bool* changed)
{
    if (changed)
        *changed = false;
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    // Comparing sizes first avoids reading a file that must differ. A missing file sets ec and
    // goes on to the write.
    if (!ec && size == bytes.size()) {
        std::ifstream in(path, std::ios::binary);
        std::string old(bytes.size(), '\0');
        if (in.read(old.data(), std::streamsize(old.size())) && old == bytes)
            return true;
    }
    if (changed)
        *changed = true;
    // Written beside the target and renamed over it, so an interrupted write leaves the old file
    // whole.
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // The flush brings out errors such as a full disk here, before the rename; the closing
        // brace then closes the file.
        if (!out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush())
            return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

DataResult make_data_folder(const std::string& root, const DataOptions& options)
{
    DataResult result;
    auto log = [&](const std::string& text) {
        if (options.log)
            options.log(text);
    };
    // Asked twice for every number, in the loop below and in sample_catalogue, so a source must
    // answer the same both times or packs and catalogue disagree.
    QuestionSource questions = options.questions ? options.questions : QuestionSource(table_question);
    if (!plat::make_folders(root + "/dat/tmdb") || !plat::make_folders(root + "/dat/common")
        || !plat::make_folders(root + "/pf_blue/img") || !plat::make_folders(root + "/pf_blue/css")) {
        result.error = "cannot create the folders under " + root;
        return result;
    }
    Writer out { root, result };

    try {
        // The clips take a while in their own processes; encode them while the pictures are drawn.
        std::future<Clips> clips;
        // A future from std::async waits in its destructor, so an early return below still waits
        // for the encoders.
        if (options.videos)
            clips = std::async(std::launch::async, make_clips, root);

        std::vector<QuestionBrief> templates, scripted, pending;
        for (int n = kFirstQuestion; n <= kLastQuestion; ++n) {
            QuestionBrief q = questions(n);
            q.number = n;
            if (!q.scripted) {
                // A template without a frame count gets 3 frames.
                if (q.frames < 1)
                    q.frames = 3;
                templates.push_back(std::move(q));
            } else if (q.script) {
                scripted.push_back(std::move(q));
            } else {
                pending.push_back(std::move(q));
            }
        }

        log("drawing pictures");
        std::vector<PictureJob> jobs;
        Batch pages = append(jobs, page_picture_jobs());
        Batch share = append(jobs, share_picture_jobs());
        Batch help = append(jobs, help_picture_jobs());
        Batch menu = append(jobs, menu_picture_jobs());
        std::vector<Batch> frames;
        for (const QuestionBrief& q : templates)
            frames.push_back(append(jobs, template_frame_jobs(q)));
        std::vector<Batch> scripted_frames;
        for (const QuestionBrief& q : scripted)
            scripted_frames.push_back(append(jobs, scripted_frame_jobs(q)));
        // Drawn once for all pending questions, and not at all when there are none.
        Batch pending_frames = append(jobs, pending.empty() ? std::vector<PictureJob>() : pending_frame_jobs());
        std::vector<EncodedPicture> pictures = render_pictures(jobs, options.threads);

        log("writing files");
        for (size_t i = pages.begin; i < pages.end; ++i)
            if (!out.put("pf_blue/img/" + pictures[i].name, pictures[i].bytes))
                return result;
        if (!out.put("dat/common/share.dat", build_pack(pack_of(pictures, share)))
            || !out.put("dat/common/help.dat", build_pack(pack_of(pictures, help)))
            || !out.put("dat/common/menu_dvmain.dat", build_pack(pack_of(pictures, menu))))
            return result;
        for (size_t t = 0; t < templates.size(); ++t) {
            std::vector<EncodedPicture> own;
            for (size_t i = frames[t].begin; i < frames[t].end; ++i)
                own.push_back(std::move(pictures[i]));
            if (!out.put(pack_path(templates[t].number), build_pack(template_pack(templates[t], std::move(own)))))
                return result;
        }
        for (size_t t = 0; t < scripted.size(); ++t) {
            std::vector<EncodedPicture> own;
            for (size_t i = scripted_frames[t].begin; i < scripted_frames[t].end; ++i)
                own.push_back(std::move(pictures[i]));
            if (!out.put(pack_path(scripted[t].number), build_pack(scripted_pack(scripted[t], std::move(own)))))
                return result;
        }
        // The questions still without a table share their two pictures.
        std::vector<EncodedPicture> shared(pictures.begin() + long(pending_frames.begin),
            pictures.begin() + long(pending_frames.end));
        // shared is passed to every pack and must stay whole, unlike own above, whose pictures are
        // moved out.
        for (const QuestionBrief& q : pending)
            if (!out.put(pack_path(q.number), build_pack(pending_pack(q, shared))))
                return result;

        for (const DataFile& f : static_pages())
            if (!out.put(f.path, f.bytes))
                return result;
        if (!out.put("dat/tmdb/0000.dat", write_catalogue(sample_catalogue(questions))))
            return result;
        std::string db_error;
        std::string db_bytes = template_database(root, &db_error);
        if (db_bytes.empty()) {
            result.error = "template database: " + db_error;
            return result;
        }
        if (!out.put("dat/tmdb/0001.dat", db_bytes))
            return result;
        // Read once at start-up and not used further.
        if (!out.put("download.ini", "[Download]\r\nSource=Varnok sample content\r\n"))
            return result;

        // Not valid when videos are switched off. get() waits for the encoders and rethrows what
        // they threw, which the catch below turns into the error text.
        if (clips.valid()) {
            Clips made = clips.get();
            for (const DataFile& f : made.files)
                if (!out.put(f.path, f.bytes))
                    return result;
            for (const std::string& w : made.warnings) {
                log("warning: " + w);
                result.warnings.push_back(w);
            }
        }
    } catch (const std::exception& e) {
        result.error = e.what();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace tool
