// A selection owner, reader and clipboard manager of the tests' own, written straight on the
// selection protocol and sharing no code with the program, to judge its clipboard from outside.
//   selection-tool own SELECTION [--delay MS] [--slow NAME] [--die-after N] [--plumbing-last]
//   NAME:TYPE:FORMAT:FILE...
//       owns the selection with those targets (FILE's bytes; "-" for none); "ready" once it
//       does; answers each request (only those for NAME, with --slow) MS late, printing
//       "asked NAME"; ends, unanswered, at request N+1. TARGETS lists TARGETS and TIMESTAMP
//       first, or last with --plumbing-last.
//   selection-tool dump SELECTION
//       one line per target in the owner's order: NAME TYPE FORMAT SIZE MD5 (or NAME -).
//   selection-tool targets SELECTION
//       the owner's TARGETS list as it gives it, one name a line.
//   selection-tool manager
//       a clipboard manager: on SAVE_TARGETS takes a copy of the clipboard and owns it.
//   selection-tool window and grab: another program's window, and a program holding a key
//       (ToolWindow.cpp).
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "ToolSelection.h"

// Both sides of the X11 selection protocol run here over one connection and one window. Read asks
// an owner to convert a target into a property of that window; Owner answers such requests by
// writing properties on the requestor's window. main connects, creates the window with property
// events selected and hands over to a mode. Dumping and listing go through Read and end, while
// owning runs the loop in Own, which feeds events to Owner::Handle until the selection is lost.
// Manager joins the two: it reads the clipboard first, then owns what it read.
xcb_connection_t* c = nullptr;
xcb_window_t window = 0;

// Creates the atom if the server does not know the name yet. Each call waits for a round trip;
// without a reply the result is 0, the protocol's "none".
xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

std::string Name(xcb_atom_t atom) {
    xcb_get_atom_name_reply_t* reply =
        xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr);
    if (reply == nullptr) return "?";
    // The name in the reply has no terminating zero, so its length must be passed along.
    std::string name(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
    std::free(reply);
    return name;
}

// The caller frees the event. Events already there are returned even after the deadline, because
// the time is checked only when none is waiting. The time left is cut to whole milliseconds, so
// 0.9 ms counts as none.
xcb_generic_event_t* Next(Clock::time_point deadline) {
    for (;;) {
        if (xcb_generic_event_t* e = xcb_poll_for_event(c)) return e;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(c)) return nullptr;
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

// Reading: one target into our property, increments included.
bool Take(xcb_atom_t property, Target& into) {
    // The 1 deletes the property once it is read, which in an incremental transfer is also the
    // signal for the owner to send the next part. The length counts units of four bytes, so even a
    // large property comes in one reply.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0x1fffffff),
        nullptr);
    if (reply == nullptr) return false;
    into.type = reply->type;
    into.format = reply->format;
    into.data = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return true;
}

// Works in two phases: it waits for the owner's SelectionNotify, and if the property then has type
// INCR, it collects parts from property events until an empty one. Unrelated events are dropped on
// the way.
bool Read(xcb_atom_t selection, xcb_atom_t target, Target& into) {
    const xcb_atom_t property = Atom("SELECTION_TOOL");
    const xcb_atom_t incr = Atom("INCR");
    xcb_convert_selection(c, window, selection, target, property, XCB_CURRENT_TIME);
    xcb_flush(c);
    // One deadline covers the whole transfer; a new part does not extend it.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    into.name = target;
    bool incremental = false;
    while (xcb_generic_event_t* e = Next(deadline)) {
        const int type = e->response_type & 0x7f;
        if (!incremental && type == XCB_SELECTION_NOTIFY) {
            auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(e);
            // A property of 0 is the owner's refusal. The target is compared so that a
            // notification for another target is not taken for this one's data.
            const bool ok = n->target == target && n->property != 0 && Take(property, into);
            std::free(e);
            if (!ok) return false;
            // With INCR the property held only a size, so those bytes are thrown away below. Take
            // has already deleted it, which tells the owner to begin.
            if (into.type != incr) return true;
            incremental = true;
            into.data.clear();
            continue;
        }
        if (incremental && type == XCB_PROPERTY_NOTIFY) {
            auto* n = reinterpret_cast<xcb_property_notify_event_t*>(e);
            // Our own deletions raise this event as well, with the state DELETE; only a new value
            // is a part to read.
            if (n->atom == property && n->state == XCB_PROPERTY_NEW_VALUE) {
                Target part;
                Take(property, part);
                // An empty part ends the transfer. Type and format stay those of the last part
                // that had data.
                if (part.data.isEmpty()) {
                    std::free(e);
                    return true;
                }
                into.type = part.type;
                into.format = part.format;
                into.data += part.data;
            }
        }
        std::free(e);
    }
    return false;
}

