// A speech-dispatcher server of the test's own: private home, runtime, config
// and cache folders, an audio setup chosen by the test, and its socket handed
// to the client through SPEECHD_ADDRESS. Stopped (killed) at the end.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace testing_support {

class PrivateSpeechd {
 public:
  // audio_lines: the speechd.conf lines that choose the audio output.
  explicit PrivateSpeechd(const std::string& audio_lines) {
    const auto folder = [&](const std::string& name) {
      const std::string path = dir_.File(name);
      std::filesystem::create_directories(path);
      ::chmod(path.c_str(), 0700);
      return path;
    };
    const std::string home = folder("home"), runtime = folder("runtime"),
                      config = folder("config"), cache = folder("cache"), logs = folder("logs");
    std::filesystem::create_directories(config + "/speech-dispatcher");
    WriteFile(config + "/speech-dispatcher/speechd.conf", audio_lines + "\nDefaultVolume 100\n");
    socket_ = runtime + "/speechd.sock";
    environment_ = {"HOME=" + home, "XDG_RUNTIME_DIR=" + runtime, "XDG_CONFIG_HOME=" + config,
                    "XDG_CACHE_HOME=" + cache, "PATH=/usr/bin:/bin"};
    std::vector<std::string> args = {"speech-dispatcher", "--run-single", "--timeout", "0",
                                     "--log-dir", logs, "--config-dir",
                                     config + "/speech-dispatcher", "-S", socket_};
    std::vector<char*> argv, envp;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (auto& entry : environment_) envp.push_back(entry.data());
    envp.push_back(nullptr);
    if (posix_spawnp(&pid_, "speech-dispatcher", nullptr, nullptr, argv.data(), envp.data()) != 0) {
      pid_ = 0;
      return;
    }
    // The client finds this server, and no other.
    ::setenv("SPEECHD_ADDRESS", ("unix_socket:" + socket_).c_str(), 1);
    // Ready when the server answers on its socket, not merely when the file exists.
    for (int i = 0; i < 500 && !Answers(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~PrivateSpeechd() { Kill(); }

  bool Ready() const { return pid_ != 0 && Answers(); }
  // The server stops answering (as a stopped or deadlocked one does), then goes on.
  void Stop() { ::kill(pid_, SIGSTOP); }
  void Continue() { ::kill(pid_, SIGCONT); }
  void Kill() {
    if (pid_ == 0) return;
    ::kill(pid_, SIGCONT);
    ::kill(pid_, SIGKILL);  // a server with broken audio ignores SIGTERM
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  bool Answers() const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socket_.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const bool connected =
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
  }

  TempDir dir_;
  std::string socket_;
  std::vector<std::string> environment_;
  pid_t pid_ = 0;
};

}  // namespace testing_support
