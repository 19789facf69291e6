#!/usr/bin/env python3
"""Builds data/DEMO/traffic.txt: monitored lines (TAPR form) of a made-up
neighbourhood of stations around 38.9N 94.6W (the Kansas City area).
Every call sign is invented. Deterministic: the same file every run.

  tools/simtnc/make_demo.py > data/DEMO/traffic.txt
"""
import math
import random

rnd = random.Random(860)
DAY = 25          # day of month in the time stamps
T0 = 14 * 3600    # the recording starts 14:00:00 UTC
LENGTH = 1500     # seconds of traffic


def lat_text(lat, amb=0):
    d = int(lat)
    m = (lat - d) * 60
    s = "%02d%05.2f" % (d, m)
    return s + "N"


def lon_text(lon):  # west positive
    d = int(lon)
    m = (lon - d) * 60
    return "%03d%05.2f" % (d, m) + "W"


def stamp(t, kind="z"):
    t = T0 + int(t)
    h, m, s = t // 3600 % 24, t // 60 % 60, t % 60
    if kind == "h":
        return "%02d%02d%02dh" % (h, m, s)
    if kind == "/":  # local (UTC-5 in December: CDT is not in force)
        lh = (h - 6) % 24
        return "%02d%02d%02d/" % (DAY, lh, m)
    return "%02d%02d%02dz" % (DAY, h, m)


def b91(v, n):
    out = []
    for _ in range(n):
        out.append(chr(v % 91 + 33))
        v //= 91
    return "".join(reversed(out))


def compressed(lat, lon, table, code, cs=None, t_byte=0x20 | 2):
    y = int(380926 * (90 - lat))
    x = int(190463 * (180 - lon))
    body = table + b91(y, 4) + b91(x, 4) + code
    if cs is None:
        return body + "  " + chr(t_byte + 33)
    c, s = cs
    return body + chr(c + 33) + chr(s + 33) + chr(t_byte + 33)


