"""Prints deb822 source stanzas ("Types: deb-src") copied from the binary entries of one release.

usage: source_entries.py CODENAME LIST_FILE...
Both formats are read: one-line entries ("deb [options] URI SUITE COMPONENT...") and deb822
stanzas. Only entries whose suites belong to the release (bookworm, bookworm-updates, ...) are
copied, so third-party lists with their own suite names are left alone.
"""

import sys


def of_release(suite, codename):
    return suite == codename or suite.startswith(codename + "-") or suite.startswith(codename + "/")


def one_line_entries(text):
    for raw in text.splitlines():
        line = raw.split("#", 1)[0].strip()
        words = line.split()
        if len(words) < 3 or words[0] != "deb":
            continue
        options = {}
        if words[1].startswith("["):
            closing = next(i for i, w in enumerate(words) if w.endswith("]"))
            for option in " ".join(words[1:closing + 1]).strip("[]").split():
                key, _, value = option.partition("=")
                options[key] = value
            words = [words[0]] + words[closing + 1:]
        if len(words) < 3:
            continue
        entry = {"URIs": words[1], "Suites": words[2], "Components": " ".join(words[3:])}
        if "signed-by" in options:
            entry["Signed-By"] = options["signed-by"]
        yield entry


def deb822_entries(text):
    for block in text.split("\n\n"):
        fields = {}
        for raw in block.splitlines():
            if raw.startswith("#") or ":" not in raw or raw[:1].isspace():
                continue
            key, _, value = raw.partition(":")
            fields[key.strip()] = value.strip()
        if "deb" in fields.get("Types", "").split() and fields.get("Enabled", "yes") != "no":
            yield fields


def main(codename, paths):
    stanzas = []
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except OSError:
            continue
        entries = deb822_entries(text) if path.endswith(".sources") else one_line_entries(text)
        for entry in entries:
            suites = [s for s in entry.get("Suites", "").split() if of_release(s, codename)]
            if not suites or not entry.get("URIs"):
                continue
            lines = ["Types: deb-src", "URIs: " + entry["URIs"], "Suites: " + " ".join(suites)]
            if entry.get("Components"):
                lines.append("Components: " + entry["Components"])
            if entry.get("Signed-By"):
                lines.append("Signed-By: " + entry["Signed-By"])
            stanzas.append("\n".join(lines))
    print("\n\n".join(stanzas))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
