// Processes killed while they store: a child process (fork) does the work and is killed with SIGKILL, right
// after a store or at spread-out moments; the parent then opens the database as the next launch would.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/DB.h"
#include "core/GlobalVariables.h"
#include "platform/foundation/Log.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

namespace fs = std::filesystem;

// Runs work in a child process. killAfter < 0: the child kills itself when work returns; otherwise the
// parent kills it after that many microseconds (a child that finished first just exits). The parent lets
// go of its own connection first: a SQLite connection must never cross a fork.
void runKilledChild(const std::function<void()>& work, long killAfter) {
    GlobalVariables::resetForTesting();
    DB::resetForTesting();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        work();
        if (killAfter < 0) ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    if (killAfter >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(killAfter));
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (killAfter < 0) {
        EXPECT_TRUE(WIFSIGNALED(status));
    }
}

void expectCompleteDatabase() {
    auto db = DB::initNorviDb(false);
    ASSERT_TRUE(db->isOpen());
    EXPECT_EQ(db->intForQuery("select count(*) from sqlite_master where name in "
                              "('sys_conf','data_cached','region_conf','inx_data_cached_001')"),
              4);
    EXPECT_EQ(db->intForQuery("select count(distinct name) from sys_conf where name in ('region_version','host',"
                              "'domain','api','user_id','user_name','user_pwd','user_email','user_mobile','session_id',"
                              "'user_is_tmp','is_third_login','versionCode','user_tel','supplier_name','supplier_id',"
                              "'the_last_time_ity','is_first_installation','pageCount')"),
              19);
    EXPECT_EQ(db->intForQuery("select count(*) from (select name from sys_conf group by name having count(*) > 1)"), 0);
}

TEST(StorageCrashTest, SettingStoredRightBeforeAKillIsThereAtTheNextStart) {
    TempEnvironment env;
    GlobalVariables::sharedInstance();
    runKilledChild([] { GlobalVariables::sharedInstance().setAppPageCount("7"); }, -1);
    env.restart();
    EXPECT_EQ(GlobalVariables::sharedInstance().pageCount(), "7");
    EXPECT_EQ(GlobalVariables::sharedInstance().config()["pageCount"], "7");
}

TEST(StorageCrashTest, FirstLaunchKilledAnywhereLeavesACompleteDatabase) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<long> moment(0, 6000);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        TempEnvironment env;
        std::vector<std::string> lines;
        setLogSinkForTesting([&](std::string_view l) { lines.emplace_back(l); });
        long at = round == 0 ? 0 : moment(random);
        runKilledChild([] { DB::initNorviDb(false); }, at);
        DB::resetForTesting();
        expectCompleteDatabase();
        EXPECT_EQ(GlobalVariables::sharedInstance().config()["is_first_installation"], "1");
        // A killed first launch is not damage: nothing is moved aside, nothing is said.
        EXPECT_TRUE(lines.empty()) << lines.front();
        for (const auto& e : fs::directory_iterator(env.documents()))
            EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos);
    }
}

TEST(StorageCrashTest, SignInKilledAnywhereLeavesOneWholeUser) {
    using User = std::array<std::string, 6>;
    const User amy = {"11", "amy", "pw-amy", "amy@x.test", "111", "http://x/amy.png"};
    const User bob = {"22", "bob", "pw-bob", "bob@x.test", "222", "http://x/bob.png"};
    const User out = {"0", "", "", "", "", ""};
    auto store = [](const User& u) {
        GlobalVariables::sharedInstance().setUserInfo(u[0], u[1], u[2], u[3], u[4], u[5]);
    };
    TempEnvironment env;
    store(amy);
    std::mt19937 random(7);
    std::uniform_int_distribution<long> moment(500, 30000);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        // The child signs in and out, over and over, until it is killed.
        runKilledChild(
            [&] {
                for (int i = 0;; ++i) store(i % 3 == 0 ? bob : i % 3 == 1 ? out : amy);
            },
            moment(random));
        env.restart();
        auto& g = GlobalVariables::sharedInstance();
        User now = {g.user_id().value_or("?"),    g.user_name().value_or("?"),   g.user_pwd().value_or("?"),
                    g.user_email().value_or("?"), g.user_mobile().value_or("?"), g.user_avatar().value_or("?")};
        EXPECT_TRUE(now == amy || now == bob || now == out) << now[0] << " " << now[1] << " " << now[2];
        expectCompleteDatabase();
    }
}

}  // namespace
}  // namespace norvi
