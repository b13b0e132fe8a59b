#!/usr/bin/python3
"""Sets the program's speech log beside Orca's debug log and counts, for the
stretch of a run: texts both said, texts left to Orca that it did not say, our
own key echoes, and Orca's reading of the main window between answers.

    beside_orca_report.py SPEECH_LOG ORCA_LOG PROGRAM_START_EPOCH
Prints one "key value" line per figure and the texts behind them.
"""
import datetime
import re
import sys

WINDOW_S = 3.0  # texts said within this much of each other are the same saying


def plain(text):
    return re.sub(r"[\W_]+", " ", text.lower(), flags=re.UNICODE).strip()


def ours(path, start):
    entries = []
    with open(path, encoding="utf-8") as log:
        for line in log:
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 3:
                entries.append((start + int(fields[0]) / 1000.0, fields[1], fields[2]))
    return entries


def orca(path, day):
    said = []
    pattern = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'")
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            match = pattern.match(line)
            if match:
                hours, minutes, seconds, text = match.groups()
                at = day + int(hours) * 3600 + int(minutes) * 60 + float(seconds)
                said.append((at, text))
    return said


def near(at, text, others):
    """Said by the other side too: a text holding this one, or held in it, or
    (for a control, said with its state in other words) starting alike."""
    words = plain(text)
    if not words:
        return False
    for when, other in others:
        theirs = plain(other)
        if abs(at - when) > WINDOW_S or not theirs:
            continue
        if words in theirs or theirs in words or theirs.split()[:2] == words.split()[:2]:
            return True
    return False


def main():
    speech_log, orca_log, start = sys.argv[1], sys.argv[2], float(sys.argv[3])
    local = datetime.datetime.fromtimestamp(start)
    day = datetime.datetime(local.year, local.month, local.day).timestamp()
    mine = ours(speech_log, start)
    theirs = orca(orca_log, day)
    spoken = [(at, text) for at, op, text in mine
              if op in ("SpeakAndWait", "SpeakAsync", "SpeakCharacter", "Message") and text.strip()]
    left = [(at, text) for at, op, text in mine if op == "ScreenReader" and text.strip()]
    characters = [text for at, op, text in mine if op == "SpeakCharacter"]
    both = [text for at, text in spoken if near(at, text, theirs)]
    neither = [text for at, text in left if not near(at, text, theirs)]
    first_answer = next((at for at, op, text in mine if op == "ScreenReaderCharacter"), None)
    run_end = next((at for at, op, text in mine if text == "hotovo"), None)
    frames = [text for at, text in theirs
              if first_answer and run_end and first_answer < at < run_end and "frame" in text]
    print(f"ours_spoken {len(spoken)}")
    print(f"left_to_orca {len(left)}")
    print(f"orca_said {len(theirs)}")
    print(f"both {len(both)}")
    print(f"neither {len(neither)}")
    print(f"our_character_speech {len(characters)}")  # a chord's previews, beside a screen reader
    print(f"frames_during_run {len(frames)}")
    for name, texts in (("both", both), ("neither", neither), ("frame", frames)):
        for text in texts:
            print(f"  {name}: {text}")


if __name__ == "__main__":
    main()
