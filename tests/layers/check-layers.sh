#!/usr/bin/env bash
# The layer rules: a file includes headers of its own layer (room, window family) and of the layers its
# row names only; inside core/ and app/ the rooms have an order; no `WM_APP + n` literal in core/ or above.
#
#   check-layers.sh [SOURCE_DIR]     checks every file of the tree (default: the tree holding this script)
#   check-layers.sh --self-test      checks the rules against the table of cases in layer-cases.txt
#
# A fault is printed as file:line: what it includes: the rule; the exit code is then 1.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
mode=check
if [ "${1:-}" = "--self-test" ]; then
    mode=self
    shift
fi
root=$(cd "${1:-$here/../..}" && pwd)

rules=$(cat <<'AWK'
BEGIN {
    # What each layer may include besides its own room; "*" for everything.
    ALLOW["platform"] = "platform"
    ALLOW["platformgui"] = "platform platformgui"
    ALLOW["tools"] = "platform tools"
    ALLOW["protocol"] = "platform protocol"
    ALLOW["core"] = "platform protocol core"
    ALLOW["app"] = "platform platformgui protocol core app"
    ALLOW["controls"] = "platform platformgui protocol core app controls"
    ALLOW["windows"] = "platform platformgui protocol core app controls"
    ALLOW["automation"] = "platform platformgui protocol core app automation"
    ALLOW["unskinned"] = "platform platformgui protocol core app controls unskinned"
    ALLOW["sim"] = "platform protocol sim"
    # The satellites and add-ons reach orvix only through the local link or the session bus: the
    # shared room below them, never core/, app/ or a window family.
    # The bridges and the simulated vendor share bridges/common/ besides.
    ALLOW["bridges"] = "platform platformgui protocol addons/common bridges/common"
    ALLOW["dde"] = "platform platformgui protocol addons/common dde"
    ALLOW["addons"] = "platform platformgui protocol addons/common"
    ALLOW["workstation"] = "*"
    ALLOW["tests"] = "*"
    ALLOW["bench"] = "*"
    for (layer in ALLOW) KNOWN[layer] = 1
    # Folders whose second level is a room of its own that no other room of the folder may include.
    FAMILIES = "windows bridges addons"

    # Rooms in order, lowest first: a room includes its own and lower rooms' headers. In core/ the
    # source files of the rooms named in SPAN may include any of them: the global object and the
    # cache call each other, and the session's sources implement part of the global object.
    ROOMS["core"] = "trading orders cache session global"
    SPAN["core"] = "orders cache session global"
    ROOMS["app"] = "frames settings session shell"
    # The few includes that break a room order, each kept on purpose: the window manager, the settings
    # store and the General page call the main window and the application.
    EXCEPT["app/frames/WindowManager.cpp", "app/shell/MainFrame.h"] = 1
    EXCEPT["app/settings/SettingsStore.cpp", "app/shell/MainFrame.h"] = 1
    EXCEPT["app/settings/SettingsStore.cpp", "app/shell/OrvixView.h"] = 1
    EXCEPT["app/settings/GsGeneralPg.cpp", "app/shell/BaseApp.h"] = 1
    EXCEPT["app/settings/GsGeneralPg.cpp", "app/shell/LayoutsBar.h"] = 1

    # Message numbers are named in platform/MessageIds.h, never written as WM_APP + n here.
    NAMED_MESSAGES = "core app controls windows automation workstation"
}

function has(list, word) { return index(" " list " ", " " word " ") > 0 }

function commas(list,    s) { s = list; gsub(/ /, ", ", s); return s }

function top(path,    i) { i = index(path, "/"); return i ? substr(path, 1, i - 1) : "" }

function dirof(path,    i) {
    for (i = length(path); i > 0; i--)
        if (substr(path, i, 1) == "/") return substr(path, 1, i - 1)
    return ""
}

# "a/./b/../c" -> "a/c"; "" when the path leaves the tree.
function normalize(path,    n, parts, kept, m, i, out) {
    n = split(path, parts, "/")
    m = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") {
            if (m == 0) return ""
            m--
            continue
        }
        kept[++m] = parts[i]
    }
    out = ""
    for (i = 1; i <= m; i++) out = out (i > 1 ? "/" : "") kept[i]
    return out
}

