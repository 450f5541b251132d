// Launch to the first screen: `norvi --home FRESH --script` a file that only quits (the launch's requests and
// pictures), beside one curl process that makes the same requests, in the same order, to the same sample server
// of this program. The requests are the ones the sample server recorded during a launch made against it first.
// Both talk to a server that is already running, as a phone talks to the platform's: the launch against its
// embedded sample server (which it must start and fill first, work the floor does not do) is measured beside
// them for information. The launch also reports its peak resident size. NORVI_BENCH_OTHER_NORVI may name
// another build of the program (an older commit, say): its launch is then measured in the same run, in the
// same turns, against the same server, so a change is judged by figures taken side by side.
//
// Each side is timed from its start to the moment its work is visibly done, read from its standard output:
// the launch to the first screen (the script's first step is echoed right after that screen is printed), curl
// to the end of its last transfer (it writes a line then). What comes after (the launch's quit, which folds
// the database's log into its file and syncs it, and either program's exit) is work the other side does not
// do, or not alike: it is reported apart, as the time to the program's end.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ProtocolServer.h"
#include "SampleData.h"
#include "platform/codec/Md5.h"
#include "platform/services/UrlParts.h"
#include "support/TempEnvironment.h"

extern char** environ;

namespace {

using namespace norvi;
namespace fs = std::filesystem;

std::string besideThisProgram(const std::string& name) {
    return (fs::read_symlink("/proc/self/exe").parent_path() / name).string();
}

using Clock = std::chrono::steady_clock;

// The line the launch prints right after its first screen (the script's one step, echoed before it runs).
const std::string kFirstScreenShown = "\n> quit\n";
// The line curl writes when its last transfer has ended.
const std::string kTransfersDone = "all transfers done\n";

// A program run to its end: its exit status, peak resident size in kilobytes, CPU seconds (user and system),
// and the seconds from its start to the marker on its standard output (to its end when it never printed one)
// and to its end.
struct Finished {
    int status = -1;
    long peakKb = 0;
    double cpuSeconds = 0;
    bool marked = false;
    double markSeconds = 0;
    double endSeconds = 0;
};
Finished runProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& extraEnv,
                    const std::string& marker = "") {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (name == "NORVI_RESOURCES" || name == "NORVI_HOME" || name == "NORVI_KEYCHAIN" || extraEnv.count(name))
            continue;
        envText.push_back(entry);
    }
    for (const auto& [k, v] : extraEnv) envText.push_back(k + "=" + v);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    Finished done;
    int out[2] = {-1, -1};
    if (!marker.empty() && ::pipe2(out, O_CLOEXEC) != 0) return done;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (marker.empty())
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    auto start = Clock::now();
    bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!marker.empty()) {
        ::close(out[1]);
        // Read to the end (a full pipe would stop the program), noting when the marker arrives; only the
        // tail that could still hold the start of the marker is kept.
        std::string seen;
        char buffer[16384];
        for (;;) {
            ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            if (done.marked) continue;
            seen.append(buffer, static_cast<std::size_t>(n));
            if (seen.find(marker) != std::string::npos) {
                done.marked = true;
                done.markSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            } else if (seen.size() > marker.size()) {
                seen.erase(0, seen.size() - marker.size());
            }
        }
        ::close(out[0]);
    }
    if (spawned) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            done.endSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            done.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            done.peakKb = usage.ru_maxrss;
            done.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        }
    }
    if (!done.marked) done.markSeconds = done.endSeconds;
    return done;
}

std::string quotedForCurl(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";  // a line break inside the quotes would end the option's line
            continue;
        }
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

