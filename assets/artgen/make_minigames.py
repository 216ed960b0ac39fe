"""Art of the minigame area: the hall (selection screen), its loading screen and the
dialogs every minigame shows (pause, revive, result), the fly-in icons, the hit flash
and the top-bar pieces the four games share.

    python3 assets/artgen/make_minigames.py

Writes assets/sheets/SmallGame (Images/SmallGame: shared by every minigame screen),
assets/sheets/SmallGameSelect (Images/SmallGameSelect: the hall), the hall background
assets/backgrounds/SmallGame_Hall_BG.svg, the hit flash
assets/images/SmallGame/Common/attack_vignette.svg and the parts of the result
skeletons assets/smallgame/ShengLi/*/parts (docs/minigames.md lists them all).
"""

import math

import toyobjects as o
from toykit import (BLUE, BLUE_DARK, CREAM, CREAM_EDGE, GEM, GOLD, GREEN, HEALTH, HUNGER, HYGIENE,
                    MOOD, OUTLINE, RED, STRENGTH, Svg, dark, light, repo_path)

CORAL = "#FF7B7B"
ORANGE = "#FF9F43"
NIGHT = "#2E2A5A"


def frame(sheet, name, svg):
    svg.save(repo_path("assets", "sheets", sheet, name + ".svg"))


def part(skeleton, name, svg):
    svg.save(repo_path("assets", "smallgame", "ShengLi", skeleton, "parts", name + ".svg"))


# ---------------------------------------------------------------- small pictures
def heart_path(cx, cy, r):
    """A plump heart centred on (cx, cy), r about half its width."""
    return ("M{cx} {b} C{l2} {m1} {l} {m2} {l} {t1} C{l} {t0} {lc} {top} {cx} {n} "
            "C{rc} {top} {r} {t0} {r} {t1} C{r} {m2} {r2} {m1} {cx} {b} Z").format(
        cx=cx, b=cy + r * 0.95, l=cx - r, r=cx + r, l2=cx - r * 0.5, r2=cx + r * 0.5,
        m1=cy + r * 0.6, m2=cy + r * 0.2, t1=cy - r * 0.25, t0=cy - r * 0.8, top=cy - r * 0.95,
        lc=cx - r * 0.45, rc=cx + r * 0.45, n=cy - r * 0.45)


def heart(s, cx, cy, r, colour=HEALTH, sw=4):
    s.path(heart_path(cx, cy, r), fill=s.ball(colour, 0.32, 0.28, 0.9), sw=sw)
    s.gloss("M%g %g Q%g %g %g %g" % (cx - r * 0.68, cy - r * 0.18, cx - r * 0.66, cy - r * 0.62,
                                     cx - r * 0.3, cy - r * 0.7), width=max(3, r * 0.16), alpha=0.75)


def clock(s, cx, cy, r, colour=BLUE, hands=(-60, 60)):
    """A round alarm clock: two bells, a white face and two hands (degrees from 12)."""
    for side in (-1, 1):
        s.circle(cx + side * r * 0.62, cy - r * 0.86, r * 0.3, fill=s.ball(GOLD), sw=max(3, r * 0.1))
    s.circle(cx, cy + r * 0.06, r, fill=dark(colour, 0.2), sw=max(3, r * 0.12))
    s.circle(cx, cy, r, fill=s.ball(colour), sw=max(3, r * 0.12))
    s.circle(cx, cy, r * 0.74, fill=s.ball("#FFFFFF", 0.35, 0.3, 1.0), sw=max(2.5, r * 0.08))
    for k in range(4):
        a = math.radians(k * 90)
        s.circle(cx + math.sin(a) * r * 0.56, cy - math.cos(a) * r * 0.56, max(1.5, r * 0.06),
                 fill=OUTLINE, stroke=None)
    for angle, length in zip(hands, (0.46, 0.34)):
        a = math.radians(angle)
        s.path("M%g %g L%g %g" % (cx, cy, cx + math.sin(a) * r * length,
                                  cy - math.cos(a) * r * length), stroke=OUTLINE,
               sw=max(3, r * 0.12))
    s.circle(cx, cy, max(2, r * 0.09), fill=RED, stroke=None)


def video_screen(s, x, y, w, h, colour="#6FC8FF"):
    """A little screen with a play sign: the rewarded video."""
    s.rect(x, y, w, h, min(w, h) * 0.22, fill=s.ball(colour, 0.3, 0.2, 1.0), sw=4)
    cx, cy, k = x + w / 2, y + h / 2, min(w, h) * 0.26
    s.path("M%g %g L%g %g L%g %g Z" % (cx - k * 0.7, cy - k, cx - k * 0.7, cy + k, cx + k, cy),
           fill="#FFFFFF", sw=3.5)
    s.gloss("M%g %g L%g %g" % (x + w * 0.18, y + h * 0.24, x + w * 0.4, y + h * 0.24), width=4,
            alpha=0.6)


def pill(s, x, y, w, h, colour):
    s.button_pill(x, y, w, h, colour)