std::vector<Target> ReadAll(xcb_atom_t selection, bool print) {
    std::vector<Target> all;
    Target list;
    // With no owner, or one that refuses TARGETS, the result is empty.
    if (!Read(selection, Atom("TARGETS"), list)) return all;
    const auto* atoms = reinterpret_cast<const xcb_atom_t*>(list.data.constData());
    // Atoms are four bytes each in the property: a list of 20 bytes names 5 targets.
    for (int i = 0; i < list.data.size() / 4; ++i) {
        const std::string name = Name(atoms[i]);
        // These belong to the protocol rather than to the content, and converting SAVE_TARGETS
        // would ask for an action instead of data.
        if (name == "TARGETS" || name == "TIMESTAMP" || name == "MULTIPLE" ||
            name == "SAVE_TARGETS") {
            continue;
        }
        Target target;
        // A target that cannot be read is printed with a dash but left out of the result, and the
        // others are still tried.
        if (!Read(selection, atoms[i], target)) {
            if (print) std::printf("%s -\n", name.c_str());
            continue;
        }
        if (print) {
            std::printf(
                "%s %s %d %lld %s\n", name.c_str(), Name(target.type).c_str(), target.format,
                static_cast<long long>(target.data.size()),
                QCryptographicHash::hash(target.data, QCryptographicHash::Md5).toHex().constData());
        }
        all.push_back(target);
    }
    return all;
}

// Owning: answers TARGETS and each target, large ones in increments.
constexpr qsizetype kChunk = 256 * 1024;

// Ends one request. The requestor reads the property on receiving this, so the data must be
// written before; a property of 0 means refusal. The other fields repeat the request so that the
// requestor can match the answer.
void Notify(const xcb_selection_request_event_t& r, xcb_atom_t property) {
    xcb_selection_notify_event_t n{};
    n.response_type = XCB_SELECTION_NOTIFY;
    n.time = r.time;
    n.requestor = r.requestor;
    n.selection = r.selection;
    n.target = r.target;
    n.property = property;
    xcb_send_event(c, 0, r.requestor, 0, reinterpret_cast<const char*>(&n));
    xcb_flush(c);
}

// The size is in bytes, while the server wants a count of elements: 8 bytes in format 32 make 2.
// The format must be 8, 16 or 32, since it is used as a divisor.
void Put(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, int format, const char* data,
         qsizetype size) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, format,
                        static_cast<uint32_t>(size / (format / 8)), data);
}

void Owner::Take() {
    xcb_set_selection_owner(c, window, selection, XCB_CURRENT_TIME);
    xcb_flush(c);
}

