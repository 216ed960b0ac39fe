"""The daily check-in and daily task dialogs: Images/DailyCheckIn and Images/DailyTask
(docs/art-screens.md lists the frames). The day panels, the title ribbons and the
taken tick come from make_sheets.py; this script draws the rest.

    python3 assets/artgen/make_daily_art.py
"""

import toyobjects as o
from toykit import (BLUE, CREAM_EDGE, GEM, GOLD, GREEN, OUTLINE, RED, Svg, dark, light,
                    repo_path)

GREY = "#B9ADA2"


def frame(sheet, name, svg):
    svg.save(repo_path("assets", "sheets", sheet, name + ".svg"))


def gift(s, cx, cy, r, colour=RED):
    """A small wrapped present: box, lid, ribbon and bow."""
    s.rect(cx - r, cy - r * 0.35, 2 * r, r * 1.2, r * 0.22, fill=s.ball(colour), sw=3.5)
    s.rect(cx - r * 1.15, cy - r * 0.75, 2.3 * r, r * 0.5, r * 0.18, fill=s.ball(light(colour, 0.15)),
           sw=3.5)
    s.rect(cx - r * 0.18, cy - r * 0.75, r * 0.36, r * 1.6, 3, fill=GOLD, sw=3)
    s.path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (
        cx, cy - r * 0.75, cx - r * 0.9, cy - r * 1.5, cx - r * 0.6, cy - r * 0.75,
        cx - r * 0.3, cy - r * 0.75, cx, cy - r * 0.75), fill=GOLD, sw=3)
    s.path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (
        cx, cy - r * 0.75, cx + r * 0.9, cy - r * 1.5, cx + r * 0.6, cy - r * 0.75,
        cx + r * 0.3, cy - r * 0.75, cx, cy - r * 0.75), fill=GOLD, sw=3)


def moon(s, cx, cy, r):
    """A crescent moon opening to the right."""
    s.path("M%g %g A%g %g 0 1 0 %g %g A%g %g 0 0 1 %g %g Z" % (
        cx + r * 0.35, cy - r * 0.94, r, r, cx + r * 0.35, cy + r * 0.94, r * 0.8, r * 0.8,
        cx + r * 0.35, cy - r * 0.94), fill=s.ball(GOLD), sw=3.5)


def arrow(s, x, y, size, colour="#FFFFFF"):
    """A chunky right-pointing arrow with its tip at (x + size, y)."""
    d = "M%g %g L%g %g L%g %g L%g %g L%g %g L%g %g L%g %g Z" % (
        x, y - size * 0.2, x + size * 0.5, y - size * 0.2, x + size * 0.5, y - size * 0.5,
        x + size, y, x + size * 0.5, y + size * 0.5, x + size * 0.5, y + size * 0.2, x,
        y + size * 0.2)
    s.path(d, fill=colour, sw=3.5)


