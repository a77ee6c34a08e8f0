// What the tests of the engine check and of the run commands share: the
// setup stand-in program with its log and the event that holds it, one
// background window and one diagnostics receiver for the whole program, and
// a sampler of the background window's state while work pumps messages.
#pragma once

#include "BackgroundWindow.h"
#include "DiagnosticReceiver.h"

#include <string>
#include <vector>

// SetupStandIn.exe for one test: its own log and hold event. The destructor
// releases every stand-in that still waits and removes the log.
class StandIn {
public:
    StandIn();
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    // The stand-in's command line with the options, its log and, with hold,
    // its hold event, in double quotes as a run command takes it.
    std::string commandLine(const std::string& options, bool hold = false) const;
    std::vector<std::string> log() const;
    bool logged(const std::string& line) const;
    // The name of the folder that the first stand-in created; empty if none.
    std::string createdFolder() const;
    // Lets held stand-ins end.
    void release();
    // Pumps messages until the line is in the log; false after the limit.
    bool waitFor(const std::string& line, DWORD limitMs = 10000) const;

private:
    std::string m_log;
    std::string m_holdName;
    HANDLE m_hold;
};

// The system's temporary folder, with its backslash.
std::string TempFolder();
bool FolderExists(const std::string& path);

// Created at the first call, shown, and kept until the program ends: a top-
// level window that goes away costs seconds under Wine.
BackgroundWindow& SharedBackground();
DiagnosticReceiver& SharedReceiver();

// The texts of the diagnostic lines received, without the application name.
std::vector<std::string> ReceivedDiagnostics();

// While it lives, notes every 20 ms whether the background window is busy
// and whether a visible window with the caption is there; at the first sight
// of that window it saves the screen to the screenshot file, if one is named.
class StateSampler {
public:
    explicit StateSampler(const char* caption = "", const char* screenshot = nullptr);
    ~StateSampler();
    StateSampler(const StateSampler&) = delete;
    StateSampler& operator=(const StateSampler&) = delete;

    std::vector<bool> busy;
    std::vector<bool> captionShown;
    std::vector<std::string> captionWindowTexts; // the texts of its children, at the first sight

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    std::string m_caption;
    std::string m_screenshot;
    UINT_PTR m_timer;
};
