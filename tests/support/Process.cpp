/*
 * Runs a command through `env` in a folder of its own and sends its output to files there, so it
 * never stalls on a pipe that nobody reads. `IsRunning` is where the exit status is collected;
 * waiting and destruction both poll it.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace Velmora::Testing {

bool Eventually(const std::function<bool()>& condition, double mostSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(mostSeconds);
    // The condition is tried before the clock, so it gets at least one chance.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

Process::Process(std::vector<std::string> command, std::vector<std::string> environment) {
    std::vector<std::string> words{"env", "-C", _folder.Get()};
    // `env` wants its options before its assignments, hence two passes: {"A=1", "B"} becomes `-u B
    // A=1`, then the command.
    for (const std::string& entry : environment) {
        if (entry.find('=') == entry.npos) words.insert(words.end(), {"-u", entry});
    }
    for (const std::string& entry : environment) {
        if (entry.find('=') != entry.npos) words.push_back(entry);
    }
    words.insert(words.end(), command.begin(), command.end());
    std::vector<char*> arguments;
    // Pointers are taken once the list is complete, since growing it could move the strings.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (const auto& [stream, name] : {std::pair(STDOUT_FILENO, "out"), {STDERR_FILENO, "err"}}) {
        posix_spawn_file_actions_addopen(&files, stream, (_folder.Get() / name).c_str(),
                                         O_WRONLY | O_CREAT, 0600);
    }
    // An error here means that `env` itself did not start; a missing command shows up later, as
    // exit status 127.
    const int error = posix_spawnp(&_id, "env", &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) throw std::system_error(error, std::generic_category(), command.at(0));
}

Process::~Process() {
    if (!IsRunning()) return;
    kill(_id, SIGTERM);
    if (Eventually([&] { return !IsRunning(); }, 10)) return;
    kill(_id, SIGKILL);
    // Collects the killed process, so that no zombie is left.
    Wait();
}

bool Process::IsRunning() {
    // Once a status is stored the id is not waited on again, as the system may reuse it. Death by
    // SIGTERM, signal 15, is stored as 143.
    if (int status = 0; !_status && waitpid(_id, &status, WNOHANG) == _id) {
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return !_status;
}

int Process::Wait() {
    Eventually([&] { return !IsRunning(); });
    // Gives -1 if the process is still running when `Eventually` runs out of time.
    return _status.value_or(-1);
}

std::string Process::Output() const {
    return Files::Read(_folder.Get() / "out").value_or("");
}

std::string Process::Errors() const {
    return Files::Read(_folder.Get() / "err").value_or("");
}

}  // namespace Velmora::Testing