# ---------------------------------------------------------------- check-in
def checkin():
    # Today's marker: a red "Today" tag where the day's name stands.
    s = Svg(116, 48)
    s.rect(6, 8, 104, 36, 18, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(6, 4, 104, 36, 18, fill=s.ball(RED, 0.3, 0.2, 1.0), sw=4)
    s.gloss("M22 13 L70 13", width=4, alpha=0.55)
    s.text(58, 31, "Today", 24, sw=5)
    frame("DailyCheckIn", "ui_qiandao_day", s)

    # The take button, and its look once today's reward is taken.
    s = Svg(280, 104)
    s.button_pill(6, 6, 268, 84, GREEN)
    gift(s, 62, 52, 22)
    s.text(170, 63, "Claim!", 40, sw=8)
    frame("DailyCheckIn", "qiandao_anniu_lingqu", s)
    s = Svg(280, 104)
    s.button_pill(6, 6, 268, 84, GREY)
    moon(s, 58, 48, 20)
    s.text(166, 61, "Tomorrow", 34, fill="#F4EEE8", sw=7)
    frame("DailyCheckIn", "qiandao_anniu_mingtian", s)

    # The glow around today's panel: a golden ring for nine-slicing (34 px insets),
    # clear in the middle so the day shows through.
    s = Svg(120, 120)
    for (inset, width, alpha) in ((10, 18, 0.25), (12, 10, 0.45), (14, 5, 0.95)):
        s.rect(inset, inset, 120 - 2 * inset, 120 - 2 * inset, 28 - inset / 2, fill="none",
               stroke=GOLD, sw=width, extra='opacity="%g"' % alpha)
    s.rect(14, 14, 92, 92, 21, fill="none", stroke="#FFFFFF", sw=2, extra='opacity="0.9"')
    for (x, y, r) in ((16, 16, 9), (104, 18, 7), (102, 104, 9), (18, 100, 6)):
        s.sparkle(x, y, r, colour="#FFFBE0")
    frame("DailyCheckIn", "qiandao_guang", s)

    # Rays behind the seventh day's prize.
    s = Svg(180, 180)
    s.circle(90, 90, 86, fill=s.glow("#FFE9A0", 0.9), stroke=None)
    for i in range(12):
        s.group("rotate(%d 90 90)" % (i * 30),
                lambda t: t.path("M84 90 L90 6 L96 90 Z", fill="#FFF4C4", stroke=None,
                                 extra='opacity="0.8"'))
    frame("DailyCheckIn", "qiandao_guangmang", s)


# ---------------------------------------------------------------- daily tasks
def tasks():
    # One task's row: a cream card (nine-slice, 40 px insets).
    s = Svg(200, 176)
    s.tile(6, 6, 188, 160, r=26)
    frame("DailyTask", "renwu_tiao", s)

    # The stamp of a collected reward.
    s = Svg(150, 110)

    def stamp(t):
        t.rect(12, 18, 126, 74, 22, fill="none", stroke=GREEN, sw=8, extra='opacity="0.95"')
        t.rect(12, 18, 126, 74, 22, fill="none", stroke=dark(GREEN, 0.35), sw=2)
        t.path("M24 54 L34 64 L50 42", stroke=dark(GREEN, 0.2), sw=8)
        t.text(94, 66, "Done!", 28, fill=dark(GREEN, 0.2), stroke="#FFFFFF", sw=5)
    s.group("rotate(-10 75 55)", stamp)
    frame("DailyTask", "renwu_wancheng", s)

    # Go there: green with an arrow.
    s = Svg(140, 72)
    s.button_pill(4, 4, 132, 58, GREEN)
    s.text(56, 45, "Go", 32, sw=7)
    arrow(s, 84, 32, 34)
    frame("DailyTask", "renwu_anniu_qianwang", s)

    # Finish at once for gems: gem-coloured, a gem, and room for the price (a text).
    s = Svg(140, 72)
    s.button_pill(4, 4, 132, 58, GEM)
    s.gem(38, 31, 17, colour=light(GEM, 0.25), sw=3.5)
    frame("DailyTask", "renwu_anniu_wancheng", s)

    # Collect the reward: gold, a bigger target.
    s = Svg(140, 96)
    s.button_pill(4, 4, 132, 82, GOLD)
    gift(s, 32, 48, 14, colour=RED)
    s.text(88, 56, "Get!", 32, sw=7)
    frame("DailyTask", "renwu_anniu_lingqu", s)

    # The plate under the reward's icon.
    s = Svg(84, 84)
    s.circle(42, 46, 36, fill="#000", stroke=None, extra='opacity="0.15"')
    s.circle(42, 42, 36, fill=s.vgrad("#FFFFFF", light(CREAM_EDGE, 0.3)), stroke=CREAM_EDGE,
             sw=4)
    frame("DailyTask", "renwu_jiangli_di", s)


if __name__ == "__main__":
    checkin()
    tasks()