// The sample server, the quit script and the curl configuration listing one launch's requests.
struct LaunchSetup {
    LaunchSetup() {
        installSampleRoutes(server, NORVI_SAMPLE_DATA_DIR);
        server.start(0);
        env.writeSettings({{"host", ""},
                           {"domain", "127.0.0.1:" + std::to_string(server.port())},
                           {"api", "mapi/index.php"},
                           {"is_aes", "NO"},
                           {"aes_key", ""},
                           {"version_name", "1.0.0"},
                           {"version_code", "1"},
                           {"app_name", "norvi"},
                           {"alipay_scheme", "norvi"}});
        script = env.root() + "/quit.norvi";
        std::ofstream(script) << "quit\n";
        // One launch against this server, to learn its requests.
        server.clearRequests();
        Finished first = runProgram({norvi, "--home", env.root() + "/learn/home", "--script", script},
                                    {{"NORVI_RESOURCES", env.resources()}, {"NORVI_KEYCHAIN", env.root() + "/learn"}});
        requests = server.requests();
        // The server records no picture GETs: the pictures are those the launch left in its picture cache,
        // which names each file by the MD5 of its address.
        const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
        std::vector<std::string> pictures;
        for (const auto& file : fs::directory_iterator(std::string(NORVI_SAMPLE_DATA_DIR) + "/html/pictures")) {
            std::string url = origin + "/html/pictures/" + file.path().filename().string();
            if (fs::exists(env.root() + "/learn/home/Library/Caches/images/" + md5Hex(url))) pictures.push_back(url);
        }
        std::sort(pictures.begin(), pictures.end());
        pictureCount = pictures.size();
        ok = first.status == 0 && !requests.empty();
        curlConfig = env.root() + "/launch.curl";
        std::vector<std::string> transfers;
        for (const RecordedRequest& r : requests) {
            std::string form;
            for (const auto& [name, value] : r.fields)
                form += (form.empty() ? "" : "&") + UrlParts::encode(name) + "=" + UrlParts::encode(value);
            transfers.push_back("url = " + quotedForCurl(origin + r.path) + "\ndata = " + quotedForCurl(form) + "\n");
        }
        for (const std::string& url : pictures) transfers.push_back("url = " + quotedForCurl(url) + "\n");
        std::ofstream config(curlConfig);
        for (std::size_t i = 0; i < transfers.size(); ++i)
            config << (i ? "next\n" : "") << transfers[i] << "output = \"/dev/null\"\n";
        // Written when the last transfer has ended: curl's work is done there.
        config << "write-out = " << quotedForCurl(kTransfersDone) << "\n";
    }
    TempEnvironment env;
    ProtocolServer server;
    std::string norvi = besideThisProgram("norvi");
    std::string script;
    std::string curlConfig;
    std::vector<RecordedRequest> requests;
    std::size_t pictureCount = 0;
    bool ok = false;
};

LaunchSetup& setup() {
    static LaunchSetup s;
    return s;
}

double mean(double sum, int count) { return count > 0 ? sum / count : 0; }

// Runs fresh launches of program; embedded: against the sample server inside the program (the settings that
// ship beside it name no server), else against this program's sample server, as curl does. The time is the
// launch's to its first screen.
void runLaunches(benchmark::State& state, bool embedded, const std::string& program) {
    LaunchSetup& s = setup();
    if (!s.ok) {
        state.SkipWithError("the learning launch failed");
        return;
    }
    long peakKb = 0;
    double endSeconds = 0, cpuSeconds = 0;
    int run = 0;
    for (auto _ : state) {
        std::string dir = s.env.root() + "/run" + std::to_string(run++);
        std::map<std::string, std::string> env{{"NORVI_KEYCHAIN", dir}};
        if (!embedded) env["NORVI_RESOURCES"] = s.env.resources();
        Finished f = runProgram({program, "--home", dir + "/home", "--script", s.script}, env, kFirstScreenShown);
        if (f.status != 0 || !f.marked) {
            state.SkipWithError("norvi failed");
            break;
        }
        state.SetIterationTime(f.markSeconds);
        peakKb = std::max(peakKb, f.peakKb);
        endSeconds += f.endSeconds;
        cpuSeconds += f.cpuSeconds;
        fs::remove_all(dir);
    }
    state.counters["to_end_ms"] = mean(endSeconds, run) * 1000;
    state.counters["cpu_ms"] = mean(cpuSeconds, run) * 1000;
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["requests"] = static_cast<double>(s.requests.size());
    state.counters["pictures"] = static_cast<double>(s.pictureCount);
}

void BM_Launch_Norvi(benchmark::State& state) { runLaunches(state, false, setup().norvi); }
BENCHMARK(BM_Launch_Norvi)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();

Finished runCurl(const LaunchSetup& s) {
    return runProgram({"/usr/bin/curl", "-s", "-K", s.curlConfig}, {}, kTransfersDone);
}

// The time is curl's to the end of its last transfer.
void BM_Launch_CurlSameRequests(benchmark::State& state) {
    LaunchSetup& s = setup();
    if (!s.ok) {
        state.SkipWithError("the learning launch failed");
        return;
    }
    double endSeconds = 0, cpuSeconds = 0;
    int run = 0;
    for (auto _ : state) {
        Finished f = runCurl(s);
        if (f.status != 0 || !f.marked) {
            state.SkipWithError("curl failed");
            break;
        }
        state.SetIterationTime(f.markSeconds);
        endSeconds += f.endSeconds;
        cpuSeconds += f.cpuSeconds;
        ++run;
    }
    state.counters["to_end_ms"] = mean(endSeconds, run) * 1000;
    state.counters["cpu_ms"] = mean(cpuSeconds, run) * 1000;
    state.counters["requests"] = static_cast<double>(s.requests.size());
    state.counters["pictures"] = static_cast<double>(s.pictureCount);
}
BENCHMARK(BM_Launch_CurlSameRequests)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();

