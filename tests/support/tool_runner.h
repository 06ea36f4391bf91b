/*
 * Runs a program as a child process and collects its exit code, its standard output as bytes and
 * its standard error as text. Both streams go to files in the scratch folder, so the parent just
 * waits for the child and then reads the two files.
 */
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "storage/Bytes.h"
#include "test_files.h"

namespace oplix::testing_files {

struct ToolRun {
    int exitCode = -1;
    Bytes out;
    std::string err;
};

// Runs the program at `program` with these arguments (no shell between), standard output and
// standard error caught in files of `folder`.
inline ToolRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const ScratchFolder& folder) {
    const std::string outPath = folder.File("tool.out");
    const std::string errPath = folder.File("tool.err");
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A failure here ends the child with 127, the same code a failed execv gives, so such a
        // run looks like a program that exited 127.
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
            _exit(127);
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        // execv does no PATH search, so `program` must be a path to the file.
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    ToolRun run;
    // exitCode stays -1 when fork or waitpid fails, or when the program was ended by a signal.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    run.out = ReadFileBytes(outPath);
    const Bytes err = ReadFileBytes(errPath);
    run.err.assign(err.begin(), err.end());
    return run;
}

// Runs oplix-tool the same way.
inline ToolRun RunTool(const std::vector<std::string>& arguments, const ScratchFolder& folder) {
    return RunProgram(OPLIX_TOOL_PATH, arguments, folder);
}

}  // namespace oplix::testing_files
