// Runs the real executable as a player or a script would.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "support/TestSupport.h"

namespace {

// Starts the built game in a child process and judges it from outside, by its exit code, its
// printed output, the files in a temporary data folder and a screenshot. A test usually builds a
// Process, may wait for a line of output or send a signal, then calls Finish, which yields the
// exit code and the whole output. Standard output and standard error share one pipe, so positions
// in that text serve as the order of events. Screenshots are loaded through Png and checked by
// pixel values. The last test goes through a shell instead, because it has to change the child's
// environment.
struct RunResult {
    int exitCode = -1;
    std::string out;
};

// Owns one child process and the read end of the pipe that carries its output.
class Process {
public:
    explicit Process(std::vector<std::string> args) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> argv;
            static std::string app = CC_APP_PATH;
            argv.push_back(app.data());
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(app.c_str(), argv.data());
            // Reached only when execv fails. _exit leaves without running the exit handlers and
            // buffers copied from the test program, and the test sees code 127.
            _exit(127);
        }
        // The parent must give up its write end: while any copy is open, read never reports the
        // end of output and Finish would wait out its whole limit.
        close(fds[1]);
        fd_ = fds[0];
    }
    // Covers a test that leaves early, for example on a failed ASSERT: a child that Finish has not
    // collected is killed and waited for, so neither a running game nor a zombie stays behind.
    ~Process() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    // Reads output until `needle` shows up or the deadline passes.
    bool WaitFor(const std::string& needle, std::chrono::seconds limit) {
        auto end = std::chrono::steady_clock::now() + limit;
        // The search covers everything read so far, so text that arrived during an earlier call is
        // found at once, and so is text split between two reads.
        while (out_.find(needle) == std::string::npos) {
            // The time left is worked out anew each round, so a child that keeps printing cannot
            // stretch the limit.
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            char buf[4096];
            ssize_t n = read(fd_, buf, sizeof buf);
            // Zero means that every writer has closed the pipe; nothing more can come, so the
            // answer is final.
            if (n <= 0) return out_.find(needle) != std::string::npos;
            out_.append(buf, static_cast<size_t>(n));
        }
        return true;
    }
    void Signal(int sig) { kill(pid_, sig); }
    RunResult Finish(std::chrono::seconds limit) {
        WaitFor("\x01never\x01", limit);  // drain until EOF or the limit
        RunResult r;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        // Once collected, the pid may be given to another process, so the destructor must no
        // longer signal it.
        reaped_ = true;
        // Death by a signal is reported as 128 plus its number: a child killed here with SIGKILL
        // (9) gives 137.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = out_;
        return r;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    bool reaped_ = false;
    std::string out_;
};

TEST(AppProcess, HeadlessRunOfNFramesExitsCleanlyAndLogsToTheDataFolder) {
    testsupport::TempDir dir;
    Process p({"--headless", "--frames", "20", "--data-dir", dir.path().string()});
    RunResult r = p.Finish(std::chrono::seconds(60));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("stopped after 20 frames"), std::string::npos) << r.out;
    std::string log = testsupport::ReadFile(dir / "clothing-company.log");
    EXPECT_NE(log.find("[Application] quitting"), std::string::npos) << "the last frame quits in order";
}

// The log keeps this run and the one before, never more: 260 launches must
// not leave 2.5 MB of log behind.
TEST(AppProcess, TheLogKeepsThisRunAndThePreviousOne) {
    testsupport::TempDir dir;
    const auto current = dir / "clothing-company.log";
    const auto previous = dir / "clothing-company.previous.log";
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        Process p({"--headless", "--frames", "5", "--data-dir", dir.path().string()});
        RunResult r = p.Finish(std::chrono::seconds(60));
        ASSERT_EQ(r.exitCode, 0) << r.out;
        const std::string log = testsupport::ReadFile(current);
        EXPECT_NE(log.find("[Application] quitting"), std::string::npos);
        EXPECT_EQ(log.find("run-marker"), std::string::npos) << "the earlier run moved out";
        if (run > 0) {
            const std::string before = testsupport::ReadFile(previous);
            EXPECT_NE(before.find("run-marker-" + std::to_string(run - 1)), std::string::npos);
            // At run 2 this looks for run-marker-0, which must be gone by then. At run 1 the name
            // is run-marker--1, which no run writes.
            EXPECT_EQ(before.find("run-marker-" + std::to_string(run - 2)), std::string::npos);
        }
        // Tags this run's file, so that the next run can tell it.
        testsupport::WriteFile(current, log + "run-marker-" + std::to_string(run) + "\n");
        int logs = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().find(".log") != std::string::npos) ++logs;
        EXPECT_LE(logs, 2);
    }
}