// Sums of one program's runs in the turns.
struct Sums {
    double mark = 0, end = 0, cpu = 0;
    long peakKb = 0;
    void add(const Finished& f) {
        mark += f.markSeconds;
        end += f.endSeconds;
        cpu += f.cpuSeconds;
        peakKb = std::max(peakKb, f.peakKb);
    }
};

// The launch and its floor taken in turns, each launch right after a curl run, so a machine that gets
// busier or quieter during the run moves both alike: the iteration time is the launch's to its first screen,
// the counters give the floor's mean to its last transfer and the ratios of the means: ratio (first screen
// to last transfer), ratio_end (to each program's end) and cpu_ratio (CPU seconds of the whole runs). With
// NORVI_BENCH_OTHER_NORVI set, the other build runs in the same turns (before or after this one, by turns)
// and gets the same ratios, prefixed other_. Each turn also launches against the embedded sample server
// (embedded_ratio, other_embedded_ratio: its first screen to curl's last transfer), for information.
void BM_Launch_NorviBesideCurl(benchmark::State& state) {
    LaunchSetup& s = setup();
    if (!s.ok) {
        state.SkipWithError("the learning launch failed");
        return;
    }
    const char* otherEnv = std::getenv("NORVI_BENCH_OTHER_NORVI");
    const std::string other = otherEnv ? otherEnv : "";
    Sums curlSums, norviSums, otherSums, embeddedSums, otherEmbeddedSums;
    int run = 0;
    bool failed = false;
    auto launch = [&](const std::string& program, Sums& sums, bool embedded = false) {
        std::string dir = s.env.root() + "/turn" + std::to_string(run);
        std::map<std::string, std::string> env{{"NORVI_KEYCHAIN", dir}};
        if (!embedded) env["NORVI_RESOURCES"] = s.env.resources();
        Finished f = runProgram({program, "--home", dir + "/home", "--script", s.script}, env, kFirstScreenShown);
        fs::remove_all(dir);
        if (f.status != 0 || !f.marked) failed = true;
        sums.add(f);
        return f.markSeconds;
    };
    for (auto _ : state) {
        Finished curl = runCurl(s);
        if (curl.status != 0 || !curl.marked) failed = true;
        curlSums.add(curl);
        double seconds = 0;
        if (!other.empty() && run % 2 == 1) launch(other, otherSums);
        seconds = launch(s.norvi, norviSums);
        if (!other.empty() && run % 2 == 0) launch(other, otherSums);
        launch(s.norvi, embeddedSums, true);
        if (!other.empty()) launch(other, otherEmbeddedSums, true);
        ++run;
        if (failed) {
            state.SkipWithError("curl or norvi failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    if (run == 0 || failed) return;
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    state.counters["curl_ms"] = mean(curlSums.mark, run) * 1000;
    state.counters["curl_end_ms"] = mean(curlSums.end, run) * 1000;
    state.counters["ratio"] = ratio(norviSums.mark, curlSums.mark);
    state.counters["ratio_end"] = ratio(norviSums.end, curlSums.end);
    state.counters["cpu_ratio"] = ratio(norviSums.cpu, curlSums.cpu);
    state.counters["peak_rss_MB"] = static_cast<double>(norviSums.peakKb) / 1024.0;
    state.counters["embedded_ratio"] = ratio(embeddedSums.mark, curlSums.mark);
    if (!other.empty()) {
        state.counters["other_embedded_ratio"] = ratio(otherEmbeddedSums.mark, curlSums.mark);
        state.counters["other_ratio"] = ratio(otherSums.mark, curlSums.mark);
        state.counters["other_ratio_end"] = ratio(otherSums.end, curlSums.end);
        state.counters["other_cpu_ratio"] = ratio(otherSums.cpu, curlSums.cpu);
        state.counters["other_peak_rss_MB"] = static_cast<double>(otherSums.peakKb) / 1024.0;
    }
}
BENCHMARK(BM_Launch_NorviBesideCurl)->Iterations(40)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Launch_NorviEmbeddedServer(benchmark::State& state) { runLaunches(state, true, setup().norvi); }
BENCHMARK(BM_Launch_NorviEmbeddedServer)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