def house(s, cx, cy, k):
    """A white house pictogram, k its half width."""
    s.path("M{l} {m} L{cx} {t} L{r} {m} L{r2} {m} L{r2} {b} L{l2} {b} L{l2} {m} Z".format(
        l=cx - k, r=cx + k, l2=cx - k * 0.72, r2=cx + k * 0.72, cx=cx, t=cy - k * 0.95,
        m=cy - k * 0.1, b=cy + k * 0.85), fill="#FFFFFF", sw=4)
    s.rect(cx - k * 0.2, cy + k * 0.3, k * 0.4, k * 0.55, 3, fill=ORANGE, sw=3)


def restart_arrow(s, cx, cy, r):
    s.path("M%g %g A%g %g 0 1 1 %g %g" % (cx - r * 0.2, cy - r, r, r, cx - r, cy - r * 0.05),
           stroke=OUTLINE, sw=r * 0.55)
    s.path("M%g %g A%g %g 0 1 1 %g %g" % (cx - r * 0.2, cy - r, r, r, cx - r, cy - r * 0.05),
           stroke="#FFFFFF", sw=r * 0.3)
    s.path("M%g %g L%g %g L%g %g Z" % (cx - r * 0.62, cy - r * 1.42, cx + r * 0.16, cy - r * 0.98,
                                       cx - r * 0.62, cy - r * 0.5), fill="#FFFFFF", sw=3.5)


def share_sign(s, cx, cy):
    """Three linked dots, as on the home dialogs' share button."""
    s.path("M%g %g L%g %g M%g %g L%g %g" % (cx - 12, cy, cx + 14, cy - 16, cx - 12, cy, cx + 14,
                                            cy + 16), stroke=OUTLINE, sw=9)
    s.path("M%g %g L%g %g M%g %g L%g %g" % (cx - 12, cy, cx + 14, cy - 16, cx - 12, cy, cx + 14,
                                            cy + 16), stroke="#FFFFFF", sw=4)
    for (x, y) in ((cx - 14, cy), (cx + 14, cy - 18), (cx + 14, cy + 18)):
        s.circle(x, y, 10, fill="#FFFFFF", sw=3.5)


def play_sign(s, cx, cy, r):
    s.path("M%g %g L%g %g L%g %g Z" % (cx - r * 0.6, cy - r, cx - r * 0.6, cy + r, cx + r, cy),
           fill="#FFFFFF", sw=4)


def word_button(name, colour, words, icon, w=320, h=110, size=40):
    s = Svg(w, h)
    pill(s, 6, 6, w - 12, h - 26, colour)
    icon(s, 62, (h - 20) / 2 + 6)
    s.text(w / 2 + 38, (h - 20) / 2 + 20, words, size, sw=8)
    frame("SmallGame", name, s)


def title_ribbon(sheet, name, words, colour=CORAL, w=400):
    s = Svg(w, 96)
    for flip in (1, -1):
        cx = w / 2 - flip * (w / 2 - 30)
        s.path("M%g 32 L%g 32 L%g 55 L%g 80 L%g 80 Z" % (
            cx + flip * 30, cx - flip * 26, cx - flip * 14, cx - flip * 26, cx + flip * 30),
            fill=s.ball(dark(colour, 0.12)), sw=4)
    s.rect(36, 10, w - 72, 64, 22, fill=s.ball(colour, 0.3, 0.2, 1.0), sw=4)
    s.gloss("M58 23 L%g 23" % (w * 0.55), width=6, alpha=0.5)
    s.text(w / 2, 56, words, 38, sw=8)
    frame(sheet, name, s)


# ---------------------------------------------------------------- Images/SmallGame
def fly_in_icons():
    s = Svg(72, 72)   # the clock that flies when time is won or lost
    clock(s, 36, 40, 27)
    frame("SmallGame", "mini_ui_info_time", s)

    for sign, colour, words in (("sub", CORAL, "-%ds"), ("add", GREEN, "+%ds")):
        for secs in (5, 10):
            text = words % secs
            s = Svg(40 + 26 * len(text), 60)
            s.text(s.w / 2, 46, text, 44, fill=s.vgrad(light(colour, 0.35), colour), sw=9)
            frame("SmallGame", "mini_ui_%s_%ds" % (sign, secs), s)

    s = Svg(96, 84)   # a heart lost: cracked, with a "-1" badge
    heart(s, 42, 44, 32)
    s.path("M42 20 L34 38 L48 46 L38 66", stroke=OUTLINE, sw=7)
    s.path("M42 20 L34 38 L48 46 L38 66", stroke="#FFFFFF", sw=3)
    s.circle(74, 24, 18, fill=s.ball(CORAL), sw=3.5)
    s.text(74, 33, "-1", 22, sw=5)
    frame("SmallGame", "mini_ui_sub_1h", s)

    s = Svg(96, 84)   # a heart won: whole, glowing, with a "+1" badge
    s.circle(42, 44, 40, fill=s.glow("#FFF3B0", 0.9), stroke=None)
    heart(s, 42, 44, 32)
    s.circle(74, 24, 18, fill=s.ball(GREEN), sw=3.5)
    s.text(74, 33, "+1", 22, sw=5)
    frame("SmallGame", "mini_ui_add_1h", s)