// Reads one pixel of a PNG as 0xRRGGBB (top-left origin).
struct Png {
    explicit Png(const std::filesystem::path& p) {
        if (SDL_Surface* raw = IMG_Load(p.c_str())) {
            // One fixed format with four bytes per pixel, whatever the PNG holds, lets At read
            // each pixel as a 32-bit value.
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Png() {
        if (s) SDL_FreeSurface(s);
    }
    uint32_t At(int x, int y) const {
        // The pitch is in bytes and may include padding, so the row step is pitch / 4 and not the
        // width. The mask drops the unused top byte. Coordinates are not checked.
        return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu;
    }
    // Stays null when the picture cannot be loaded; test for that before calling At.
    SDL_Surface* s = nullptr;
};

TEST(AppProcess, HeadlessRunStartsOnTheBootScreenWithTheLoginButton) {
    testsupport::TempDir dir;
    auto shot = dir / "shot.png";
    Process p({"--headless", "--frames", "30", "--screenshot", shot.string(), "--data-dir", dir.path().string()});
    RunResult r = p.Finish(std::chrono::seconds(60));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("scene loaded: BootScene"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[LoadingManager] TapTap登录面板已显示"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("account: 未登录"), std::string::npos) << "a new player meets the login button";
    Png png(shot);
    ASSERT_NE(png.s, nullptr) << "no readable PNG at " << shot;
    // At half size the centre row is 480 and 330 units are 165 pixels, which puts the button at
    // row 645.
    ASSERT_EQ(png.s->w, 540);
    ASSERT_EQ(png.s->h, 960);
    // The 1080 × 1920 canvas at half size: the login button (brand colour)
    // sits 330 units below the centre; the title's ink is above the picture.
    EXPECT_EQ(png.At(150, 645), 0x2E9C8Fu) << "login button";
    // Counts pixels with a blue value below 0x60 in an area of 300 by 70, so more than 500 of
    // 21000 must be dark.
    int ink = 0;
    for (int y = 90; y < 160; ++y)
        for (int x = 120; x < 420; ++x)
            if ((png.At(x, y) & 0xFF) < 0x60) ++ink;
    EXPECT_GT(ink, 500) << "the title drew no text";
}

// Quitting releases the archives: the picture of the last frame is taken
// before that, so a run past the boot screen still shows its pictures.
TEST(AppProcess, AReturningPlayerReachesTheMainSceneAndTheLastFrameKeepsItsPictures) {
    testsupport::TempDir dir;
    // Written before the start, so the run finds an account and gets past the login without a
    // click.
    testsupport::WriteFile(dir / "platform-account.json", R"({"unionId":"local-1","name":"Tester"})");
    auto shot = dir / "shot.png";
    Process p({"--headless", "--frames", "600", "--screenshot", shot.string(), "--data-dir", dir.path().string()});
    RunResult r = p.Finish(std::chrono::seconds(120));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("scene loaded: MainScene"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("picture not found"), std::string::npos) << r.out;
    const auto shotAt = r.out.find("screenshot written to");
    const auto quitAt = r.out.find("[Application] quitting");
    // Both texts must be present before their order is compared: npos is the largest value, so a
    // missing quit line would pass as later.
    ASSERT_NE(shotAt, std::string::npos);
    ASSERT_NE(quitAt, std::string::npos);
    EXPECT_LT(shotAt, quitAt) << "the picture is taken before the quit hooks run";
    Png png(shot);
    ASSERT_NE(png.s, nullptr) << "no readable PNG at " << shot;
    // The background is the warm cream of the palette, not a blank white.
    int white = 0;
    for (int y = 0; y < png.s->h; y += 16)
        for (int x = 0; x < png.s->w; x += 16)
            if (png.At(x, y) == 0xFFFFFFu) ++white;
    // For a picture of 540 by 960 the loops take 34 by 60 samples, and fewer than 33 * 60 / 2 =
    // 990 may be pure white.
    EXPECT_LT(white, (png.s->w / 16) * (png.s->h / 16) / 2) << "the screen lost its pictures";
}

TEST(AppProcess, SigtermDuringHeadlessRunQuitsInOrder) {
    testsupport::TempDir dir;
    // Without --frames no frame count ends the run; the signal has to.
    Process p({"--headless", "--data-dir", dir.path().string()});
    // A SIGTERM that arrives before the game handles it would end the process by default, and
    // Finish would report 143.
    ASSERT_TRUE(p.WaitFor("starting", std::chrono::seconds(60))) << "the game did not start";
    p.Signal(SIGTERM);
    RunResult r = p.Finish(std::chrono::seconds(60));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    auto quitting = r.out.find("[Application] quitting");
    auto stopped = r.out.find("[App] stopped");
    ASSERT_NE(quitting, std::string::npos) << r.out;
    ASSERT_NE(stopped, std::string::npos) << r.out;
    EXPECT_LT(quitting, stopped);
}

TEST(AppProcess, OptionsAreCheckedAndExplained) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    const Case cases[] = {
        {{"--help"}, 0, "--screenshot FILE"},
        {{"--version"}, 0, "clothing-company "},
        {{"--frames"}, 2, "--frames needs a value"},
        {{"--frames", "x"}, 2, "positive whole number"},
        {{"--bogus"}, 2, "unknown option: --bogus"},
    };
    for (const auto& c : cases) {
        Process p(c.args);
        RunResult r = p.Finish(std::chrono::seconds(30));
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0];
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

TEST(AppProcess, WithoutADisplayTheWindowedGameSaysHowToRunHeadless) {
    // Run through env -u so the child has no display variables.
    testsupport::TempDir dir;
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + CC_APP_PATH + "' --data-dir '" +
                      dir.path().string() + "' 2>&1";
    FILE* f = popen(cmd.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, f)) out.append(buf, n);
    // pclose waits for the command and returns a wait status, not the exit code itself; env passes
    // on the code of the game it ran.
    int status = pclose(f);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

}  // namespace
