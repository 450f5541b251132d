// Launch to the first screen: `norvi --home FRESH --script` a file that only quits (the launch's requests and
// pictures), beside one curl process that makes the same requests, in the same order, to the same sample server
// of this program. The requests are the ones the sample server recorded during a launch made against it first.
// Both talk to a server that is already running, as a phone talks to the platform's: the launch against its
// embedded sample server (which it must start and fill first, work the floor does not do) is measured beside
// them for information. The launch also reports its peak resident size. NORVI_BENCH_OTHER_NORVI may name
// another build of the program (an older commit, say): its launch is then measured in the same run, against
// the same server, so a change is judged by two figures taken side by side.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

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

// Runs the program to its end; answers its exit status and peak resident size in kilobytes.
struct Finished {
    int status = -1;
    long peakKb = 0;
};
Finished runProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& extraEnv) {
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

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Finished done;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            done.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            done.peakKb = usage.ru_maxrss;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return done;
}

std::string quotedForCurl(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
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

// Runs fresh launches of program; embedded: against the sample server inside the program (the settings that
// ship beside it name no server), else against this program's sample server, as curl does.
void runLaunches(benchmark::State& state, bool embedded, const std::string& program) {
    LaunchSetup& s = setup();
    if (!s.ok) {
        state.SkipWithError("the learning launch failed");
        return;
    }
    long peakKb = 0;
    int run = 0;
    for (auto _ : state) {
        std::string dir = s.env.root() + "/run" + std::to_string(run++);
        std::map<std::string, std::string> env{{"NORVI_KEYCHAIN", dir}};
        if (!embedded) env["NORVI_RESOURCES"] = s.env.resources();
        Finished f = runProgram({program, "--home", dir + "/home", "--script", s.script}, env);
        if (f.status != 0) {
            state.SkipWithError("norvi failed");
            break;
        }
        peakKb = std::max(peakKb, f.peakKb);
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["requests"] = static_cast<double>(s.requests.size());
    state.counters["pictures"] = static_cast<double>(s.pictureCount);
}

void BM_Launch_Norvi(benchmark::State& state) { runLaunches(state, false, setup().norvi); }
BENCHMARK(BM_Launch_Norvi)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Launch_OtherNorvi(benchmark::State& state) {
    const char* other = std::getenv("NORVI_BENCH_OTHER_NORVI");
    if (!other || !*other) {
        state.SkipWithError("NORVI_BENCH_OTHER_NORVI names no program to compare");
        return;
    }
    runLaunches(state, false, other);
}
BENCHMARK(BM_Launch_OtherNorvi)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Launch_CurlSameRequests(benchmark::State& state) {
    LaunchSetup& s = setup();
    if (!s.ok) {
        state.SkipWithError("the learning launch failed");
        return;
    }
    for (auto _ : state) {
        Finished f = runProgram({"/usr/bin/curl", "-s", "-K", s.curlConfig}, {});
        if (f.status != 0) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    state.counters["requests"] = static_cast<double>(s.requests.size());
    state.counters["pictures"] = static_cast<double>(s.pictureCount);
}
BENCHMARK(BM_Launch_CurlSameRequests)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The launch and its floor taken in turns, each launch right after a curl run, so a machine that gets
// busier or quieter during the run moves both alike: the iteration time is the launch's, the counters give
// the floor's mean and the ratio of the two means.
void BM_Launch_NorviBesideCurl(benchmark::State& state) {
    LaunchSetup& s = setup();
    if (!s.ok) {
        state.SkipWithError("the learning launch failed");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double norviSeconds = 0, curlSeconds = 0;
    int run = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        Finished curl = runProgram({"/usr/bin/curl", "-s", "-K", s.curlConfig}, {});
        auto middle = Clock::now();
        std::string dir = s.env.root() + "/turn" + std::to_string(run++);
        Finished launch = runProgram({s.norvi, "--home", dir + "/home", "--script", s.script},
                                     {{"NORVI_KEYCHAIN", dir}, {"NORVI_RESOURCES", s.env.resources()}});
        auto end = Clock::now();
        if (curl.status != 0 || launch.status != 0) {
            state.SkipWithError("curl or norvi failed");
            break;
        }
        double launchSeconds = std::chrono::duration<double>(end - middle).count();
        curlSeconds += std::chrono::duration<double>(middle - start).count();
        norviSeconds += launchSeconds;
        state.SetIterationTime(launchSeconds);
        fs::remove_all(dir);
    }
    if (run > 0) {
        state.counters["curl_ms"] = curlSeconds * 1000 / run;
        state.counters["ratio"] = curlSeconds > 0 ? norviSeconds / curlSeconds : 0;
    }
}
BENCHMARK(BM_Launch_NorviBesideCurl)->Iterations(40)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Launch_NorviEmbeddedServer(benchmark::State& state) { runLaunches(state, true, setup().norvi); }
BENCHMARK(BM_Launch_NorviEmbeddedServer)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
