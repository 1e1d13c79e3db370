#!/usr/bin/env python3
"""Writes the releases of CHANGELOG.md in the two forms the installed game carries them:

  release_notes.py debian CHANGELOG.md MAINTAINER OUT      a Debian changelog (uncompressed)
  release_notes.py metainfo CHANGELOG.md TEMPLATE OUT      the metainfo, its @RELEASES@ filled

CHANGELOG.md holds one "## VERSION (YYYY-MM-DD)" heading per release, newest first, each
followed by "- " items (an item may go on over indented lines). Anything else is a mistake
and fails with the line named, so a malformed change log never ships.
"""
import datetime
import re
import sys
import textwrap
from xml.sax.saxutils import escape

HEADING = re.compile(r"^## (\d+(?:\.\d+)*) \((\d{4}-\d{2}-\d{2})\)$")


def fail(path, number, why):
    sys.exit(f"{path}:{number}: {why}")


def read_releases(path):
    releases = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if not line.strip() or (line.startswith("# ") and not releases):
                continue
            heading = HEADING.match(line)
            if heading:
                try:
                    date = datetime.date.fromisoformat(heading.group(2))
                except ValueError:
                    fail(path, number, f"no such date {heading.group(2)}")
                releases.append({"version": heading.group(1), "date": date, "items": []})
            elif not releases:
                fail(path, number, 'text before the first "## VERSION (YYYY-MM-DD)" heading')
            elif line.startswith("- "):
                releases[-1]["items"].append(line[2:].strip())
            elif line.startswith("  ") and releases[-1]["items"]:
                releases[-1]["items"][-1] += " " + line.strip()
            else:
                fail(path, number, 'expected "- " and an item, or an indented continuation')
    if not releases:
        sys.exit(f"{path}: no release")
    for release in releases:
        if not release["items"]:
            sys.exit(f"{path}: release {release['version']} lists no change")
    return releases


def debian(releases, maintainer):
    out = []
    for release in releases:
        out.append(f"moonhop ({release['version']}) unstable; urgency=medium\n\n")
        for item in release["items"]:
            out.append(textwrap.fill(item, 78, initial_indent="  * ", subsequent_indent="    ", break_on_hyphens=False) + "\n")
        when = datetime.datetime.combine(release["date"], datetime.time(12), datetime.timezone.utc)
        out.append(f"\n -- {maintainer}  {when.strftime('%a, %d %b %Y %H:%M:%S +0000')}\n\n")
    return "".join(out).rstrip("\n") + "\n"


def metainfo(releases, template):
    lines = []
    for release in releases:
        lines.append(f'    <release version="{release["version"]}" date="{release["date"].isoformat()}">')
        lines.append("      <description>")
        lines.append("        <ul>")
        lines.extend(f"          <li>{escape(item)}</li>" for item in release["items"])
        lines.append("        </ul>")
        lines.append("      </description>")
        lines.append("    </release>")
    if template.count("@RELEASES@") != 1:
        sys.exit("the metainfo template needs exactly one @RELEASES@")
    return template.replace("@RELEASES@", "\n".join(lines))


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("debian", "metainfo"):
        sys.exit(__doc__)
    form, changelog, extra, out_path = sys.argv[1:]
    releases = read_releases(changelog)
    if form == "debian":
        text = debian(releases, extra)
    else:
        with open(extra, encoding="utf-8") as template:
            text = metainfo(releases, template.read())
    with open(out_path, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