# The tree path an include names, as the compiler finds it: "..." first beside the including file,
# then from the source folder; <...> from the source folder when it starts with a folder of ours.
function resolve(file, delim, name,    dir, beside) {
    if (delim == "<") return (top(name) in KNOWN) ? normalize(name) : ""
    dir = dirof(file)
    if (name ~ /^\.\.?\//) return normalize(dir "/" name)
    beside = normalize(dir "/" name)
    if (index(name, "/") == 0 || (beside in EXISTS)) return beside
    return normalize(name)
}

# "windows/quotes" for a window family (bridges and add-ons alike), the layer folder otherwise.
function roomof(path,    n, parts) {
    n = split(path, parts, "/")
    if (has(FAMILIES, parts[1]) && n >= 3) return parts[1] "/" parts[2]
    return parts[1]
}

# The room of a path inside its layer: its second folder, "" for a file at the layer's top.
function subroom(path,    n, parts) {
    n = split(path, parts, "/")
    return n >= 3 ? parts[2] : ""
}

# 1 for the lowest room, count + 1 for a file at the layer's top (it sees every room), 0 when unknown.
function rank(layer, room,    n, rooms, i) {
    n = split(ROOMS[layer], rooms, " ")
    if (room == "") return n + 1
    for (i = 1; i <= n; i++)
        if (rooms[i] == room) return i
    return 0
}

function order(layer,    s) {
    s = ROOMS[layer]
    gsub(/ /, " < ", s)
    return layer "/: " s
}

function roomrule(layer, from, to,    a, b, ra, rb) {
    a = subroom(from)
    b = subroom(to)
    if (a == b) return ""
    ra = rank(layer, a)
    rb = rank(layer, b)
    if (ra == 0) return layer "/" a "/ has no place in the room order (" order(layer) ")"
    if (rb == 0) return layer "/" b "/ has no place in the room order (" order(layer) ")"
    if (rb < ra) return ""
    if (from ~ /\.cpp$/ && has(SPAN[layer], a) && has(SPAN[layer], b)) return ""
    if ((from SUBSEP to) in EXCEPT) {
        EXCEPT_SEEN[from, to] = 1
        return ""
    }
    return "a room includes a room above it (" order(layer) ")"
}

# Empty when the file may include the tree path; otherwise the rule it breaks.
function verdict(from, to,    ft, tt, fr, tr) {
    ft = top(from)
    tt = top(to)
    if (!(tt in KNOWN) || !(ft in ALLOW) || ALLOW[ft] == "*") return ""
    fr = roomof(from)
    tr = roomof(to)
    if (fr == tr) return (ft in ROOMS) ? roomrule(ft, from, to) : ""
    if (ft == "windows" && to == "core/global/Global.h")
        return "a window family reaches the global services through their narrow headers, not core/global/Global.h"
    if (ft == "windows" && tt == "windows") return "a window family never includes another family's headers"
    if (has(ALLOW[ft], tr) || has(ALLOW[ft], tt)) return ""
    return ft "/ may include only " commas(ALLOW[ft]) (has(FAMILIES, ft) ? " and its own folder" : "")
}

# A test-only window family (tests/windows/<family>/family/) keeps the rules of a family in windows/.
function asfamily(path,    rest, i) {
    if (path !~ /^tests\/windows\/[^\/]+\/family\//) return path
    rest = substr(path, 15)
    i = index(rest, "/")
    return "windows/" substr(rest, 1, i - 1) substr(rest, i + 7)
}

# Empty when the line may stand in the file; otherwise what it does and the rule it breaks.
function checkline(file, line,    rest, delim, close_, end, name, to, why) {
    if (line ~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) {
        rest = line
        sub(/^[ \t]*#[ \t]*include[ \t]*/, "", rest)
        delim = substr(rest, 1, 1)
        close_ = delim == "<" ? ">" : "\""
        end = index(substr(rest, 2), close_)
        if (end == 0) return ""
        name = substr(rest, 2, end - 1)
        to = resolve(file, delim, name)
        if (to == "") return ""
        why = verdict(asfamily(file), asfamily(to))
        if (why == "") return ""
        return "includes " delim name close_ (to != name ? " (" to ")" : "") ": " why
    }
    if (has(NAMED_MESSAGES, top(file)) && line ~ /WM_APP[ \t]*\+[ \t]*(0x)?[0-9]/)
        return "a WM_APP + n literal: message numbers are named in platform/MessageIds.h"
    return ""
}

# stdin: the tree's files, one path a line (relative to the source folder), or the self-test's cases.
mode == "self" { rows[++nrows] = $0; next }
{ EXISTS[$0] = 1; files[++nfiles] = $0 }

END {
    faults = 0
    if (mode == "self") {
        # cases: file | line | ok or fault
        for (r = 1; r <= nrows; r++) {
            row = rows[r]
            if (row ~ /^[ \t]*$/ || row ~ /^#/) continue
            first = index(row, " | ")
            file = substr(row, 1, first - 1)
            rest = substr(row, first + 3)
            for (last = length(rest) - 2; last > 0 && substr(rest, last, 3) != " | "; last--) {}
            line = substr(rest, 1, last - 1)
            want = substr(rest, last + 3)
            if (want != "ok" && want != "fault") {
                print "self-test: " row ": ends in neither ok nor fault"
                ++faults
                continue
            }
            got = checkline(file, line)
            ++ncases
            if ((want == "ok") != (got == "")) {
                print "self-test: " file ": " line ": expected " want (got != "" ? ", got: " got : ", got ok")
                ++faults
            }
        }
        printf "layer rules: %d cases, %d wrong\n", ncases, faults
        exit faults > 0
    }
    for (i = 1; i <= nfiles; i++) {
        file = files[i]
        n = 0
        while ((getline line < file) > 0) {
            ++n
            why = checkline(file, line)
            if (why != "") {
                print file ":" n ": " why
                ++faults
            }
        }
        close(file)
    }
    # An exception whose include is gone leaves the list.
    for (pair in EXCEPT) {
        if (pair in EXCEPT_SEEN) continue
        split(pair, p, SUBSEP)
        print p[1] ": no longer includes \"" p[2] "\": drop the exception from tests/layers/check-layers.sh"
        ++faults
    }
    printf "layer check: %d files, %d faults\n", nfiles, faults
    if (nfiles < 100) print "layer check: fewer than 100 files under " root ": wrong source folder?"
    exit faults > 0 || nfiles < 100
}
AWK
)

cases() {
    cat "$here/layer-cases.txt"
}

cd "$root"
if [ "$mode" = self ]; then
    cases | awk -v mode=self "$rules"
    exit
fi
layers=(platform platformgui protocol core app controls windows automation workstation unskinned bridges dde
        addons sim tools)
present=()
sources=()
for folder in "${layers[@]}"; do [ -d "$folder" ] && present+=("$folder"); done
for folder in tests bench; do [ -d "$folder" ] && sources+=("$folder"); done
{
    find "${present[@]}" -type f
    [ ${#sources[@]} -eq 0 ] ||
        find "${sources[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \)
} | LC_ALL=C sort | awk -v mode=check -v root="$root" "$rules"
