# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks a Debian copyright file in copyright-format 1.0, as python3-debian reads it.

    copyright_file.py COPYRIGHT format            the format, strictly parsed, with a full text for
                                                  every licence a Files paragraph names
    copyright_file.py COPYRIGHT program           every file under GPL-3+, pointing at Debian's GPL-3
    copyright_file.py COPYRIGHT faces PACKAGE     the holders and licence of the installed PACKAGE's
                                                  own files (its "Files: *"), as its copyright file says

Prints what is wrong and exits with 1; exits with 0 when nothing is.
"""

import re
import sys

from debian.copyright import Copyright, NotMachineReadableError

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def Read(path, strict=True):
    with open(path, encoding="utf-8") as file:
        return Copyright(file, strict=strict)


def Words(text):
    return " ".join(text.split())


def LicenceTexts(copyright):
    texts = {p.license.synopsis: p.license.text for p in copyright.all_license_paragraphs()}
    for paragraph in copyright.all_files_paragraphs():
        if paragraph.license.text:
            texts.setdefault(paragraph.license.synopsis, paragraph.license.text)
    return texts


# Debian's font packages write the Open Font License's name both ways.
def LicenceName(synopsis):
    return re.sub(r"^SIL-", "", synopsis.strip())


def CheckFormat(copyright):
    problems = []
    if copyright.header.format != FORMAT:
        problems.append(f"Format is {copyright.header.format!r}, not {FORMAT!r}")
    texts = LicenceTexts(copyright)
    for paragraph in copyright.all_files_paragraphs():
        if not paragraph.copyright:
            problems.append(f"Files: {' '.join(paragraph.files)} has no Copyright")
        if not texts.get(paragraph.license.synopsis, "").strip():
            problems.append(f"no text for the licence {paragraph.license.synopsis}")
    return problems


def CheckProgram(copyright):
    everything = copyright.find_files_paragraph("*")
    if everything is None or everything.files != ("*",):
        return ["no Files: * paragraph"]
    problems = []
    if everything.license.synopsis != "GPL-3+":
        problems.append(f"Files: * is under {everything.license.synopsis}, not GPL-3+")
    text = Words(LicenceTexts(copyright).get("GPL-3+", ""))
    if "either version 3 of the License, or (at your option) any later version" not in text:
        problems.append("the GPL-3+ text does not say version 3 or any later version")
    if "/usr/share/common-licenses/GPL-3" not in text:
        problems.append("the GPL-3+ text does not point at /usr/share/common-licenses/GPL-3")
    return problems


def CheckFaces(copyright, package):
    theirs = Read(f"/usr/share/doc/{package}/copyright", strict=False)
    own = theirs.find_files_paragraph("*")
    if own is None:
        return [f"{package}'s copyright file has no Files: * paragraph"]
    ours = Words(copyright.dump())
    problems = []
    if not re.search(rf"(?<![\w.+-]){re.escape(package)}(?![\w.+-])", ours):
        problems.append(f"{package} is not named")
    for holder in own.copyright.splitlines():
        if Words(holder) and Words(holder) not in ours:
            problems.append(f"the holder {Words(holder)!r} of {package} is missing")
    licence = LicenceName(own.license.synopsis)
    text = LicenceTexts(copyright).get(licence, "")
    if not text.strip():
        problems.append(f"no text for {package}'s licence {licence}")
    return problems


def main(path, what, *arguments):
    try:
        copyright = Read(path)
    except (NotMachineReadableError, ValueError) as error:
        print(f"{path}: {error}")
        return 1
    checks = {"format": CheckFormat, "program": CheckProgram, "faces": CheckFaces}
    problems = checks[what](copyright, *arguments)
    for problem in problems:
        print(f"{path}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