bool Owner::Handle(const xcb_generic_event_t* e) {
    // The top bit only marks events sent by another client, so it is masked off before comparing.
    const int type = e->response_type & 0x7f;
    if (type == XCB_SELECTION_CLEAR) {
        // Losing some other selection held by the same window, such as the manager's, does not end
        // this owner.
        return reinterpret_cast<const xcb_selection_clear_event_t*>(e)->selection != selection;
    }
    if (type == XCB_SELECTION_REQUEST) {
        const auto r = *reinterpret_cast<const xcb_selection_request_event_t*>(e);
        if (r.selection != selection) return true;
        // Requests for TARGETS count too. With a limit of 2, two requests are answered and the
        // third ends the process with no reply; 0 ends it at the first, and the default of -1
        // never does.
        if (dieAfter >= 0 && answered >= dieAfter) _exit(3);
        if (!quiet) {
            // Printed before the delay and flushed, so that a test reading the pipe learns of the
            // request while it is still unanswered.
            std::printf("asked %s\n", Name(r.target).c_str());
            std::fflush(stdout);
        }
        // With no slow target named, each request is delayed. The sleep holds up the whole event
        // loop, so other requests and running transfers wait as well.
        if (delayMs > 0 && (slow == 0 || slow == r.target))
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ++answered;
        Answer(r);
    }
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto* n = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        // A deleted property means the requestor has read the last part and wants the next. Window
        // and property together identify the transfer.
        for (auto it = transfers.begin(); it != transfers.end(); ++it) {
            if (it->requestor != n->window || it->property != n->atom ||
                n->state != XCB_PROPERTY_DELETE) {
                continue;
            }
            // For 600 KiB the parts are 256, 256, 88 and then 0 KiB; that empty last part tells
            // the requestor the data is complete.
            const qsizetype part = std::min(kChunk, it->target->data.size() - it->sent);
            Put(it->requestor, it->property, it->target->type, it->target->format,
                it->target->data.constData() + it->sent, part);
            it->sent += part;
            xcb_flush(c);
            // Erasing invalidates the iterator, so the loop must be left right after.
            if (part == 0) transfers.erase(it);
            break;
        }
    }
    return true;
}

void Owner::Answer(const xcb_selection_request_event_t& r) {
    const xcb_atom_t targetsAtom = Atom("TARGETS"), incr = Atom("INCR");
    if (r.target == targetsAtom) {
        const std::vector<xcb_atom_t> plumbing{targetsAtom, Atom("TIMESTAMP")};
        std::vector<xcb_atom_t> atoms = plumbingLast ? std::vector<xcb_atom_t>{} : plumbing;
        for (const Target& t : targets) atoms.push_back(t.name);
        if (plumbingLast) atoms.insert(atoms.end(), plumbing.begin(), plumbing.end());
        Put(r.requestor, r.property, XCB_ATOM_ATOM, 32, reinterpret_cast<const char*>(atoms.data()),
            atoms.size() * 4);
        Notify(r, r.property);
        return;
    }
    const Target* found = nullptr;
    // The search does not stop at a match, so of several targets with the same name the last one
    // given answers.
    for (const Target& t : targets) found = t.name == r.target ? &t : found;
    if (found == nullptr) {
        Notify(r, 0);
    } else if (found->data.size() <= kChunk) {
        Put(r.requestor, r.property, found->type, found->format, found->data.constData(),
            found->data.size());
        Notify(r, r.property);
    } else {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // Selected before the INCR property is written: the requestor's deletion of it starts the
        // transfer, and if missed, the transfer would never move. Event masks are kept per client,
        // so the requestor's own selection is unaffected.
        xcb_change_window_attributes(c, r.requestor, XCB_CW_EVENT_MASK, &mask);
        const uint32_t size = found->data.size();
        Put(r.requestor, r.property, incr, 32, reinterpret_cast<const char*>(&size), 4);
        // Keeps a pointer into the list of targets, so that list must not change while a transfer
        // runs.
        transfers.push_back({r.requestor, r.property, found, 0});
        Notify(r, r.property);
    }
}

