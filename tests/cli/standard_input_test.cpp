// tavro-cli reading standard input, its default, through a pipe that a person
// or a program feeds a line at a time: every answer comes as soon as its line
// is read, not when the input ends.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// tavro-cli with pipes on its standard input and output.
class TCliProcess {
public:
    explicit TCliProcess(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            std::vector<char*> argv{const_cast<char*>(TAVRO_CLI_PATH)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(TAVRO_CLI_PATH, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~TCliProcess() {
        CloseInput();
        if (fromChild_ >= 0) close(fromChild_);
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void Send(const std::string& text) { ASSERT_EQ(write(toChild_, text.data(), text.size()), ssize_t(text.size())); }
    void CloseInput() {
        if (toChild_ >= 0) close(toChild_);
        toChild_ = -1;
    }
    // The output up to and with the next line break, or what came within 30 s.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        pollfd ready{fromChild_, POLLIN, 0};
        while (poll(&ready, 1, 30000) > 0 && read(fromChild_, &c, 1) == 1) {
            line += c;
            if (c == '\n') break;
        }
        return line;
    }
    int Exit() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
    bool waited_ = false;
};

// Standard input from a pipe kept open: each row's answer arrives before the
// next row is sent (a caller that waits for it would otherwise wait forever).
TEST(StandardInput, EachLineFromAPipeIsAnsweredBeforeTheNextArrives) {
    struct Case {
        std::vector<std::string> Args;
        std::string First;
        std::string Line;
        std::string AnswerStart;
    } cases[] = {
        {{"reduce", "--format", "csv"}, "date,time,x_mm,y_mm\n", "2016-06-30,10:00:00,1,2\n", "2016-06-30,10:00:00,1,2,"},
        {{"reduce"}, "date,time,x_mm,y_mm\n", "2016-06-30,10:00:00,1,2\n", "2016  6 30 10"},
        {{"precise", "--instants", "-"}, "", "2016-06-30T10:00:00Z\n", "2016-06-30T10:00:00Z,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.front());
        TCliProcess cli(c.Args);
        cli.Send(c.First + c.Line);
        if (c.Args.size() != 1) cli.ReadLine();  // the CSV header
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cli.ReadLine().rfind(c.AnswerStart, 0), 0u);
            cli.Send(c.Line);
        }
        cli.CloseInput();
        EXPECT_EQ(cli.ReadLine().rfind(c.AnswerStart, 0), 0u);
        EXPECT_EQ(cli.Exit(), 0);
    }
}

}  // namespace
