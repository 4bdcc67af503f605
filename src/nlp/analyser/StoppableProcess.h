#pragma once

class CStepHost;
class QProcess;

// How an outside program that a conversion step started has ended.
enum class ProcessEnd
{
    Finished, // on its own, with exit code 0
    Failed,   // not started, crashed or ended with another code
    Stopped,  // ended by the user's request to stop
};

// Waits for a started program while watching the host's request to stop, which
// ends the program at once: a program that never answers holds nobody.
ProcessEnd WaitForStoppableProcess(QProcess &process, CStepHost *host);