def top_bar_pieces():
    s = Svg(200, 96)   # the wooden plank the hearts, clock and score sit on (nine-slice 40)
    s.rect(4, 10, 192, 78, 30, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(4, 4, 192, 78, 30, fill=s.vgrad("#E8B98A", "#C98C66"), sw=4)
    s.rect(14, 14, 172, 58, 22, fill="none", stroke="#FFFFFF", sw=3, extra='opacity="0.35"')
    s.path("M40 30 L90 30 M120 58 L160 58", stroke=dark("#C98C66", 0.25), sw=3,
           extra='opacity="0.5"')
    frame("SmallGame", "mini_ui_bar_di", s)

    s = Svg(56, 52)
    heart(s, 28, 28, 22, sw=3.5)
    frame("SmallGame", "mini_ui_heart", s)
    s = Svg(56, 52)
    s.path(heart_path(28, 28, 22), fill=dark(CREAM_EDGE, 0.3), sw=3.5, extra='opacity="0.85"')
    frame("SmallGame", "mini_ui_heart_di", s)

    s = Svg(56, 56)
    s.star(28, 30, 23, sw=3.5)
    frame("SmallGame", "mini_ui_star", s)

    s = Svg(56, 56)
    clock(s, 28, 31, 20)
    frame("SmallGame", "mini_ui_clock", s)

    s = Svg(96, 96)   # the pause button of every game's top bar
    s.button_round(48, 46, 40, ORANGE)
    s.rect(31, 28, 12, 36, 5, fill="#FFFFFF", sw=3.5)
    s.rect(53, 28, 12, 36, 5, fill="#FFFFFF", sw=3.5)
    frame("SmallGame", "mini_ui_pause", s)


def loading_puppy(k, count):
    """Frame k of the puppy running and nosing a ball along (smallgame_loading_gou_huo_0K)."""
    s = Svg(230, 170)
    phase = 2 * math.pi * k / count
    lift = abs(math.sin(phase)) * 6
    fur, shade, belly = "#F4C48A", "#E0A060", "#FFF1DC"
    # the ball bouncing ahead: two bounces per stride
    bounce = abs(math.cos(phase)) * 34
    bx, by = 196, 136 - 20 - bounce
    squash = 1.0 if bounce > 6 else 0.86
    s.shadow_ellipse(196, 150, 18 - bounce * 0.2, 4, 0.15)
    s.shadow_ellipse(92, 150, 56, 7, 0.15)
    s.raw('<g transform="translate(0 %g)">' % (-lift))

    def leg(x0, y0, swing, colour):
        a = math.radians(swing)
        x1, y1 = x0 + math.sin(a) * 26, y0 + math.cos(a) * 26
        s.path("M%g %g L%.1f %.1f" % (x0, y0, x1, y1), stroke=OUTLINE, sw=17)
        s.path("M%g %g L%.1f %.1f" % (x0, y0, x1, y1), stroke=colour, sw=9)
        s.ellipse(x1 + 2, y1 + 1, 8, 5.5, fill=belly, sw=3.5)

    swing = math.sin(phase) * 32
    leg(104, 104, -swing, shade)
    leg(52, 104, swing, shade)
    wag = math.sin(phase * 2) * 14
    s.raw('<g transform="rotate(%g 40 90)">' % wag)
    s.path("M40 90 C24 86 18 70 28 62 C34 58 40 64 34 70", stroke=OUTLINE, sw=15)
    s.path("M40 90 C24 86 18 70 28 62 C34 58 40 64 34 70", stroke=fur, sw=7)
    s.raw("</g>")
    s.ellipse(78, 94, 42, 26, fill=s.ball(fur, 0.3, 0.25, 0.9), sw=4)
    s.path("M56 110 Q78 122 102 110 Q84 114 56 110 Z", fill=belly, stroke=None)
    s.ellipse(66, 82, 14, 9, fill="#8A5A33", stroke=None, extra='opacity="0.9"')
    leg(108, 108, swing, fur)
    leg(54, 108, -swing, fur)
    # the head, leaning toward the ball
    s.raw('<g transform="translate(0 %g) rotate(%g 128 66)">' % (math.sin(phase * 2) * 2, 6))
    s.circle(128, 66, 33, fill=s.ball(fur, 0.35, 0.3, 0.8), sw=4)
    s.ellipse(151, 78, 17, 13, fill=belly, sw=3.5)
    s.path("M150 88 Q154 102 162 96 Q164 90 159 86", fill="#FF7A8A", sw=3)
    s.ellipse(162, 72, 7, 5.5, fill="#2B1A10", stroke=None)
    s.ellipse(160, 70, 2.5, 1.6, fill="#FFFFFF", stroke=None, extra='opacity="0.8"')
    s.ellipse(136, 58, 7, 8.5, fill="#2B1A10", stroke=None)
    s.circle(138.5, 55, 2.8, fill="#FFFFFF", stroke=None)
    s.circle(134, 61.5, 1.4, fill="#FFFFFF", stroke=None)
    s.ellipse(128, 76, 5, 3, fill="#FF9FB8", stroke=None, extra='opacity="0.8"')
    s.gloss("M110 44 Q116 38 124 40", width=4, alpha=0.7)
    s.raw('<g transform="rotate(%g 108 46)">' % (12 + math.sin(phase) * 10))
    s.path("M114 38 C100 32 90 44 92 64 C94 76 104 80 110 72 C116 62 120 48 114 38 Z",
           fill="#8A5A33", sw=4)
    s.raw("</g></g></g>")
    # the ball: red with a gold band, squashing as it lands
    s.raw('<g transform="translate(%g %g) scale(%g %g)">' % (bx, by, 1 / squash, squash))
    s.circle(0, 0, 18, fill=s.ball(RED), sw=4)
    s.path("M-17 -4 Q0 6 17 -4", stroke="#FFFFFF", sw=5)
    s.path("M0 -17 Q-7 0 0 17", stroke=GOLD, sw=4)
    s.gloss("M-10 -8 Q-8 -13 -3 -14", width=3.5, alpha=0.8)
    s.raw("</g>")
    frame("SmallGame", "smallgame_loading_gou_huo_%02d" % (k + 1), s)


def dialog_pieces():
    word_button("mini_btn_continue", GREEN, "Continue", lambda s, x, y: play_sign(s, x, y, 20))
    word_button("mini_btn_restart", BLUE, "Restart", lambda s, x, y: restart_arrow(s, x, y, 17))
    word_button("mini_btn_home", ORANGE, "Home", lambda s, x, y: house(s, x, y, 24))
    # narrower pair for the result, side by side
    word_button("mini_btn_home_s", ORANGE, "Home", lambda s, x, y: house(s, x - 8, y, 22),
                w=240, size=34)
    word_button("mini_btn_share_s", GREEN, "Share", lambda s, x, y: share_sign(s, x - 8, y),
                w=240, size=34)

    title_ribbon("SmallGame", "mini_title_pause", "Paused", BLUE)
    title_ribbon("SmallGame", "mini_title_revive", "Keep going?", MOOD, w=440)

    # revive: watch a video for hearts or for time
    for name, colour, words, extra in (("ui_button_shipin_xuming", GREEN, "Revive!", "heart"),
                                       ("ui_button_shipin_xushi", GREEN, "+30 s", "clock")):
        s = Svg(360, 130)
        pill(s, 6, 6, 348, 104, colour)
        video_screen(s, 28, 22, 82, 64)
        if extra == "heart":
            heart(s, 124, 74, 20, sw=3.5)
        else:
            clock(s, 124, 74, 18)
        s.text(238, 74, words, 46, sw=9)
        frame("SmallGame", name, s)

    s = Svg(220, 220)   # the countdown's ring
    s.circle(110, 116, 96, fill="#000", stroke=None, extra='opacity="0.16"')
    s.circle(110, 110, 96, fill=s.ball(GOLD, 0.3, 0.2, 1.0), sw=4)
    s.circle(110, 110, 78, fill=s.ball("#FFFFFF", 0.35, 0.3, 1.1), sw=4)
    for k in range(12):
        a = math.radians(k * 30)
        r0, r1 = (62, 72) if k % 3 else (56, 72)
        s.path("M%.1f %.1f L%.1f %.1f" % (110 + math.sin(a) * r0, 110 - math.cos(a) * r0,
                                          110 + math.sin(a) * r1, 110 - math.cos(a) * r1),
               stroke=dark(CREAM_EDGE, 0.25), sw=4)
    s.gloss("M44 82 Q56 48 92 34", width=8, alpha=0.7)
    frame("SmallGame", "mini_revive_ring", s)

    s = Svg(260, 88)   # "No, thanks" under the revive offer (the whole 88 high takes taps)
    s.rect(16, 18, 228, 56, 28, fill="#000", stroke=None, extra='opacity="0.12"')
    s.rect(16, 14, 228, 56, 28, fill=s.vgrad("#FFFFFF", "#F1E4D0"), sw=3.5)
    s.text(130, 53, "No, thanks", 28, fill=OUTLINE, stroke="none", sw=0.01)
    frame("SmallGame", "mini_btn_skip", s)

    # the result's score plate and the new-record badge
    s = Svg(420, 200)
    s.tile(4, 4, 412, 188, colour="#FFF6DA", edge=CREAM_EDGE, r=28)
    s.path("M40 104 L380 104", stroke=CREAM_EDGE, sw=4, extra='opacity="0.9"')
    frame("SmallGame", "mini_result_di", s)

    s = Svg(150, 64)
    s.rect(6, 8, 138, 50, 25, fill=s.ball(RED, 0.3, 0.2, 1.0), sw=4)
    s.star(30, 32, 16, sw=3)
    s.text(88, 43, "NEW!", 28, sw=6)
    frame("SmallGame", "mini_result_new", s)

    s = Svg(64, 64)   # a small crown beside the best score
    s.path("M10 50 L6 20 L22 34 L32 12 L42 34 L58 20 L54 50 Z", fill=s.ball(GOLD), sw=4)
    for x in (6, 32, 58):
        s.circle(x, 20 if x != 32 else 12, 5, fill=s.ball(RED), sw=2.5)
    s.rect(10, 48, 44, 8, 4, fill=s.ball(dark(GOLD, 0.1)), sw=3)
    frame("SmallGame", "mini_result_crown", s)


def coming_soon_pieces():
    title_ribbon("SmallGame", "mini_title_soon", "Coming soon!", GEM, w=460)
    s = Svg(180, 150)   # a little building site: a cone and a spanner
    s.shadow_ellipse(90, 136, 70, 9, 0.16)
    s.path("M70 132 L86 36 L102 36 L118 132 Z", fill=s.ball(ORANGE), sw=4)
    s.path("M80 70 L108 70 L111 90 L77 90 Z", fill="#FFFFFF", sw=3)
    s.rect(56, 124, 76, 14, 6, fill=s.ball(dark(ORANGE, 0.1)), sw=4)
    s.raw('<g transform="rotate(-35 140 60)">')
    s.rect(132, 44, 16, 72, 8, fill=s.ball("#C9D3DD"), sw=4)
    s.circle(140, 40, 18, fill=s.ball("#C9D3DD"), sw=4)
    s.rect(133, 18, 14, 20, 3, fill=CREAM, stroke=None)
    s.raw("</g>")
    s.sparkle(40, 40, 14, GOLD)
    frame("SmallGame", "mini_soon_picture", s)


# ---------------------------------------------------------------- Images/SmallGameSelect
def card(name, colour, title, scene, soon=False):
    """One game's button on the hall: a framed picture with the game's name."""
    s = Svg(196, 232)
    s.rect(8, 14, 180, 212, 30, fill="#000", stroke=None, extra='opacity="0.2"')
    s.rect(8, 8, 180, 212, 30, fill=s.ball(dark(colour, 0.05), 0.3, 0.2, 1.1), sw=4)
    s.rect(20, 20, 156, 142, 20, fill=s.vgrad(light(colour, 0.75), light(colour, 0.45)), sw=3.5)
    s.raw('<clipPath id="c%s"><rect x="22" y="22" width="152" height="138" rx="18"/></clipPath>'
          % name)
    s.raw('<g clip-path="url(#c%s)">' % name)
    scene(s)
    s.raw("</g>")
    s.rect(20, 20, 156, 142, 20, fill="none", sw=3.5)
    s.path("M30 30 L60 30 L36 56 Z", fill="#FFFFFF", stroke=None, extra='opacity="0.35"')
    s.text(98, 202, title, 28 if len(title) < 10 else 24, sw=6)
    if soon:
        s.rect(8, 8, 180, 212, 30, fill="#FFFFFF", stroke=None, extra='opacity="0.35"')
        s.raw('<g transform="rotate(-12 98 92)">')
        s.rect(28, 70, 140, 46, 16, fill=s.ball("#C98C66"), sw=4)
        s.text(98, 104, "Soon!", 30, sw=7)
        s.raw("</g>")
    frame("SmallGameSelect", name, s)


def scene_ducks(s):
    s.rect(0, 110, 200, 60, 0, fill=s.vgrad("#8FD8F0", "#45C7E0"), stroke=None)
    s.path("M22 122 Q40 114 58 122 M110 132 Q130 124 150 132", stroke="#FFFFFF", sw=4,
           extra='opacity="0.7"')
    for x, y, size in ((40, 70, 64), (108, 58, 70)):
        s.path("M%g %g L%g %g" % (x + size / 2, y + size * 0.8, x + size / 2, y + size * 1.3),
               stroke=OUTLINE, sw=8)
        s.path("M%g %g L%g %g" % (x + size / 2, y + size * 0.8, x + size / 2, y + size * 1.3),
               stroke="#C98C66", sw=4)
        o.put(s, o.duck, x, y, size)
    s.circle(154, 46, 16, fill="#FFFFFF", sw=4)
    s.circle(154, 46, 10, fill=RED, sw=3)
    s.circle(154, 46, 4, fill="#FFFFFF", stroke=None)


def scene_fish(s):
    s.rect(0, 0, 200, 60, 0, fill=s.vgrad("#FFD7A8", "#FFB88A"), stroke=None)
    s.circle(150, 56, 22, fill=s.ball(GOLD), stroke=None)
    s.rect(0, 60, 200, 110, 0, fill=s.vgrad("#6FC8E8", "#2F8FD6"), stroke=None)
    s.path("M20 80 Q40 72 60 80 M120 100 Q140 92 160 100", stroke="#FFFFFF", sw=3,
           extra='opacity="0.6"')
    s.path("M60 24 L60 66", stroke=OUTLINE, sw=2.5)
    s.circle(60, 68, 8, fill=s.ball(RED), sw=3)
    s.path("M52 68 L68 68", stroke="#FFFFFF", sw=3)
    o.put(s, o.fish, 74, 92, 70, 0, ORANGE)
    o.put(s, o.fish, 18, 112, 46, 0, "#B48CF2")


def scene_fruit(s):
    s.rect(0, 0, 200, 170, 0, fill=s.vgrad("#D8F5C4", "#9ED98B"), stroke=None)
    s.circle(30, 30, 40, fill=s.ball("#7CC474"), stroke=None)
    s.circle(170, 24, 44, fill=s.ball("#7CC474"), stroke=None)
    o.put(s, o.apple, 34, 30, 52)
    o.put(s, o.apple, 110, 16, 46, 0, GOLD)
    # a basket at the bottom catching them
    s.path("M52 120 L148 120 L136 162 L64 162 Z", fill=s.ball("#D9A066"), sw=4)
    for x in (76, 100, 124):
        s.path("M%g 122 L%g 160" % (x, x - 4), stroke=dark("#D9A066", 0.3), sw=3)
    s.rect(46, 112, 108, 14, 7, fill=s.ball("#C98C52"), sw=4)
    o.put(s, o.apple, 84, 84, 40, 20, GREEN)


def scene_submarine(s):
    s.rect(0, 0, 200, 170, 0, fill=s.vgrad("#9FE0F5", "#3A8FC8"), stroke=None)
    for (x, y, r) in ((150, 40, 6), (160, 26, 4), (40, 120, 5)):
        s.circle(x, y, r, fill="#FFFFFF", stroke=OUTLINE, sw=2, extra='opacity="0.8"')
    s.ellipse(96, 94, 64, 32, fill=s.ball(GOLD), sw=4)
    s.rect(80, 48, 34, 24, 8, fill=s.ball(GOLD), sw=4)
    s.path("M104 48 L104 32 L118 32", stroke=OUTLINE, sw=4)
    for x in (70, 100, 128):
        s.circle(x, 94, 10, fill=s.ball("#BFE6FF"), sw=3.5)
    s.path("M30 84 L18 72 L18 116 L30 104 Z", fill=s.ball(RED), sw=3.5)


def scene_space(s):
    s.rect(0, 0, 200, 170, 0, fill=s.vgrad("#4B4390", NIGHT), stroke=None)
    for (x, y, r) in ((26, 30, 6), (160, 120, 5), (120, 24, 4), (40, 140, 4), (176, 52, 5)):
        s.sparkle(x, y, r * 1.6, "#FFF3B0")
    s.circle(160, 54, 24, fill=s.ball(GEM), sw=4)
    s.ellipse(160, 54, 38, 9, fill="none", stroke=GOLD, sw=4)
    o.put(s, o.rocket, 50, 40, 92, 30)


def hall_sheet():
    card("xuanze_dayazi", GOLD, "Duck Pond", scene_ducks)
    card("xuanze_diaoyu", HYGIENE, "Fishing", scene_fish)
    card("xuanze_jieshuiguo", STRENGTH, "Fruit Catch", scene_fruit)
    card("xuanze_qianshuiting", BLUE, "Submarine", scene_submarine, soon=True)
    card("xuanze_taikong", GEM, "Space Trip", scene_space)

    s = Svg(460, 130)   # the hall's sign
    s.rect(40, 110, 12, 20, 3, fill=s.ball("#C98C66"), sw=3)
    s.rect(408, 110, 12, 20, 3, fill=s.ball("#C98C66"), sw=3)
    s.rect(10, 14, 440, 100, 34, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(10, 8, 440, 100, 34, fill=s.ball(CORAL, 0.3, 0.2, 1.0), sw=4)
    s.rect(22, 20, 416, 76, 24, fill="none", stroke="#FFFFFF", sw=3, extra='opacity="0.5"')
    for k in range(9):   # marquee bulbs
        x = 40 + k * 47.5
        s.circle(x, 14, 6, fill=s.ball("#FFF3B0"), sw=2.5)
        s.circle(x, 102, 6, fill=s.ball("#FFF3B0"), sw=2.5)
    s.text(230, 78, "Mini Games", 50, fill=s.vgrad("#FFFFFF", "#FFF1B8"), sw=10)
    frame("SmallGameSelect", "xuanze_biaoti", s)

    s = Svg(112, 112)   # back to the house
    s.button_round(56, 53, 50, BLUE)
    s.path("M52 30 L28 54 L52 78 V66 H68 A10 10 0 0 0 78 56 V52 A10 10 0 0 0 68 42 H52 Z",
           fill="#FFFFFF", sw=4)
    frame("SmallGameSelect", "xuanze_fanhui", s)

    # the tent's valance along the top edge: one piece wide enough for any phone, so
    # no seam shows between tiles
    s = Svg(960, 120)
    s.rect(0, 0, 960, 40, 0, fill=s.vgrad(dark(CORAL, 0.1), CORAL), stroke=None)
    for k in range(12):
        x = k * 80
        colour = CORAL if k % 2 == 0 else "#FFF8EC"
        s.path("M%g 0 L%g 0 L%g 70 Q%g 104 %g 70 Z" % (x, x + 80, x + 80, x + 40, x),
               fill=s.vgrad(light(colour, 0.2), colour), stroke=None)
        s.path("M%g 70 Q%g 104 %g 70" % (x, x + 40, x + 80), stroke=OUTLINE, sw=4)
        s.circle(x + 40, 96, 7, fill=s.ball(GOLD), sw=3)
    s.path("M0 2 L960 2", stroke=OUTLINE, sw=4)
    frame("SmallGameSelect", "xuanze_dingpeng", s)

    s = Svg(80, 120)   # a balloon on a string, for the hall's corners
    s.path("M40 78 Q30 96 44 118", stroke=OUTLINE, sw=2.5)
    s.ellipse(40, 42, 30, 36, fill=s.ball(MOOD), sw=4)
    s.path("M34 78 L46 78 L40 72 Z", fill=MOOD, sw=3)
    s.gloss("M24 30 Q28 16 40 12", width=5, alpha=0.7)
    frame("SmallGameSelect", "xuanze_qiqiu", s)


# ---------------------------------------------------------------- backgrounds
def hall_background():
    """The minigame hall: a circus tent's striped inside, bunting, bulbs and a wooden
    stage. 720 x 1440, standing on the bottom edge: taller phones show more tent."""
    w, h = 720, 1440
    s = Svg(w, h)
    stripes = ("#FFE3E3", "#FFF8EC")
    s.rect(0, 0, w, h, 0, fill="#FFF8EC", stroke=None)
    for k in range(12):
        x = k * 60
        s.rect(x, 0, 60, h, 0, fill=stripes[k % 2], stroke=None)
    # soft light from the upper left over the stripes
    s.rect(0, 0, w, h, 0, fill=s.glow("#FFFFFF", 0.55), stroke=None,
           extra='transform="translate(-220 -300) scale(1.6 1.2)"')
    gid = s._id("warm")
    s.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                  '<stop offset="0" stop-color="#FFC9B0" stop-opacity="0"/>'
                  '<stop offset="1" stop-color="#FFC9B0" stop-opacity="0.5"/></linearGradient>'
                  % gid)
    s.rect(0, 0, w, h, 0, fill="url(#%s)" % gid, stroke=None)
    # bunting in three swags, at heights that show on every phone
    for row, y0 in enumerate((520, 800, 1040)):
        s.path("M-10 %g Q180 %g 370 %g Q560 %g 730 %g" % (y0, y0 + 70, y0, y0 + 70, y0),
               stroke=OUTLINE, sw=3)
        colours = (CORAL, GOLD, HYGIENE, GREEN, GEM, MOOD)
        for k in range(15):
            t = k / 14.0
            x = -10 + 740 * t
            local = (t * 2) % 1
            y = y0 + 70 * 4 * local * (1 - local) * 0.5 + 2
            c = colours[(k + row) % len(colours)]
            s.path("M%g %g L%g %g L%g %g Z" % (x - 16, y, x + 16, y, x, y + 34),
                   fill=s.ball(c), sw=3)
    # the stage: planks and a front edge
    floor = h - 230
    s.rect(0, floor, w, 230, 0, fill=s.vgrad("#E8B98A", "#C98C66"), stroke=None)
    for k in range(1, 4):
        y = floor + k * 56
        s.path("M0 %g L%g %g" % (y, w, y), stroke=dark("#C98C66", 0.2), sw=3,
               extra='opacity="0.6"')
    for k in range(9):
        x = 40 + k * 90 + (k % 2) * 30
        s.path("M%g %g L%g %g" % (x, floor + 56 * (k % 3), x, floor + 56 * (k % 3 + 1)),
               stroke=dark("#C98C66", 0.2), sw=3, extra='opacity="0.6"')
    s.rect(-10, floor - 26, w + 20, 34, 12, fill=s.ball(CORAL, 0.3, 0.2, 1.0), sw=4)
    for k in range(13):
        s.circle(30 + k * 55, floor - 9, 7, fill=s.ball("#FFF3B0"), sw=2.5)
    # curtains gathered at both sides
    for side in (0, 1):
        x0 = 0 if side == 0 else w
        flip = 1 if side == 0 else -1
        d = ("M{x0} 0 L{a} 0 Q{b} {m} {c} {f} L{x0} {f} Z").format(
            x0=x0, a=x0 + flip * 130, b=x0 + flip * 40, m=h * 0.45, c=x0 + flip * 70,
            f=floor - 26)
        s.path(d, fill=s.vgrad("#E0504A", "#B83A3A"), sw=4)
        s.path("M%g 0 Q%g %g %g %g" % (x0 + flip * 70, x0 + flip * 24, h * 0.45, x0 + flip * 36,
                                       floor - 26), stroke=dark("#B83A3A", 0.3), sw=4,
               extra='opacity="0.6"')
        s.rect(x0 - (0 if side == 0 else 66), h * 0.52, 66, 20, 10, fill=s.ball(GOLD), sw=4)
    s.save(repo_path("assets", "backgrounds", "SmallGame_Hall_BG.svg"))


def attack_vignette():
    """The hit flash: the screen's edges glow red, the middle stays clear."""
    w, h = 640, 960
    s = Svg(w, h)
    gid = s._id("vig")
    s.defs.append('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.72">'
                  '<stop offset="0.45" stop-color="#FF5A5A" stop-opacity="0"/>'
                  '<stop offset="0.75" stop-color="#FF5A5A" stop-opacity="0.6"/>'
                  '<stop offset="1" stop-color="#E03A3A" stop-opacity="0.95"/></radialGradient>'
                  % gid)
    s.rect(0, 0, w, h, 0, fill="url(#%s)" % gid, stroke=None)
    s.save(repo_path("assets", "images", "SmallGame", "Common", "attack_vignette.svg"))


# ---------------------------------------------------------------- result skeletons
def result_parts():
    # the banner: a blue ribbon with a gold trophy standing on it
    s = Svg(420, 130)
    blue = "#4FB3F6"
    for flip in (1, -1):
        cx = 210 - flip * 176
        s.path("M%g 50 L%g 50 L%g 80 L%g 110 L%g 110 Z" % (
            cx + flip * 40, cx - flip * 28, cx - flip * 12, cx - flip * 28, cx + flip * 40),
            fill=s.ball(dark(blue, 0.12)), sw=4)
        s.path("M%g 96 L%g 110 L%g 96 Z" % (cx + flip * 40, cx + flip * 40, cx + flip * 22),
               fill=dark(blue, 0.4), sw=3)
    s.path("M44 30 Q210 4 376 30 L376 96 Q210 70 44 96 Z",
           fill=s.vgrad(light(blue, 0.3), blue, [(0, light(blue, 0.4)), (0.6, blue),
                                                 (1, dark(blue, 0.14))]), sw=4)
    s.path("M60 40 Q210 16 360 40", stroke="#FFFFFF", sw=4, extra='opacity="0.55"')
    s.path("M60 86 Q210 62 360 86", stroke=dark(blue, 0.25), sw=3, extra='opacity="0.6"')
    part("gameshengli", "ribbon", s)

    s = Svg(150, 160)   # the trophy
    s.path("M38 30 Q8 30 14 60 Q20 84 50 82", stroke=OUTLINE, sw=12)
    s.path("M38 30 Q8 30 14 60 Q20 84 50 82", stroke=GOLD, sw=6)
    s.path("M112 30 Q142 30 136 60 Q130 84 100 82", stroke=OUTLINE, sw=12)
    s.path("M112 30 Q142 30 136 60 Q130 84 100 82", stroke=GOLD, sw=6)
    s.path("M34 16 L116 16 Q118 78 86 96 L64 96 Q32 78 34 16 Z", fill=s.ball(GOLD, 0.3, 0.2, 1.0),
           sw=4)
    s.rect(64, 94, 22, 22, 4, fill=s.ball(dark(GOLD, 0.1)), sw=4)
    s.rect(42, 114, 66, 30, 8, fill=s.ball("#C98C66"), sw=4)
    s.rect(54, 122, 42, 12, 4, fill=s.ball(GOLD), sw=2.5)
    s.star(75, 50, 18, colour="#FFF3B0", sw=3)
    s.gloss("M46 26 Q46 56 58 74", width=6, alpha=0.6)
    part("gameshengli", "trophy", s)

    s = Svg(72, 72)
    s.star(36, 38, 31, sw=4)
    s.gloss("M22 30 L30 22", width=5, alpha=0.8)
    part("gameshengli", "star", s)
    s = Svg(40, 40)
    s.sparkle(20, 20, 19)
    part("gameshengli", "sparkle", s)
    for name, colour in (("confetti_pink", MOOD), ("confetti_gold", GOLD),
                         ("confetti_green", GREEN)):
        s = Svg(30, 30)
        if name == "confetti_green":
            s.rect(6, 9, 18, 12, 4, fill=s.ball(colour), sw=3)
        else:
            s.circle(15, 15, 9, fill=s.ball(colour), sw=3)
        part("gameshengli", name, s)

    s = Svg(340, 80)   # the caption on the banner
    words = "Well done!"
    s.text(170, 60, words, 50, fill=OUTLINE, stroke=OUTLINE, sw=12, extra='opacity="0.35"')
    s.text(170, 56, words, 50, fill=s.vgrad("#FFFFFF", "#FFF1B8"), sw=12)
    part("wenzi", "caption", s)


if __name__ == "__main__":
    fly_in_icons()
    top_bar_pieces()
    for k in range(6):
        loading_puppy(k, 6)
    dialog_pieces()
    coming_soon_pieces()
    hall_sheet()
    hall_background()
    attack_vignette()
    result_parts()
