// A process killed at any moment while it saves the fleet document leaves one whole saved
// version on disk: never an empty, mixed or truncated one.

#include "SavedVersion.h"

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A child process with its stdout on a pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child Spawn(std::vector<std::string> args) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    return {pid, pipeEnds[0]};
}

// Reads what the child writes until it closes its end (or, with `untilLine`, until a whole line
// has come), adding it to `text`.
void Read(const Child& child, std::string& text, bool untilLine = false) {
    char buffer[4096];
    while (!(untilLine && text.find('\n') != std::string::npos)) {
        const ssize_t n = read(child.out, buffer, sizeof buffer);
        if (n <= 0) return;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

int Finish(const Child& child) {
    close(child.out);
    int status = 0;
    waitpid(child.pid, &status, 0);
    return status;
}

// The last whole number line of the text, or `otherwise`.
long LastReported(const std::string& text, long otherwise) {
    const std::size_t end = text.rfind('\n');
    if (end == std::string::npos) return otherwise;
    const std::size_t start = text.rfind('\n', end - 1);
    return std::stol(text.substr(start == std::string::npos ? 0 : start + 1, end));
}

} // namespace

TEST(QtKeyValueStoreCrash, AKilledSaveLeavesOneWholeSavedVersion) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath("fleet.ini").toStdString();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 15000);

    long reported = -1; // the last version the saver said it had saved
    int rounds = 0;
    // Rounds, not seconds, decide: a machine slowed by sanitizers or other work runs them all.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (rounds < 12 && std::chrono::steady_clock::now() < deadline) {
        ++rounds;
        // Save in a loop and kill the saver at a random moment, once it saved at least once
        const Child saver = Spawn({KS_FLEET_SAVER, "save", file, std::to_string(reported + 1)});
        ASSERT_GT(saver.pid, 0);
        std::string reports;
        Read(saver, reports, true);
        ASSERT_NE(reports.find('\n'), std::string::npos) << "the saver saved nothing";
        // A real delay: the kill must fall anywhere inside a save, not between two
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        kill(saver.pid, SIGKILL);
        Read(saver, reports);
        const int status = Finish(saver);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself: " << status;
        reported = LastReported(reports, reported);

        // A fresh process finds one whole version, the last one reported or the one after it
        const Child loader = Spawn({KS_FLEET_SAVER, "load", file});
        std::string text;
        Read(loader, text);
        ASSERT_EQ(Finish(loader), 0);
        const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(document.is_object()) << text;
        ASSERT_TRUE(document.contains("version")) << text.substr(0, 200);
        const long version = document["version"].get<long>();
        EXPECT_GE(version, reported);
        EXPECT_LE(version, reported + 1);
        ASSERT_EQ(document, SavedVersion(version)) << "round " << rounds;
    }
    EXPECT_GE(rounds, 10);
    // Temporary files of killed saves are cleared by the next process that opens the settings.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : left)
        EXPECT_TRUE(name == "fleet.ini" || name == "fleet.ini.lock") << name.toStdString();
}