namespace {

// Returns 0 once another program takes the selection, and 1 if the connection breaks.
int Own(Owner& owner) {
    owner.Take();
    if (!owner.quiet) {
        std::printf("ready\n");
        std::fflush(stdout);
    }
    for (;;) {
        xcb_generic_event_t* e = xcb_wait_for_event(c);
        if (e == nullptr) return 1;
        const bool owns = owner.Handle(e);
        std::free(e);
        if (!owns) return 0;
    }
}

int Manager() {
    const xcb_atom_t manager = Atom("CLIPBOARD_MANAGER"), save = Atom("SAVE_TARGETS");
    const xcb_atom_t clipboard = Atom("CLIPBOARD");
    xcb_set_selection_owner(c, window, manager, XCB_CURRENT_TIME);
    xcb_flush(c);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        xcb_generic_event_t* e = xcb_wait_for_event(c);
        if (e == nullptr) return 1;
        if ((e->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const auto r = *reinterpret_cast<xcb_selection_request_event_t*>(e);
            if (r.selection == manager && r.target == save) {
                // The copy is finished before the request is answered: the asking program may quit
                // on the answer, and its data could no longer be read after that.
                const std::vector<Target> copy = ReadAll(clipboard, false);
                // An empty property of type NULL reports success for a target that performs an
                // action and has no data.
                Put(r.requestor, r.property, Atom("NULL"), 32, nullptr, 0);
                Notify(r, r.property);
                std::printf("saved %d\n", static_cast<int>(copy.size()));
                std::fflush(stdout);
                // Keeps the copy for the desktop from now on.
                std::free(e);
                Owner owner{clipboard, copy};
                // "ready" was already printed for the manager, and requests for the copy are not
                // reported.
                owner.quiet = true;
                return Own(owner);
            }
            Notify(r, 0);
        }
        std::free(e);
    }
}

}  // namespace

bool ParseTarget(const std::string& spec, Target& into) {
    // NAME:TYPE:FORMAT:FILE
    const QStringList parts = QString::fromStdString(spec).split(u':');
    // Exactly four fields, so a file path containing a colon is rejected.
    if (parts.size() != 4) return false;
    into = {Atom(parts[0].toUtf8().constData()),
            Atom(parts[1].toUtf8().constData()),
            parts[2].toInt(),
            {}};
    if (parts[3] != QLatin1String("-")) {
        QFile file(parts[3]);
        if (!file.open(QIODevice::ReadOnly)) return false;
        into.data = file.readAll();
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 2;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    window = xcb_generate_id(c);
    // Without property events on our own window, Read would never see the parts of an incremental
    // transfer.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Never mapped: it serves only as an address for owning and requesting. An input-only window
    // must have depth 0.
    xcb_create_window(c, 0, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    const std::string mode = argv[1];
    // These modes take no selection argument, so they are chosen before the check for one.
    if (mode == "manager") return Manager();
    if (mode == "window") return RunWindow(argc - 2, argv + 2);
    if (mode == "grab") return RunGrab();
    if (argc < 3) return 2;
    // Anything other than "primary" selects the clipboard.
    const std::string selectionName = std::string(argv[2]) == "primary" ? "PRIMARY" : "CLIPBOARD";
    const xcb_atom_t selection = Atom(selectionName.c_str());
    if (mode == "dump") {
        if (ReadAll(selection, true).empty()) std::printf("(none)\n");
        return 0;
    }
    if (mode == "targets") {
        Target list;
        // Read directly and not through ReadAll, so that the protocol's own targets are listed as
        // well.
        if (!Read(selection, Atom("TARGETS"), list)) return 1;
        const auto* atoms = reinterpret_cast<const xcb_atom_t*>(list.data.constData());
        for (int i = 0; i < list.data.size() / 4; ++i) std::printf("%s\n", Name(atoms[i]).c_str());
        return 0;
    }
    Owner owner{selection, {}};
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that comes last without its value falls through to ParseTarget, which rejects
        // it for lack of four fields, and the tool exits with 2.
        if (arg == "--delay" && i + 1 < argc) {
            owner.delayMs = std::atoi(argv[++i]);
        } else if (arg == "--slow" && i + 1 < argc) {
            owner.slow = Atom(argv[++i]);
        } else if (arg == "--die-after" && i + 1 < argc) {
            owner.dieAfter = std::atoi(argv[++i]);
        } else if (arg == "--plumbing-last") {
            owner.plumbingLast = true;
        } else {
            Target t;
            if (!ParseTarget(arg, t)) return 2;
            owner.targets.push_back(t);
        }
    }
    return Own(owner);
}
