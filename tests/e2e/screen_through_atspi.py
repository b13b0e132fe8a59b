"""Reads the main window's screen area through AT-SPI each time the speech log
shows a new printed text being spoken (the program is then waiting for it),
until the first INPUT dialog is up; then reads it once more there."""
import sys
import time

import pyatspi

LOG = sys.argv[1]
QUESTION = "1 =obrazec, 2 =těleso"


def find(node, test, depth=0):
    if node is None or depth > 12:
        return None
    try:
        if test(node):
            return node
        for child in node:
            found = find(child, test, depth + 1)
            if found is not None:
                return found
    except Exception:  # a node that went away meanwhile
        return None
    return None


def application():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "geometrie":
                return app
        time.sleep(0.1)
    sys.exit("the program is not on the accessibility bus")


def screen_text(app):
    area = find(app, lambda n: n.getRoleName() == "text" and "Basicu" in n.name)
    if area is None:
        return None
    text = area.queryText()
    return text.getText(0, text.characterCount)


def spoken_lines():
    try:
        with open(LOG, encoding="utf-8") as log:
            # ms, operation, the program's text and, where it differs, the engine's
            return [line.rstrip("\n").split("\t") for line in log]
    except FileNotFoundError:
        return []


def screen_caret_row(app):
    area = find(app, lambda n: n.getRoleName() == "text" and "Basicu" in n.name)
    text = area.queryText()
    whole = text.getText(0, text.characterCount)
    return whole[: text.caretOffset].count("\n"), whole.split("\n")


def described(node):
    return [node.description] + [described_child for child in node
                                 for described_child in described(child)]


def checkable_items(app):
    found = []

    def walk(node, depth=0):
        if node is None or depth > 12:
            return
        # Qt's bridge has no check menu item role: checkable items come as check boxes.
        if node.getRoleName() in ("check menu item", "menu item", "radio menu item",
                                  "check box"):
            states = node.getState()
            found.append((node.name, node.getRoleName(),
                          states.contains(pyatspi.STATE_CHECKABLE)))
        for child in node:
            walk(child, depth + 1)

    walk(app)
    return found


def input_dialog(app):
    return find(app, lambda n: n.getRoleName() == "dialog" and n.name == "Vlož data")


app = application()
checked = 0
seen = 0
deadline = time.time() + 60
while time.time() < deadline:
    lines = spoken_lines()
    for fields in lines[seen:]:
        if len(fields) >= 3 and fields[1] == "SpeakAndWait" and fields[2].strip():
            # Read while the program still waits for this text to be spoken.
            # Rows are 80 characters: a longer text goes on in the next row.
            text = screen_text(app)
            if text is None or fields[2].strip() not in text.replace("\n", ""):
                sys.exit(f"while '{fields[2]}' was spoken the screen area held: {text!r}")
            checked += 1
    seen = len(lines)
    if input_dialog(app) is not None:
        text = screen_text(app)
        if text is None or QUESTION not in text:
            sys.exit(f"at the first INPUT the screen area held: {text!r}")
        dialog = input_dialog(app)
        if not any(QUESTION in d for d in described(dialog)):
            sys.exit(f"the input dialog's descriptions lack the question: {described(dialog)}")
        caret, rows = screen_caret_row(app)
        # The program prints the question and then a line holding one blank
        # (shown trimmed): the caret stands on the row after that one.
        question_row = next(i for i, row in enumerate(rows) if QUESTION in row)
        if caret != question_row + 2 or any(row.strip() for row in rows[caret:]):
            sys.exit(f"the caret is on row {caret}, the question on row {question_row}: {rows[:7]}")
        braille = [item for item in checkable_items(app) if item[0] == "Braillská klávesnice"]
        # Qt's bridge never sets the checkable state: the check box role is
        # what tells a screen reader that the item has an on and an off.
        if not braille or not (braille[0][2] or braille[0][1] in ("check box", "check menu item")):
            sys.exit(f"the Braille keyboard item is not checkable: {checkable_items(app)}")
        print(f"{checked} printed texts found while spoken; at the INPUT the question in the"
              f" description, the caret on row {caret}, {braille[0]}")
        sys.exit(0 if checked > 0 else "no printed text was checked while spoken")
    time.sleep(0.05)
sys.exit("the first INPUT never came")