def cs_course_speed(course, knots):
    return (course // 4, int(round(math.log(knots + 1) / math.log(1.08))))


def zor_e(lat, lon, course, knots, code, table, msg_std, text):
    """Destination and information field of a Zor-E report (west, north, lon < 100)."""
    ltxt = "%02d%02d%02d" % (int(lat), int((lat - int(lat)) * 60), round(((lat - int(lat)) * 60 % 1) * 100) % 100)
    dest = ""
    for i, ch in enumerate(ltxt):
        if i < 3:
            bit = (msg_std >> (2 - i)) & 1  # standard message bits: 1 = P..Y
        elif i == 3:
            bit = 1  # north
        elif i == 4:
            bit = 0  # no longitude offset
        else:
            bit = 1  # west
        dest += chr(ord("P") + int(ch)) if bit else ch
    d = int(lon)
    m = int((lon - d) * 60)
    h = int(((lon - d) * 60 - m) * 100) % 100
    h = min(max(h, 4), 98)  # hundredths 0-3 and 99 would be control characters on the air
    if course % 100 < 4:
        course += 4
    info = chr(d + 28)
    info += chr(m + 88) if m < 10 else chr(m + 28)
    info += chr(h + 28)
    sp = knots // 10
    info += chr(sp + 28 + (80 if sp + 28 < 32 else 0))
    dc = (knots % 10) * 10 + course // 100 + 28
    info += chr(dc + 4 if dc < 32 else dc)  # hundreds of course + 4: the printable alternative
    info += chr(course % 100 + 28)
    info += code + table
    return dest, info + text


def alt_chars(metres):
    """The Zor-E altitude: metres above a base 10000 m below sea level."""
    v = metres + 10000
    return b91(v, 3) + "}"


def hex4(v):
    return "%04X" % (v & 0xFFFF)


# ---------------------------------------------------------------- stations
# (call, role, lat, lon(west), symbol table, code, comment)
S = {}


def st(call, role, lat, lon, table="/", code="-", comment="", dest="QXT860"):
    S[call] = dict(call=call, role=role, lat=lat, lon=lon, table=table, code=code, comment=comment, dest=dest)


st("KC0TYQ-3", "digi", 38.9912, 94.6127, "S", "#", "Shawnee digi W2", dest="BEACON")
st("KF0RLM-1", "digi", 38.8236, 94.4315, "/", "#", "Raymore fill-in", dest="BEACON")
st("WA0ZXQ-10", "igate", 38.9410, 94.6790, "I", "&", "Overland Park RX IGate", dest="QXT852")
st("KE0ZKP", "home", 38.9667, 94.6170, "/", "-", "PHG2360/Merriam QTH")
st("N0VTQ", "home", 38.8815, 94.8190, "/", "-", "Olathe, 2m/70cm")
st("WB0YQT", "home", 39.0420, 94.5830, "/", "-", "Westport shack")
st("KD0WUX", "home", 38.8470, 94.5560, "/", "y", "Grandview yagi")
st("AC0QJ", "home", 38.9985, 94.4390, "/", "-", "Raytown")
st("KB0XNZ", "home", 38.9160, 94.3820, "/", "-", "Lee's Summit")
st("N0ZRJ", "home", 39.0600, 94.7800, "/", "-", "Wyandotte Co.")
st("KF0JTW-9", "mobile", 38.9300, 94.6600, "/", ">", "")
st("KC0VYS-7", "mobile", 38.9900, 94.5200, "/", "[", "")
st("W0XQK-9", "mobile", 38.8800, 94.7000, "/", "k", "")
st("KE0PLW-9", "mobile", 39.0300, 94.6500, "/", ">", "")
st("KD0TZN-5", "mobile", 38.9600, 94.7400, "/", "v", "")
st("AB0XY-9", "cmobile", 38.9100, 94.5500, "/", ">", "")
st("KF0MQW-12", "cmobile", 38.8600, 94.6300, "/", "<", "")
st("N0JXZ", "cfixed", 38.9500, 94.4800, "a", "#", "overlay digit 0 home digi")
st("KC0ZWL", "wx2k", 38.9050, 94.6550, "/", "_", "Ultimeter 2000")
st("KE0VQR", "wxpeet", 39.0150, 94.5500, "/", "_", "Peet Bros")
st("K0QZT", "wxu2", 38.8350, 94.7500, "/", "_", "Ultimeter II")
st("WA0ZXQ-13", "wxfmt", 38.9410, 94.6790, "/", "_", "Davis VP2")
st("KD0RVX", "grid", 38.8900, 94.6000, "/", "-", "")
st("KF0TQZ", "gridst", 39.0700, 94.4700, "/", "-", "")
st("N0WYQ", "net", 38.9250, 94.6950, "/", "a", "EOC net control", dest="QXT860")
st("KB0ZRT", "dx", 39.0000, 94.7000, "/", "-", "DX cluster node")
st("KE0XJM-11", "tlm", 38.8700, 94.5000, "/", "-", "Solar repeater site")
st("KC0TYQ", "home", 38.9895, 94.6140, "/", "-", "Shawnee")
st("AD0ZQ", "home", 38.7900, 94.6900, "/", "-", "Stilwell farm")
st("KF0ZXV-9", "mice_old", 38.9800, 94.5900, "/", "j", "")
st("W0QJZ", "home", 39.0850, 94.6300, "/", "-", "Parkville via link")
st("KD0YXW-9", "mice_d7", 38.9400, 94.5800, "/", "[", "")

DIGIS = ["KC0TYQ-3", "KF0RLM-1"]


def path(direct=False, hops=2):
    if direct:
        return "WIDE1-1,WIDE2-1" if hops == 2 else "WIDE2-2"
    d = rnd.choice(DIGIS)
    if rnd.random() < 0.5:
        return d + "*,WIDE2-1"
    return "WIDE1-1," + d + "*,WIDE2-1" if rnd.random() < 0.3 else d + "*,WIDE2-2"


events = []


def emit(t, sender, dest, pth, info):
    line = sender + ">" + dest + ("," + pth if pth else "") + ":" + info
    events.append((t, line))


def pos_plain(s, t, kind):
    lt, ln = lat_text(s["lat"]), lon_text(s["lon"])
    body = lt + s["table"] + ln + s["code"] + s["comment"]
    if kind == "!":
        return "!" + body
    if kind == "=":
        return "=" + body
    if kind == "/":
        return "/" + stamp(t) + body
    if kind == "@":
        return "@" + stamp(t) + body
    if kind == "@h":
        return "@" + stamp(t, "h") + body
    if kind == "/l":
        return "/" + stamp(t, "/") + body
    raise ValueError(kind)


def every(period, jitter=0.2, start=None):
    t = rnd.uniform(0, period) if start is None else start
    while t < LENGTH:
        yield t
        t += period * rnd.uniform(1 - jitter, 1 + jitter)


# Fixed stations: positions in the plain forms, statuses now and then.
forms = ["!", "=", "/", "@", "@h", "/l"]
for i, call in enumerate([c for c, s in S.items() if s["role"] == "home"]):
    s = S[call]
    form = forms[i % len(forms)]
    for t in every(420):
        emit(t, call, s["dest"], path(direct=rnd.random() < 0.3), pos_plain(s, t, form))
    for t in every(600, start=rnd.uniform(30, 300)):
        emit(t, call, s["dest"], path(), ">" + rnd.choice([
            "Monitoring.146.520", "On the air til 22z", "QRV 147.330 rptr", "Listening;2m FM",
            "Working nets tonight", "QRT for dinner", "Fldigi on 40m too"]))

# Digipeaters: ID beacons with text before the position, and TNC IDs.
for call in DIGIS:
    s = S[call]
    for t in every(300):
        emit(t, call, "BEACON", "", "Digi " + call.split("-")[0] + " !" + lat_text(s["lat"]) + s["table"]
             + lon_text(s["lon"]) + s["code"] + "PHG5660/" + s["comment"])
    for t in every(600, start=rnd.uniform(100, 400)):
        emit(t, call, "ID", "", call.split("-")[0] + "/R WIDE2-2/D " + call.split("-")[0] + "-1/B")

# IGate: position and its capability line.
s = S["WA0ZXQ-10"]
for t in every(600):
    emit(t, "WA0ZXQ-10", s["dest"], "WIDE2-1", pos_plain(s, t, "!"))
for t in every(700, start=200):
    emit(t, "WA0ZXQ-10", s["dest"], "WIDE2-1", "<IGATE,MSG_CNT=%d,LOC_CNT=%d" % (rnd.randint(5, 30), rnd.randint(20, 40)))


# Mobiles in compressed form moving along a line.
def moving(s, t, heading, knots):
    d = knots * 1.15078 / 3600 * t  # miles
    lat = s["lat"] + d * math.cos(math.radians(heading)) / 69.0
    lon = s["lon"] - d * math.sin(math.radians(heading)) / (69.0 * math.cos(math.radians(lat)))
    return lat, lon


for call, heading, knots in [("AB0XY-9", 40, 35), ("KF0MQW-12", 300, 25)]:
    s = S[call]
    for j, t in enumerate(every(90, 0.3)):
        lat, lon = moving(s, t, heading, knots)
        kind = "!" if j % 3 else "="
        info = kind + compressed(lat, lon, "/", s["code"], cs_course_speed(heading, knots)) + (
            "Commuting" if call.startswith("AB0") else "")
        if j % 4 == 3:
            info = "@" + stamp(t) + compressed(lat, lon, "/", s["code"], cs_course_speed(heading, knots))
        emit(t, call, "QXT860", path(), info)
# A compressed fixed station with an overlay table and a range, and one with
# a GGA fix from a tracker (the altitude in c/s).
s = S["N0JXZ"]
for t in every(500):
    emit(t, "N0JXZ", "QXT860", path(), "!" + compressed(s["lat"], s["lon"], "a", "#", (90, 20), 0x20 | 2) + s["comment"])
for t in every(650, start=300):
    alt = int(round(math.log(1020) / math.log(1.0023)))  # the decoder's altitude base
    emit(t, "KD0TZN-5", "QXT860", path(), "=" + compressed(38.9600 + t / 90000.0, 94.7400, "/", "v",
                                                           (alt // 91, alt % 91), 0x20 | 0x10 | 4))

# Zor-E mobiles: plain, TH-D7, D700 with altitude, the old form, telemetry.
mice = [("KF0JTW-9", "`", 70, 42, 1, "", " Heading to the hamfest"),
        ("KC0VYS-7", "`", 180, 28, 0, ">", "Kenwood handheld"),
        ("W0XQK-9", "`", 250, 55, 1, "]", "alt"),
        ("KE0PLW-9", "`", 10, 0, 2, "", " Parked at the mall"),
        ("KF0ZXV-9", "'", 120, 17, 1, "", " old tracker"),
        ("KD0YXW-9", "`", 300, 33, 1, "'", "tlm")]
for call, kind, heading, knots, msg, pre, text in mice:
    s = S[call]
    for j, t in enumerate(every(120, 0.3)):
        lat, lon = moving(s, t, heading, knots)
        course = heading if knots else 0
        if pre == "]":
            tail = "]" + alt_chars(270 + j) + "=D700 mobile"
        elif pre == ">":
            tail = ">" + text
        elif pre == "'":
            tail = "'" + "".join("%02X" % v for v in (j * 7 % 256, 120 + j % 9, 33, 200, 5)) + " tlm mobile"
        else:
            tail = text
        dest, info = zor_e(lat, lon, course, knots, s["code"], s["table"], 0b111 - msg, tail)
        emit(t, call, dest, path(), kind + info)

# Weather stations.
s = S["KC0ZWL"]  # Ultimeter 2000 data-logger record "!!", and its position
for t in every(600, start=rnd.uniform(1, 20)):  # positions before the raw records
    emit(t, "KC0ZWL", "QXT860", path(), "!" + lat_text(s["lat"]) + "/" + lon_text(s["lon"]) + "_" + s["comment"])
for j, t in enumerate(every(150, start=60)):
    fields = [80 + j * 3, 180 + j % 7, 725 + j, 123 + j // 4, 10100 - j, 0, 550 + j % 20, 0, 0, 0]
    emit(t, "KC0ZWL", "WX", path(), "!!" + "".join(hex4(v) for v in fields))
s = S["KE0VQR"]  # Peet Bros "$ULTW" record
for t in every(600, start=rnd.uniform(1, 20)):
    emit(t, "KE0VQR", "QXT860", path(), "=" + lat_text(s["lat"]) + "/" + lon_text(s["lon"]) + "_" + s["comment"])
for j, t in enumerate(every(180, start=90)):
    fields = [95 + j, 200 + j % 5, 690 - j, 340 + j // 3, 10110 + j, 0, 0, 0, 620 - j, 0, 0]
    emit(t, "KE0VQR", "WX", path(), "$ULTW" + "".join(hex4(v) for v in fields))
s = S["K0QZT"]  # Ultimeter II "#" record
for t in every(600, start=rnd.uniform(1, 20)):
    emit(t, "K0QZT", "QXT860", path(), "!" + lat_text(s["lat"]) + "/" + lon_text(s["lon"]) + "_" + s["comment"])
for j, t in enumerate(every(200, start=120)):
    emit(t, "K0QZT", "WX", path(), "#%X%02X%02X0000%04X" % (12 - j % 3, 10 + j % 6, 128 - j % 4, 15 + j // 5))
s = S["WA0ZXQ-13"]  # formatted weather: positioned and positionless
for t in every(300, start=rnd.uniform(1, 20)):
    w = "%03d/%03dg%03dt%03dr000p012P012h%02db%05d" % (rnd.choice([200, 210, 220]), rnd.randint(3, 9),
                                                     rnd.randint(10, 16), rnd.randint(40, 44), rnd.randint(60, 70),
                                                     rnd.randint(10120, 10140))
    emit(t, "WA0ZXQ-13", "QXT852", "WIDE2-1", "@" + stamp(t) + lat_text(s["lat"]) + "/" + lon_text(s["lon"]) + "_" + w + "vVP2")
for t in every(300, start=150):
    tt = T0 + int(t)
    emit(t, "WA0ZXQ-13", "QXT852", "WIDE2-1", "_12%02d%02d%02dc%03ds%03dg%03dt%03dr000p012P012h%02db%05d" % (
        DAY, tt // 3600 % 24, tt // 60 % 60, 210, 5, 12, 42, 66, 10131))

# Grid-square stations: "[" report and the status form.
for t in every(400):
    emit(t, "KD0RVX", "QXT860", path(), "[EM28QV] Portable on the hill")
for t in every(450):
    emit(t, "KF0TQZ", "QXT860", path(), ">EM29SB/- Home station")

# Net control: objects, an item, a kill, bulletins.
s = S["N0WYQ"]
for t in every(480):
    emit(t, "N0WYQ", "QXT860", path(), "=" + lat_text(s["lat"]) + "/" + lon_text(s["lon"]) + "a" + s["comment"])
objects = [("NETCTL", 38.9250, 94.6950, "/", "c", "Net control 147.330+ T151.4"),
           ("HAMFEST", 38.8890, 94.6880, "/", "E", "Sat 8am-noon fairgrounds"),
           ("WX-SPOT", 38.9700, 94.5200, "\\", "'", "Spotter staging area")]
for name, la, lo, tb, cd, cm in objects:
    for t in every(360):
        emit(t, "N0WYQ", "QXT860", path(), ";" + name.ljust(9) + "*" + stamp(t) + lat_text(la) + tb + lon_text(lo) + cd + cm)
for t in every(400, start=50):
    emit(t, "N0WYQ", "QXT860", path(), ")AID1!" + lat_text(38.9010) + "/" + lon_text(94.6655) + "+First aid tent")
emit(LENGTH - 60, "N0WYQ", "QXT860", path(), ";WX-SPOT  _" + stamp(LENGTH - 60) + lat_text(38.9700) + "\\" + lon_text(94.5200) + "'Stood down")
for t in every(500, start=20):
    emit(t, "N0WYQ", "QXT860", path(), ":BLN1     :ARES net tonight 8pm CST on 147.330+")
for t in every(700, start=250):
    emit(t, "N0WYQ", "QXT860", path(), ":BLN2WX   :Spotters stand by, storms west of Lawrence")
for t in every(800, start=400):
    emit(t, "KE0ZKP", "QXT860", path(), ":BLNA     :Club meeting Thursday 7pm library")

# Messages between stations, with numbers and the answers.
pairs = [("KE0ZKP", "N0VTQ", "Are you going to the hamfest?"), ("N0VTQ", "KE0ZKP", "Yes, see you at 8"),
         ("AC0QJ", "KB0XNZ", "Lunch at noon?"), ("KB0XNZ", "AC0QJ", "Sounds good"),
         ("WB0YQT", "N0WYQ", "Checking in to the net"), ("KF0JTW-9", "KD0WUX", "ETA 15 minutes"),
         ("KD0WUX", "KF0JTW-9", "Roger, door is open"), ("N0ZRJ", "WB0YQT", "Need help with the antenna sat")]
for k, (frm, to, text) in enumerate(pairs):
    t = 100 + k * 160 + rnd.uniform(0, 40)
    num = 10 + k * 3
    emit(t, frm, "QXT860", path(), ":" + to.ljust(9) + ":" + text + "{%02d" % num)
    emit(t + 31, frm, "QXT860", path(), ":" + to.ljust(9) + ":" + text + "{%02d" % num)  # a repeat
    emit(t + 45, to, "QXT860", path(), ":" + frm.ljust(9) + ":ack%02d" % num)
# Messages to whoever runs the demo (the simulator fills in MYCALL).
emit(240, "N0WYQ", "QXT860", path(), ":%MYCALL%:Welcome to the demo net, please ack{41")
emit(900, "KE0ZKP", "QXT860", path(), ":%MYCALL%:Are you coming Thursday?{42")
emit(1000, "N0WYQ", "QXT860", path(), "?QXTO?")

# DX spots from the cluster node.
spots = [("14025.0", "JA1QXZ", "PM95 cw 599"), ("7074.0", "VK3QZY", "FT8 -12"), ("21295.0", "ZL2QXR", "RF72 ssb 57"),
         ("3573.0", "VE3QZX", "FN03 ft8"), ("14205.0", "EA8QXY", "IOTA AF-004 ssb"), ("28074.0", "LU5QZT", "GF05 FT8")]
for k, t in enumerate(every(240, start=80)):
    f, call, cm = spots[k % len(spots)]
    tt = T0 + int(t)
    spot = "DX de " + "KB0ZRT:".ljust(11) + f.rjust(7) + "  " + call.ljust(13) + cm.ljust(30) + "%02d%02dZ" % (
        tt // 3600 % 24, tt // 60 % 60)
    emit(t, "KB0ZRT", "DX", "", spot)

# Telemetry with its definitions.
s = S["KE0XJM-11"]
for t in every(600):
    emit(t, "KE0XJM-11", "QXT860", path(), "!" + lat_text(s["lat"]) + "/" + lon_text(s["lon"]) + "r" + s["comment"])
for j, t in enumerate(every(150, start=40)):
    emit(t, "KE0XJM-11", "QXT860", path(), "T#%03d,%03d,%03d,%03d,%03d,%03d,%s" % (
        j + 1, 128 + j % 9, 70 - j % 4, 40 + j, 200, 12 + j % 3, "0110100" + str(j % 2)))
for t in every(900, start=10):
    emit(t, "KE0XJM-11", "QXT860", path(), ":KE0XJM-11:PARM.Battery,Temp,Solar,RX,TX,Door,Fan,Heat,Lamp")
    emit(t + 7, "KE0XJM-11", "QXT860", path(), ":KE0XJM-11:UNIT.Volts,Deg.F,Amps,Hits,Hits,Open,On,On,On")
    emit(t + 14, "KE0XJM-11", "QXT860", path(), ":KE0XJM-11:EQNS.0,0.1,0,0,1,-40,0,0.05,0,0,1,0,0,1,0")

# Older timestamps, a killed item and statuses with a time stamp.
for t in every(700, start=333):
    emit(t, "W0QJZ", "QXT860", path(), ">" + stamp(t) + "Linked via 443.625")


# ------------------------------------------------------------------ output
def check(line):
    assert len(line) <= 165 and all(32 <= ord(c) < 127 for c in line), repr(line)
    gt = line.find(">", 3)
    assert 3 <= gt <= 10, line
    assert line.find(":", 6) >= 6, line
    info = line[line.find(":", 6) + 1:]
    # A status whose 10th character is a blank reads as a grid-square status.
    if info[0] == ">" and len(info) >= 10 and info[9] == " ":
        assert info[7] in "/\\", line
    # A "!" in the first 39 characters followed 5 later by "." is a position.
    bang = info.find("!")
    if info[0] not in "!=/@;)" and 0 <= bang < 39 and info[bang + 5:bang + 6] == ".":
        assert info.startswith("Digi "), line


events.sort(key=lambda e: e[0])
# The same sender and report type twice within 8 seconds would read as a
# duplicate; push such a line back a little.
fixed = []
for t, line in events:
    for pt, pl in reversed(fixed[-6:]):
        if pl.split(">")[0] == line.split(">")[0] and pl.split(":", 1)[1][:1] == line.split(":", 1)[1][:1] and t - pt < 9:
            t = pt + 9
    fixed.append((t, line))
fixed.sort(key=lambda e: e[0])

print("# Demo traffic for simtnc --replay: a made-up neighbourhood of stations around")
print("# 38.9N 94.6W (Kansas City). All call signs are invented. Monitored lines in TAPR")
print("# form; \"#delay S\" is the pause before the next line, %MYCALL% the simulator's")
print("# MYCALL padded to 9 characters. Built by tools/simtnc/make_demo.py.")
last = 0.0
for t, line in fixed:
    check(line)
    print("#delay %.1f" % max(0.1, t - last))
    print(line)
    last = t
