#!/usr/bin/env python3
"""Writes the 107 character data files assets/DATA/StudentData 0.json .. 106.json.

Run by hand after changing the tables below; the output is committed. The result is the same
on every run (a fixed-seed generator), so a diff shows exactly what changed.

Students 0..100 alternate female (even) and male (odd), except the five who greet aloud, who
have the gender of their voice (VOICE_GENDER); teachers 101..106 lead one class row
each. Six class rows, twelve clubs, a few council members and reporters.
"""
import json
import os
import random
import sys

FAMILY = [
    "山田", "佐藤", "铃木", "高桥", "田中", "渡边", "伊藤", "山本", "中村", "小林",
    "加藤", "吉田", "佐佐木", "山口", "松本", "井上", "木村", "清水", "山崎", "池田",
    "桥本", "阿部", "石川", "山下", "中岛", "石井", "小川", "前田", "冈田", "长谷川",
    "藤田", "后藤", "近藤", "村上", "远藤", "青木", "坂本", "斋藤", "福田", "太田",
    "西村", "藤井", "金子", "冈本", "藤原", "中野", "三浦", "原田", "松田", "竹内",
]
FEMALE = [
    "美咲", "葵", "结衣", "阳菜", "樱", "凛", "七海", "美月", "彩花", "真由",
    "千夏", "遥", "琴音", "爱理", "莉子", "优花", "明日香", "纱希", "舞", "奈奈",
    "杏", "雏子", "若菜", "千寻", "早苗", "薰", "由美", "惠", "春香", "香织",
]
MALE = [
    "翔太", "大辉", "健太", "拓海", "莲", "悠真", "阳斗", "大和", "凉介", "隼人",
    "直树", "和也", "诚", "亮", "优斗", "健一", "秀树", "浩二", "达也", "翼",
    "莲司", "刚", "修", "勇气", "光", "信也", "圭太", "新", "航", "龙之介",
]

STUDENTS = 101
TEACHERS = 6
CLASSES = 6
CLUBS = 12
COUNCIL = {4, 19, 33, 58, 77}
REPORT = {9, 28, 46, 65, 83, 97}
# Students who greet in a gendered voice in the morning and at going home; each must have the
# gender of its voice (0 female, 1 male), whatever the alternation above gives.
VOICE_GENDER = {86: 1, 88: 0, 95: 1, 98: 1, 99: 0}


def pick_accessory(rng, none_value, low, high, chance):
    """Most characters wear nothing; a few wear one of low..high."""
    return rng.randint(low, high) if rng.random() < chance else none_value


def draw_name(rng, taken, female):
    """A family and a given name not taken yet."""
    while True:
        given = rng.choice(FEMALE if female else MALE)
        name = rng.choice(FAMILY) + given
        if name not in taken:
            taken.add(name)
            return name


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "assets", "DATA")
    rng = random.Random(2018)
    names = set()
    class_counts = [0] * CLASSES
    club_counts = [0] * CLUBS
    for i in range(STUDENTS + TEACHERS):
        teacher = i >= STUDENTS
        if teacher:
            gender, class_no = 2, i - STUDENTS
            attend_no = 0  # the teacher stands at the head of the row
            club_no = (i - STUDENTS) * 2
        else:
            gender = i % 2
            class_no = i % CLASSES
            attend_no = class_counts[class_no]
            class_counts[class_no] += 1
            club_no = (i * 5) % CLUBS  # 5 and 12 share no factor: every club gets its share
        club_index = club_counts[club_no]
        club_counts[club_no] += 1
        name = draw_name(rng, names, gender == 0 or (teacher and i % 2 == 0))
        hair = rng.randint(0, 39) if gender == 0 else rng.randint(0, 7)
        if VOICE_GENDER.get(i, gender) != gender:
            # The shared stream has made its draws as before, so every other character keeps
            # its data (the name first drawn stays taken for the same reason); the name and hair that depend on the gender come from a stream of
            # this character's own.
            gender = VOICE_GENDER[i]
            own = random.Random(2018 * 1000 + i)
            name = draw_name(own, names, gender == 0)
            hair = own.randint(0, 39) if gender == 0 else own.randint(0, 7)
        record = {
            "Name": name,
            "StudentNo": i,
            "HairNo": hair,
            "FaceNo": rng.randint(0, 13),
            "ClubNo": club_no,
            "ClubIndex": club_index,
            "GenderNo": gender,
            "meganeno": pick_accessory(rng, 0, 1, 7, 0.4 if teacher else 0.15),
            "hatno": pick_accessory(rng, 8, 9, 20, 0.1),
            "bodyno": pick_accessory(rng, 21, 22, 27, 0.1),
            "HairColor": rng.randint(0, 3) if teacher else rng.randint(0, 14),
            "ClassNo": class_no,
            "AttendNo": attend_no,
            "type": "Council" if i in COUNCIL else "Report" if i in REPORT else "Normal",
        }
        path = os.path.join(out_dir, "StudentData %d.json" % i)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
