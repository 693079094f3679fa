#!/usr/bin/env python3
"""Write a made-up season of weekly team files of the sample club.

Twelve weekly snapshots of team 4127 "ФК Заречье" from 01.07.2025 to
16.09.2025, starting from the squad of ../old.dat: players leave and arrive
during the season, one changes position, and every week the figures move a
little. Two snapshots are zipped; beside them lie a snapshot of another club
and a broken file, which a season leaves out.

The club, its players and every figure are invented. The output is
deterministic: the same script always writes the same bytes.

Usage:  python3 make_season.py [output-folder]   (default: this folder)
"""

import copy
import datetime
import os
import random
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing left beside the sample files
sys.path.insert(0, os.path.dirname(HERE))
import make_examples as sample  # noqa: E402  the sample club, its players and the file format

SEED = 20250708
FIRST_DAY = datetime.date(2025, 7, 1)
WEEKS = 12

# Weeks (from 1) in which players leave, and those in which newcomers arrive
# (position, age, level).
LEAVERS = {4: ("CM", 2), 7: ("GK", None), 9: ("FW", 4)}
ARRIVALS = {3: ("LM", 20, 55), 6: ("FW", 27, 70), 10: ("GK", 24, 62)}
POSITION_CHANGE_WEEK = 8  # the second central defender moves to left back
ZIPPED = {5: ("week05.zip", "week05.dat"), 11: ("WEEK11.ZIP", "week11.dat")}

OTHER_CLUB_ID = "5310"
OTHER_CLUB_NAME = "ФК Излучина"


def team_file_bytes(team_id, team_name, date, players):
    lines = [
        "1/",
        "=" + date.strftime("%d.%m.%Y") + " 10:00:00",
        "/" + team_id + "/" + team_name + "/Россия/Вторая лига/" + str(len(players)) + "/",
    ]
    for p in sorted(players, key=lambda p: p.shirt):
        lines.append(p.line())
    lines.append("/***/")
    return "".join(l + "\r\n" for l in lines).encode("cp1251")


def new_name(rng, everyone):
    surnames = {p.name.split(" ")[1] for p in everyone}
    while True:
        surname = rng.choice(sample.SURNAMES)
        if surname not in surnames:
            return rng.choice(sample.FIRST_NAMES) + " " + surname


def new_id(rng, everyone):
    ids = {p.pid for p in everyone}
    while True:
        pid = rng.randint(100000, 999999)
        if pid not in ids:
            return pid


def free_shirt(players):
    taken = {p.shirt for p in players}
    return min(n for n in range(1, 100) if n not in taken)


def week_of_play(rng, players):
    """One week: a few skills move, young players up, veterans down."""
    for p in players:
        drift = 1 if p.age <= 22 else (-1 if p.age >= 30 else 0)
        for k in rng.sample(range(24), 3):
            if p.pos != "GK" and k >= 20:
                continue
            step = rng.choice([-1, 0, 1]) + (drift if rng.random() < 0.5 else 0)
            p.skills[k] = sample.clamp(p.skills[k] + step, 20, 99)
        p.season_stats(rng)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    # The squad of ../old.dat, as make_examples.py builds it.
    players, _, _, _ = sample.build(random.Random(sample.SEED))
    rng = random.Random(SEED)
    everyone = list(players)  # all who were ever in the squad: names and ids stay unique

    written = []
    for week in range(1, WEEKS + 1):
        date = FIRST_DAY + datetime.timedelta(days=7 * (week - 1))
        if week > 1:
            week_of_play(rng, players)
        if week in LEAVERS:
            pos, index = LEAVERS[week]
            group = [p for p in players if p.pos == pos]
            leaver = max(group, key=lambda p: p.age) if index is None else group[index]
            players.remove(leaver)
            print("week %d: %s (%s) leaves" % (week, leaver.name, leaver.pos))
        if week in ARRIVALS:
            pos, age, level = ARRIVALS[week]
            newcomer = sample.Player(rng, new_id(rng, everyone), new_name(rng, everyone), pos,
                                     free_shirt(players), age, level)
            newcomer.contract = 2028
            newcomer.salary = newcomer.base_salary()
            everyone.append(newcomer)
            players.append(newcomer)
            print("week %d: %s (%s) arrives" % (week, newcomer.name, newcomer.pos))
        if week == POSITION_CHANGE_WEEK:
            mover = [p for p in players if p.pos == "CD"][1]
            mover.pos = "LD"
            print("week %d: %s moves from CD to LD" % (week, mover.name))

        data = team_file_bytes(sample.TEAM_ID, sample.TEAM_NAME, date, players)
        if week in ZIPPED:
            archive, entry = ZIPPED[week]
            info = zipfile.ZipInfo(entry, date_time=(date.year, date.month, date.day, 10, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with zipfile.ZipFile(os.path.join(out, archive), "w") as z:
                z.writestr(info, data, compresslevel=9)
            written.append(archive)
        else:
            name = "week%02d.dat" % week
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
            written.append(name)

    # A snapshot of another club, saved into the same folder by mistake.
    other = copy.deepcopy(players[:8])
    for k, p in enumerate(other):
        p.pid += 7
        p.name = sample.FIRST_NAMES[k] + " " + sample.SURNAMES[-1 - k]
    with open(os.path.join(out, "izluchina.dat"), "wb") as f:
        f.write(team_file_bytes(OTHER_CLUB_ID, OTHER_CLUB_NAME, FIRST_DAY + datetime.timedelta(days=35), other))

    # A snapshot whose saving broke off: no end line.
    broken = team_file_bytes(sample.TEAM_ID, sample.TEAM_NAME, FIRST_DAY + datetime.timedelta(days=45), players)
    with open(os.path.join(out, "week07-copy.dat"), "wb") as f:
        f.write(broken[: len(broken) // 2])

    print("team %s %s: %d weekly snapshots, %s to %s" % (
        sample.TEAM_ID, sample.TEAM_NAME, WEEKS, FIRST_DAY.strftime("%d.%m.%Y"),
        (FIRST_DAY + datetime.timedelta(days=7 * (WEEKS - 1))).strftime("%d.%m.%Y")))
    print("files: " + ", ".join(written) + "; izluchina.dat (another club), week07-copy.dat (broken)")


if __name__ == "__main__":
    main()
