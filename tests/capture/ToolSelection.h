#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

// What the selection tool's modes share: one connection, one window of its own, and an owner
// of a selection that answers requests as they come.
using Clock = std::chrono::steady_clock;

extern xcb_connection_t* c;
extern xcb_window_t window;

xcb_atom_t Atom(const char* name);
std::string Name(xcb_atom_t atom);
// The next event, or null once the deadline has passed.
xcb_generic_event_t* Next(Clock::time_point deadline);

struct Target {
    xcb_atom_t name;
    xcb_atom_t type;
    int format;
    QByteArray data;
};
// NAME:TYPE:FORMAT:FILE, FILE "-" for no bytes.
bool ParseTarget(const std::string& spec, Target& into);
bool Read(xcb_atom_t selection, xcb_atom_t target, Target& into);

struct Owner {
    Owner(xcb_atom_t selectionAtom, std::vector<Target> offered)
        : selection(selectionAtom), targets(std::move(offered)) {}

    xcb_atom_t selection;
    std::vector<Target> targets;
    int delayMs = 0;
    xcb_atom_t slow = 0;
    int dieAfter = -1;
    bool plumbingLast = false;
    bool quiet = false;

    void Take();
    // Answers what concerns the selection; false once another program has taken it.
    bool Handle(const xcb_generic_event_t* event);
    void Answer(const xcb_selection_request_event_t& request);

    struct Transfer {
        xcb_window_t requestor;
        xcb_atom_t property;
        const Target* target;
        qsizetype sent;
    };
    std::vector<Transfer> transfers;
    int answered = 0;
};

// selection-tool window INSTANCE CLASS [--copies FILE] [--copy-delay MS] [--pty COMMAND]
int RunWindow(int argc, char** argv);
// selection-tool grab: holds Ctrl+C on the root window.
int RunGrab();
