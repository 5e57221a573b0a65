#!/usr/bin/env python3
"""The namespace check's verdicts on small files, and its exit status on a small tree.

Usage: namespace_check_test.py <path of scripts/namespace-check>
"""
import os
import subprocess
import sys
import tempfile
import types


def load(path):
    module = types.ModuleType("namespace_check")
    with open(path) as fh:
        exec(compile(fh.read(), path, "exec"), module.__dict__)
    return module


GOOD = """#pragma once
namespace Pelloran::Screens::Battle {
class LaneView {
public:
    void Draw();
};
} // namespace Pelloran::Screens::Battle
"""
WRONG = """namespace Pelloran::UI {
// a brace in a comment } and in a string
const char* Label() { return "}"; }
} // namespace Pelloran::UI
"""
FORWARD_ONLY = """namespace Pelloran::UI {
class Canvas;
struct KitStyle;
enum class Align : int;
template <typename T>
class Pool;
} // namespace Pelloran::UI
namespace Pelloran::Core::Battle {
class BattleSession;
}
namespace Pelloran::Screens::Battle {
class LaneView {};
}
"""
FORWARD_AND_MORE = """namespace Pelloran::Core::Battle {
class BattleSession;
int Count();
}
"""
STD_HASH = """namespace Pelloran::Core::Maps {
struct PathKey { int Id = 0; };
}
template <>
struct std::hash<int>;
namespace std {
template <>
struct hash<Pelloran::Core::Maps::PathKey> {
    size_t operator()(const Pelloran::Core::Maps::PathKey& key) const { return key.Id; }
};
} // namespace std
"""
SUB_NAMESPACE = """namespace Pelloran::Core::Contracts::CanonicalText {
std::string Write();
}
namespace Pelloran::Core::Contracts {
namespace {
int Helper() { return 1; }
} // namespace
}
"""
NESTED_WRONG = """namespace Pelloran::Core {
namespace Battle {
int Damage();
}
}
"""
PLATFORM = """namespace Pelloran::Platform::Canvas {
class Node {};
}
namespace Pelloran::Platform {
struct Vector2 { float x = 0; };
}
"""
PLATFORM_OTHER = """namespace Pelloran::Platform::Ui {
class Node {};
}
"""

CASES = [
    # (path, text, namespaces refused)
    ("screens/battle/lanes/lane_view.h", GOOD, []),
    ("screens/battle/lanes/lane_view.cpp", WRONG, ["Pelloran::UI"]),
    ("screens/battle/lanes/forward.h", FORWARD_ONLY, []),
    ("core/combat/thing.h", FORWARD_AND_MORE, ["Pelloran::Core::Battle"]),
    ("core/maps/path_key.h", STD_HASH, []),
    ("core/contracts/canonical_text.h", SUB_NAMESPACE, []),
    ("core/combat/damage.h", NESTED_WRONG, ["Pelloran::Core::Battle"]),
    ("core/online/session/online_thing.h", "namespace Pelloran::Core::Online { int X(); }", []),
    ("core/online/session/online_thing.h", "namespace Pelloran::Core::Session { int X(); }",
     ["Pelloran::Core::Session"]),
    ("platform/canvas/node.h", PLATFORM, []),
    ("platform/canvas/node.h", PLATFORM_OTHER, ["Pelloran::Platform::Ui"]),
    ("platform/base/json.h", "namespace Pelloran::Platform::Json { int Read(); }", []),
    ("core/battlepass/pass.h", "namespace Pelloran::Core::BattlePass { int Tier(); }", []),
    ("shell/preview/capture.h", "namespace Pelloran::Shell::Preview { int Run(); }", []),
    ("server/store/store.h", "namespace Pelloran::Server::Store { int Buy(); }", []),
    ("server/store/store.h", "namespace Pelloran::Server::Profiles { int Buy(); }", ["Pelloran::Server::Profiles"]),
]


def main():
    script = sys.argv[1]
    check = load(script)
    failures = []
    for path, text, refused in CASES:
        got = check.judge(path, text)
        if got != refused:
            failures.append(f"{path}: refused {got}, expected {refused}")

    # The whole program: a tree with one offender names it and fails; without it, passes.
    with tempfile.TemporaryDirectory() as root:
        for rel, text in [("screens/battle/lanes/lane_view.h", GOOD), ("core/combat/damage.h", NESTED_WRONG)]:
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w") as fh:
                fh.write(text)
        run = subprocess.run([sys.executable, script, "--root", root], capture_output=True, text=True)
        if run.returncode != 1 or "core/combat/damage.h" not in run.stdout or "lane_view" in run.stdout:
            failures.append(f"with an offender: exit {run.returncode}, output {run.stdout!r}")
        os.remove(os.path.join(root, "core/combat/damage.h"))
        run = subprocess.run([sys.executable, script, "--root", root], capture_output=True, text=True)
        if run.returncode != 0:
            failures.append(f"without an offender: exit {run.returncode}, output {run.stdout!r}")

    for f in failures:
        print("FAIL:", f)
    print(f"namespace check: {len(CASES)} files judged, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
